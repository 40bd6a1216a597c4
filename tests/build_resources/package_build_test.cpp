// The default build on a miniature of the npm packages, and the facts compiled into the
// builder.
#include "build_resources/package_build.h"
#include "build_fixtures.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using build_fixtures::Put;
using build_fixtures::Quiet;

// Writes a miniature of the minecraft-data and minecraft-assets trees under root. Only 1.20.2 has
// more than an item list; the 1.13 list is what the second test uses to date oak planks and apple.
void MakePackages(const QString& root) {
  const QString data = root + "/minecraft-data/data/";
  Put(data, "dataPaths.json",
      R"({"pc": {"1.13": {"items": "pc/1.13"}, "20w13b": {"items": "pc/20w13b"},
          "1.20.2": {"items": "pc/1.20.2", "blocks": "pc/1.20.2", "foods": "pc/1.20.2",
          "recipes": "pc/1.20.2", "language": "pc/1.20.2"}}})");
  Put(data, "pc/1.13/items.json",
      R"([{"id": 0, "name": "air"}, {"id": 1, "name": "oak_planks"}, {"id": 2, "name": "stick"},
          {"id": 3, "name": "crafting_table"}, {"id": 4, "name": "apple"},
          {"id": 5, "name": "dandelion"}])");
  // The stack sizes cover each case the first test checks. 64 and 1 pass through, while 100 for
  // the crafting table and the fractional 16.5 for the apple are expected to come out as 0, as is
  // oak_planks, which gives none.
  Put(data, "pc/1.20.2/items.json",
      R"([{"id": 0, "name": "air", "displayName": "Air"},
          {"id": 1, "name": "oak_planks", "displayName": "Oak Planks"},
          {"id": 2, "name": "birch_planks", "displayName": "Birch Planks"},
          {"id": 3, "name": "crafting_table", "displayName": "Crafting Table", "stackSize": 100},
          {"id": 4, "name": "stick", "displayName": "Stick", "stackSize": 64},
          {"id": 5, "name": "iron_pickaxe", "displayName": "Iron Pickaxe", "maxDurability": 250,
           "stackSize": 1},
          {"id": 6, "name": "apple", "displayName": "Apple", "stackSize": 16.5},
          {"id": 7, "name": "dandelion", "displayName": "Dandelion"}])");
  // Only the dandelion has an empty bounding box. The first test expects it under decoration,
  // while the solid oak planks land in building blocks.
  Put(data, "pc/1.20.2/blocks.json",
      R"([{"name": "oak_planks", "boundingBox": "block"},
          {"name": "birch_planks", "boundingBox": "block"},
          {"name": "crafting_table", "boundingBox": "block"},
          {"name": "dandelion", "boundingBox": "empty"}])");
  Put(data, "pc/1.20.2/foods.json", R"([{"name": "apple"}])");
  // The language file names only the stick and the crafting table, so the apple's catalogue name
  // is expected to fall back to its displayName from items.json.
  Put(data, "pc/1.20.2/language.json",
      R"({"language.name": "English", "language.region": "United States",
          "item.minecraft.stick": "Stick", "block.minecraft.crafting_table": "Crafting Table"})");
  // Recipes are keyed by result id, with one variant per choice of ingredient. Ids 1 and 2 are the
  // two planks and fold into one recipe on the planks tag; id 99 matches no item, so that variant
  // is expected to be dropped. The stick's column of two planks gives 4.
  Put(data, "pc/1.20.2/recipes.json",
      R"({"4": [{"inShape": [[1], [1]], "result": {"count": 4, "id": 4}},
                {"inShape": [[2], [2]], "result": {"count": 4, "id": 4}},
                {"inShape": [[99], [99]], "result": {"count": 4, "id": 4}}],
          "3": [{"inShape": [[1, 1], [1, 1]], "result": {"count": 1, "id": 3}},
                {"inShape": [[2, 2], [2, 2]], "result": {"count": 1, "id": 3}}]})");

  // Texture names come both with and without the minecraft: prefix. The crafting table's entry
  // points at the oak planks, yet the first test expects its icon from
  // blocks/crafting_table_front.png.
  const QString assets = root + "/minecraft-assets/data/1.20.2/";
  Put(assets, "items_textures.json",
      R"([{"name": "oak_planks", "texture": "minecraft:block/oak_planks"},
          {"name": "birch_planks", "texture": "block/birch_planks"},
          {"name": "crafting_table", "texture": "minecraft:block/oak_planks"},
          {"name": "stick", "texture": "minecraft:items/stick"},
          {"name": "iron_pickaxe", "texture": "items/iron_pickaxe"},
          {"name": "apple", "texture": "items/apple"},
          {"name": "dandelion", "texture": "minecraft:block/dandelion"}])");
  // Each solid 2 by 2 picture has its own grey level, 1 to 6, so a test can tell from the bytes
  // which file an icon came from.
  Put(assets, "blocks/oak_planks.png", fixtures::MakeSolidPng(2, 2, 1, 1, 1));
  Put(assets, "blocks/birch_planks.png", fixtures::MakeSolidPng(2, 2, 2, 2, 2));
  Put(assets, "blocks/crafting_table_front.png", fixtures::MakeSolidPng(2, 2, 3, 3, 3));
  Put(assets, "blocks/dandelion.png", fixtures::MakeSolidPng(2, 2, 4, 4, 4));
  Put(assets, "items/stick.png", fixtures::MakeSolidPng(2, 2, 5, 5, 5));
  Put(assets, "items/iron_pickaxe.png", fixtures::MakeSolidPng(2, 2, 6, 6, 6));
  // No apple texture: the apple gets no icon.
}

