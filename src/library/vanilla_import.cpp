/*
 * Copies game recipes into the library under the game's namespace, either one recipe by name,
 * overwriting an entry of the same name, or all at once after the library is emptied.
 */
#include "library/vanilla_import.h"

void StoreUnderVanillaName(RecipeCollection& datapack, const QString& vanillaName,
                           const Recipe& recipe) {
  const QString name = QStringLiteral("minecraft:") + vanillaName;
  const int index = datapack.IndexOf(name);
  if (index >= 0) {
    datapack.entries[index].recipe = recipe;
  } else {
    datapack.Append(name).recipe = recipe;
  }
}

void ImportAllVanilla(RecipeCollection& datapack, const RecipeCollection& vanilla) {
  datapack.Clear();
  // Reserving once avoids regrowth while one entry per vanilla recipe is appended.
  datapack.entries.reserve(vanilla.entries.size());
  for (const RecipeEntry& entry : vanilla.entries) {
    datapack.Append(QStringLiteral("minecraft:") + entry.name).recipe = entry.recipe;
  }
}
