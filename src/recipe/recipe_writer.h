// Recipe JSON writer: builds the game's recipe format for one Recipe in the JSON cursor's
// document. Only the members a kind uses are written; trigger_item never is (it belongs to the
// advancement beside the recipe).
#pragma once

#include "json/json_cursor.h"
#include "recipe/recipe.h"

#include <QByteArray>

#include <optional>

// Replaces the cursor's document with the recipe; false when no document could be created.
// The document stays open for the caller to compose and close.
bool WriteRecipeJson(JsonCursor& json, const Recipe& recipe);

// Sets "tag" (without the "#") or "item" in the current object.
void WriteItemRef(JsonCursor& json, const QString& reference);

// The recipe's composed bytes, through a cursor of its own. The datapack save and the
// single-recipe export both use this, so the two give the same file for the same recipe.
std::optional<QByteArray> ComposeRecipeJson(const Recipe& recipe);