// Writes a minecraft-textures id file: an items object keyed by minecraft: ids, each holding the
// upper-cased name as its readable name and the PNG as a base64 data URL. A separator goes before
// every entry but the first, so the JSON stays valid.
QByteArray TexturedItems(const std::vector<std::pair<QString, QByteArray>>& items) {
  QByteArray json = R"({"comment": "made here", "items": {)";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) json += ", ";
    json += "\"minecraft:" + items[i].first.toUtf8() + R"(": {"readable": ")" +
            items[i].first.toUpper().toUtf8() + R"(", "texture": "data:image/png;base64,)" +
            items[i].second.toBase64() + R"("})";
  }
  return json + "}}";
}

// minecraft-textures: its 1.20 list is the baseline for data of 1.20.2 and holds an entry the
// data lacks ("frosted_ice"); 26.2 brings poplar planks, 26.3 a cushion and a newer picture
// of the planks. Pictures are 32 by 32, as the package draws them.
void MakeTexturePackage(const QString& root) {
  const QString json = root + "/minecraft-textures/dist/textures/json/";
  const QByteArray grey = fixtures::MakeSolidPng(32, 32, 7, 7, 7);
  // Only the apple gets a coloured picture here, and the assets tree has none for it. The second
  // test expects its icon to come from this package at 16 by 16.
  const std::vector<std::pair<QString, QByteArray>> old = {
      {"oak_planks", grey},
      {"stick", grey},
      {"apple", fixtures::MakeSolidPng(32, 32, 9, 8, 7)},
      {"frosted_ice", grey}};
  // Each newer file starts with the whole 1.20 list and then adds its own entries.
  auto with = [&old](std::vector<std::pair<QString, QByteArray>> more) {
    more.insert(more.begin(), old.begin(), old.end());
    return more;
  };
  Put(json, "1.20.id.json", TexturedItems(old));
  Put(json, "26.2.id.json", TexturedItems(with({{"poplar_planks", grey}})));
  Put(json, "26.3.id.json",
      TexturedItems(with({{"poplar_planks", fixtures::MakeSolidPng(32, 32, 50, 40, 30)},
                          {"red_cushion", fixtures::MakeSolidPng(16, 16, 200, 0, 0)}})));
  Put(json, "1.20.json", "not an id file: passed over");
}

