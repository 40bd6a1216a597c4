// Building the archive from a game jar: a small jar-shaped zip made here, in the layouts of the
// game's 1.20 files (and a 1.21-style recipe), plus a launcher assets folder for German.
#include "build_resources/jar_build.h"
#include "build_fixtures.h"
#include "support/fixtures.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using build_fixtures::Quiet;

// Builds a PNG 2 pixels wide and 2 * frames tall, one 2x2 frame after another. Each frame is 4
// pixels of 4 RGBA bytes, which is the pixel count the size needs.
QByteArray Strip(int frames) {
  QByteArray rgba;
  for (int frame = 0; frame < frames; ++frame) {
    for (int pixel = 0; pixel < 4; ++pixel) rgba.append(QByteArray("\x50\x60\x70\xff", 4));
  }
  return fixtures::MakePng(2, 2 * frames, rgba);
}

// The jar's files: recipes in several shapes, including an unparsable broken.json and a special
// armor_dye recipe, item tags (one with an optional entry), the English language file, and icons.
// prismarine's icon is a 4-frame strip.
std::vector<fixtures::ZipItem> JarItems() {
  const QString recipes = QStringLiteral("data/minecraft/recipes/");
  const QString tags = QStringLiteral("data/minecraft/tags/items/");
  const QString textures = QStringLiteral("assets/minecraft/textures/");
  std::vector<fixtures::ZipItem> items = {
      {recipes + "stick.json",
       R"({"type": "minecraft:crafting_shaped", "category": "misc", "group": "sticks",
           "key": {"#": {"tag": "minecraft:planks"}}, "pattern": ["#", "#"],
           "result": {"count": 4, "item": "minecraft:stick"}, "show_notification": true})"},
      {recipes + "glass.json",
       R"({"type": "minecraft:smelting", "category": "blocks", "cookingtime": 200,
           "experience": 0.1, "ingredient": {"tag": "minecraft:smelts_to_glass"},
           "result": "minecraft:glass"})"},
      {recipes + "torch.json",  // the shape of 1.21: plain strings, result under "id"
       R"({"type": "minecraft:crafting_shapeless", "ingredients": ["#minecraft:coals",
           "minecraft:stick"], "result": {"id": "minecraft:torch", "count": 4}})"},
      {recipes + "armor_dye.json", R"({"type": "minecraft:crafting_special_armordye"})"},
      {recipes + "cooked_beef_from_smoking.json",
       R"({"type": "minecraft:smoking", "ingredient": {"item": "minecraft:beef"},
           "result": "minecraft:cooked_beef", "experience": 0.35, "cookingtime": 100})"},
      {recipes + "broken.json", "{"},
      {tags + "planks.json",
       R"({"values": ["minecraft:oak_planks", {"id": "minecraft:birch_planks", "required": false}]})"},
      {tags + "smelts_to_glass.json", R"({"values": ["minecraft:sand"]})"},
      {tags + "coals.json", R"({"replace": false, "values": ["minecraft:coal"]})"},
      {"assets/minecraft/lang/en_us.json",
       R"({"language.name": "English", "language.region": "United States",
           "item.minecraft.stick": "Stick", "block.minecraft.oak_planks": "Oak Planks",
           "block.minecraft.birch_planks": "Birch Planks", "block.minecraft.glass": "Glass",
           "block.minecraft.sand": "Sand", "item.minecraft.coal": "Coal",
           "block.minecraft.torch": "Torch", "block.minecraft.wall_torch": "Wall Torch",
           "item.minecraft.beef": "Raw Beef", "item.minecraft.cooked_beef": "Steak",
           "block.minecraft.prismarine": "Prismarine", "gui.done": "Done"})"},
      {textures + "block/prismarine.png", Strip(4)},
  };
  // Solid 2x2 icons for every named item except prismarine, which has its strip, and wall_torch,
  // which has a name but no icon.
  for (const char* name :
       {"item/stick", "block/oak_planks", "block/birch_planks", "block/glass", "block/sand",
        "item/coal", "block/torch", "item/beef", "item/cooked_beef"}) {
    items.push_back({textures + name + ".png", fixtures::MakeSolidPng(2, 2, 9, 9, 9)});
  }
  return items;
}

