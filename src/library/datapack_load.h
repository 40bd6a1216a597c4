// Loading a datapack zip back into a recipe library: every recipe under data/*/recipes/, the
// trigger items from the advancements that follow their recipes, the description from
// "pack.mcmeta" and the pack's namespace. Nothing is changed here: the caller replaces its
// library with the result only when the archive could be opened.
#pragma once

#include "archive/resource_archive.h"
#include "library/recipe_collection.h"

#include <QString>

#include <optional>

struct LoadedDatapack {
  RecipeCollection recipes;  // sorted by name, no current entry
  // The "description" of pack.mcmeta ("" when it is not a string); unset when there is no
  // pack.mcmeta or no "pack" object in it, so the title keeps its text.
  std::optional<QString> title;
  // The namespace of the last entry outside "minecraft", exactly as stored (the namespace
  // field applies its character rule when it takes it); unset when there is none.
  std::optional<QString> nameSpace;
};

// Opens the zip at `path` in `archive` (closing whatever it had open), reads it and closes it
// again. nullopt when the zip cannot be opened. Entries that cannot be read are loaded as far
// as they go: a broken recipe still gives an entry with an empty recipe.
std::optional<LoadedDatapack> LoadDatapack(ResourceArchive& archive, const QString& path);
