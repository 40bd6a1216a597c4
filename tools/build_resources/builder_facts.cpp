/*
 * Loads the builder's two compiled-in facts files. LoadBuilderFacts reads both resources, hands
 * the tag file to TagTable::FromJson and the smelting file to ReadSmeltingFacts, and takes each
 * file's "release" through FactsRelease. Each step reports failure by returning nullopt and, when
 * `error` is non-null, writing one message into it.
 */
#include "build_resources/builder_facts.h"

#include "json/json_value.h"

#include <QFile>

namespace {

// Empty both for a missing member and for one that is not a string, so callers test isEmpty()
// rather than presence.
QString StringMember(const JsonObject& object, const char* name) {
  const JsonValue* value = object.find(QString::fromLatin1(name));
  return value != nullptr && value->isString() ? value->asString() : QString();
}

std::optional<QByteArray> ReadResource(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return std::nullopt;
  }
  return file.readAll();
}

}  // namespace

std::optional<std::vector<NamedRecipe>> ReadSmeltingFacts(const QByteArray& bytes, QString* error) {
  const std::optional<JsonValue> root = ParseJson(bytes);
  const JsonValue* list =
      root && root->isObject() ? root->asObject().find(QStringLiteral("recipes")) : nullptr;
  if (list == nullptr || !list->isArray()) {
    if (error) *error = QStringLiteral("the smelting list has no \"recipes\" array");
    return std::nullopt;
  }
  std::vector<NamedRecipe> recipes;
  for (const JsonValue& element : list->asArray()) {
    // Non-object elements are passed over silently, while an object missing a required member
    // fails the whole list below.
    if (!element.isObject()) continue;
    const JsonObject& object = element.asObject();
    NamedRecipe named;
    named.name = StringMember(object, "name");
    Recipe& recipe = named.recipe;
    recipe.type = kSmelting;
    recipe.group = StringMember(object, "group");
    recipe.result.item = StringMember(object, "result");
    recipe.result.count = 1;
    IngredientEntry ingredient;
    const JsonValue* given = object.find(QStringLiteral("ingredient"));
    // A single string becomes a one-item list of alternatives; an array keeps only its string
    // elements, so ["a", 3] gives just "a". Any other type leaves the list empty, which the check
    // below rejects.
    if (given != nullptr && given->isString()) {
      ingredient.items.push_back(given->asString());
    } else if (given != nullptr && given->isArray()) {
      for (const JsonValue& item : given->asArray()) {
        if (item.isString()) ingredient.items.push_back(item.asString());
      }
    }
    recipe.ingredients.push_back(ingredient);
    const JsonValue* experience = object.find(QStringLiteral("experience"));
    const JsonValue* time = object.find(QStringLiteral("cookingtime"));
    // One incomplete recipe discards every recipe read so far; the message quotes the name, which
    // is empty when the name itself was missing.
    if (experience == nullptr || !experience->isNumber() || time == nullptr || !time->isInteger() ||
        named.name.isEmpty() || recipe.result.item.isEmpty() || ingredient.items.isEmpty()) {
      if (error) *error = QStringLiteral("smelting recipe \"%1\" is incomplete").arg(named.name);
      return std::nullopt;
    }
    // An "experience" of 0.7 is kept as read, while an integer such as 1 is widened to 1.0.
    recipe.experience = experience->isDouble() ? experience->asDouble()
                                               : static_cast<double>(experience->asInteger());
    recipe.cookingtime = static_cast<qint32>(time->asInteger());
    recipes.push_back(std::move(named));
  }
  return recipes;
}

QString FactsRelease(const QByteArray& bytes) {
  const std::optional<JsonValue> root = ParseJson(bytes);
  return root && root->isObject() ? StringMember(root->asObject(), "release") : QString();
}

std::optional<BuilderFacts> LoadBuilderFacts(QString* error) {
  // Both reads run before either result is checked, so when both fail `error` holds the second
  // file's message.
  const auto tagBytes = ReadResource(QStringLiteral(":/facts/tags.json"), error);
  const auto smeltingBytes = ReadResource(QStringLiteral(":/facts/smelting.json"), error);
  if (!tagBytes || !smeltingBytes) return std::nullopt;
  auto tags = TagTable::FromJson(*tagBytes, error);
  auto smelting = ReadSmeltingFacts(*smeltingBytes, error);
  if (!tags || !smelting) return std::nullopt;
  // Each file's bytes are parsed a second time here for its release.
  return BuilderFacts{std::move(*tags), std::move(*smelting), FactsRelease(*tagBytes),
                      FactsRelease(*smeltingBytes)};
}
