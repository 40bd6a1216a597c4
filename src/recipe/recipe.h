// Recipe: the in-memory form of one recipe of any kind. The kind is kept as the recipe's
// type string exactly as recipe JSON spells it, so unknown kinds read from files survive.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

inline const QString kCraftingShaped = QStringLiteral("crafting_shaped");
inline const QString kCraftingShapeless = QStringLiteral("crafting_shapeless");
inline const QString kSmelting = QStringLiteral("smelting");

// An item reference is an item id ("minecraft:stone") or "#" + a tag id ("#minecraft:logs").
struct KeyEntry {
  QString letter;
  QStringList items;  // alternatives
  bool operator==(const KeyEntry&) const = default;
};

struct IngredientEntry {
  QStringList items;  // alternatives
  bool operator==(const IngredientEntry&) const = default;
};

struct RecipeResult {
  QString item;
  qint32 count = 0;
  bool operator==(const RecipeResult&) const = default;
};

struct Recipe {
  QString type;
  QString group;
  std::array<QString, 3> pattern;  // "" = row absent
  std::vector<KeyEntry> key;
  std::vector<IngredientEntry> ingredients;
  RecipeResult result;
  double experience = 0.0;
  qint32 cookingtime = 0;
  QString trigger_item;
  bool operator==(const Recipe&) const = default;
};

void ResetRecipe(Recipe& recipe);