// Builds the facts the builder takes besides the packages: a tag table parsed from tagsJson and
// one smelting recipe from stick to dandelion. That recipe is the third vanilla recipe in the
// first test. 1.20.1 is the release the releases line then reports for tags.
BuilderFacts Facts(const QByteArray& tagsJson) {
  QString error;
  auto tags = TagTable::FromJson(tagsJson, &error);
  auto smelting = ReadSmeltingFacts(
      R"({"recipes": [{"name": "dandelion_from_smelting", "group": "odd",
          "ingredient": "minecraft:stick", "result": "minecraft:dandelion",
          "experience": 0.1, "cookingtime": 200}]})",
      &error);
  // This uses EXPECT_TRUE, since gtest's fatal ASSERT macros only compile in functions returning
  // void.
  EXPECT_TRUE(tags && smelting) << error.toStdString();
  return {std::move(*tags), std::move(*smelting), "1.20.1", ""};
}

// Exactly the two plank items of the miniature, so the merged plank recipes can be written on this
// tag.
const QByteArray kPlanks =
    R"({"tags": [{"name": "planks", "values": ["minecraft:oak_planks", "minecraft:birch_planks"]}]})";

// Each test gets a fresh temporary directory, filled with the miniature packages in SetUp before
// the test body runs.
class PackageBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    MakePackages(dir_.path());
  }
  PackageSources Sources() const {
    // Data root, assets root, release 1.20.2 and an empty textures root; the second test fills in
    // the last and clears the release.
    return {dir_.path() + "/minecraft-data", dir_.path() + "/minecraft-assets", "1.20.2", {}};
  }
  QTemporaryDir dir_;
};

TEST_F(PackageBuild, ItemsIconsCategoriesMergedRecipesTagsAndNames) {
  QString error;
  const auto set = BuildFromPackages(Sources(), Facts(kPlanks), Quiet, &error);
  ASSERT_TRUE(set) << error.toStdString();
  // Seven items are the eight of 1.20.2 less air. Six icons are the seven textures less the
  // missing apple. Three recipes are the two folded crafting recipes plus the smelting one.
  EXPECT_EQ(SummaryLine(*set),
            "items: 7, icons: 6, names: 7, first releases: 7, recipes: 3, tags: 1, languages: 1");
  EXPECT_EQ(ReleasesLine(set->releases),
            "releases: items 1.20.2, names 1.20.2, icons 1.20.2, recipes 1.20.2, tags 1.20.1");

  std::map<QString, ResourceItem> items;
  for (const ResourceItem& item : set->items) items[item.name] = item;
  EXPECT_FALSE(items.contains("air"));
  EXPECT_EQ(items["crafting_table"].icon, fixtures::MakeSolidPng(2, 2, 3, 3, 3));  // its front
  EXPECT_TRUE(items["apple"].icon.isEmpty());
  EXPECT_EQ(items["apple"].category, "food");
  EXPECT_EQ(items["iron_pickaxe"].category, "tools and combat");
  EXPECT_EQ(items["dandelion"].category, "decoration");
  EXPECT_EQ(items["oak_planks"].category, "building blocks");
  EXPECT_EQ(items["crafting_table"].category, "functional blocks");
  EXPECT_EQ(items["stick"].category, "ingredients");  // a furnace recipe consumes it

  // Reads the built set back from the directory in en_us, giving the catalogue and vanilla recipes
  // the later checks run on.
  auto loaded = build_fixtures::LoadBuilt(*set, dir_.path(), "en_us");
  const Catalogue& catalogue = *loaded.catalogue;
  EXPECT_EQ(catalogue.FindItem("minecraft:stick")->name, "Stick");
  EXPECT_EQ(catalogue.FindItem("minecraft:apple")->name, "Apple");  // the display name
  // The entries are indexed in name order below: crafting_table, dandelion_from_smelting, stick.
  ASSERT_EQ(loaded.vanilla.entries.size(), 3u);
  // Two listed variants of each result fold into one recipe on #minecraft:planks; the variant
  // naming an unknown item is left out.
  const RecipeEntry& table = loaded.vanilla.entries[0];
  EXPECT_EQ(table.name, "crafting_table.json");
  // All four cells of the 2 by 2 layout hold the one planks slot, so they share the letter A and
  // the third row stays empty.
  EXPECT_EQ(table.recipe.pattern, (std::array<QString, 3>{"AA", "AA", ""}));
  ASSERT_EQ(table.recipe.key.size(), 1u);
  EXPECT_EQ(table.recipe.key[0].items, QStringList{"#minecraft:planks"});
  EXPECT_EQ(loaded.vanilla.entries[2].name, "stick.json");
  EXPECT_EQ(loaded.vanilla.entries[2].recipe.result.count, 4);
  const Recipe& smelting = loaded.vanilla.entries[1].recipe;
  EXPECT_EQ(loaded.vanilla.entries[1].name, "dandelion_from_smelting.json");
  EXPECT_EQ(smelting.type, kSmelting);
  EXPECT_EQ(smelting.group, "odd");
  EXPECT_EQ(smelting.experience, 0.1);
  EXPECT_EQ(smelting.cookingtime, 200);
  // Birch planks appear in no recipe by name, only through the planks tag, yet they are expected
  // to count as used.
  EXPECT_TRUE(catalogue.FindItem("minecraft:birch_planks")->usedAsIngredient);
  // Each item's stack size goes along; a size no item can have, or none, stays unknown (0).
  const std::map<QString, int> stackSizes = {{"minecraft:stick", 64},
                                             {"minecraft:iron_pickaxe", 1},
                                             {"minecraft:crafting_table", 0},
                                             {"minecraft:apple", 0},
                                             {"minecraft:oak_planks", 0}};
  for (const auto& [id, size] : stackSizes) {
    EXPECT_EQ(catalogue.FindItem(id)->maxStackSize, size) << id.toStdString();
  }
}