// indexes/5.json names the German file by its hash, as the launcher keeps it.
QString MakeLauncherAssets(const QString& root) {
  const QByteArray german =
      R"({"language.name": "Deutsch", "language.region": "Deutschland",
          "item.minecraft.stick": "Stock", "block.minecraft.glass": "Glas"})";
  // The object is stored under objects/, in a folder named by the first two hex characters of its
  // SHA-1, under the full hash, and the index refers to it by that hash.
  const QByteArray hash = QCryptographicHash::hash(german, QCryptographicHash::Sha1).toHex();
  const QString assets = root + QStringLiteral("/assets");
  build_fixtures::Put(assets, "objects/" + hash.left(2) + "/" + hash, german);
  // Besides de_de, the index lists a sound file and a second language whose "hash" is a path, not
  // a hex digest. The summary's two languages show that neither becomes a language.
  build_fixtures::Put(assets, "indexes/5.json",
                      R"({"objects": {"minecraft/lang/de_de.json": {"hash": ")" + hash +
                          R"(", "size": 1}, "minecraft/sounds/a.ogg": {"hash": "00", "size": 1},
                          "minecraft/lang/xx_xx.json": {"hash": "../../../etc/passwd"}}})");
  return assets;
}

class JarBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    jar_ = dir_.filePath("client.jar");
    ASSERT_TRUE(fixtures::WriteZipFile(jar_, JarItems()));
    assets_ = MakeLauncherAssets(dir_.path());
  }
  std::optional<ResourceSet> Build(QString* error = nullptr) {
    // Builds from the fixture jar with the launcher assets and index "5", with no release given
    // and no progress output.
    return BuildFromJar({jar_, assets_, QStringLiteral("5"), {}}, Quiet, error);
  }
  QTemporaryDir dir_;
  QString jar_, assets_;
};

