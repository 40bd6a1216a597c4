#include "library/vanilla_recipes.h"

#include "recipe/recipe_reader.h"

#include <algorithm>

namespace {

bool IsKeptKind(const QString& type) {
  return type == kCraftingShaped || type == kCraftingShapeless || type == kSmelting;
}

void MarkUsed(const Catalogue& catalogue, const QStringList& references) {
  for (const QString& reference : references) {
    Item* found = catalogue.FindItem(reference);
    if (found == nullptr) continue;
    if (found->isTag) {
      for (Item* member : static_cast<const ItemTag*>(found)->members) {
        member->usedAsIngredient = true;
      }
    } else {
      found->usedAsIngredient = true;
    }
  }
}

}  // namespace

void LoadVanillaRecipes(Catalogue& catalogue, RecipeCollection& vanilla, ResourceArchive& archive,
                        JsonCursor& json) {
  const QString prefix = QStringLiteral("recipes/");
  if (archive.NextEntryWithPrefix(prefix)) {
    while (archive.NextEntryWithPrefix(QString())) {
      if (!JsonOpenEntry(json, archive, QString())) continue;
      RecipeEntry& entry = vanilla.Append(archive.CurrentEntryName().mid(prefix.size()));
      ReadRecipeJson(json, entry.recipe);
      json.JsonCloseDocument();
    }
  }

  // One pass that keeps the order; the position found last means nothing after it.
  std::erase_if(vanilla.entries,
                [](const RecipeEntry& entry) { return !IsKeptKind(entry.recipe.type); });
  vanilla.current = -1;

  auto& smelting = catalogue.categories[QStringLiteral("smelting")];
  for (const RecipeEntry& entry : vanilla.entries) {
    Item* result = catalogue.FindItem(entry.recipe.result.item);
    if (result == nullptr) continue;
    result->craftable = true;
    if (entry.recipe.type == kSmelting) smelting.push_back(result);
  }

  for (const RecipeEntry& entry : vanilla.entries) {
    for (const IngredientEntry& ingredient : entry.recipe.ingredients) {
      MarkUsed(catalogue, ingredient.items);
    }
    for (const KeyEntry& key : entry.recipe.key) MarkUsed(catalogue, key.items);
  }

  archive.CloseResourceArchive();
}
