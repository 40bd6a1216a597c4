// Recipe: the in-memory form of one recipe the editor works on. `type` is the kind without a
// namespace ("crafting_shaped" whether the file said "minecraft:crafting_shaped" or not), so
// code compares it with the constants below; the spelling the file had is remembered and
// written back. Members the editor does not change (a result's "components", "category",
// "show_notification", members of mods) travel with the recipe so that nothing is lost.
#pragma once

#include <QByteArray>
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
  // A slot the file leaves out (smithing's optional template and addition), written as
  // absent again: the game reads an absent slot and an empty list ([]) differently.
  bool absent = false;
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
  // crafting_shapeless: its ingredients. Every other kind but crafting_shaped: its
  // one-ingredient slots in the kinds table's order ("ingredient"; "template", "base",
  // "addition"; "input", "material"), a slot without alternatives for an absent one.
  std::vector<IngredientEntry> ingredients;
  RecipeResult result;
  double experience = 0.0;
  qint32 cookingtime = 0;
  QString trigger_item;
  // The file wrote the kind as "minecraft:" + type. Recipes made here keep today's spelling.
  bool namespacedType = false;
  // The members of the recipe object the editor does not own, as one composed JSON object;
  // "" when there are none. Likewise for the members of the result object (components, …).
  QByteArray keptMembers;
  QByteArray keptResultMembers;
  bool operator==(const Recipe&) const = default;
};

void ResetRecipe(Recipe& recipe);

// Gives `rebuilt` (the editor's new content of a recipe) what `original` kept beside the
// editor's fields: the spelling of its kind and the members the editor does not change. The
// result's item data ("components") is the editor's: `rebuilt` keeps its own.
void CarryKeptMembers(const Recipe& original, Recipe& rebuilt);
