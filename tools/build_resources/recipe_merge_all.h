// The crafting recipes of the default build: every result's listed variants from
// minecraft-data's "recipes.json" merged (see recipe_variants.h), written as Recipe records
// and named (see recipe_naming.h).
#pragma once

#include "build_resources/builder_facts.h"
#include "build_resources/recipe_variants.h"
#include "build_resources/tag_table.h"
#include "json/json_value.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

struct CraftingMergeInput {
  const JsonValue& recipesJson;            // {"<result id>": [variant, ...], ...}
  const QHash<qint64, QString>& nameOfId;  // numeric item id -> name
  const QSet<QString>& itemIds;      // the catalogue's ids: variants naming others are skipped
  const QSet<QString>& toolResults;  // results that wear out (for the tool tags)
  const TagTable& tags;
};

struct CraftingMergeOutput {
  std::vector<NamedRecipe> recipes;  // by ascending numeric result id, then listed order
  int variantCount = 0;              // variants read
  int skipped = 0;                   // variants that name unknown items or do not fit the grid
};

CraftingMergeOutput MergeAllCrafting(const CraftingMergeInput& input);

// One variant of "recipes.json" ({"inShape": [[id|null, ...], ...]} or {"ingredients": [...]},
// with {"result": {"id", "count"}}); nullopt when it names an unknown id or has no cell.
std::optional<CraftingVariant> ReadPackageVariant(const JsonValue& variant,
                                                  const QHash<qint64, QString>& nameOfId);
