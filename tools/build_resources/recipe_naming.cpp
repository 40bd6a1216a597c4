/*
 * Chooses file names for the crafting recipes of one result and settles clashes in a list of
 * names. NameCraftingRecipes first names recolouring recipes and picks the main recipe by the
 * largest merged-variant count. It then names every other recipe after the first item reference
 * that the main recipe lacks. MakeNamesUnique works on any finished list of names by itself.
 */
#include "build_resources/recipe_naming.h"

#include <QSet>

QString ShortName(const QString& reference) {
  // Everything up to and including the first colon is dropped. A reference without a colon comes
  // back whole.
  const qsizetype colon = reference.indexOf(QLatin1Char(':'));
  return colon < 0 ? reference : reference.mid(colon + 1);
}

namespace {

// Every item reference of the recipe: key letters in order, then ingredients.
QStringList References(const Recipe& recipe) {
  QStringList references;
  for (const KeyEntry& entry : recipe.key) references += entry.items;
  for (const IngredientEntry& entry : recipe.ingredients) references += entry.items;
  return references;
}

bool IsRecolouring(const Recipe& recipe) {
  // Recolouring means shapeless with exactly two entries, one a single item ending in "_dye" and
  // the other accepting more than one item.
  if (recipe.type != kCraftingShapeless || recipe.ingredients.size() != 2) return false;
  const auto isDye = [](const IngredientEntry& entry) {
    return entry.items.size() == 1 && entry.items.front().endsWith(QStringLiteral("_dye"));
  };
  const IngredientEntry& first = recipe.ingredients[0];
  const IngredientEntry& second = recipe.ingredients[1];
  return (isDye(first) && second.items.size() > 1) || (isDye(second) && first.items.size() > 1);
}

}  // namespace

std::vector<QString> NameCraftingRecipes(const QString& resultName,
                                         const std::vector<NamingInput>& recipes) {
  std::vector<QString> names(recipes.size());
  int main = -1;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    if (IsRecolouring(*recipes[i].recipe)) {
      names[i] = QStringLiteral("dye_") + resultName;
    } else if (main < 0 || recipes[i].variants > recipes[main].variants) {
      main = static_cast<int>(i);
    }
  }
  // When every recipe is recolouring there is no main, and all names are already "dye_<result>".
  if (main < 0) return names;
  names[main] = resultName;

  const QStringList mainReferences = References(*recipes[main].recipe);
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    if (!names[i].isEmpty()) continue;
    const QStringList references = References(*recipes[i].recipe);
    // Main references [a,b] and other references [a,c] give "<result>_from_c". If every reference
    // also appears in main, the first one is used. With no references at all, the name ends in
    // "_from_".
    QString apart = references.isEmpty() ? QString() : references.front();
    for (const QString& reference : references) {
      if (!mainReferences.contains(reference)) {
        apart = reference;
        break;
      }
    }
    names[i] = resultName + QStringLiteral("_from_") + ShortName(apart);
  }
  return names;
}

void MakeNamesUnique(std::vector<QString>& names) {
  // taken starts with every name in the list, so a suffix never collides with a name further on.
  // For example, ["a","a","a_2"] becomes ["a","a_3","a_2"].
  QSet<QString> taken(names.begin(), names.end());
  QSet<QString> used;
  for (QString& name : names) {
    if (!used.contains(name)) {
      used.insert(name);
      continue;
    }
    for (int suffix = 2;; ++suffix) {
      const QString candidate = name + QLatin1Char('_') + QString::number(suffix);
      if (!taken.contains(candidate) && !used.contains(candidate)) {
        name = candidate;
        break;
      }
    }
    used.insert(name);
    taken.insert(name);
  }
}
