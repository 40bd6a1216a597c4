#include "library/new_recipe_name.h"

#include "catalogue/item.h"
#include "core/identifier.h"

namespace {

bool Taken(const QString& name, const RecipeCollection& datapack, const RecipeCollection& vanilla) {
  return datapack.IndexOf(name) >= 0 || vanilla.IndexOf(name) >= 0;
}

}  // namespace

QString WithoutLastFive(const QString& name) {
  return name.left(std::max(0, int(name.size()) - 5));
}

QString ProposeRecipeName(const QString& resultId, const RecipeCollection& datapack,
                          const RecipeCollection& vanilla) {
  const QString stem = SecondIdField(resultId);
  QString name = stem + QStringLiteral(".json");
  for (int n = 1; Taken(name, datapack, vanilla); ++n) {
    name = stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".json");
  }
  return name;
}

bool IsAcceptableRecipeName(const QString& name, const RecipeCollection& datapack,
                            const RecipeCollection& vanilla) {
  if (name.isEmpty()) return false;
  return IsIdentifierText(WithoutLastFive(name)) && datapack.IndexOf(name) < 0 &&
         name.endsWith(QStringLiteral(".json")) && vanilla.IndexOf(name) < 0;
}
