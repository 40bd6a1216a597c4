#include "format/advancement.h"

namespace {

// The game wants a parent for the recipe advancements; this one can never be earned itself.
constexpr char kRootAdvancement[] =
    "{\n"
    "  \"criteria\": {\n"
    "    \"impossible\": {\n"
    "      \"trigger\": \"minecraft:impossible\"\n"
    "    }\n"
    "  },\n"
    "  \"requirements\": [\n"
    "    [\n"
    "      \"impossible\"\n"
    "    ]\n"
    "  ]\n"
    "}";

// Unlocks the recipe as soon as the player holds the trigger item. Filled by plain text
// replacement, so its own line ends and indentation are what the file gets.
constexpr char kRecipeAdvancement[] =
    "{\r\n"
    "  \"parent\": \"%%parent%%\",\r\n"
    "  \"rewards\": {\r\n"
    "    \"recipes\": [\r\n"
    "      \"%%recipe%%\"\r\n"
    "    ]\r\n"
    "  },\r\n"
    "  \"criteria\": {\r\n"
    "    \"has_item\": {\r\n"
    "      \"trigger\": \"minecraft:inventory_changed\",\r\n"
    "      \"conditions\": {\r\n"
    "        \"items\": [\r\n"
    "          {\r\n"
    "            %%predicate%%\r\n"
    "          }\r\n"
    "        ]\r\n"
    "      }\r\n"
    "    },\r\n"
    "    \"has_the_recipe\": {\r\n"
    "      \"trigger\": \"minecraft:recipe_unlocked\",\r\n"
    "      \"conditions\": {\r\n"
    "        %%unlocked%%\r\n"
    "      }\r\n"
    "    }\r\n"
    "  },\r\n"
    "  \"requirements\": [\r\n"
    "    [\r\n"
    "      \"has_item\",\r\n"
    "      \"has_the_recipe\"\r\n"
    "    ]\r\n"
    "  ]\r\n"
    "}";

// A JSON string with its quotes, as the composer writes it: ids pass through unchanged, and a
// quote or backslash in a hostile id cannot break the document.
QByteArray Quoted(const QString& text) {
  return ComposeJson(JsonValue::String(text));
}

QByteArray Predicate(PredicateForm form, const QString& trigger) {
  const bool isTag = trigger.startsWith(u'#');
  switch (form) {
    case PredicateForm::ItemField:
      return isTag ? "\"tag\": " + Quoted(trigger.mid(1)) : "\"item\": " + Quoted(trigger);
    case PredicateForm::ItemsList:
      return isTag ? "\"tag\": " + Quoted(trigger.mid(1)) : "\"items\": [" + Quoted(trigger) + "]";
    case PredicateForm::ItemsString:
      return "\"items\": " + Quoted(trigger);
  }
  return {};
}

const JsonValue* Member(const JsonValue& object, const char* name) {
  return object.isObject() ? object.asObject().find(QString::fromLatin1(name)) : nullptr;
}

bool IsString(const JsonValue* value, const QString& text) {
  return value != nullptr && value->isString() && value->asString() == text;
}

bool IsTrigger(const JsonValue* value, const char* name) {
  const QString bare = QString::fromLatin1(name);
  return IsString(value, bare) || IsString(value, QStringLiteral("minecraft:") + bare);
}

// Only the names listed may be members of the object.
bool HasOnly(const JsonValue& object, std::initializer_list<const char*> names) {
  if (!object.isObject()) return false;
  for (const JsonMember& member : object.asObject().members()) {
    bool listed = false;
    for (const char* name : names) listed = listed || member.name == QLatin1String(name);
    if (!listed) return false;
  }
  return true;
}

// The trigger item of a predicate of any of the three forms.
std::optional<QString> ReadPredicate(const JsonValue& predicate, FormEvidence* evidence) {
  if (!predicate.isObject() || predicate.asObject().size() != 1) return std::nullopt;
  const JsonMember& only = predicate.asObject().members().front();
  const JsonValue& value = *only.value;
  if (only.name == QLatin1String("item") && value.isString()) {
    if (evidence != nullptr) evidence->itemPredicateSeen = true;
    return value.asString();
  }
  if (only.name == QLatin1String("tag") && value.isString()) {
    return u'#' + value.asString();
  }
  if (only.name == QLatin1String("items")) {
    if (value.isString()) {
      if (evidence != nullptr) evidence->itemsStringPredicateSeen = true;
      return value.asString();
    }
    if (value.isArray() && value.asArray().size() == 1 && value.asArray().front().isString()) {
      if (evidence != nullptr) evidence->itemsListPredicateSeen = true;
      return value.asArray().front().asString();
    }
  }
  return std::nullopt;
}

}  // namespace