TEST_F(PackageBuild, NewerReleasesAddTheirItemsAndEachItemRecordsItsFirstRelease) {
  MakeTexturePackage(dir_.path());
  PackageSources sources = Sources();
  sources.version = "";  // the newest release the data maps
  sources.texturesRoot = dir_.path() + "/minecraft-textures";
  QString error;
  const auto set = BuildFromPackages(sources, Facts(kPlanks), Quiet, &error);
  ASSERT_TRUE(set) << error.toStdString();
  // The apple, which the textures do not draw, takes the package's picture.
  EXPECT_EQ(SummaryLine(*set),
            "items: 9, icons: 9, names: 9, first releases: 9, recipes: 3, tags: 1, languages: 1");
  // The two texture-only items bring the count to nine. Items, names and icons reach 26.3 through
  // the textures package, while recipes stay at the data's 1.20.2 and tags at the facts' 1.20.1.
  EXPECT_EQ(ReleasesLine(set->releases),
            "releases: items 26.3, names 26.3, icons 26.3, recipes 1.20.2, tags 1.20.1");

  std::map<QString, ResourceItem> items;
  for (const ResourceItem& item : set->items) items[item.name] = item;
  // frosted_ice is in the 1.20 textures baseline but not in the 1.20.2 data, and it is expected to
  // be left out.
  EXPECT_FALSE(items.contains("frosted_ice"));
  EXPECT_EQ(items["poplar_planks"].category, "building blocks");  // as oak_planks
  EXPECT_EQ(items["red_cushion"].icon, fixtures::MakeSolidPng(16, 16, 200, 0, 0));

  auto loaded = build_fixtures::LoadBuilt(*set, dir_.path(), "en_us");
  const Catalogue& catalogue = *loaded.catalogue;
  // Each item dates from the first list naming it, from 1.13 through 26.3. An unknown id and a tag
  // both give an empty string.
  const std::map<QString, QString> firstReleases = {{"minecraft:oak_planks", "1.13"},
                                                    {"minecraft:apple", "1.13"},
                                                    {"minecraft:birch_planks", "1.20.2"},
                                                    {"minecraft:iron_pickaxe", "1.20.2"},
                                                    {"minecraft:poplar_planks", "26.2"},
                                                    {"minecraft:red_cushion", "26.3"},
                                                    {"minecraft:nope", ""},
                                                    {"#minecraft:planks", ""}};
  for (const auto& [id, release] : firstReleases) {
    EXPECT_EQ(catalogue.FirstRelease(id), release) << id.toStdString();
  }
  EXPECT_EQ(SourceReleasesLine(catalogue.sourceReleases),
            "Items 26.3, recipes 1.20.2, tags 1.20.1");
  const Item* poplar = catalogue.FindItem("minecraft:poplar_planks");
  ASSERT_NE(poplar, nullptr);
  // With no game name for poplar planks, the readable name from the textures file is expected.
  EXPECT_EQ(poplar->name, "POPLAR_PLANKS");
  EXPECT_EQ(poplar->maxStackSize, 0);             // the textures do not tell
  ASSERT_EQ(poplar->icon.size(), QSize(16, 16));  // the newest picture, at the textures' size
  EXPECT_EQ(poplar->icon.pixel(3, 3), qRgb(50, 40, 30));
  EXPECT_EQ(catalogue.FindItem("minecraft:apple")->icon.size(), QSize(16, 16));
  EXPECT_EQ(catalogue.FindItem("minecraft:stick")->name, "Stick");  // the game's own name

  // A package file that cannot be read stops the build.
  Put(sources.texturesRoot, "dist/textures/json/26.3.id.json", "{");
  EXPECT_FALSE(BuildFromPackages(sources, Facts(kPlanks), Quiet, &error));
  EXPECT_TRUE(error.contains("26.3.id.json")) << error.toStdString();
}

