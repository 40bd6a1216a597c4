/*
 * Pins the exact bytes the recipe writer produces for the oldest format row: CRLF line endings,
 * colons padded to the longest member name, and which members each recipe kind writes. Most tests
 * build a Recipe directly, with Crafting filling the type and result, and compare Compose's output
 * with a literal. One test goes through the editor draft first, checking IsDraftValid and then
 * calling BuildRecipeFromDraft. The writer returns a Result, so the tests also check that kinds it
 * does not write are refused with a reason, and that the two-step path through RecipeToJson and
 * ComposeJson gives the same bytes.
 */
#include "format/recipe_writer.h"
#include "support/fixtures.h"

#include "draft/recipe_builder.h"
#include "recipe/recipe_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Today's bytes are the oldest row's: these tests pin them.
QByteArray Compose(const Recipe& recipe) {
  const Result<QByteArray> bytes = ComposeRecipeJson(recipe, OldestRow());
  // A refused recipe yields "(none)", which no expected document equals, so an unexpected refusal
  // fails the EXPECT_EQ instead of dereferencing an empty Result.
  return bytes ? *bytes : QByteArray("(none)");
}

// The count defaults to 1, which the writer leaves out, so most expected literals below have no
// "count" member.
Recipe Crafting(const QString& type, const char* result, qint32 count = 1) {
  Recipe recipe;
  recipe.type = type;
  recipe.result.item = QString::fromUtf8(result);
  recipe.result.count = count;
  return recipe;
}

TEST(RecipeWriter, PickaxeFromTheEditorToExactBytes) {
  ItemPool items;
  RecipeDraft values;
  GridCellArray& cells = values.cells;
  // Three cobblestones at cells[0..2][0] and two sticks at cells[1][1] and cells[1][2] make the
  // shape the stone pickaxe fixture expects.
  for (int c = 0; c < 3; ++c) cells[c][0] = items.cell({"minecraft:cobblestone"});
  cells[1][1] = items.cell({"minecraft:stick"});
  cells[1][2] = items.cell({"minecraft:stick"});
  values.kind = kCraftingShaped;
  values.groupText = QStringLiteral("pickaxes");
  values.countText = QStringLiteral("1");
  values.experienceText = QStringLiteral("0.1");
  values.cookingTimeText = QStringLiteral("200");
  values.result = items.get(QStringLiteral("minecraft:stone_pickaxe"));
  values.triggerChecked = true;
  values.trigger = items.get(QStringLiteral("minecraft:cobblestone"));
  // Checking validity first keeps a draft mistake from showing up as a byte mismatch further down.
  ASSERT_TRUE(IsDraftValid(values));
  const Recipe recipe = BuildRecipeFromDraft(values);

  EXPECT_EQ(Compose(recipe), fixtures::Crlf(fixtures::kStonePickaxeJson));
}

TEST(RecipeWriter, ShapelessWithAlternativesAndCount) {
  Recipe recipe = Crafting(kCraftingShapeless, "minecraft:cake", 2);
  // The second ingredient has two alternatives, so it is written as an array. A "#" entry becomes
  // a "tag" member with the "#" dropped.
  recipe.ingredients = {{{"minecraft:sugar"}}, {{"minecraft:egg", "#minecraft:eggs"}}};
  // Members keep the writer's order (ingredients, type, result), and their colons line up after
  // "ingredients", the longest name. A count of 2 is written because it is above 1.
  EXPECT_EQ(Compose(recipe), Crlf(R"({
  "ingredients": [
      {
        "item": "minecraft:sugar"
      },
      [
        {
          "item": "minecraft:egg"
        },
        {
          "tag": "minecraft:eggs"
        }
      ]
    ],
  "type"       : "crafting_shapeless",
  "result"     : {
      "item" : "minecraft:cake",
      "count": 2
    }
})"));
}

TEST(RecipeWriter, Smelting) {
  Recipe recipe;
  recipe.type = kSmelting;
  recipe.ingredients = {{{"minecraft:sand"}}};
  // The count of 5 is dropped: in this row a cooking result is a bare item string.
  recipe.result = {"minecraft:glass", 5};  // a smelting result has no count
  recipe.experience = 0.1;
  recipe.cookingtime = 200;
  recipe.trigger_item = QStringLiteral("minecraft:sand");  // belongs to the advancement only
  EXPECT_EQ(Compose(recipe), Crlf(R"({
  "cookingtime": 200,
  "experience" : 0.1,
  "ingredient" : {
      "item": "minecraft:sand"
    },
  "type"       : "smelting",
  "result"     : "minecraft:glass"
})"));
}

// Rows are written up to the last non-empty one. {"E", "", ""} gives one row, while {"A", "", "B"}
// keeps the empty middle row because "B" follows it.
TEST(RecipeWriter, PatternRowsUpToTheLastUsedOne) {
  Recipe recipe = Crafting(kCraftingShaped, "x");
  recipe.pattern = {"E", "", ""};
  EXPECT_EQ(Compose(recipe), Crlf(R"({
  "pattern": [
      "E"
    ],
  "type"   : "crafting_shaped",
  "result" : {
      "item": "x"
    },
  "key"    : {}
})"));
  recipe.pattern = {"A", "", "B"};
  EXPECT_EQ(Compose(recipe), Crlf(R"({
  "pattern": [
      "A",
      "",
      "B"
    ],
  "type"   : "crafting_shaped",
  "result" : {
      "item": "x"
    },
  "key"    : {}
})"));
}