TEST_F(JarBuild, TheProgramLoadsItemsIconsTagsRecipesAndBothLanguages) {
  const auto set = Build();
  ASSERT_TRUE(set);
  // 10 items: the 11 English item and block names minus wall_torch, which has no icon. 5 recipes:
  // broken.json does not count. 2 languages: English and German.
  EXPECT_EQ(SummaryLine(*set), QStringLiteral("items: 10, icons: 10, names: 10, first releases: 0, "
                                              "recipes: 5, tags: 3, languages: 2"));

  auto loaded = build_fixtures::LoadBuilt(*set, dir_.path(), QStringLiteral("de_de"));
  const Catalogue& catalogue = *loaded.catalogue;
  EXPECT_EQ(catalogue.items.size(), 10u);
  EXPECT_EQ(catalogue.FindItem("minecraft:wall_torch"), nullptr);  // a name without an item
  const Item* prismarine = catalogue.FindItem("minecraft:prismarine");
  ASSERT_NE(prismarine, nullptr);
  // The strip's icon is cut to its first 2x2 frame.
  EXPECT_EQ(prismarine->icon.size(), QSize(2, 2));  // first frame of the strip
  EXPECT_EQ(catalogue.FindItem("minecraft:stick")->name, QStringLiteral("Stock"));
  // With no German name, the name falls back to the id's path, not the English name.
  EXPECT_EQ(catalogue.FindItem("minecraft:sand")->name, QStringLiteral("sand"));  // no German
  ASSERT_EQ(catalogue.languages.size(), 3u);
  EXPECT_EQ(catalogue.languages[1].name, QStringLiteral("Deutsch"));
  EXPECT_EQ(catalogue.languages[2].region, QStringLiteral("United States"));

  const auto* planks = static_cast<const ItemTag*>(catalogue.FindItem("#minecraft:planks"));
  ASSERT_NE(planks, nullptr);
  // The optional entry in the planks tag ends up as a plain id next to the required one.
  EXPECT_EQ(planks->values, (QStringList{"minecraft:oak_planks", "minecraft:birch_planks"}));

  // The smoker's recipe is kept too: every kind the editor edits is.
  ASSERT_EQ(loaded.vanilla.entries.size(), 4u);
  EXPECT_EQ(loaded.vanilla.entries[0].name, QStringLiteral("cooked_beef_from_smoking.json"));
  EXPECT_EQ(loaded.vanilla.entries[1].name, QStringLiteral("glass.json"));
  const Recipe& torch = loaded.vanilla.entries[3].recipe;
  EXPECT_EQ(torch.type, kCraftingShapeless);
  EXPECT_EQ(torch.result.item, QStringLiteral("minecraft:torch"));
  EXPECT_EQ(torch.result.count, 4);
  ASSERT_EQ(torch.ingredients.size(), 2u);
  // The 1.21 string "#minecraft:coals" becomes a one-entry ingredient that keeps the "#" tag form.
  EXPECT_EQ(torch.ingredients[0].items, QStringList{"#minecraft:coals"});

  // Categories from what the jar tells: a smoker cooks beef, recipes consume sticks.
  std::map<QString, QString> category;
  for (const ResourceItem& item : set->items) category[item.name] = item.category;
  EXPECT_EQ(category["beef"], QStringLiteral("food"));
  EXPECT_EQ(category["cooked_beef"], QStringLiteral("food"));
  EXPECT_EQ(category["stick"], QStringLiteral("ingredients"));
  EXPECT_EQ(category["oak_planks"], QStringLiteral("building blocks"));
}

TEST_F(JarBuild, RecipesAreRewrittenInTheProgramsOwnFormat) {
  const auto set = Build();
  ASSERT_TRUE(set);
  // The expected text: CRLF line endings, two-space indents, keys padded so their colons line up
  // within each object, and "minecraft:" removed from the type. The source's "category" and
  // "show_notification" fields do not appear.
  const QByteArray expected =
      "{\r\n"
      "  \"group\"  : \"sticks\",\r\n"
      "  \"pattern\": [\r\n"
      "      \"#\",\r\n"
      "      \"#\"\r\n"
      "    ],\r\n"
      "  \"type\"   : \"crafting_shaped\",\r\n"
      "  \"result\" : {\r\n"
      "      \"item\" : \"minecraft:stick\",\r\n"
      "      \"count\": 4\r\n"
      "    },\r\n"
      "  \"key\"    : {\r\n"
      "      \"#\": {\r\n"
      "          \"tag\": \"minecraft:planks\"\r\n"
      "        }\r\n"
      "    }\r\n"
      "}";
  EXPECT_EQ(set->recipes.at("stick.json"), expected);
}

TEST_F(JarBuild, EveryPartIsOfTheJarsReleaseAndNoItemIsDated) {
  // A jar without version.json (before 1.14) is of the release given, or of none.
  auto set = Build();
  ASSERT_TRUE(set);
  // "?" marks a part whose release is unknown: the jar has no version.json and no release was
  // given.
  EXPECT_EQ(ReleasesLine(set->releases), "releases: items ?, names ?, icons ?, recipes ?, tags ?");
  // The fourth field of the input is the release to assume, used here because the jar has no
  // version.json.
  set = BuildFromJar({jar_, {}, {}, "1.13.2"}, Quiet, nullptr);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->releases.tags, "1.13.2");

  // The jar's own version.json wins over a release given.
  auto items = JarItems();
  items.push_back({"version.json", R"({"id": "1.21.4", "name": "1.21.4", "stable": true})"});
  ASSERT_TRUE(fixtures::WriteZipFile(jar_, items));
  set = BuildFromJar({jar_, {}, {}, "1.13.2"}, Quiet, nullptr);
  ASSERT_TRUE(set);
  auto loaded = build_fixtures::LoadBuilt(*set, dir_.path());
  EXPECT_EQ(SourceReleasesLine(loaded.catalogue->sourceReleases), "Items and recipes 1.21.4");
  EXPECT_EQ(loaded.catalogue->sourceReleases.tags, "1.21.4");
  ASSERT_NE(loaded.catalogue->FindItem("minecraft:stick"), nullptr);
  // Only item lists date items, and none were given, so stick's first release is empty.
  EXPECT_EQ(loaded.catalogue->FirstRelease("minecraft:stick"), "");
}

