// Recipe JSON writer per game-version row: the row decides the ingredient form, the result
// form and which kinds may be written; the recipe decides the spelling of its kind and brings
// the members the editor does not own. The oldest row writes exactly what the program wrote
// before it knew of versions. trigger_item is never written (it belongs to the advancement).
#pragma once

#include "core/result.h"
#include "format/version_table.h"
#include "json/json_value.h"
#include "recipe/recipe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The member items of a tag ("#minecraft:planks"); nullopt for a tag the caller does not know.
using TagResolver = std::function<std::optional<QStringList>(const QString& tagId)>;

struct RecipeWriteContext {
  QString recipeName;      // names the recipe in messages ("mypack:wand.json")
  TagResolver resolveTag;  // for rows whose lists of alternatives cannot hold a tag; may be empty
  // Items keep the ids they have instead of the ones the row's game knows them by: the
  // resource archive stores the catalogue's ids in whatever form it writes.
  bool keepItemIds = false;
};

// Renames, in place, every item `recipe` names that the game of `row` knows by another id (an
// item renamed since or before); true when one was.
bool NameItemsAsIn(Recipe& recipe, const FormatRow& row);

// The recipe as a JSON document for `row`. Fails, naming recipe and slot, when the row cannot
// say it: a kind the row lacks, a tag among alternatives (1.21.2 on) that the resolver does not
// know. Each tag written as its items comes back as a diagnostic.
Result<JsonValue> RecipeToJson(const Recipe& recipe, const FormatRow& row,
                               const RecipeWriteContext& context = {});

// The recipe's composed bytes. The datapack save and the single-recipe export both use this,
// so the two give the same file for the same recipe and row.
Result<QByteArray> ComposeRecipeJson(const Recipe& recipe, const FormatRow& row,
                                     const RecipeWriteContext& context = {});
