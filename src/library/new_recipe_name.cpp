/*
 * Decides names for new recipes. RecipeNamingId picks the id a recipe is named after,
 * ProposeRecipeName turns a result id into the first free "stem.json", "stem_1.json", ... and
 * IsAcceptableRecipeName checks a name the user typed. Both ask the library by binary search and
 * the vanilla collection by a linear IndexOf, so the library must be sorted the way SortByName
 * sorts it.
 */
#include "library/new_recipe_name.h"

#include "catalogue/item.h"
#include "core/identifier.h"
#include "core/text_order.h"
#include "format/version_table.h"

#include <algorithm>

namespace {

// The library is in name order (the document keeps it so): a binary search, not a walk over
// what may be 100,000 entries.
bool InLibrary(const QString& name, const RecipeCollection& datapack) {
  const std::vector<RecipeEntry>& entries = datapack.entries;
  // lower_bound with Utf16Less, the order SortByName gives, finds the first entry not before
  // `name`; only an equal name at that spot means the library has it. An unsorted library gives no
  // reliable answer.
  const auto at = std::lower_bound(
      entries.begin(), entries.end(), name,
      [](const RecipeEntry& entry, const QString& n) { return Utf16Less(entry.name, n); });
  return at != entries.end() && at->name == name;
}

bool Taken(const QString& name, const RecipeCollection& datapack, const RecipeCollection& vanilla) {
  return InLibrary(name, datapack) || vanilla.IndexOf(name) >= 0;
}

// The first alternative of the kind's slot named `member`, without a tag's "#"; "" when the
// recipe leaves the slot empty.
QString SlotItem(const Recipe& recipe, const RecipeKind* kind, const QString& member) {
  // A kind that is not found, or one without a slot called `member`, gives -1; a slot past the
  // recipe's ingredients also ends in "".
  const int slot = kind != nullptr ? int(kind->slotMembers.indexOf(member)) : -1;
  if (slot < 0 || slot >= int(recipe.ingredients.size())) return QString();
  const QStringList& items = recipe.ingredients[slot].items;
  if (items.isEmpty()) return QString();
  QString id = items.first();
  if (id.startsWith(QLatin1Char('#'))) id.remove(0, 1);
  return id;
}

QString FirstItemOf(const Recipe& recipe) {
  // Key entries are tried before ingredients; the item returned may still carry a tag's "#", which
  // the caller strips.
  for (const KeyEntry& key : recipe.key) {
    if (!key.items.isEmpty()) return key.items.first();
  }
  for (const IngredientEntry& ingredient : recipe.ingredients) {
    if (!ingredient.items.isEmpty()) return ingredient.items.first();
  }
  return QString();
}

}  // namespace

QString RecipeNamingId(const Recipe& recipe) {
  if (!recipe.result.item.isEmpty()) return recipe.result.item;
  const RecipeKind* kind = FindRecipeKind(recipe.type);
  const QString base = SlotItem(recipe, kind, QStringLiteral("base"));
  if (!base.isEmpty()) {
    // "minecraft:silence_armor_trim_smithing_template" names the trim "silence".
    QString trim = SecondIdField(SlotItem(recipe, kind, QStringLiteral("template")));
    // Trace: the template "minecraft:silence_armor_trim_smithing_template" leaves "silence", so
    // the base "minecraft:golden_boots" gives "minecraft:golden_boots_silence_trim"; with no
    // template it gives "minecraft:golden_boots_trim".
    trim.remove(QStringLiteral("_smithing_template"));
    trim.remove(QStringLiteral("_armor_trim"));
    QString id = base + QLatin1Char('_');
    if (!trim.isEmpty()) id += trim + QLatin1Char('_');
    return id + QStringLiteral("trim");
  }
  QString first = FirstItemOf(recipe);
  if (first.startsWith(QLatin1Char('#'))) first.remove(0, 1);
  if (!first.isEmpty()) return first;
  // With an empty type this gives "minecraft:recipe", which keeps the result non-empty.
  return QStringLiteral("minecraft:") +
         (recipe.type.isEmpty() ? QStringLiteral("recipe") : recipe.type);
}

QString WithoutLastFive(const QString& name) {
  return name.left(std::max(0, int(name.size()) - 5));
}

QString ProposeRecipeName(const QString& resultId, const RecipeCollection& datapack,
                          const RecipeCollection& vanilla) {
  const QString stem = SecondIdField(resultId);
  QString name = stem + QStringLiteral(".json");
  // n starts at 1. When "golden_apple.json" and "golden_apple_1.json" are both taken, the result
  // is "golden_apple_2.json".
  for (int n = 1; Taken(name, datapack, vanilla); ++n) {
    name = stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".json");
  }
  return name;
}

bool IsAcceptableRecipeName(const QString& name, const RecipeCollection& datapack,
                            const RecipeCollection& vanilla) {
  if (name.isEmpty()) return false;
  // "magic_wand.json" is checked as "magic_wand". A name shorter than five characters is checked
  // as "" and fails the ".json" test anyway.
  return IsIdentifierText(WithoutLastFive(name)) && !InLibrary(name, datapack) &&
         name.endsWith(QStringLiteral(".json")) && vanilla.IndexOf(name) < 0;
}
