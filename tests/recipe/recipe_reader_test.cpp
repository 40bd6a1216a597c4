/*
 * Checks the recipe reader in three ways: against JSON texts, against recipes written by
 * ComposeRecipeJson, and against the cursor position it leaves. Each JSON text is paired with the
 * edits that turn an empty Recipe into the expected one. ReadText reads into a recipe pre-filled
 * with stale values, so a case passes only if the reader resets every field. The round-trip tests
 * compose, read and compose again, then compare either the bytes or the recipes.
 */
#include "recipe/recipe_reader.h"

#include "recipe/recipe_writer.h"
#include "recipe_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

Recipe ReadText(const char* text) {
  JsonCursor json;
  Recipe recipe;
  recipe.type = QStringLiteral("stale");  // the reader starts from the empty recipe
  recipe.trigger_item = QStringLiteral("stale");
  recipe.key = {{"Z", {"stale"}}};
  // ASSERT cannot be used in a function that returns a value. So a text that fails to open is
  // reported here, and the reader still runs.
  EXPECT_TRUE(json.JsonOpenBytes(QByteArray(text))) << text;
  ReadRecipeJson(json, recipe);
  json.JsonCloseDocument();
  return recipe;
}

struct ReaderCase {
  const char* json;
  std::function<void(Recipe&)> expect;  // applied to the empty recipe
};

