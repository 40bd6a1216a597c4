/*
 * Loads the game's recipes from the archive into the vanilla collection, skipping entries that do
 * not open or read as a recipe. It then makes two passes over all of them. The first marks each
 * known result item craftable and appends the result of each smelting recipe to the "smelting"
 * category. The second marks every item reachable from an ingredient or key reference as used. The
 * archive is closed at the end.
 */
#include "library/vanilla_recipes.h"

#include "format/recipe_reader.h"

#include <algorithm>

namespace {

// A reference naming a tag marks each of its members, and one that names no catalogue entry is
// skipped.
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
      // Only the kinds the editor edits are kept: the reader refuses the others.
      Result<Recipe> recipe = ReadRecipeJson(json);
      json.JsonCloseDocument();
      if (!recipe) continue;
      // The stored name is the entry's path after "recipes/".
      vanilla.Append(archive.CurrentEntryName().mid(prefix.size())).recipe = std::move(*recipe);
    }
  }

  // Indexing creates the category when it is absent.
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
