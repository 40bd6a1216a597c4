#include "recipe/recipe_writer.h"

namespace {

// Fills the current value, which the caller has just created, with the alternatives of one
// key letter or ingredient: a single reference object for one item, else an array of them.
void WriteAlternativesHere(JsonCursor& json, const QStringList& items) {
  if (items.size() == 1) {
    WriteItemRef(json, items.front());
    return;
  }
  json.JsonAddArray(QString());
  for (const QString& item : items) {
    json.JsonAppendElement();
    WriteItemRef(json, item);
  }
  json.JsonLeaveList();
}

// Appends one element per ingredient to the array under construction.
void WriteIngredientElements(JsonCursor& json, const std::vector<IngredientEntry>& ingredients) {
  for (const IngredientEntry& entry : ingredients) {
    json.JsonAppendElement();
    WriteAlternativesHere(json, entry.items);
  }
}

void WriteShaped(JsonCursor& json, const Recipe& recipe) {
  const auto& rows = recipe.pattern;
  json.JsonAddArray(QStringLiteral("pattern"));
  json.JsonAppendElement();
  json.JsonSetString(QString(), rows[0]);
  if (!rows[1].isEmpty() || !rows[2].isEmpty()) {
    json.JsonAppendElement();
    json.JsonSetString(QString(), rows[1]);
  }
  if (!rows[2].isEmpty()) {
    json.JsonAppendElement();
    json.JsonSetString(QString(), rows[2]);
  }
  json.JsonLeaveList();

  json.JsonAddObject(QStringLiteral("key"));
  for (const KeyEntry& entry : recipe.key) {
    // Always step into the member as an object first: adding an array under the name ""
    // would mean the current value itself and replace the whole "key" object, losing the
    // other letters of a key read from a file with an empty member name.
    json.JsonAddObject(entry.letter);
    WriteAlternativesHere(json, entry.items);
    json.JsonLeaveObject();
  }
  json.JsonLeaveObject();
}

void WriteShapeless(JsonCursor& json, const Recipe& recipe) {
  json.JsonAddArray(QStringLiteral("ingredients"));
  WriteIngredientElements(json, recipe.ingredients);
  json.JsonLeaveList();
}

void WriteSmelting(JsonCursor& json, const Recipe& recipe) {
  if (recipe.ingredients.size() == 1) {
    json.JsonAddObject(QStringLiteral("ingredient"));
    WriteAlternativesHere(json, recipe.ingredients.front().items);
    json.JsonLeaveObject();
  } else {
    json.JsonAddArray(QStringLiteral("ingredient"));
    WriteIngredientElements(json, recipe.ingredients);
    json.JsonLeaveList();
  }
}

void WriteCraftingResult(JsonCursor& json, const Recipe& recipe) {
  json.JsonAddObject(QStringLiteral("result"));
  json.JsonSetString(QStringLiteral("item"), recipe.result.item);
  if (recipe.result.count > 1) json.JsonSetInteger(QStringLiteral("count"), recipe.result.count);
  json.JsonLeaveObject();
}

}  // namespace

void WriteItemRef(JsonCursor& json, const QString& reference) {
  if (reference.startsWith(u'#')) {
    json.JsonSetString(QStringLiteral("tag"), reference.mid(1));
  } else {
    json.JsonSetString(QStringLiteral("item"), reference);
  }
}

bool WriteRecipeJson(JsonCursor& json, const Recipe& recipe) {
  if (!json.JsonNewDocument()) return false;
  json.JsonSetString(QStringLiteral("type"), recipe.type);
  if (!recipe.group.isEmpty()) json.JsonSetString(QStringLiteral("group"), recipe.group);

  if (recipe.type == kCraftingShaped) {
    WriteShaped(json, recipe);
    WriteCraftingResult(json, recipe);
  } else if (recipe.type == kCraftingShapeless) {
    WriteShapeless(json, recipe);
    WriteCraftingResult(json, recipe);
  } else if (recipe.type == kSmelting) {
    WriteSmelting(json, recipe);
    json.JsonSetString(QStringLiteral("result"), recipe.result.item);
    json.JsonSetDouble(QStringLiteral("experience"), recipe.experience);
    json.JsonSetInteger(QStringLiteral("cookingtime"), recipe.cookingtime);
  }
  return true;
}

std::optional<QByteArray> ComposeRecipeJson(const Recipe& recipe) {
  JsonCursor json;
  if (!WriteRecipeJson(json, recipe)) return std::nullopt;
  std::optional<QByteArray> bytes = json.JsonExportBuffer();
  json.JsonCloseDocument();
  return bytes;
}
