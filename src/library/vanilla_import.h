// Copying the game's own recipes into the recipe library. A library recipe named
// "minecraft:<file>" is saved under the game's namespace, so the datapack replaces that
// game recipe.
#pragma once

#include "library/recipe_collection.h"

#include <QString>

// Stores `recipe` as "minecraft:" + `vanillaName`: replaces the recipe of the first library
// entry of that name (its name stays), or appends a new entry. That entry becomes current.
void StoreUnderVanillaName(RecipeCollection& datapack, const QString& vanillaName,
                           const Recipe& recipe);

// Empties the library and fills it with a copy of every vanilla recipe, in vanilla order,
// each named "minecraft:" + its vanilla name.
void ImportAllVanilla(RecipeCollection& datapack, const RecipeCollection& vanilla);
