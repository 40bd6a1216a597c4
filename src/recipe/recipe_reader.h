// Recipe JSON reader: fills a Recipe from the cursor's current value. It accepts what the
// writer produces and the variations of the game's own files (alternatives as arrays, tags, a
// single object where a list is expected) and never rejects a document: whatever is missing or
// of the wrong type leaves its field at the default.
#pragma once

#include "json/json_cursor.h"
#include "recipe/recipe.h"

// Resets `recipe` and reads it from the current value. Opening and closing the document is
// the caller's business; trigger_item is not part of recipe JSON and stays "".
void ReadRecipeJson(JsonCursor& json, Recipe& recipe);

// The item reference of the current value: its non-empty "item", else "#" + its "tag".
QString ReadItemRef(const JsonCursor& json);