TEST(RecipeWriter, KeyAlternativesAreAnArrayUnlessThereIsExactlyOne) {
  Recipe recipe = Crafting(kCraftingShaped, "x");
  recipe.pattern = {"AB", "", ""};
  // "A" has two alternatives and becomes an array. "B" has none and is written as an empty array,
  // not as an object.
  recipe.key = {{"A", {"minecraft:stone", "#minecraft:logs"}}, {"B", {}}};
  EXPECT_EQ(Compose(recipe), Crlf(R"({
  "pattern": [
      "AB"
    ],
  "type"   : "crafting_shaped",
  "result" : {
      "item": "x"
    },
  "key"    : {
      "A": [
          {
            "item": "minecraft:stone"
          },
          {
            "tag": "minecraft:logs"
          }
        ],
      "B": []
    }
})"));
}

TEST(RecipeWriter, EmptyKeyLetterDoesNotSwallowTheKeyObject) {
  // A key member named "" can come in from a file. Writing its alternatives must add a member
  // "", not turn the whole "key" object into that member's array.
  Recipe recipe = Crafting(kCraftingShaped, "x");
  recipe.pattern = {"A", "", ""};
  // In the output, "" comes before "A" even though "A" was given first, and `"" :` is padded to
  // the width of `"A":`.
  recipe.key = {{"A", {"c"}}, {"", {"a", "b"}}};
  EXPECT_EQ(Compose(recipe), Crlf(R"({
  "pattern": [
      "A"
    ],
  "type"   : "crafting_shaped",
  "result" : {
      "item": "x"
    },
  "key"    : {
      "" : [
          {
            "item": "a"
          },
          {
            "item": "b"
          }
        ],
      "A": {
          "item": "c"
        }
    }
})"));
}

TEST(RecipeWriter, CountOnlyAboveOneAndGroupOnlyWhenNotEmpty) {
  const QByteArray withoutCount = Crlf(R"({
  "ingredients": [],
  "type"       : "crafting_shapeless",
  "result"     : {
      "item": "x"
    }
})");
  // Counts of 1, 0 and -3 all give the same bytes, because only a count above 1 is written.
  for (const qint32 count : {1, 0, -3}) {
    EXPECT_EQ(Compose(Crafting(kCraftingShapeless, "x", count)), withoutCount) << count;
  }

  Recipe recipe = Crafting(kCraftingShapeless, "#minecraft:logs");
  // A group of a single space is still written: only an empty group is left out. A "#" result
  // stays an "item" and does not become a tag.
  recipe.group = QStringLiteral(" ");
  EXPECT_EQ(Compose(recipe), Crlf(R"({
  "group"      : " ",
  "ingredients": [],
  "type"       : "crafting_shapeless",
  "result"     : {
      "item": "#minecraft:logs"
    }
})"));
}

TEST(RecipeWriter, SmeltingIngredientArrayFromEitherShape) {
  const QByteArray expected = Crlf(R"({
  "cookingtime": 200,
  "experience" : 0.35,
  "ingredient" : [
      {
        "item": "minecraft:sand"
      },
      {
        "item": "minecraft:red_sand"
      }
    ],
  "type"       : "smelting",
  "result"     : "minecraft:glass"
})");
  Recipe recipe;
  recipe.type = kSmelting;
  recipe.result.item = QStringLiteral("minecraft:glass");
  recipe.experience = 0.35;
  recipe.cookingtime = 200;
  // One ingredient with two alternatives here, and two one-alternative ingredients below, both
  // produce the same smelting "ingredient" array.
  recipe.ingredients = {{{"minecraft:sand", "minecraft:red_sand"}}};
  EXPECT_EQ(Compose(recipe), expected);
  recipe.ingredients = {{{"minecraft:sand"}}, {{"minecraft:red_sand"}}};
  EXPECT_EQ(Compose(recipe), expected);
}

TEST(RecipeWriter, SmeltingWithoutIngredientsAndWholeExperience) {
  Recipe recipe;
  recipe.type = kSmelting;
  // An experience of 1.0 is written as 1. The unset cooking time is written as 0, the missing
  // ingredients as [], and the empty result as "".
  recipe.experience = 1.0;
  EXPECT_EQ(Compose(recipe), Crlf(R"({
  "cookingtime": 0,
  "experience" : 1,
  "ingredient" : [],
  "type"       : "smelting",
  "result"     : ""
})"));
}

// Before, a kind the writer did not know gave {"type", "group"} and nothing else: a recipe
// file without its recipe. Now such a recipe is refused with the reason.
TEST(RecipeWriter, KindsItDoesNotWriteAreRefusedNotEmptied) {
  Recipe recipe = Crafting(QStringLiteral("crafting_special_x"), "x", 3);
  recipe.pattern = {"A", "", ""};
  recipe.key = {{"A", {"a"}}};
  // The third argument supplies the file name that the refusal message must name, together with
  // the unknown kind.
  const Result<QByteArray> unknown =
      ComposeRecipeJson(recipe, OldestRow(), {QStringLiteral("p:x.json"), {}});
  ASSERT_FALSE(unknown.ok());
  EXPECT_TRUE(unknown.error().contains(QStringLiteral("p:x.json")));
  EXPECT_TRUE(unknown.error().contains(QStringLiteral("crafting_special_x")));
  recipe.type = QStringLiteral("crafting_special_armordye");  // the game's, but not ours
  // Refusal depends on the writer's own kinds, not on the row, so a kind the game has is refused
  // even in the newest row.
  EXPECT_FALSE(ComposeRecipeJson(recipe, NewestRow()).ok());
}

TEST(RecipeWriter, DocumentAndBytesAgree) {
  const Recipe recipe = Crafting(kCraftingShaped, "x");
  const Result<JsonValue> document = RecipeToJson(recipe, OldestRow());
  ASSERT_TRUE(document.ok());
  // The document built by RecipeToJson, once composed, must match the bytes from the one-step
  // ComposeRecipeJson.
  EXPECT_EQ(ComposeJson(*document), Compose(recipe));
}

}  // namespace
