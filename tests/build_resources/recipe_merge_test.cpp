// Folding the public data's one-variant-per-choice recipes back into the game's recipes.
#include "build_resources/crafting_recipe.h"
#include "build_resources/recipe_variants.h"
#include "build_resources/tag_table.h"
#include "format/recipe_writer.h"

#include <gtest/gtest.h>

namespace {

const QString kX;  // an empty cell

QString Id(const char* name) {
  return QStringLiteral("minecraft:") + QString::fromLatin1(name);
}

// Cells run row by row, width cells to a row, with an empty QString for an empty cell. Shapeless
// sets width 0 and keeps the cells as a plain list.
CraftingVariant Shaped(int width, std::vector<QString> cells, const char* result, int count = 1) {
  return {true, width, std::move(cells), Id(result), count};
}

CraftingVariant Shapeless(std::vector<QString> cells, const char* result, int count = 1) {
  return {false, 0, std::move(cells), Id(result), count};
}

// The two stone tags have the same members and differ only by the tools flag.
TagTable Tags() {
  const QByteArray json = R"({"tags": [
    {"name": "planks", "values": ["minecraft:oak_planks", "minecraft:birch_planks"]},
    {"name": "coals", "values": ["minecraft:coal", "minecraft:charcoal"]},
    {"name": "stone_crafting_materials", "values": ["minecraft:cobblestone", "minecraft:blackstone"]},
    {"name": "stone_tool_materials", "tools": true,
     "values": ["minecraft:cobblestone", "minecraft:blackstone"]}
  ]})";
  QString error;
  auto table = TagTable::FromJson(json, &error);
  EXPECT_TRUE(table) << error.toStdString();
  return *table;
}

TEST(MergeVariants, OneSlotVariantsBecomeOneRecipeWithEverySlotItem) {
  const QString oak = Id("oak_planks"), birch = Id("birch_planks");
  const auto merged = MergeVariants({Shaped(2, {oak, oak, oak, oak}, "crafting_table"),
                                     Shaped(2, {birch, birch, birch, birch}, "crafting_table")});
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].variants, 2);
  // All four cells map to slot 0, and the slot's items come out sorted, birch before oak.
  EXPECT_EQ(merged[0].cellSlot, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(merged[0].slotItems, (std::vector<QStringList>{{birch, oak}}));
}

TEST(MergeVariants, IndependentSlotsMergeOneAfterTheOther) {
  // Two coals times two logs: four variants, one recipe.
  std::vector<CraftingVariant> variants;
  for (const char* coal : {"coal", "charcoal"}) {
    for (const char* log : {"oak_log", "birch_log"}) {
      variants.push_back(Shaped(
          3, {kX, Id("stick"), kX, Id("stick"), Id(coal), Id("stick"), Id(log), Id(log), Id(log)},
          "campfire"));
    }
  }
  // The sticks fill three cells but make one slot. Coal and log vary independently, so all four
  // combinations fit one recipe with three slots.
  const auto merged = MergeVariants(variants);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].variants, 4);
  EXPECT_EQ(merged[0].slotItems,
            (std::vector<QStringList>{
                {Id("stick")}, {Id("charcoal"), Id("coal")}, {Id("birch_log"), Id("oak_log")}}));
}

TEST(MergeVariants, NeverAcceptsMoreThanTheVariantsDid) {
  // (a, x), (b, x), (a, y): merging all would also accept (b, y), which no variant allows.
  const auto merged =
      MergeVariants({Shapeless({Id("a"), Id("x")}, "r"), Shapeless({Id("b"), Id("x")}, "r"),
                     Shapeless({Id("a"), Id("y")}, "r")});
  // The two variants sharing x merge on their first slot, while the (a, y) variant stays a recipe
  // of its own.
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].slotItems, (std::vector<QStringList>{{Id("a"), Id("b")}, {Id("x")}}));
  EXPECT_EQ(merged[1].slotItems, (std::vector<QStringList>{{Id("a")}, {Id("y")}}));
}

TEST(MergeVariants, DifferentLayoutsCountsOrKindsStayApart) {
  const QString a = Id("a"), b = Id("b");
  const auto merged = MergeVariants({
      Shaped(1, {a, a}, "r"), Shaped(2, {b, b}, "r"),  // column against row
      Shaped(1, {a, b}, "r", 2),                       // two slots, other count
      Shapeless({a, a}, "r"), Shapeless({b}, "r"),     // shapeless, other sizes
  });
  // Each of the five differs in layout, slot count, result count or kind, so none merge.
  EXPECT_EQ(merged.size(), 5u);
}