TEST(RecipeReader, DefaultsAndAcceptedShapes) {
  // The first four cases show that texts of the wrong shape, and members of the wrong JSON type,
  // leave the recipe empty rather than failing.
  const ReaderCase cases[] = {
      {R"({})", [](Recipe&) {}},
      {R"([1, 2])", [](Recipe&) {}},
      {R"("smelting")", [](Recipe&) {}},
      {R"({"type": 5, "group": ["g"], "pattern": "AB", "key": ["A"], "ingredients": 3})",
       [](Recipe&) {}},
      // Result object: count 1 unless a number says otherwise.
      {R"({"type": "crafting_shaped", "result": {"item": "x"}})",
       [](Recipe& r) {
         r.type = kCraftingShaped;
         r.result = {"x", 1};
       }},
      {R"({"result": {"item": "x", "count": 2.0}})",
       [](Recipe& r) {
         r.result = {"x", 2};
       }},
      {R"({"result": {"item": "x", "count": "2"}})",
       [](Recipe& r) {
         r.result = {"x", 1};
       }},
      {R"({"result": {"count": 4294967298}})",
       [](Recipe& r) {
         // 4294967298 is 2^32 + 2, and the count keeps its low 32 bits, 2. A missing item is read
         // as empty text.
         r.result = {"", 2};
       }},
      {R"({"result": "x"})", [](Recipe&) {}},
      // Smelting reads "result" as a string and never a count.
      {R"({"type": "smelting", "result": "minecraft:glass"})",
       [](Recipe& r) {
         r.type = kSmelting;
         r.result.item = "minecraft:glass";
       }},
      {R"({"type": "smelting", "result": {"item": "x", "count": 3}})",
       [](Recipe& r) { r.type = kSmelting; }},
      // A namespaced type is not "smelting": its result is read as a crafting result.
      {R"({"type": "minecraft:smelting", "result": {"item": "x"}})",
       [](Recipe& r) {
         r.type = "minecraft:smelting";
         r.result = {"x", 1};
       }},
      {R"({"group": "g", "experience": 1, "cookingtime": 200.9})",
       [](Recipe& r) {
         r.group = "g";
         r.experience = 1.0;
         // A fractional cooking time is cut toward zero, so 200.9 becomes 200.
         r.cookingtime = 200;
       }},
      {R"({"experience": "0.5", "cookingtime": true})", [](Recipe&) {}},
      // Pattern rows.
      {R"({"pattern": ["AB", "C"]})",
       [](Recipe& r) {
         // The pattern always has three rows, and missing rows are empty strings.
         r.pattern = {"AB", "C", ""};
       }},
      {R"({"pattern": ["A", 7, "B"]})",
       [](Recipe& r) {
         // A non-string row becomes empty but keeps its place.
         r.pattern = {"A", "", "B"};
       }},
      {R"({"pattern": ["A", "B", "C", "D", "E"]})",
       [](Recipe& r) {
         // Rows past the third are dropped.
         r.pattern = {"A", "B", "C"};
       }},
      // Key: member order, single objects, arrays, values of other types.
      {R"({"key": {"X": {"item": "minecraft:stick"}}})",
       [](Recipe& r) {
         r.key = {{"X", {"minecraft:stick"}}};
       }},
      {R"({"key": {"X": [{"item": "a"}, {"tag": "b"}]}})",
       [](Recipe& r) {
         r.key = {{"X", {"a", "#b"}}};
       }},
      {R"({"key": {"X": "minecraft:stick", "Y": []}})",
       [](Recipe& r) {
         // A letter whose value is a string or an empty array is still listed, with no items.
         r.key = {{"X", {}}, {"Y", {}}};
       }},
      {R"({"key": {"B": {"item": "b"}, "A": {"item": "a"}}})",
       [](Recipe& r) {
         // Entries are expected ordered by letter, not in member order.
         r.key = {{"A", {"a"}}, {"B", {"b"}}};
       }},
      // Item references.
      {R"({"ingredients": [["minecraft:stone", {"item": "", "tag": "minecraft:logs"}, {"tag": 1}]]})",
       [](Recipe& r) {
         // Within an ingredient's array, a bare string gives "#", and so does a tag that is not a
         // string. An empty item falls back to the tag, with "#" put before it.
         r.ingredients = {{{"#", "#minecraft:logs", "#"}}};
       }},
      {R"({"ingredients": [{"item": "a", "tag": "t"}, "a"]})",
       [](Recipe& r) {
         // When both item and tag are present, the item wins. A bare string as a whole ingredient
         // gives an entry with no alternatives.
         r.ingredients = {{{"a"}}, {{}}};
       }},
      // Ingredients.
      {R"({"ingredients": [{"item": "a"}, {"item": "a"}]})",
       [](Recipe& r) {
         // Repeated ingredients are kept, not merged.
         r.ingredients = {{{"a"}}, {{"a"}}};
       }},
      {R"({"ingredients": [[{"item": "a"}, {"item": "b"}]]})",
       [](Recipe& r) {
         // An array inside "ingredients" is one entry whose elements are alternatives.
         r.ingredients = {{{"a", "b"}}};
       }},
      {R"({"ingredient": {"tag": "t"}})", [](Recipe& r) { r.ingredients = {{{"#t"}}}; }},
      {R"({"ingredient": [{"item": "a"}, {"item": "b"}]})",
       [](Recipe& r) {
         // An array under "ingredient" gives one entry per element.
         r.ingredients = {{{"a"}}, {{"b"}}};
       }},
      {R"({"ingredients": [{"item": "a"}], "ingredient": {"item": "b"}})",
       [](Recipe& r) { r.ingredients = {{{"a"}}}; }},
      {R"({"ingredients": "a", "ingredient": {"item": "b"}})",
       [](Recipe& r) { r.ingredients = {{{"b"}}}; }},
      {R"({"ingredients": {"item": "a"}})", [](Recipe& r) { r.ingredients = {{{"a"}}}; }},
  };
  // The last cases show that "ingredients" takes precedence over "ingredient" when it is an array
  // or an object. When "ingredients" is a string, "ingredient" is read instead, and a single
  // object under "ingredients" counts as one entry.
  for (const ReaderCase& c : cases) {
    Recipe expected;
    c.expect(expected);
    EXPECT_EQ(ReadText(c.json), expected) << c.json;
  }
}

// ReadItemRef reads the value at the cursor, here the root; reopening the same cursor replaces
// that value. "item" wins over "tag", and a non-string item falls back to the tag.
TEST(RecipeReader, ItemRefOfTheCurrentValue) {
  JsonCursor json;
  ASSERT_TRUE(json.JsonOpenBytes(QByteArray(R"({"item": "minecraft:stone", "tag": "t"})")));
  EXPECT_EQ(ReadItemRef(json), "minecraft:stone");
  ASSERT_TRUE(json.JsonOpenBytes(QByteArray(R"({"item": 3, "tag": "minecraft:logs"})")));
  EXPECT_EQ(ReadItemRef(json), "#minecraft:logs");
  ASSERT_TRUE(json.JsonOpenBytes(QByteArray(R"(["minecraft:stone"])")));
  EXPECT_EQ(ReadItemRef(json), "#");
  json.JsonCloseDocument();
}

