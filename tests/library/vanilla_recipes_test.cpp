/*
 * Checks loading the game's own recipes from a resource archive into the catalogue. Each test
 * builds a VanillaCatalogue. Its constructor puts an item registry and a planks tag ahead of the
 * given files, then loads the registry, then the tags, and last the recipes. Recipe loading keeps
 * the supported kinds in the collection, marks items as craftable or used as ingredients, and
 * fills the smelting category.
 */
#include "library/vanilla_recipes.h"

#include "catalogue/archive_fixture.h"

#include <gtest/gtest.h>

namespace {

// The item registry: twelve ids, none of them minecraft:ghost or minecraft:unknown, which the
// recipes below use to test items the registry lacks.
const QByteArray kItems = R"({
  "minecraft:oak_planks": {}, "minecraft:birch_planks": {}, "minecraft:stick": {},
  "minecraft:cobblestone": {}, "minecraft:stone": {}, "minecraft:sand": {},
  "minecraft:glass": {}, "minecraft:iron_ingot": {}, "minecraft:gold_ingot": {},
  "minecraft:book": {}, "minecraft:written_book": {}, "minecraft:bucket": {}
})";

struct VanillaCatalogue {
  OpenArchive resources;
  Catalogue catalogue;
  RecipeCollection vanilla;

  // The registry and tag files go first, so every test supplies only recipe files; the lambda
  // edits the list before the archive opens.
  explicit VanillaCatalogue(std::vector<fixtures::ZipItem> recipes)
      : resources([&] {
          recipes.insert(recipes.begin(),
                         {{"minecraft-ids.json", kItems},
                          {"tags/planks.json",
                           R"({"values": ["minecraft:oak_planks", "minecraft:birch_planks"]})"}});
          return recipes;
        }()) {
    LoadItemRegistry(catalogue, resources.archive, resources.json);
    LoadItemTags(catalogue, resources.archive, resources.json);
    LoadVanillaRecipes(catalogue, vanilla, resources.archive, resources.json);
  }

  // Short ids of the items carrying a mark, in a fixed order.
  QString marked(bool Item::*mark) const {
    QStringList ids;
    for (const auto& item : catalogue.items) {
      // Short ids only, so the expected strings stay readable.
      if ((*item).*mark) ids << SecondIdField(item->id);
    }
    // Sorted, so the result does not depend on the catalogue's order.
    ids.sort();
    return ids.join(' ');
  }
};

// Beside well-formed recipes there are a special crafting kind, a truncated file, one in a
// subfolder, one with an unregistered result, a list ingredient, alternatives with an unregistered
// item, a kind written in capitals, and a tag file outside recipes/.
const std::vector<fixtures::ZipItem> kRecipes = {
    {"recipes/stick.json", R"({"type": "crafting_shaped", "pattern": ["#", "#"],
        "key": {"#": {"tag": "minecraft:planks"}},
        "result": {"item": "minecraft:stick", "count": 4}})"},
    {"recipes/stone.json", R"({"type": "smelting", "ingredient": {"item": "minecraft:cobblestone"},
        "result": "minecraft:stone", "experience": 0.1, "cookingtime": 200})"},
    {"recipes/bookcloning.json", R"({"type": "crafting_special_bookcloning",
        "ingredients": [{"item": "minecraft:written_book"}],
        "result": {"item": "minecraft:book"}})"},
    {"recipes/broken.json", "{\"type\": \"smelting\", "},
    {"recipes/sub/glass.json", R"({"type": "smelting", "ingredient": {"item": "minecraft:sand"},
        "result": "minecraft:glass"})"},
    {"recipes/ghost.json", R"({"type": "smelting", "ingredient": {"item": "minecraft:sand"},
        "result": "minecraft:ghost"})"},
    {"recipes/stone_again.json", R"({"type": "smelting",
        "ingredient": [{"item": "minecraft:cobblestone"}], "result": "minecraft:stone"})"},
    {"recipes/ingots.json", R"({"type": "crafting_shapeless",
        "ingredients": [{"item": "minecraft:iron_ingot"},
                        [{"item": "minecraft:gold_ingot"}, {"item": "minecraft:unknown"}]],
        "result": {"item": "minecraft:bucket"}})"},
    {"recipes/Shaped.json", R"({"type": "Crafting_Shaped",
        "ingredients": [{"item": "minecraft:book"}], "result": {"item": "minecraft:book"}})"},
    {"tags/late.json", R"({"values": []})"},
};

TEST(LoadVanillaRecipes, KeepsTheThreeKindsInArchiveOrderNamedByPath) {
  VanillaCatalogue loaded(kRecipes);
  QStringList names;
  for (const RecipeEntry& entry : loaded.vanilla.entries) names << entry.name;
  // The special kind, the broken file and the capitalized kind are dropped; each name is the path
  // under recipes/, subfolder included.
  EXPECT_EQ(names, QStringList({"stick.json", "stone.json", "sub/glass.json", "ghost.json",
                                "stone_again.json", "ingots.json"}));
  const Recipe& stone = loaded.vanilla.entries[1].recipe;
  EXPECT_EQ(stone.type, "smelting");
  EXPECT_EQ(stone.result.item, "minecraft:stone");
  EXPECT_EQ(stone.cookingtime, 200);
  ASSERT_EQ(loaded.vanilla.entries[0].recipe.key.size(), 1u);
  // The tag object in the key comes back as the tag's id with a leading #.
  EXPECT_EQ(loaded.vanilla.entries[0].recipe.key[0].items, QStringList{"#minecraft:planks"});
}

TEST(LoadVanillaRecipes, MarksResultsAndIngredientsThroughTagMembers) {
  VanillaCatalogue loaded(kRecipes);
  // Results of kept recipes only; the special recipe's book is not craftable.
  EXPECT_EQ(loaded.marked(&Item::craftable), "bucket glass stick stone");
  // The planks tag marks its members, not itself; the special recipe marks nothing.
  EXPECT_EQ(loaded.marked(&Item::usedAsIngredient),
            "birch_planks cobblestone gold_ingot iron_ingot oak_planks sand");
  // The tag itself is an entry of the catalogue, but it carries neither mark.
  const Item* planksTag = loaded.catalogue.FindItem("#minecraft:planks");
  ASSERT_NE(planksTag, nullptr);
  EXPECT_FALSE(planksTag->usedAsIngredient || planksTag->craftable);
}

TEST(LoadVanillaRecipes, SmeltingCategoryListsKnownResultsInOrderWithRepeats) {
  VanillaCatalogue loaded(kRecipes);
  Item* stone = loaded.catalogue.FindItem("minecraft:stone");
  Item* glass = loaded.catalogue.FindItem("minecraft:glass");
  // The unregistered ghost result is left out, while both stone recipes add stone, in archive
  // order.
  EXPECT_EQ(loaded.catalogue.categories.at("smelting"), (std::vector<Item*>{stone, glass, stone}));
}

TEST(LoadVanillaRecipes, ClosesTheArchiveWhenDone) {
  VanillaCatalogue loaded(kRecipes);
  EXPECT_FALSE(loaded.resources.archive.isOpen());

  VanillaCatalogue empty(std::vector<fixtures::ZipItem>{});
  EXPECT_TRUE(empty.vanilla.entries.empty());
  // The smelting category exists even when no recipe was loaded.
  EXPECT_TRUE(empty.catalogue.categories.at("smelting").empty());
  EXPECT_EQ(empty.marked(&Item::craftable), "");
  EXPECT_FALSE(empty.resources.archive.isOpen());
}

}  // namespace
