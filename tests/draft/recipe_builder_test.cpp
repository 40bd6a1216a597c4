/*
 * Checks how a RecipeDraft becomes a Recipe: the shaped pattern cut to its occupied rectangle, key
 * letters taken from grid positions, alternative sets sorted by code unit and merged when equal,
 * the shapeless and smelting ingredient lists, lenient parsing of the text fields, and the
 * validity rule. The fixture keeps a 3 by 3 cell array apart from any draft. Editor returns a
 * draft with valid defaults for a kind, and Build copies the fixture's cells into that draft
 * before calling BuildRecipeFromDraft, so each test fills cells first and builds afterwards. Cells
 * are indexed [column][row].
 */
#include "draft/recipe_builder.h"

#include "recipe/recipe_fixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class RecipeBuilderTest : public ::testing::Test {
 protected:
  // A valid shaped editor: count "1", a result, trigger unchecked.
  RecipeDraft Editor(const QString& kind = kCraftingShaped) {
    RecipeDraft values;
    values.kind = kind;
    values.countText = QStringLiteral("1");
    // Experience and cooking time are filled for every kind, which lets the shaped test check that
    // both are carried along unchanged.
    values.experienceText = QStringLiteral("0.1");
    values.cookingTimeText = QStringLiteral("200");
    values.result = items.get(QStringLiteral("minecraft:stone_pickaxe"));
    return values;
  }
  // Overwrites all nine cells of the draft, empty ones included, so any cells already in the draft
  // are lost. Validity calls this directly because IsDraftValid takes a draft, not a built recipe.
  RecipeDraft WithCells(RecipeDraft values) {
    for (int c = 0; c < 3; ++c) {
      for (int r = 0; r < 3; ++r) values.cells[c][r] = cells[c][r];
    }
    return values;
  }
  // The fixture's cells go into the draft as they are, in whatever order the test set.
  Recipe Build(RecipeDraft values) { return BuildRecipeFromDraft(WithCells(std::move(values))); }
  // Builds the three expected pattern rows; an empty string stands for a row outside the trimmed
  // rectangle.
  std::array<QString, 3> Rows(const char* r0, const char* r1, const char* r2) {
    return {QString::fromUtf8(r0), QString::fromUtf8(r1), QString::fromUtf8(r2)};
  }

  // Loop tests call this at the start of each case because the fixture's cells persist between
  // iterations.
  void ClearCells() {
    for (auto& column : cells) {
      for (GridCellList& cell : column) cell.clear();
    }
  }

  ItemPool items;
  GridCellArray cells{};
};

TEST_F(RecipeBuilderTest, PickaxeLayoutGivesKeysAAndE) {
  // Cobblestone runs across the top row and sticks down the middle column. Letters follow the
  // reading-order position of the first matching cell, so (0,0) gives A and (1,1) gives E (1*3+1 =
  // 4, the fifth letter).
  for (int c = 0; c < 3; ++c) cells[c][0] = items.cell({"minecraft:cobblestone"});
  cells[1][1] = items.cell({"minecraft:stick"});
  cells[1][2] = items.cell({"minecraft:stick"});
  RecipeDraft values = Editor();
  values.groupText = QStringLiteral(" pickaxes ");

  const Recipe recipe = Build(values);

  EXPECT_EQ(recipe.type, kCraftingShaped);
  EXPECT_EQ(recipe.group, " pickaxes ");  // not trimmed
  // Every row keeps a width of 3 because the occupied columns run from 0 to 2; blanks inside the
  // rectangle become spaces.
  EXPECT_EQ(recipe.pattern, Rows("AAA", " E ", " E "));
  const std::vector<KeyEntry> key = {{"A", {"minecraft:cobblestone"}}, {"E", {"minecraft:stick"}}};
  EXPECT_EQ(recipe.key, key);
  EXPECT_TRUE(recipe.ingredients.empty());
  EXPECT_EQ(recipe.result.item, "minecraft:stone_pickaxe");
  EXPECT_EQ(recipe.result.count, 1);
  EXPECT_EQ(recipe.experience, 0.1);  // carried along even though shaped never writes it
  EXPECT_EQ(recipe.cookingtime, 200);
  EXPECT_EQ(recipe.trigger_item, "");
}

struct TrimCase {
  const char* name;
  std::vector<std::pair<int, int>> occupied;  // (column, row)
  std::array<const char*, 3> rows;
};