TEST(RecipeReader, LeavesTheCursorOnTheRoot) {
  // Callers read more members after the recipe (a datapack reads nothing else, but the
  // reader must not leave the cursor inside some nested value).
  JsonCursor json;
  ASSERT_TRUE(json.JsonOpenBytes(QByteArray(
      R"({"type": "crafting_shaped", "pattern": ["A"], "key": {"A": [{"item": "a"}]},
          "ingredients": [[{"item": "b"}]], "result": {"item": "c"}, "extra": "here"})")));
  Recipe recipe;
  ReadRecipeJson(json, recipe);
  // Reading "extra" by name from the root only works if ReadRecipeJson left the cursor there.
  EXPECT_EQ(json.JsonGetString(QStringLiteral("extra"), QString()), "here");
  json.JsonCloseDocument();
}

Recipe RoundTripShaped() {
  Recipe recipe;
  recipe.type = kCraftingShaped;
  recipe.group = QStringLiteral("pickaxes");
  recipe.pattern = {"AB ", "   ", " BA"};
  recipe.key = {{"A", {"minecraft:cobblestone"}}, {"B", {"#minecraft:planks", "minecraft:stick"}}};
  recipe.result = {"minecraft:stone_pickaxe", 3};
  return recipe;
}

Recipe RoundTripShapeless() {
  Recipe recipe;
  recipe.type = kCraftingShapeless;
  // The empty third entry checks that an ingredient with no alternatives survives the round trip.
  recipe.ingredients = {{{"minecraft:sugar"}}, {{"minecraft:egg", "#minecraft:eggs"}}, {{}}};
  recipe.result = {"minecraft:cake", 1};
  return recipe;
}

Recipe RoundTripSmelting() {
  Recipe recipe;
  recipe.type = kSmelting;
  // The group holds a non-ASCII character, a quote, a tab, a backslash and a slash, so the
  // writer's escaping must read back.
  recipe.group = QString::fromUtf8("gl\xC3\xA4s \"\t\\/");
  recipe.ingredients = {{{"minecraft:sand", "#minecraft:sand"}}};
  recipe.result.item = QStringLiteral("minecraft:glass");
  recipe.experience = 0.35;
  recipe.cookingtime = 200;
  return recipe;
}

Recipe WriteAndRead(const Recipe& original, QByteArray& written) {
  // A failed compose gives empty bytes, which the open check then flags.
  written = ComposeRecipeJson(original).value_or(QByteArray());
  JsonCursor json;
  EXPECT_TRUE(json.JsonOpenBytes(written));
  Recipe read;
  ReadRecipeJson(json, read);
  json.JsonCloseDocument();
  return read;
}

TEST(RecipeReader, WriteReadWriteGivesTheSameBytes) {
  // Bytes are compared rather than recipes, so smelting, which does not read back unchanged, is
  // covered too.
  for (const Recipe& original : {RoundTripShaped(), RoundTripShapeless(), RoundTripSmelting()}) {
    QByteArray written;
    const Recipe read = WriteAndRead(original, written);
    EXPECT_EQ(ComposeRecipeJson(read), written) << original.type.toStdString();
  }
}

TEST(RecipeReader, CraftingRecipesReadBackUnchanged) {
  for (const Recipe& original : {RoundTripShaped(), RoundTripShapeless()}) {
    QByteArray written;
    EXPECT_EQ(WriteAndRead(original, written), original) << written.constData();
  }
}

TEST(RecipeReader, SmeltingAlternativesReadBackAsOneEntryEach) {
  // "ingredient" as an array lists ingredients, so one entry of two alternatives comes back as
  // two entries of one; the writer gives both forms the same text, so nothing is lost on disk.
  QByteArray written;
  Recipe expected = RoundTripSmelting();
  expected.ingredients = {{{"minecraft:sand"}}, {{"#minecraft:sand"}}};
  EXPECT_EQ(WriteAndRead(RoundTripSmelting(), written), expected) << written.constData();
}

}  // namespace
