// The file name that "New" proposes for the editor's recipe, and the rule a name typed by the
// user must pass before it may enter the library. The dialog loop around them lives in the
// GUI; these only decide.
#pragma once

#include "library/recipe_collection.h"
#include "recipe/recipe.h"

#include <QString>

// The id the proposed names of a recipe come from. Most recipes are named after their result;
// a kind without one names what it makes of its slots: a smithing trim is its base and its
// template's trim ("minecraft:golden_boots_silence_trim"), any other its first slot's item, a
// recipe with nothing in it its kind. Never empty.
QString RecipeNamingId(const Recipe& recipe);

// stem.json from the result item's id (the text after its first ":", up to a second one),
// then stem_1.json, stem_2.json, ... until the name is in neither collection. `datapack` is in
// name order (RecipeCollection::SortByName), as the document keeps the library.
QString ProposeRecipeName(const QString& resultId, const RecipeCollection& datapack,
                          const RecipeCollection& vanilla);

// The name without its last five characters passes IsIdentifierText, no library entry has
// the name, it ends in ".json" and no vanilla recipe has it. `datapack` is in name order. An empty
// name (a cancelled dialog) is not acceptable.
bool IsAcceptableRecipeName(const QString& name, const RecipeCollection& datapack,
                            const RecipeCollection& vanilla);

// `name` without its last five characters (the ".json"); "" when it is shorter than that.
QString WithoutLastFive(const QString& name);
