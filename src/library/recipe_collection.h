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

  // Position of the first entry named exactly `name`, -1 without one.
  int IndexOf(const QString& name) const;
  RecipeEntry& Append(const QString& name);
  // Ascending by name, comparing UTF-16 units; stable, so equal names keep their order.
  void SortByName();
  void Clear() { entries.clear(); }
};
