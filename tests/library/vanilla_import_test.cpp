/*
 * Checks the two ways recipes from the game enter the library. StoreUnderVanillaName adds the
 * minecraft: prefix to the name it is given, then either replaces the recipe of the first entry
 * with that name or appends a new entry. ImportAllVanilla throws the library away and fills it
 * with prefixed copies, in the given order.
 */
#include "library/vanilla_import.h"

#include "library_fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(StoreUnderVanillaName, ReplacesTheRecipeOfAnExistingEntryAndKeepsItsName) {
  RecipeCollection library;
  library.entries = {
      libtest::Entry(QStringLiteral("minecraft:stone_bricks.json"), libtest::SmeltingRecipe(),
                     QStringLiteral("minecraft:a")),
      libtest::Entry(QStringLiteral("minecraft:stone_bricks.json"), libtest::SmeltingRecipe())};
  // The second entry has the same name but is left alone: only the first match is replaced.
  StoreUnderVanillaName(library, QStringLiteral("stone_bricks.json"), libtest::ShapedRecipe());
  ASSERT_EQ(library.entries.size(), 2u);
  EXPECT_EQ(library.entries[0].name, QStringLiteral("minecraft:stone_bricks.json"));
  EXPECT_EQ(library.entries[0].recipe, libtest::ShapedRecipe());
  EXPECT_EQ(library.entries[1].recipe, libtest::SmeltingRecipe());
}

TEST(StoreUnderVanillaName, AppendsANewEntryOtherwise) {
  RecipeCollection library;
  library.entries = {
      libtest::Entry(QStringLiteral("stone_bricks.json"), libtest::SmeltingRecipe())};
  // The unprefixed name already stored does not match the prefixed one, so a second entry is
  // added.
  StoreUnderVanillaName(library, QStringLiteral("stone_bricks.json"), libtest::ShapedRecipe());
  ASSERT_EQ(library.entries.size(), 2u);
  EXPECT_EQ(library.entries[1].name, QStringLiteral("minecraft:stone_bricks.json"));
  EXPECT_EQ(library.entries[1].recipe, libtest::ShapedRecipe());
}

TEST(ImportAllVanilla, ReplacesTheLibraryWithPrefixedCopies) {
  RecipeCollection vanilla;
  vanilla.entries = {libtest::Entry(QStringLiteral("glass.json"), libtest::SmeltingRecipe()),
                     libtest::Entry(QStringLiteral("cake.json"), libtest::ShapelessRecipe())};
  RecipeCollection library;
  library.entries = {libtest::Entry(QStringLiteral("mine.json"), libtest::ShapedRecipe())};
  ImportAllVanilla(library, vanilla);
  ASSERT_EQ(library.entries.size(), 2u);
  EXPECT_EQ(library.entries[0].name, QStringLiteral("minecraft:glass.json"));
  EXPECT_EQ(library.entries[0].recipe, libtest::SmeltingRecipe());
  EXPECT_EQ(library.entries[1].name, QStringLiteral("minecraft:cake.json"));
  EXPECT_EQ(library.entries[1].recipe, libtest::ShapelessRecipe());

  // An empty set of game recipes leaves the library empty.
  ImportAllVanilla(library, RecipeCollection{});
  EXPECT_TRUE(library.entries.empty());
}

}  // namespace