TEST(CraftingRecipe, ShapedRecipeIsWrittenAsTheEditorWouldStoreIt) {
  const QString oak = Id("oak_planks"), birch = Id("birch_planks");
  const auto merged = MergeVariants({Shaped(2, {oak, oak, kX, Id("stick")}, "thing", 3),
                                     Shaped(2, {birch, birch, kX, Id("stick")}, "thing", 3)});
  ASSERT_EQ(merged.size(), 1u);
  // The oak and birch slot holds exactly the planks tag's members, so it becomes that tag.
  const auto recipe = ToCraftingRecipe(merged[0], Tags(), false);
  ASSERT_TRUE(recipe);
  // A slot's letter comes from its first cell in column-major order: 65 + 3 * row + column.
  const QByteArray expected =
      "{\r\n"
      "  \"pattern\": [\r\n"
      "      \"AA\",\r\n"
      "      \" E\"\r\n"
      "    ],\r\n"
      "  \"type\"   : \"crafting_shaped\",\r\n"
      "  \"result\" : {\r\n"
      "      \"item\" : \"minecraft:thing\",\r\n"
      "      \"count\": 3\r\n"
      "    },\r\n"
      "  \"key\"    : {\r\n"
      "      \"A\": {\r\n"
      "          \"tag\": \"minecraft:planks\"\r\n"
      "        },\r\n"
      "      \"E\": {\r\n"
      "          \"item\": \"minecraft:stick\"\r\n"
      "        }\r\n"
      "    }\r\n"
      "}";
  // Working the letter rule: the planks' first cell is row 0, column 0, giving 65, or A. The stick
  // is at row 1, column 1, giving 65 + 3 + 1 = 69, or E. The expected text uses CRLF line endings.
  EXPECT_EQ(*ComposeRecipeJson(*recipe, OldestRow()), expected);
}

TEST(CraftingRecipe, SlotsWithTheSameItemsShareOneLetter) {
  MergedCrafting merged;
  merged.shaped = true;
  merged.width = 2;
  // Width 2: cells 0 and 1 form the first row, and -1 marks the two empty cells of the second row.
  merged.cellSlot = {0, 1, -1, -1};
  merged.slotItems = {{Id("a"), Id("b")}, {Id("a"), Id("b")}};
  merged.result = Id("r");
  const auto recipe = ToCraftingRecipe(merged, Tags(), false);
  ASSERT_TRUE(recipe);
  // Both slots list the same items, so they share the letter A and the key holds one entry.
  EXPECT_EQ(recipe->pattern, (std::array<QString, 3>{"AA", "", ""}));
  ASSERT_EQ(recipe->key.size(), 1u);
  EXPECT_EQ(recipe->key[0].items, (QStringList{Id("a"), Id("b")}));
}

TEST(CraftingRecipe, SlotItemsBecomeATagOnlyWhenTheyAreExactlyItsMembers) {
  struct Case {
    QStringList ids;
    bool tool;
    QStringList expected;
  };
  const QString cobble = Id("cobblestone"), black = Id("blackstone");
  // A tag replaces the list only on an exact match. A lone member or an extra item keeps the plain
  // ids, sorted. The tool flag picks between the two stone tags that share their members.
  const std::vector<Case> cases = {
      {{Id("oak_planks"), Id("birch_planks")}, false, {"#minecraft:planks"}},
      {{Id("oak_planks")}, false, {Id("oak_planks")}},  // one member only
      {{Id("oak_planks"), Id("birch_planks"), Id("bamboo")},
       false,  // more than members
       {Id("bamboo"), Id("birch_planks"), Id("oak_planks")}},
      {{cobble, black}, false, {"#minecraft:stone_crafting_materials"}},  // a furnace
      {{cobble, black}, true, {"#minecraft:stone_tool_materials"}},       // a pickaxe
  };
  const TagTable tags = Tags();
  for (const Case& c : cases) {
    EXPECT_EQ(SlotReferences(c.ids, tags, c.tool), c.expected) << c.ids.join(' ').toStdString();
  }
}

TEST(CraftingRecipe, ShapelessKeepsOneIngredientPerCellInListedOrder) {
  const auto merged = MergeVariants({Shapeless({Id("white_dye"), Id("black_wool")}, "white_wool"),
                                     Shapeless({Id("white_dye"), Id("blue_wool")}, "white_wool")});
  ASSERT_EQ(merged.size(), 1u);
  const auto recipe = ToCraftingRecipe(merged[0], Tags(), false);
  ASSERT_TRUE(recipe);
  EXPECT_EQ(recipe->type, kCraftingShapeless);
  ASSERT_EQ(recipe->ingredients.size(), 2u);
  EXPECT_EQ(recipe->ingredients[0].items, QStringList{Id("white_dye")});
  // The dye stays first, and the two wools merge into the second cell's ingredient.
  EXPECT_EQ(recipe->ingredients[1].items, (QStringList{Id("black_wool"), Id("blue_wool")}));
}

TEST(CraftingRecipe, LayoutsBeyondTheGridAreRefused) {
  const QString a = Id("a");
  const auto merged = MergeVariants({Shaped(4, {a, a, a, a}, "r")});
  ASSERT_EQ(merged.size(), 1u);
  // Width 4 is wider than the 3 by 3 grid, so no recipe is made.
  EXPECT_FALSE(ToCraftingRecipe(merged[0], Tags(), false));
}

}  // namespace