TEST_F(RecipeBuilderTest, PatternIsTrimmedToTheOccupiedRectangle) {
  const TrimCase cases[] = {
      {"centre", {{1, 1}}, {"E", "", ""}},
      {"bottom right", {{2, 2}}, {"I", "", ""}},
      {"top left", {{0, 0}}, {"A", "", ""}},
      {"opposite corners keep the blank middle row", {{0, 0}, {2, 2}}, {"A  ", "   ", "  I"}},
      {"middle column bottom two", {{1, 1}, {1, 2}}, {"E", "H", ""}},
      {"top and bottom of the right column", {{2, 0}, {2, 2}}, {"C", " ", "I"}},
      {"bottom row", {{0, 2}, {1, 2}, {2, 2}}, {"GHI", "", ""}},
      {"left column top two", {{0, 0}, {0, 1}}, {"A", "D", ""}},
      {"full grid",
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
       {"ABC", "DEF", "GHI"}},
      {"nothing placed", {}, {"", "", ""}},
  };
  // n carries on across cases, so every placed item id is new and no two cells ever share a letter
  // by holding equal alternatives.
  int n = 0;
  for (const TrimCase& c : cases) {
    ClearCells();
    // A different item per cell, so every cell gets its own letter.
    for (const auto& [column, row] : c.occupied) {
      cells[column][row] = {items.get(QStringLiteral("minecraft:item_%1").arg(++n))};
    }
    EXPECT_EQ(Build(Editor()).pattern, Rows(c.rows[0], c.rows[1], c.rows[2])) << c.name;
  }
}

// Cells (0,0) and (2,0) hold the same two items in opposite order. After sorting they are equal
// and both take A, while the lone stone in (1,0) is a different set and takes B from its own
// position.
TEST_F(RecipeBuilderTest, EqualAlternativeSetsShareOneSortedKey) {
  cells[0][0] = items.cell({"minecraft:stone", "minecraft:granite"});
  cells[2][0] = items.cell({"minecraft:granite", "minecraft:stone"});
  cells[1][0] = items.cell({"minecraft:stone"});

  const Recipe recipe = Build(Editor());

  EXPECT_EQ(recipe.pattern, Rows("ABA", "", ""));
  const std::vector<KeyEntry> key = {{"A", {"minecraft:granite", "minecraft:stone"}},
                                     {"B", {"minecraft:stone"}}};
  EXPECT_EQ(recipe.key, key);
}

// Sorting works on a copy: the built key comes out sorted while the draft's cell keeps stone
// before granite.
TEST_F(RecipeBuilderTest, BuildingChangesNothingInTheDraft) {
  RecipeDraft draft = Editor();
  draft.cells[0][0] = items.cell({"minecraft:stone", "minecraft:granite"});
  const RecipeDraft before = draft;
  const Recipe recipe = BuildRecipeFromDraft(draft);
  EXPECT_EQ(recipe.key[0].items, QStringList({"minecraft:granite", "minecraft:stone"}));
  EXPECT_EQ(draft.cells[0][0], before.cells[0][0]);
}

// OrderShapedCells sorts each cell's alternatives in place, but only when the kind is shaped; the
// shapeless call leaves the order as given.
TEST_F(RecipeBuilderTest, OrderingShapedCellsPutsThemInKeyOrderAndLeavesOtherKindsAlone) {
  RecipeDraft draft = Editor(kCraftingShapeless);
  draft.cells[0][0] = items.cell({"minecraft:stone", "minecraft:granite"});
  draft.OrderShapedCells();
  EXPECT_EQ(draft.cells[0][0], items.cell({"minecraft:stone", "minecraft:granite"}));
  draft.SetKind(kCraftingShaped);
  draft.OrderShapedCells();
  EXPECT_EQ(draft.cells[0][0], items.cell({"minecraft:granite", "minecraft:stone"}));
}

TEST_F(RecipeBuilderTest, AlternativesSortByUtf16CodeUnits) {
  // Upper case before lower case, "#" tags before "m", and a character outside the Basic
  // Multilingual Plane (surrogates 0xD8xx) before U+FF21: ordinal code units, not collation.
  cells[0][0] = items.cell({"minecraft:b", "minecraft:a", "minecraft:B", "#minecraft:logs",
                            "minecraft:\xEF\xBC\xA1", "minecraft:\xF0\x9F\x98\x80"});
  const Recipe recipe = Build(Editor());
  ASSERT_EQ(recipe.key.size(), 1u);
  EXPECT_EQ(recipe.key[0].items,
            QStringList({"#minecraft:logs", "minecraft:B", "minecraft:a", "minecraft:b",
                         QString::fromUtf8("minecraft:\xF0\x9F\x98\x80"),
                         QString::fromUtf8("minecraft:\xEF\xBC\xA1")}));
}

