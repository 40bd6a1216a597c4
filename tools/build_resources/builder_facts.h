// The facts the builder states itself because the public data lacks them: the game's furnace
// recipes ("smelting.json") and the item tags its recipes use ("tags.json"). Both files lie
// beside the builder's sources, say where their content comes from and which game release it
// is ("release"), and are compiled in.
#pragma once

#include "build_resources/tag_table.h"
#include "recipe/recipe.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct NamedRecipe {
  QString name;  // file name below "recipes/", without ".json"
  Recipe recipe;
};

struct BuilderFacts {
  TagTable tags;
  std::vector<NamedRecipe> smelting;
  QString tagsRelease;      // "26.1"; "" when the file does not say
  QString smeltingRelease;  // likewise
};

// Reads {"recipes": [{"name", "group"?, "ingredient", "result", "experience", "cookingtime"}]};
// "ingredient" is one item reference or an array of alternatives.
std::optional<std::vector<NamedRecipe>> ReadSmeltingFacts(const QByteArray& bytes, QString* error);

// The "release" member of a facts file; "" when it has none.
QString FactsRelease(const QByteArray& bytes);

// The two compiled-in files.
std::optional<BuilderFacts> LoadBuilderFacts(QString* error);
