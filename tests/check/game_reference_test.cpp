// The game's recipes of every kind, read from a small resource archive made here, and the
// checker finding a pack's recipe that fights one of the game's blast furnace, smoker,
// stonecutter or smithing table, read the command-line tool's way and the window's.
#include "check/game_reference.h"

#include "check_fixtures.h"
#include "library/vanilla_recipes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace checktest;

// The archive's own forms: kinds without a namespace, object ingredients.
std::vector<fixtures::ZipItem> Archive() {
  // Builds the test archive: an id listing and five recipe files written in older forms, with
  // kinds lacking a namespace, object ingredients, and a string result beside a separate count.
  // The armor dye file has a special kind with no ingredient or result.
  return {
      {"minecraft-ids.json",
       R"({"minecraft:iron_ore": {"category": "ores"}, "minecraft:iron_ingot": {"category": "x"},
           "minecraft:beef": {"category": "food"}, "minecraft:cooked_beef": {"category": "food"},
           "minecraft:stone": {"category": "x"}, "minecraft:stone_slab": {"category": "x"},
           "minecraft:diamond_sword": {"category": "x"}, "minecraft:netherite_ingot":
           {"category": "x"}, "minecraft:netherite_sword": {"category": "x"},
           "minecraft:netherite_upgrade_smithing_template": {"category": "x"}})"},
      {"recipes/iron_ingot_from_blasting.json",
       R"({"type": "blasting", "ingredient": {"item": "minecraft:iron_ore"},
           "result": "minecraft:iron_ingot", "cookingtime": 100})"},
      {"recipes/cooked_beef_from_smoking.json",
       R"({"type": "smoking", "ingredient": {"item": "minecraft:beef"},
           "result": "minecraft:cooked_beef", "cookingtime": 100})"},
      {"recipes/stone_slab_from_stonecutting.json",
       R"({"type": "stonecutting", "ingredient": {"item": "minecraft:stone"},
           "result": "minecraft:stone_slab", "count": 2})"},
      {"recipes/netherite_sword_smithing.json",
       R"({"type": "smithing_transform",
           "template": {"item": "minecraft:netherite_upgrade_smithing_template"},
           "base": {"item": "minecraft:diamond_sword"},
           "addition": {"item": "minecraft:netherite_ingot"},
           "result": {"item": "minecraft:netherite_sword"}})"},
      {"recipes/armor_dye.json", R"({"type": "crafting_special_armordye"})"},
  };
}