TEST_F(RecipeBuilderTest, KeyLetterComesFromTheFirstCellInColumnOrder) {
  cells[1][0] = items.cell({"minecraft:stone"});
  cells[0][1] = items.cell({"minecraft:stone"});
  const Recipe recipe = Build(Editor());
  ASSERT_EQ(recipe.key.size(), 1u);
  EXPECT_EQ(recipe.key[0].letter, "D");  // (0,1) is visited before (1,0)
  // Trimming keeps columns 0 to 1 and rows 0 to 1, so (1,0) lands at the end of the first row and
  // (0,1) at the start of the second.
  EXPECT_EQ(recipe.pattern, Rows(" D", "D ", ""));
}

// Stone alone and stone with granite are different sets, so one being contained in the other does
// not merge them.
TEST_F(RecipeBuilderTest, SubsetOfAlternativesGetsItsOwnLetter) {
  cells[0][0] = items.cell({"minecraft:stone"});
  cells[1][0] = items.cell({"minecraft:stone", "minecraft:granite"});
  const Recipe recipe = Build(Editor());
  const std::vector<KeyEntry> key = {{"A", {"minecraft:stone"}},
                                     {"B", {"minecraft:granite", "minecraft:stone"}}};
  EXPECT_EQ(recipe.key, key);
  EXPECT_EQ(recipe.pattern, Rows("AB", "", ""));
}

// Column order visits (0,1), (0,2), (1,1), then (2,0), which gives the expected list: sugar,
// sugar, the two-item cell, sugar. Repeated items stay separate ingredients, and shapeless builds
// no key or pattern.
TEST_F(RecipeBuilderTest, ShapelessKeepsEveryCellUnsortedInColumnOrder) {
  cells[2][0] = items.cell({"minecraft:sugar"});
  cells[0][2] = items.cell({"minecraft:sugar"});
  cells[0][1] = items.cell({"minecraft:sugar"});
  cells[1][1] = items.cell({"minecraft:stone", "minecraft:granite"});

  const Recipe recipe = Build(Editor(kCraftingShapeless));

  EXPECT_EQ(recipe.type, kCraftingShapeless);
  const std::vector<IngredientEntry> ingredients = {{{"minecraft:sugar"}},
                                                    {{"minecraft:sugar"}},
                                                    {{"minecraft:stone", "minecraft:granite"}},
                                                    {{"minecraft:sugar"}}};
  EXPECT_EQ(recipe.ingredients, ingredients);
  EXPECT_TRUE(recipe.key.empty());
  EXPECT_EQ(recipe.pattern, Rows("", "", ""));
  EXPECT_EQ(cells[1][1], items.cell({"minecraft:stone", "minecraft:granite"}));  // untouched
}

// Cell (1,1) is ignored, and the first cell's alternatives, a tag among them, keep their given
// order. The expected cooking time of 100 is consistent with "$64" being read as hexadecimal 0x64.
TEST_F(RecipeBuilderTest, SmeltingTakesAllAlternativesOfTheFirstCellOnly) {
  cells[0][0] = items.cell({"minecraft:sand", "#minecraft:sand", "minecraft:red_sand"});
  cells[1][1] = items.cell({"minecraft:stone"});
  RecipeDraft values = Editor(kSmelting);
  values.experienceText = QStringLiteral("0.35");
  values.cookingTimeText = QStringLiteral("$64");

  const Recipe recipe = Build(values);

  EXPECT_EQ(recipe.type, kSmelting);
  const std::vector<IngredientEntry> ingredients = {
      {{"minecraft:sand", "#minecraft:sand", "minecraft:red_sand"}}};
  EXPECT_EQ(recipe.ingredients, ingredients);
  EXPECT_EQ(recipe.experience, 0.35);
  EXPECT_EQ(recipe.cookingtime, 100);
  EXPECT_EQ(recipe.result.count, 1);  // kept although smelting does not write it
}

// An empty first cell still yields one ingredient with no items, not an empty ingredient list.
TEST_F(RecipeBuilderTest, SmeltingWithAnEmptyFirstCellStillHasOneIngredient) {
  const Recipe recipe = Build(Editor(kSmelting));
  ASSERT_EQ(recipe.ingredients.size(), 1u);
  EXPECT_TRUE(recipe.ingredients[0].items.isEmpty());
}

