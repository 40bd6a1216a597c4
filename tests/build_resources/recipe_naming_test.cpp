/*
 * Checks how the crafting recipes of one result get their names. NameCraftingRecipes takes recipe
 * and variant-count pairs and returns one name per recipe, in the order given. The main recipe
 * gets the plain result name, and each other recipe gets a suffix that tells it apart.
 * MakeNamesUnique then numbers any names that are still repeated.
 */
#include "build_resources/recipe_naming.h"

#include <gtest/gtest.h>

namespace {

// Builds a shapeless crafting recipe with one ingredient slot per QStringList, each slot holding
// its alternative ids.
Recipe Shapeless(std::vector<QStringList> ingredients) {
  Recipe recipe;
  recipe.type = kCraftingShapeless;
  for (QStringList& items : ingredients) recipe.ingredients.push_back({std::move(items)});
  return recipe;
}

}  // namespace

TEST(RecipeNaming, MainRecipeTakesTheResultNameOthersWhatSetsThemApart) {
  const Recipe fromBone = Shapeless({{"minecraft:bone"}});
  const Recipe fromBlock = Shapeless({{"minecraft:bone_block"}});
  const Recipe recolour =
      Shapeless({{"minecraft:white_dye"}, {"minecraft:red_wool", "minecraft:blue_wool"}});
  const Recipe fromTagAndItem = Shapeless({{"#minecraft:planks"}, {"minecraft:bone"}});
  EXPECT_EQ(NameCraftingRecipes("bone_meal", {{&fromBone, 1}, {&fromBlock, 1}}),
            (std::vector<QString>{"bone_meal", "bone_meal_from_bone_block"}));
  // The recipe that stands for the most listed variants is the main one.
  EXPECT_EQ(NameCraftingRecipes("x", {{&fromBone, 1}, {&fromTagAndItem, 11}}),
            (std::vector<QString>{"x_from_bone", "x"}));
  // On equal counts the recipe listed first is the main one, whatever its ingredients.
  EXPECT_EQ(NameCraftingRecipes("x", {{&fromTagAndItem, 1}, {&fromBone, 1}}),
            (std::vector<QString>{"x", "x_from_bone"}));
  // Here the recipe with 15 variants still gets the prefixed name dye_white_wool, while the
  // one-variant recipe keeps the plain result name.
  EXPECT_EQ(NameCraftingRecipes("white_wool", {{&recolour, 15}, {&fromBlock, 1}}),
            (std::vector<QString>{"dye_white_wool", "white_wool"}));
}

// Names already in the list are skipped. The third "a" cannot take a_2 because a_2 sits later in
// the list, so it becomes a_3. The next "a" becomes a_4, and the second "b" becomes b_2.
TEST(RecipeNaming, LaterDuplicatesGetANumberThatIsNotTaken) {
  std::vector<QString> names = {"a", "b", "a", "a_2", "a", "b"};
  MakeNamesUnique(names);
  EXPECT_EQ(names, (std::vector<QString>{"a", "b", "a_3", "a_2", "a_4", "b_2"}));
}
