/*
 * Fills a Recipe from the JSON cursor. ReadRecipeJson resets it, then reads type and group, the
 * pattern rows, the key letters and the ingredient lists through small helpers, then the result in
 * its smelting or crafting form and the smelting numbers. Each helper returns early when it cannot
 * enter its member and otherwise leaves it again, so the cursor ends on the value it started from.
 */
#include "recipe/recipe_reader.h"

namespace {

// Appends the references of the current value, an array of alternatives or one object taken
// as a list of one; any other value gives none.
void ReadAlternatives(JsonCursor& json, QStringList& items) {
  if (!json.JsonEnterList(QString())) return;
  while (json.JsonNextElement()) items.append(ReadItemRef(json));
  json.JsonLeaveList();
}

void ReadPattern(JsonCursor& json, Recipe& recipe) {
  if (!json.JsonEnterList(QStringLiteral("pattern"))) return;
  // The record has three rows; rows beyond them cannot be crafted anyway and are dropped.
  std::size_t row = 0;
  while (row < recipe.pattern.size() && json.JsonNextElement()) {
    // Rows the file lacks keep the "" the reset gave them, which marks them absent.
    recipe.pattern[row++] = json.JsonGetString(QString(), QString());
  }
  json.JsonLeaveList();
}

void ReadKey(JsonCursor& json, Recipe& recipe) {
  if (!json.JsonEnterMembers(QStringLiteral("key"))) return;
  while (json.JsonNextMember()) {
    KeyEntry entry;
    // Each member name is a key letter, and its value holds that letter's alternatives.
    entry.letter = json.JsonMemberKey();
    ReadAlternatives(json, entry.items);
    recipe.key.push_back(std::move(entry));
  }
  json.JsonLeaveMembers();
}

void ReadIngredients(JsonCursor& json, Recipe& recipe) {
  // Shapeless files use "ingredients" and smelting files "ingredient"; the first that can be
  // entered is the one read.
  if (!json.JsonEnterList(QStringLiteral("ingredients")) &&
      !json.JsonEnterList(QStringLiteral("ingredient"))) {
    return;
  }
  while (json.JsonNextElement()) {
    IngredientEntry entry;
    ReadAlternatives(json, entry.items);
    recipe.ingredients.push_back(std::move(entry));
  }
  json.JsonLeaveList();
}

}  // namespace

QString ReadItemRef(const JsonCursor& json) {
  QString item = json.JsonGetString(QStringLiteral("item"), QString());
  if (!item.isEmpty()) return item;
  // A value with neither member gives "#" alone.
  return u'#' + json.JsonGetString(QStringLiteral("tag"), QString());
}

void ReadRecipeJson(JsonCursor& json, Recipe& recipe) {
  // Resetting first lets absent members keep their defaults and stops the appended key and
  // ingredient lists from growing onto earlier content.
  ResetRecipe(recipe);
  recipe.type = json.JsonGetString(QStringLiteral("type"), QString());
  recipe.group = json.JsonGetString(QStringLiteral("group"), QString());
  ReadPattern(json, recipe);
  ReadKey(json, recipe);
  ReadIngredients(json, recipe);
  // Smelting stores its result as a bare item id, while crafting kinds nest it in an object whose
  // absent count means 1.
  if (recipe.type == kSmelting) {
    recipe.result.item = json.JsonGetString(QStringLiteral("result"), QString());
  } else if (json.JsonEnterObject(QStringLiteral("result"))) {
    recipe.result.item = json.JsonGetString(QStringLiteral("item"), QString());
    recipe.result.count = json.JsonGetInteger(QStringLiteral("count"), 1);
    json.JsonLeaveObject();
  }
  // These are read for every kind; crafting files lack them, so they stay 0.
  recipe.experience = json.JsonGetDouble(QStringLiteral("experience"), 0.0);
  recipe.cookingtime = json.JsonGetInteger(QStringLiteral("cookingtime"), 0);
}
