// Turning a merged crafting recipe into the program's Recipe record, written the way the
// editor itself would store it: key letters from the first cell that uses them ("A" to "I" in
// column-major order), alternatives ascending by id, and a slot whose items are exactly a known
// tag's members written as that tag.
#pragma once

#include "build_resources/recipe_variants.h"
#include "build_resources/tag_table.h"
#include "recipe/recipe.h"

#include <optional>

// nullopt for a shaped layout larger than the 3 by 3 grid or without any item.
std::optional<Recipe> ToCraftingRecipe(const MergedCrafting& merged, const TagTable& tags,
                                       bool toolResult);

// The item references of one slot: "#minecraft:<tag>" when a tag fits, else the ids.
QStringList SlotReferences(const QStringList& ids, const TagTable& tags, bool toolResult);