// Two builds from the same inputs, written to two archives, must give identical non-empty files.
TEST_F(JarBuild, TheSameInputsGiveTheSameArchiveBytes) {
  const auto first = Build();
  const auto second = Build();
  ASSERT_TRUE(first && second);
  const QString a = dir_.filePath("a.zip"), b = dir_.filePath("b.zip");
  ASSERT_TRUE(WriteResourceArchive(a, *first, nullptr));
  ASSERT_TRUE(WriteResourceArchive(b, *second, nullptr));
  EXPECT_EQ(fixtures::ReadFile(a), fixtures::ReadFile(b));
  EXPECT_FALSE(fixtures::ReadFile(a).isEmpty());
}

TEST_F(JarBuild, MissingPiecesAreReportedNotBuilt) {
  QString error;
  // Each piece that is missing fails the build, and the error names it: the jar file, the asset
  // index (there is no 6.json), then en_us.json, missing from a jar that has only a recipe.
  EXPECT_FALSE(BuildFromJar({dir_.filePath("none.jar"), {}, {}, {}}, Quiet, &error));
  EXPECT_TRUE(error.contains("none.jar")) << error.toStdString();

  EXPECT_FALSE(BuildFromJar({jar_, assets_, QStringLiteral("6"), {}}, Quiet, &error));
  EXPECT_TRUE(error.contains("6.json")) << error.toStdString();

  const QString bare = dir_.filePath("bare.jar");
  ASSERT_TRUE(fixtures::WriteZipFile(bare, {{"data/minecraft/recipes/a.json", "{}"}}));
  EXPECT_FALSE(BuildFromJar({bare, {}, {}, {}}, Quiet, &error));
  EXPECT_TRUE(error.contains("en_us.json")) << error.toStdString();
}

