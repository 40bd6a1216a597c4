/*
 * Tests that reading a recipe file gives the editor's Recipe record. Each case either compares the
 * whole record with an expected one, checks that a refusal's error contains a given reason, or
 * writes the record with ComposeRecipeJson and reads it back. Members the editor does not own are
 * held as JSON text in keptMembers and keptResultMembers, so a later write can put them back. The
 * round-trip helpers build three fixed recipes: shaped, shapeless and smelting. WriteAndRead
 * writes one for a format row and reads it again, and the tests compare either the records or the
 * bytes of the second write.
 */
#include "format/recipe_reader.h"

#include "format/recipe_writer.h"
#include "recipe/recipe_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

Result<Recipe> ReadText(const char* text) {
  return ReadRecipeBytes(QByteArray(text));
}

// A JSON text and the record it must read to. The whole record is compared, so any field the
// lambda leaves alone must read back at its default value.
struct ReaderCase {
  const char* json;
  std::function<void(Recipe&)> expect;  // applied to the empty recipe
};

// Every form of every game version reads to the same record.
TEST(RecipeReader, FormsOfEveryVersion) {
  const ReaderCase cases[] = {
      // The type with or without the game's namespace is one kind.
      {R"({"type": "crafting_shaped", "pattern": ["A"], "key": {"A": {"item": "x"}},
          "result": {"item": "y"}})",
       [](Recipe& r) {
         r.type = kCraftingShaped;
         // A one-row pattern reads as three rows, with the missing ones empty.
         r.pattern = {"A", "", ""};
         r.key = {{"A", {"x"}}};
         r.result = {"y", 1};
       }},
      {R"({"type": "minecraft:crafting_shaped", "pattern": ["A"], "key": {"A": "x"},
          "result": {"id": "y", "count": 2}})",
       [](Recipe& r) {
         r.type = kCraftingShaped;
         // The record notes the namespaced spelling, so a write can keep
         // "minecraft:crafting_shaped" as the file had it.
         r.namespacedType = true;
         r.pattern = {"A", "", ""};
         r.key = {{"A", {"x"}}};
         r.result = {"y", 2};
       }},
      // Tags as objects and as "#" strings; alternatives as arrays of either.
      {R"({"type": "crafting_shapeless", "ingredients": [{"tag": "t"}, "#u", ["a", "b"],
          [{"item": "c"}, {"tag": "d"}]], "result": {"item": "y", "count": 2.0}})",
       [](Recipe& r) {
         r.type = kCraftingShapeless;
         // {"tag": "t"} and "#u" read the same way, as "#" ids. Each array becomes one entry of
         // alternatives, and a tag can sit beside an item in it.
         r.ingredients = {{{"#t"}}, {{"#u"}}, {{"a", "b"}}, {{"c", "#d"}}};
         // A count written as the decimal 2.0 reads as the integer 2.
         r.result = {"y", 2};
       }},
      // 26.1's bare result string.
      {R"({"type": "crafting_shapeless", "ingredients": ["a"], "result": "y"})",
       [](Recipe& r) {
         r.type = kCraftingShapeless;
         r.ingredients = {{{"a"}}};
         // A bare result string holds no count, so it reads as count 1.
         r.result = {"y", 1};
       }},
      // Cooking: string result, object result, absent cooking time is the game's default.
      {R"({"type": "smelting", "ingredient": {"item": "a"}, "result": "y", "experience": 1})",
       [](Recipe& r) {
         r.type = kSmelting;
         r.ingredients = {{{"a"}}};
         r.result.item = "y";
         r.experience = 1.0;
         // The integer experience 1 reads as 1.0. The absent cooking time takes the smelting
         // default of 200.
         r.cookingtime = 200;
       }},
      {R"({"type": "minecraft:smelting", "ingredient": ["a", "b"], "result": {"id": "y"},
          "cookingtime": 100.0})",
       [](Recipe& r) {
         r.type = kSmelting;
         r.namespacedType = true;
         r.ingredients = {{{"a", "b"}}};
         r.result.item = "y";
         // The decimal 100.0 reads as the integer cooking time 100.
         r.cookingtime = 100;
       }},
      // Items the catalogue may not know and the air result that disables a game recipe are
      // kept as they are.
      {R"({"type": "crafting_shapeless", "ingredients": ["create:cogwheel"],
          "result": {"id": "minecraft:air"}})",
       [](Recipe& r) {
         r.type = kCraftingShapeless;
         r.ingredients = {{{"create:cogwheel"}}};
         r.result = {"minecraft:air", 1};
       }},
  };
  // Each expected record starts as a default Recipe, and the case's lambda fills in its fields.
  for (const ReaderCase& c : cases) {
    Recipe expected;
    c.expect(expected);
    const Result<Recipe> read = ReadText(c.json);
    ASSERT_TRUE(read.ok()) << c.json << " " << read.error().toStdString();
    EXPECT_EQ(*read, expected) << c.json;
  }
}