TEST_F(PackageBuild, FactsNamingItemsTheDataLacksStopTheBuild) {
  QString error;
  const QByteArray badTag =
      R"({"tags": [{"name": "planks", "values": ["minecraft:oak_planks", "minecraft:nope"]}]})";
  // The tag names minecraft:nope, which is in no item list, and the error is expected to name it.
  EXPECT_FALSE(BuildFromPackages(Sources(), Facts(badTag), Quiet, &error));
  EXPECT_TRUE(error.contains("minecraft:nope")) << error.toStdString();

  PackageSources other = Sources();
  other.version = "1.99";
  // 1.99 is not among the releases that dataPaths.json maps.
  EXPECT_FALSE(BuildFromPackages(other, Facts(kPlanks), Quiet, &error));
  EXPECT_TRUE(error.contains("1.99")) << error.toStdString();
}

TEST(BuilderFacts, TheCompiledInFilesReadAndHoldTheRequiredTags) {
  QString error;
  const auto facts = LoadBuilderFacts(&error);
  ASSERT_TRUE(facts) << error.toStdString();
  for (const char* tag : {"planks", "logs", "wool", "coals", "stone_crafting_materials"}) {
    EXPECT_FALSE(facts->tags.Members(tag).isEmpty()) << tag;
  }
  // The tags of 26.1: pale oak joined the woods in 1.21.4, the egg colours in 1.21.5.
  EXPECT_EQ(facts->tags.Members("planks").size(), 12);
  EXPECT_EQ(facts->tags.Members("logs").size(), 44);
  EXPECT_EQ(facts->tags.Members("eggs").size(), 3);
  EXPECT_EQ(facts->tagsRelease, "26.1");
  EXPECT_EQ(facts->smeltingRelease, "26.1");
  // The map holds pointers into facts->smelting, keyed by recipe name; they stay valid while facts
  // lives.
  std::map<QString, const Recipe*> smelting;
  for (const NamedRecipe& named : facts->smelting) smelting[named.name] = &named.recipe;
  ASSERT_TRUE(smelting.contains("glass"));
  EXPECT_EQ(smelting["glass"]->ingredients[0].items, QStringList{"#minecraft:smelts_to_glass"});
  EXPECT_EQ(smelting["brick"]->experience, 0.3);
  for (const auto& [name, recipe] : smelting)
    EXPECT_EQ(recipe->cookingtime, 200) << name.toStdString();
}

}  // namespace