// The game's recipes of every kind the editor edits come into the archive in the program's own
// form; the special crafting kinds come in the game's words, so their ids are known, and the
// editor does not list them.
TEST_F(JarBuild, EveryKindOfTheJarIsKept) {
  auto items = JarItems();
  // These recipes sit under "recipe/", not "recipes/", and are read all the same. Together with
  // the 5 earlier ones they make 11 files.
  const QString recipes = QStringLiteral("data/minecraft/recipe/");
  items.push_back({recipes + "stick_from_stonecutting.json",
                   R"({"type": "minecraft:stonecutting", "ingredient": "#minecraft:planks",
                       "result": {"id": "minecraft:stick", "count": 2}})"});
  items.push_back({recipes + "glass_from_blasting.json",
                   R"({"type": "minecraft:blasting", "ingredient": "minecraft:sand",
                       "result": {"id": "minecraft:glass"}, "experience": 0.1,
                       "cookingtime": 100})"});
  items.push_back({recipes + "torch_smithing.json",
                   R"({"type": "minecraft:smithing_transform", "template": "minecraft:coal",
                       "base": "minecraft:stick", "addition": "#minecraft:coals",
                       "result": {"id": "minecraft:torch", "count": 1}})"});
  items.push_back({recipes + "sand_trim.json",
                   R"({"type": "minecraft:smithing_trim", "template": "minecraft:coal",
                       "base": "minecraft:sand", "addition": "minecraft:coal",
                       "pattern": "minecraft:bolt"})"});
  items.push_back({recipes + "sand_transmute.json",
                   R"({"type": "minecraft:crafting_transmute", "input": "minecraft:sand",
                       "material": "minecraft:coal", "result": {"id": "minecraft:glass"}})"});
  items.push_back({recipes + "decorated_pot.json",
                   R"({"type": "minecraft:crafting_decorated_pot", "category": "misc"})"});
  ASSERT_TRUE(fixtures::WriteZipFile(jar_, items));
  const auto set = Build();
  ASSERT_TRUE(set);
  EXPECT_EQ(set->recipes.size(), 11u);
  const QByteArray pot = set->recipes.at("decorated_pot.json");
  EXPECT_TRUE(pot.contains("\"crafting_decorated_pot\"") && pot.contains("\"misc\"")) << pot.data();
  // The special kind keeps its type and category, but without the "minecraft:" prefix.
  EXPECT_FALSE(pot.contains("minecraft:")) << pot.data();
  EXPECT_EQ(set->recipes.count("armor_dye.json"), 1u);

  auto loaded = build_fixtures::LoadBuilt(*set, dir_.path());
  std::map<QString, Recipe> vanilla;
  for (const RecipeEntry& entry : loaded.vanilla.entries) vanilla[entry.name] = entry.recipe;
  // 9 loaded recipes: 4 from before plus 5 of the new ones. The decorated pot, like armor_dye, is
  // in the set but not loaded.
  ASSERT_EQ(vanilla.size(), 9u);
  EXPECT_EQ(vanilla["stick_from_stonecutting.json"].result, (RecipeResult{"minecraft:stick", 2}));
  EXPECT_EQ(vanilla["glass_from_blasting.json"].cookingtime, 100);
  const Recipe& smithing = vanilla["torch_smithing.json"];
  EXPECT_EQ(smithing.type, QStringLiteral("smithing_transform"));
  // The smithing ingredients are template, base and addition in that order, so index 2 is the
  // addition's tag.
  ASSERT_EQ(smithing.ingredients.size(), 3u);
  EXPECT_EQ(smithing.ingredients[2].items, QStringList{"#minecraft:coals"});
  EXPECT_EQ(smithing.result.item, QStringLiteral("minecraft:torch"));
  EXPECT_EQ(vanilla["sand_trim.json"].ingredients[1].items, QStringList{"minecraft:sand"});
  EXPECT_EQ(vanilla["sand_transmute.json"].result.item, QStringLiteral("minecraft:glass"));
  // Ingredients of every kind count as used: coal only appears in smithing and transmute.
  EXPECT_TRUE(loaded.catalogue->FindItem("minecraft:coal")->usedAsIngredient);
}

// Normalisation removes the namespace from the type, turns ingredient and key strings into item or
// tag objects ("#" means a tag, without the "#"), and turns a result object with only "id" into a
// plain string. Both sides go through ComposeJson, so the comparison ignores how the source text
// was laid out.
TEST(NormaliseGameRecipe, NewerSpellingsBecomeTheOnesTheReaderKnows) {
  const auto recipe = ParseJson(QByteArray(
      R"({"type": "minecraft:smelting", "ingredient": ["minecraft:a", "#minecraft:b"],
          "result": {"id": "minecraft:c"}, "key": {"X": "minecraft:d"}})"));
  ASSERT_TRUE(recipe);
  const auto expected = ParseJson(QByteArray(
      R"({"type": "smelting", "ingredient": [{"item": "minecraft:a"}, {"tag": "minecraft:b"}],
          "result": "minecraft:c", "key": {"X": {"item": "minecraft:d"}}})"));
  EXPECT_EQ(ComposeJson(NormaliseGameRecipe(*recipe)), ComposeJson(*expected));
}

}  // namespace
