// Advancements of the target's folder: the recipes they give (rewards and recipe_unlocked
// conditions) must exist, and the item predicates of their inventory_changed conditions must
// be in a form the target reads; a predicate whose item field the game no longer reads
// matches any item, so the recipe would unlock on the first pickup of anything.
#include "check/check_context.h"

#include "json/json_value.h"

namespace check {
namespace {

const JsonValue* Member(const JsonValue& object, const char* name) {
  return object.isObject() ? object.asObject().find(QString::fromLatin1(name)) : nullptr;
}

bool IsTrigger(const JsonValue* value, const char* name) {
  if (value == nullptr || !value->isString()) return false;
  const QString bare = QString::fromLatin1(name);
  return value->asString() == bare || value->asString() == QStringLiteral("minecraft:") + bare;
}

// Why the target reads the predicate wrongly; "" when it reads it as meant (or it names no
// item at all, as a predicate of only a count does).
QString PredicateProblem(const JsonValue& predicate, const FormatRow& row) {
  if (!predicate.isObject()) return QString();
  const JsonValue* item = Member(predicate, "item");
  const JsonValue* items = Member(predicate, "items");
  const JsonValue* tag = Member(predicate, "tag");
  if (item == nullptr && items == nullptr && tag == nullptr) return QString();
  const QString anything = QStringLiteral(
      "so it matches any item and the recipe unlocks on the first pickup of anything");
  switch (row.predicate) {
    case PredicateForm::ItemField:
      if (item == nullptr && tag == nullptr) {
        return QStringLiteral(
                   "names its item with \"items\", which Minecraft %1 does not read "
                   "(it reads \"item\" or \"tag\"), %2")
            .arg(row.label, anything);
      }
      return QString();
    case PredicateForm::ItemsList:
      if (items != nullptr && !items->isArray()) {
        return QStringLiteral(
                   "gives \"items\" as one text, but Minecraft %1 wants a list of item "
                   "ids (or \"tag\"): the game refuses the advancement")
            .arg(row.label);
      }
      if (items == nullptr && tag == nullptr) {
        return QStringLiteral(
                   "names its item with \"item\", which Minecraft %1 no longer reads "
                   "(it reads \"items\": [ … ] or \"tag\"), %2")
            .arg(row.label, anything);
      }
      return QString();
    case PredicateForm::ItemsString:
      if (items == nullptr) {
        return QStringLiteral(
                   "names its item with \"%1\", which Minecraft %2 no longer reads "
                   "(it reads \"items\": \"id\" or \"#tag\"), %3")
            .arg(item != nullptr ? QStringLiteral("item") : QStringLiteral("tag"), row.label,
                 anything);
      }
      return QString();
  }
  return QString();
}

// One finding for every advancement whose recipe_unlocked names its recipe in the other
// version's member.
void TellWrongUnlockMember(const FormatRow& row, const QStringList& paths,
                           std::vector<Finding>& findings) {
  if (paths.isEmpty()) return;
  const bool wantsRecipes = row.recipeUnlocked == RecipeUnlockedForm::Recipes;
  Add(findings, FindingLevel::Error, QStringLiteral("advancement-recipe-member"), QString(),
      paths.front(),
      QStringLiteral("%1 advancements name the recipe of their recipe_unlocked condition in "
                     "\"%2\", which Minecraft %3 does not read (it reads \"%4\"): the game "
                     "refuses them, and their recipes are never unlocked")
          .arg(paths.size())
          .arg(wantsRecipes ? QStringLiteral("recipe") : QStringLiteral("recipes"), row.label,
               wantsRecipes ? QStringLiteral("recipes") : QStringLiteral("recipe")));
}

}  // namespace

void CheckAdvancements(const Context& context, std::vector<Finding>& findings) {
  const FormatRow& row = *context.row;
  // Advancements whose recipe_unlocked criterion names its recipe in the member the target does
  // not read: one cause (a pack written for other versions), told once with the count.
  QStringList wrongUnlockMember;
  for (const PackFile& file : context.files) {
    const std::optional<DataPath> place = SplitDataPath(file.path);
    if (!place || place->folder != row.advancementFolder ||
        !place->rest.endsWith(QLatin1String(".json"))) {
      continue;
    }
    const std::optional<JsonValue> document = ParseJson(file.bytes);
    if (!document || !document->isObject()) {
      Add(findings, FindingLevel::Error, QStringLiteral("not-json"), QString(), file.path,
          QStringLiteral("This advancement is not valid JSON: the game skips it"));
      continue;
    }
    // The recipes it gives, and the library recipe it belongs to (the first it gives).
    QStringList given;
    if (const JsonValue* rewards = Member(*document, "rewards")) {
      if (const JsonValue* recipes = Member(*rewards, "recipes"); recipes && recipes->isArray()) {
        for (const JsonValue& id : recipes->asArray()) {
          if (id.isString()) given.append(FullReference(id.asString()));
        }
      }
    }
    const JsonValue* criteria = Member(*document, "criteria");
    QStringList named = given;
    QString owner;
    for (const QString& id : given) {
      const int at = context.recipeIndex.value(id, -1);
      if (at >= 0) {
        owner = context.recipes[at].name;
        break;
      }
    }

    if (criteria != nullptr && criteria->isObject()) {
      for (const JsonMember& criterion : criteria->asObject().members()) {
        const JsonValue* conditions = Member(*criterion.value, "conditions");
        if (conditions == nullptr) continue;
        const JsonValue* trigger = Member(*criterion.value, "trigger");
        if (IsTrigger(trigger, "recipe_unlocked")) {
          const JsonValue* recipe = Member(*conditions, "recipe");
          const JsonValue* recipes = Member(*conditions, "recipes");
          QStringList ids;
          if (recipe != nullptr && recipe->isString()) ids.append(recipe->asString());
          if (recipes != nullptr && recipes->isString()) ids.append(recipes->asString());
          if (recipes != nullptr && recipes->isArray()) {
            for (const JsonValue& id : recipes->asArray()) {
              if (id.isString()) ids.append(id.asString());
            }
          }
          for (const QString& id : ids) {
            // A recipe tag names no one recipe to look for.
            if (!id.startsWith(u'#') && !named.contains(FullReference(id))) {
              named.append(FullReference(id));
            }
          }
          const bool wantsRecipes = row.recipeUnlocked == RecipeUnlockedForm::Recipes;
          if (wantsRecipes ? (recipe != nullptr && recipes == nullptr)
                           : (recipes != nullptr && recipe == nullptr)) {
            wrongUnlockMember.append(file.path);
          }
          continue;
        }
        if (!IsTrigger(trigger, "inventory_changed")) continue;
        const JsonValue* items = Member(*conditions, "items");
        if (items == nullptr || !items->isArray()) continue;
        for (const JsonValue& predicate : items->asArray()) {
          const QString problem = PredicateProblem(predicate, row);
          if (problem.isEmpty()) continue;
          Add(findings, FindingLevel::Error, QStringLiteral("advancement-predicate"), owner,
              file.path,
              QStringLiteral("The condition \"%1\" of this advancement %2")
                  .arg(criterion.name, problem));
        }
      }
    }

    for (const QString& id : named) {
      if (context.recipeIndex.contains(id)) continue;
      const bool game = id.startsWith(QLatin1String("minecraft:"));
      if (game && context.gameRecipes == nullptr) continue;  // cannot tell without the game's
      if (game && context.gameRecipes->ids.contains(id)) continue;
      Add(findings, game ? FindingLevel::Warning : FindingLevel::Error,
          QStringLiteral("advancement-recipe"), owner, file.path,
          game ? QStringLiteral("This advancement names the recipe %1, which neither this pack "
                                "nor the game's catalogue has (unless Minecraft %2 has it)")
                     .arg(id, row.label)
               : QStringLiteral("This advancement names the recipe %1, which the pack does not "
                                "have: it unlocks nothing")
                     .arg(id));
    }
  }
  TellWrongUnlockMember(row, wrongUnlockMember, findings);
}

}  // namespace check