// The command-line tool's loader and the window's loaders are checked to agree on the same
// archive, including the recipe that holds no ingredients.
TEST(GameReference, TheArchivesRecipesOfEveryKindAndEveryIdAreRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath("minecraft_vanilla.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(path, Archive()));
  GameReference reference;
  ASSERT_TRUE(LoadGameReference(path, reference));
  std::map<QString, QString> kinds;
  // Keying by file name makes the comparison independent of the order the archive lists its files.
  for (const RecipeEntry& entry : reference.recipes.recipes) kinds[entry.name] = entry.recipe.type;
  // The special armor dye kind is absent here. Every other kind, cooking, stonecutting and
  // smithing alike, is kept.
  EXPECT_EQ(kinds,
            (std::map<QString, QString>{{"cooked_beef_from_smoking.json", "smoking"},
                                        {"iron_ingot_from_blasting.json", "blasting"},
                                        {"netherite_sword_smithing.json", "smithing_transform"},
                                        {"stone_slab_from_stonecutting.json", "stonecutting"}}));
  // Five ids come from five recipe files, not from the ten items of the id listing. That is why
  // armor_dye counts as an id even though it is not among the recipes.
  EXPECT_EQ(reference.recipes.ids.size(), 5);
  EXPECT_TRUE(reference.recipes.ids.contains("minecraft:armor_dye"));

  // The window's way: its collection of the kinds it edits, and every id of the listing.
  ResourceArchive archive;
  ASSERT_TRUE(archive.OpenResourceArchive(path));
  RecipeCollection vanilla;
  for (const RecipeEntry& entry : reference.recipes.recipes) vanilla.Append(entry.name) = entry;
  // Built only from the collection, the window's ids lack the special recipe until the archive's
  // entries are added.
  GameRecipes window = GameRecipesOf(vanilla);
  EXPECT_FALSE(window.ids.contains("minecraft:armor_dye"));
  // Adding ids from the archive listing fills in the recipe files the collection dropped, so both
  // ways end with the same five ids.
  AddGameRecipeIds(archive.entries(), window);
  EXPECT_EQ(window.ids, reference.recipes.ids);
}

// In this test the pack reuses the game's inputs at the same station but gives them a different
// result.
TEST(GameReference, APacksRecipeFightingTheGamesBlastFurnaceOrSmokerIsFound) {
  QTemporaryDir dir;
  const QString path = dir.filePath("minecraft_vanilla.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(path, Archive()));
  GameReference reference;
  ASSERT_TRUE(LoadGameReference(path, reference));
  // The reference lends its catalogue and recipes to the checker by pointer, so it must outlive
  // the check.
  const CheckOptions options{&reference.catalogue, &reference.recipes, QString()};
  const DatapackContent content = LoadPack({
      {"pack.mcmeta", Meta(61)},
      {"data/p/recipe/ore.json", Cooking("blasting", "minecraft:iron_ore", "minecraft:stone")},
      {"data/p/recipe/beef.json", Cooking("smoking", "minecraft:beef", "minecraft:stone")},
      // Another kind of cooking: the furnace is not the blast furnace.
      {"data/p/recipe/beef_smelting.json",
       Cooking("smelting", "minecraft:beef", "minecraft:stone")},
  });
  EXPECT_EQ(Summary(CheckDatapack(content, options)),
            (QStringList{"error game-clash p:ore.json", "error game-clash p:beef.json"}));
}

// The pack writes the newer forms: namespaced kinds, string ingredients and object results. It
// must still match the archive's older forms.
TEST(GameReference, APacksRecipeAtTheGamesStonecutterOrSmithingTableIsFoundBothWays) {
  QTemporaryDir dir;
  const QString path = dir.filePath("minecraft_vanilla.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(path, Archive()));
  const DatapackContent content = LoadPack({
      {"pack.mcmeta", Meta(61)},
      // The game's own choice at the stonecutter again; another result is another choice.
      {"data/p/recipe/slab.json",
       R"({"type": "minecraft:stonecutting", "ingredient": "minecraft:stone",
           "result": {"id": "minecraft:stone_slab", "count": 2}})"},
      {"data/p/recipe/swords.json",
       R"({"type": "minecraft:stonecutting", "ingredient": "minecraft:stone",
           "result": {"id": "minecraft:diamond_sword"}})"},
      {"data/p/recipe/upgrade.json",
       R"({"type": "minecraft:smithing_transform",
           "template": "minecraft:netherite_upgrade_smithing_template",
           "base": "minecraft:diamond_sword", "addition": "minecraft:netherite_ingot",
           "result": {"id": "minecraft:stone"}})"},
  });
  // Copying the game's stonecutter choice exactly is only redundant. A second result for stone at
  // the stonecutter is another choice, not a clash. The smithing upgrade with the game's three
  // inputs but another result fights the game.
  const QStringList expected{"error game-clash p:upgrade.json", "info redundant p:slab.json"};

  GameReference reference;
  ASSERT_TRUE(LoadGameReference(path, reference));
  // Info level is asked for so that the redundant finding shows beside the error.
  EXPECT_EQ(Summary(CheckDatapack(content, {&reference.catalogue, &reference.recipes, QString()}),
                    FindingLevel::Info),
            expected);

  Catalogue catalogue;
  RecipeCollection vanilla;
  ResourceArchive archive;
  ASSERT_TRUE(archive.OpenResourceArchive(path));
  JsonCursor json;
  // The item registry and the game's recipes are read through one shared JsonCursor, and together
  // they form the window's view of the game.
  LoadItemRegistry(catalogue, archive, json);
  LoadVanillaRecipes(catalogue, vanilla, archive, json);
  const GameRecipes window = GameRecipesOf(vanilla);
  EXPECT_EQ(Summary(CheckDatapack(content, {&catalogue, &window, QString()}), FindingLevel::Info),
            expected);
}

}  // namespace
