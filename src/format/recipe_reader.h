// Recipe JSON reader for the forms of every game version and every kind in the kinds table
// (its slots, its result form, its default cooking time): "type" with or without "minecraft:",
// object and string ingredients, "#tag" strings, arrays of alternatives, "item" and "id"
// results, string and object cooking results, counts. A document it cannot take whole (not a
// recipe, a kind the editor does not edit, a part it cannot represent) is refused with the
// reason, never turned into a half-empty recipe; members the editor does not own are kept in
// the Recipe and written back.
#pragma once

#include "core/result.h"
#include "format/version_table.h"
#include "json/json_cursor.h"
#include "json/json_value.h"
#include "recipe/recipe.h"

#include <QByteArray>

// Reads one recipe document. `evidence`, when given, gathers the forms the document uses (also
// for a refused document, as far as it was read) for guessing the version of a pack.
Result<Recipe> ReadRecipeJson(const JsonValue& document, FormEvidence* evidence = nullptr);
// The same for the cursor's current value; the cursor does not move.
Result<Recipe> ReadRecipeJson(const JsonCursor& json, FormEvidence* evidence = nullptr);
// The same for the bytes of a file; "not JSON" is a reason too.
Result<Recipe> ReadRecipeBytes(const QByteArray& bytes, FormEvidence* evidence = nullptr);

// The same, also for kinds of the game the editor does not edit (none of the kinds with
// ingredients today): for tools that only look at ingredients.
Result<Recipe> ReadAnyKindRecipeJson(const JsonValue& document);

// A kept-members text of a Recipe (keptMembers, keptResultMembers) back as an object whose
// members, nested ones included, iterate in the order of the text, so that a writer adding its
// own members to it writes the kept ones where they were: written, read back and written
// again, a recipe gives the same bytes. An empty object for "" (or, defensively, for text that
// is not an object: the reader only ever stores composed objects).
JsonValue ParseKeptMembers(const QByteArray& text);

// The item reference of an ingredient's object form: its "item", else "#" + its "tag"; "" when
// it has neither as a string.
QString ReadItemRef(const JsonValue& object);