QByteArray RootAdvancementText() {
  return QByteArray(kRootAdvancement);
}

QByteArray ComposeUnlockAdvancement(const FormatRow& row, const QString& parentNamespace,
                                    const QString& recipeId, const QString& triggerItem) {
  // Filled as UTF-8 in one buffer: the placeholders are ASCII, so replacing them in the bytes
  // gives the same text as replacing them in UTF-16 and converting afterwards.
  auto inner = [](const QByteArray& quoted) { return quoted.mid(1, quoted.size() - 2); };
  QByteArray text(kRecipeAdvancement);
  text.replace("%%parent%%", inner(Quoted(parentNamespace + QStringLiteral(":recipes/root"))));
  text.replace("%%recipe%%", inner(Quoted(recipeId)));
  text.replace("%%predicate%%", Predicate(row.predicate, triggerItem));
  // 26.3 names the recipes of recipe_unlocked in "recipes".
  const QByteArray unlocked = row.recipeUnlocked == RecipeUnlockedForm::Recipes
                                  ? QByteArray("\"recipes\": ")
                                  : QByteArray("\"recipe\": ");
  text.replace("%%unlocked%%", unlocked + Quoted(recipeId));
  return text;
}

std::optional<UnlockAdvancement> ReadUnlockAdvancement(const JsonValue& document,
                                                       FormEvidence* evidence) {
  if (!HasOnly(document, {"parent", "rewards", "criteria", "requirements"})) return std::nullopt;
  const JsonValue* rewards = Member(document, "rewards");
  const JsonValue* criteria = Member(document, "criteria");
  if (rewards == nullptr || criteria == nullptr || !HasOnly(*rewards, {"recipes"}) ||
      !HasOnly(*criteria, {"has_item", "has_the_recipe"}) || criteria->asObject().size() != 2) {
    return std::nullopt;
  }
  const JsonValue* recipes = Member(*rewards, "recipes");
  if (recipes == nullptr || !recipes->isArray() || recipes->asArray().size() != 1 ||
      !recipes->asArray().front().isString()) {
    return std::nullopt;
  }
  const JsonValue& hasItem = *Member(*criteria, "has_item");
  if (!HasOnly(hasItem, {"trigger", "conditions"}) ||
      !IsTrigger(Member(hasItem, "trigger"), "inventory_changed")) {
    return std::nullopt;
  }
  const JsonValue* conditions = Member(hasItem, "conditions");
  if (conditions == nullptr || !HasOnly(*conditions, {"items"})) return std::nullopt;
  const JsonValue* items = Member(*conditions, "items");
  if (items == nullptr || !items->isArray() || items->asArray().size() != 1) return std::nullopt;
  const JsonValue& hasRecipe = *Member(*criteria, "has_the_recipe");
  if (!IsTrigger(Member(hasRecipe, "trigger"), "recipe_unlocked")) return std::nullopt;
  std::optional<QString> trigger = ReadPredicate(items->asArray().front(), evidence);
  if (!trigger || trigger->isEmpty() || *trigger == QStringLiteral("#")) return std::nullopt;
  return UnlockAdvancement{recipes->asArray().front().asString(), *trigger};
}

bool IsRootAdvancement(const JsonValue& document) {
  const std::optional<JsonValue> root = ParseJson(RootAdvancementText());
  return root && ComposeJson(*root) == ComposeJson(document);
}
