// RecipeCollection: an ordered list of named recipes with a current position. The program has
// two: VanillaRecipes (the game's recipes, read at start-up) and DatapackRecipes (the user's
// library that a datapack is saved from).
#pragma once

#include "recipe/recipe.h"

#include <QString>

#include <vector>

struct RecipeEntry {
  QString name;  // own: "magic_wand.json"; foreign: "minecraft:stone_bricks.json"
  Recipe recipe;
};

struct RecipeCollection {
  std::vector<RecipeEntry> entries;
  int current = -1;  // the entry the last search found or the last append created

  // First entry named exactly `name` becomes current; false (and no current) without one.
  bool Find(const QString& name);
  // Position of the first entry named exactly `name`, -1 without one; leaves `current` alone.
  int IndexOf(const QString& name) const;
  RecipeEntry& Append(const QString& name);
  RecipeEntry* currentEntry() { return current >= 0 ? &entries[current] : nullptr; }
  // Removes the current entry (Delete); afterwards there is no current entry.
  void RemoveCurrent();
  // Ascending by name, comparing UTF-16 units; stable, so equal names keep their order.
  void SortByName();
  void Clear() {
    entries.clear();
    current = -1;
  }
};