// Members the editor does not change are kept, at their place.
TEST(RecipeReader, KeepsMembersTheEditorDoesNotOwn) {
  // The members here that the editor does not own are category, show_notification and
  // neoforge:conditions, plus components inside the result.
  const Result<Recipe> read = ReadText(R"({"type": "minecraft:crafting_shaped",
      "category": "misc", "show_notification": false, "neoforge:conditions": [1],
      "pattern": ["A"], "key": {"A": "x"},
      "result": {"id": "y", "count": 3, "components": {"minecraft:max_stack_size": 1}}})");
  ASSERT_TRUE(read.ok()) << read.error().toStdString();
  const std::optional<JsonValue> kept = ParseJson(read->keptMembers);
  ASSERT_TRUE(kept && kept->isObject());
  // Exactly three kept members shows that type, pattern, key and result are not duplicated into
  // keptMembers.
  EXPECT_EQ(kept->asObject().size(), 3u);
  EXPECT_NE(kept->asObject().find("category"), nullptr);
  EXPECT_NE(kept->asObject().find("show_notification"), nullptr);
  EXPECT_NE(kept->asObject().find("neoforge:conditions"), nullptr);
  // Result members go to their own list: only components, since id and count are fields of the
  // record.
  const std::optional<JsonValue> result = ParseJson(read->keptResultMembers);
  ASSERT_TRUE(result && result->isObject());
  EXPECT_EQ(result->asObject().size(), 1u);
  EXPECT_NE(result->asObject().find("components"), nullptr);

  // Written back for the same form: the same members with the same values.
  const Result<QByteArray> written = ComposeRecipeJson(*read, *RowByKey("1.21.2"));
  ASSERT_TRUE(written.ok());
  const Result<Recipe> again = ReadRecipeBytes(*written);
  ASSERT_TRUE(again.ok());
  // A write followed by a read gives the same whole record, kept members included. So the write
  // put back every member it was handed.
  EXPECT_EQ(*again, *read);
  EXPECT_TRUE(written->contains("\"minecraft:crafting_shaped\""));
  EXPECT_TRUE(written->contains("\"minecraft:max_stack_size\": 1"));
}

