/*
 * Resets recipes and carries over what the editor does not own from an original onto a rebuilt
 * recipe. The result members are merged as JSON so that only "components" comes from the rebuilt
 * side.
 */
#include "recipe/recipe.h"

#include "json/json_value.h"

namespace {

// Empty, unparsable or non-object text all count as an empty object, so the merge never fails.
JsonValue KeptObject(const QByteArray& text) {
  if (!text.isEmpty()) {
    std::optional<JsonValue> parsed = ParseJson(text);
    if (parsed && parsed->isObject()) return std::move(*parsed);
  }
  return JsonValue::MakeObject();
}

}  // namespace

void ResetRecipe(Recipe& recipe) {
  recipe = Recipe{};
}

void CarryKeptMembers(const Recipe& original, Recipe& rebuilt) {
  rebuilt.namespacedType = original.namespacedType;
  rebuilt.keptMembers = original.keptMembers;
  // The result's item data is the editor's now (the draft carries it); the result's other
  // members come from the original.
  const QString components = QStringLiteral("components");
  const JsonValue edited = KeptObject(rebuilt.keptResultMembers);
  const JsonValue kept = KeptObject(original.keptResultMembers);
  JsonValue merged = JsonValue::MakeObject();
  for (const JsonMember& member : kept.asObject().members()) {
    if (member.name != components) merged.asObject().set(member.name, *member.value);
  }
  if (const JsonValue* data = edited.asObject().find(components)) {
    merged.asObject().set(components, *data);
  }
  // Example: kept {"x":1,"components":A} and edited {"components":B} give x and B. An empty merge
  // stores "" to keep the none-kept convention.
  rebuilt.keptResultMembers = merged.asObject().empty() ? QByteArray() : ComposeJson(merged);
}