// Parsing takes the leading digits and falls back to zero: "12abc" gives 12, an empty cooking time
// gives 0, and a comma decimal gives 0.0 rather than 0.5.
TEST_F(RecipeBuilderTest, TextFieldsAreConvertedLeniently) {
  RecipeDraft values = Editor();
  values.countText = QStringLiteral("12abc");
  values.cookingTimeText = QString();
  values.experienceText = QStringLiteral("0,5");
  Recipe recipe = Build(values);
  EXPECT_EQ(recipe.result.count, 12);
  EXPECT_EQ(recipe.cookingtime, 0);
  EXPECT_EQ(recipe.experience, 0.0);

  // The expected -1 matches 0x1FFFFFFFF cut to its low 32 bits, 0xFFFFFFFF, read as a signed int.
  // Compare the Validity case where "$100000000" still counts as positive.
  values.countText = QStringLiteral("$1FFFFFFFF");
  EXPECT_EQ(Build(values).result.count, -1);
}

// The trigger slot is carried only while triggerChecked is set, and a null result gives an empty
// result id rather than failing.
TEST_F(RecipeBuilderTest, TriggerItemOnlyWhenChecked) {
  RecipeDraft values = Editor();
  values.trigger = items.get(QStringLiteral("minecraft:cobblestone"));
  EXPECT_EQ(Build(values).trigger_item, "");
  values.triggerChecked = true;
  EXPECT_EQ(Build(values).trigger_item, "minecraft:cobblestone");
  values.result = nullptr;
  EXPECT_EQ(Build(values).result.item, "");
}

// Each flag drives one setup step in the Validity loop; count is the raw text put into countText.
struct ValidityCase {
  const char* name;
  QString kind;
  bool firstCell;  // cell (0,0) occupied
  bool otherCell;  // cell (2,1) occupied
  const char* count;
  bool result;
  bool triggerChecked;
  bool trigger;
  bool valid;
};

// Taken together the cases give the rule: crafting needs a count above zero, shaped needs at least
// one placed cell (shapeless is content with (2,1)), smelting ignores the count but needs cell
// (0,0), every kind needs a result, and a checked trigger needs a trigger item.
TEST_F(RecipeBuilderTest, Validity) {
  const ValidityCase cases[] = {
      {"shaped complete", kCraftingShaped, true, false, "1", true, false, false, true},
      {"shapeless, any cell will do", kCraftingShapeless, false, true, "3", true, false, false,
       true},
      {"shaped, no cell", kCraftingShaped, false, false, "1", true, false, false, false},
      {"count 0", kCraftingShaped, true, false, "0", true, false, false, false},
      {"count negative", kCraftingShapeless, true, false, "-1", true, false, false, false},
      {"count empty", kCraftingShaped, true, false, "", true, false, false, false},
      {"count above 32 bits is still positive", kCraftingShaped, true, false, "$100000000", true,
       false, false, true},
      {"no result", kCraftingShaped, true, false, "1", false, false, false, false},
      {"trigger checked, slot empty", kCraftingShaped, true, false, "1", true, true, false, false},
      {"trigger checked and filled", kCraftingShaped, true, false, "1", true, true, true, true},
      {"trigger unchecked, slot filled", kCraftingShaped, true, false, "1", true, false, true,
       true},
      {"smelting ignores the count", kSmelting, true, false, "0", true, false, false, true},
      {"smelting needs the first cell", kSmelting, false, true, "1", true, false, false, false},
      {"smelting without result", kSmelting, true, false, "1", false, false, false, false},
      {"smelting trigger missing", kSmelting, true, false, "1", true, true, false, false},
  };
  for (const ValidityCase& c : cases) {
    ClearCells();
    // Sand goes straight into the fixture cells, and WithCells copies them into the draft because
    // IsDraftValid is called without Build.
    if (c.firstCell) cells[0][0] = items.cell({"minecraft:sand"});
    if (c.otherCell) cells[2][1] = items.cell({"minecraft:sand"});
    RecipeDraft values = Editor(c.kind);
    values.countText = QString::fromUtf8(c.count);
    if (!c.result) values.result = nullptr;
    values.triggerChecked = c.triggerChecked;
    if (c.trigger) values.trigger = items.get(QStringLiteral("minecraft:sand"));
    EXPECT_EQ(IsDraftValid(WithCells(values)), c.valid) << c.name;
  }
}

}  // namespace