// What is not a recipe says why, and never becomes an empty one.
TEST(RecipeReader, RefusesWithAReason) {
  // Each reason is a substring of the error, so the tests hold when the wording around it changes.
  const struct {
    const char* json;
    const char* reason;
  } cases[] = {
      {"say hi", "not a JSON document"},
      {"{\"type\": \"smelting\", ", "not a JSON document"},
      {"[1, 2]", "not a JSON object"},
      {R"({"//": "this file only overrides the game's recipe with nothing"})", "no \"type\""},
      {R"({"type": 5})", "no \"type\""},
      {R"({"type": "create:mixing", "ingredients": []})", "belongs to a mod"},
      {R"({"type": "Crafting_Shaped"})", "no kind of recipe the game knows"},
      {R"({"type": "minecraft:crafting_special_armordye"})", "does not edit"},
      {R"({"type": "minecraft:crafting_decorated_pot", "category": "misc"})", "does not edit"},
      {R"({"type": "crafting_transmute", "material": "a", "result": "b"})", "no \"input\""},
      {R"({"type": "smithing_transform", "base": {"count": 2}, "result": {"id": "b"}})",
       "the base"},
      {R"({"type": "crafting_shaped", "pattern": ["A", "B", "C", "D"], "key": {},
          "result": {"item": "x"}})",
       "more than three rows"},
      // A row without symbols has no place in the record: it would vanish on a write.
      {R"({"type": "crafting_shaped", "pattern": ["A", ""], "key": {"A": "x"},
          "result": {"id": "x"}})",
       "row 2 of the pattern is empty"},
      {R"({"type": "crafting_shaped", "pattern": ["A"], "key": {"A": {"item": "x", "count": 2}},
          "result": {"item": "x"}})",
       "key \"A\""},
      {R"({"type": "crafting_shapeless", "ingredients": [{"type": "forge:nbt"}],
          "result": {"item": "x"}})",
       "ingredient 1"},
      {R"({"type": "crafting_shapeless", "ingredients": ["a"]})", "no \"result\""},
      {R"({"type": "crafting_shapeless", "ingredients": ["a"], "result": {"item": "x",
          "count": "2"}})",
       "count"},
  };
  for (const auto& c : cases) {
    const Result<Recipe> read = ReadText(c.json);
    // A refusal must fail the read outright rather than hand back a default Recipe.
    ASSERT_FALSE(read.ok()) << c.json;
    EXPECT_TRUE(read.error().contains(QString::fromUtf8(c.reason)))
        << c.json << " -> " << read.error().toStdString();
  }
}

// The "item" member wins when it is a string. When it is not, as with 3 here, the tag is used with
// a "#" added. Anything that is not an object gives an empty id.
TEST(RecipeReader, ItemRefOfAnObject) {
  EXPECT_EQ(ReadItemRef(*ParseJson(QByteArray(R"({"item": "minecraft:stone", "tag": "t"})"))),
            "minecraft:stone");
  EXPECT_EQ(ReadItemRef(*ParseJson(QByteArray(R"({"item": 3, "tag": "minecraft:logs"})"))),
            "#minecraft:logs");
  EXPECT_EQ(ReadItemRef(*ParseJson(QByteArray(R"(["minecraft:stone"])"))), "");
}

// The caller opens the cursor and closes it. ReadRecipeJson reads the object at the cursor and
// leaves it there, so later members such as "extra" can still be fetched.
TEST(RecipeReader, CursorOverloadReadsTheCurrentValueAndLeavesTheCursorThere) {
  JsonCursor json;
  ASSERT_TRUE(json.JsonOpenBytes(QByteArray(
      R"({"type": "crafting_shaped", "pattern": ["A"], "key": {"A": [{"item": "a"}]},
          "result": {"item": "c"}, "extra": "here"})")));
  const Result<Recipe> recipe = ReadRecipeJson(json);
  ASSERT_TRUE(recipe.ok());
  EXPECT_EQ(recipe->result.item, "c");
  EXPECT_EQ(json.JsonGetString(QStringLiteral("extra"), QString()), "here");
  json.JsonCloseDocument();
}

Recipe RoundTripShaped() {
  Recipe recipe;
  recipe.type = kCraftingShaped;
  recipe.group = QStringLiteral("pickaxes");
  // The middle row is three spaces, not "". A blank row of spaces is allowed, while an empty row
  // is refused by the reader.
  recipe.pattern = {"AB ", "   ", " BA"};
  recipe.key = {{"A", {"minecraft:cobblestone"}}, {"B", {"#minecraft:planks", "minecraft:stick"}}};
  recipe.result = {"minecraft:stone_pickaxe", 3};
  return recipe;
}

Recipe RoundTripShapeless() {
  Recipe recipe;
  recipe.type = kCraftingShapeless;
  // The third ingredient is an entry with no items. The round trip must keep it as an empty slot,
  // not drop it.
  recipe.ingredients = {{{"minecraft:sugar"}}, {{"minecraft:egg", "#minecraft:eggs"}}, {{}}};
  recipe.result = {"minecraft:cake", 1};
  return recipe;
}

Recipe RoundTripSmelting() {
  Recipe recipe;
  recipe.type = kSmelting;
  // The group holds a non-ASCII letter, a quote, a tab, a backslash and a slash. The JSON escaping
  // on write must bring each of them back unchanged.
  recipe.group = QString::fromUtf8("gl\xC3\xA4s \"\t\\/");
  recipe.ingredients = {{{"minecraft:sand", "#minecraft:sand"}}};
  recipe.result.item = QStringLiteral("minecraft:glass");
  recipe.experience = 0.35;
  recipe.cookingtime = 200;
  return recipe;
}

// If the write fails, written is left empty. If the read fails, the EXPECT records the failure and
// a default Recipe is returned, so the caller's comparison fails instead of dereferencing an
// error.
Recipe WriteAndRead(const Recipe& original, QByteArray& written,
                    const FormatRow& row = OldestRow()) {
  const Result<QByteArray> bytes = ComposeRecipeJson(original, row);
  written = bytes ? *bytes : QByteArray();
  const Result<Recipe> read = ReadRecipeBytes(written);
  EXPECT_TRUE(read.ok()) << read.error().toStdString();
  return read ? *read : Recipe{};
}

TEST(RecipeReader, WriteReadWriteGivesTheSameBytes) {
  for (const Recipe& original : {RoundTripShaped(), RoundTripShapeless(), RoundTripSmelting()}) {
    QByteArray written;
    const Recipe read = WriteAndRead(original, written);
    // Both writes use OldestRow and must give the same bytes, because the record read back carries
    // everything the first write put out.
    EXPECT_EQ(*ComposeRecipeJson(read, OldestRow()), written) << original.type.toStdString();
  }
}

TEST(RecipeReader, CraftingRecipesReadBackUnchanged) {
  for (const Recipe& original : {RoundTripShaped(), RoundTripShapeless()}) {
    QByteArray written;
    EXPECT_EQ(WriteAndRead(original, written), original) << written.constData();
  }
}

TEST(RecipeReader, SmeltingAlternativesReadBackAsOneIngredient) {
  // A cooking recipe has one ingredient: an array under "ingredient" lists its alternatives.
  QByteArray written;
  // Smelting gets its own test because it has a single ingredient, and its alternatives come back
  // as that one entry.
  EXPECT_EQ(WriteAndRead(RoundTripSmelting(), written), RoundTripSmelting()) << written.data();
}

TEST(RecipeReader, EveryRowReadsBackWhatItWrote) {
  for (const FormatRow& row : FormatRows()) {
    // Each recipe is a copy, so stripping tags here leaves the fixtures unchanged for the next
    // row.
    for (Recipe original : {RoundTripShaped(), RoundTripShapeless(), RoundTripSmelting()}) {
      // Lists of alternatives cannot hold a tag from 1.21.2 on; these hold items only.
      for (KeyEntry& entry : original.key)
        entry.items.removeIf([](const QString& id) { return id.startsWith(u'#'); });
      // Only entries with more than one item are stripped. A tag standing alone is not a list of
      // alternatives, so it stays. For example, {"minecraft:egg", "#minecraft:eggs"} becomes
      // {"minecraft:egg"}.
      for (IngredientEntry& entry : original.ingredients) {
        if (entry.items.size() > 1)
          entry.items.removeIf([](const QString& id) { return id.startsWith(u'#'); });
      }
      QByteArray written;
      // Each row writes its own form, and reading that form must give the stripped original
      // exactly.
      EXPECT_EQ(WriteAndRead(original, written, row), original)
          << row.key.toStdString() << " " << written.constData();
    }
  }
}

}  // namespace
