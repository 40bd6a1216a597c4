// The default resource archive, built from the public data packages, as the program loads it at
// start-up; then "Import all vanilla recipes", save, load and save again. The figures go to the
// test's output.
#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "check/game_rules.h"
#include "format/recipe_reader.h"
#include "format/recipe_writer.h"
#include "json/json_cursor.h"
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "library/vanilla_import.h"
#include "library/vanilla_recipes.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace {

// SetUp reads the note only when the archive is absent: a readable note turns that into a skip,
// and no note turns it into a failure.
const QString kArchive = QStringLiteral(TESSALINE_VANILLA_ARCHIVE);
const QString kNpmNote = QStringLiteral(TESSALINE_NPM_NOTE);

// Prints a label left-aligned in 40 columns, then the value; the cast to long long matches %lld
// whatever type qint64 is on the platform.
void Figure(const char* what, qint64 value) {
  std::printf("  %-40s %lld\n", what, static_cast<long long>(value));
}

class VanillaArchive : public ::testing::Test {
 protected:
  // Holds the catalogue and the kept vanilla recipes for the whole suite, so the large archive is
  // opened and parsed once rather than for each test.
  struct Loaded {
    Catalogue catalogue;
    RecipeCollection vanilla;
  };

  // The loaders run in start-up order, each filling the same catalogue the later ones read. The
  // recipe loader also takes the catalogue.
  static void SetUpTestSuite() {
    // With no archive file, loaded_ stays null and every test then skips or fails in SetUp.
    if (!QFile::exists(kArchive)) return;
    loaded_ = new Loaded;
    ResourceArchive archive;
    JsonCursor json;
    // If the archive exists but will not open, loaded_ is already set but empty. SetUp then lets
    // the tests run, and their count expectations report the problem.
    if (!archive.OpenResourceArchive(kArchive)) return;
    LoadItemRegistry(loaded_->catalogue, archive, json);
    LoadItemTags(loaded_->catalogue, archive, json);
    LoadLanguages(loaded_->catalogue, archive, json);
    LoadVanillaRecipes(loaded_->catalogue, loaded_->vanilla, archive, json);
  }
  // Resetting to null matters when the suite runs again in the same process: a missing archive
  // must not leave SetUp looking at a deleted pointer.
  static void TearDownTestSuite() {
    delete loaded_;
    loaded_ = nullptr;
  }

  // GTEST_SKIP returns from SetUp, so FAIL is reached only without a note. A fatal failure in
  // SetUp stops the test body from running.
  void SetUp() override {
    if (loaded_ != nullptr) return;
    QFile note(kNpmNote);
    if (note.open(QIODevice::ReadOnly)) {
      GTEST_SKIP() << "the resource archive could not be built because the npm registry is "
                      "unreachable:\n"
                   << note.readAll().toStdString();
    }
    FAIL() << kArchive.toStdString()
           << " is missing: run scripts/build-resources --out <that path>, or ctest, which builds "
              "it first";
  }

  // Both accessors dereference loaded_ unchecked. They are reached only from test bodies, which
  // run only after SetUp returned with data loaded.
  static Catalogue& catalogue() { return loaded_->catalogue; }
  static RecipeCollection& vanilla() { return loaded_->vanilla; }

 private:
  static inline Loaded* loaded_ = nullptr;
};

TEST_F(VanillaArchive, StartUpLoadsItemsIconsRecipesTagsAndEnglishNames) {
  const auto& items = catalogue().items;
  const auto icons = std::count_if(items.begin(), items.end(),
                                   [](const auto& item) { return !item->icon.isNull(); });
  std::map<QString, int> kinds;
  // operator[] starts each type at zero. The std::map prints the types in sorted order, and a type
  // that never occurs later reads as 0 instead of being an error.
  for (const RecipeEntry& entry : vanilla().entries) ++kinds[entry.recipe.type];

  std::printf("Resource archive %s\n", kArchive.toLocal8Bit().constData());
  Figure("items", static_cast<qint64>(items.size()));
  Figure("items with an icon", icons);
  Figure("kept recipes", static_cast<qint64>(vanilla().entries.size()));
  for (const auto& [kind, count] : kinds) Figure(("  " + kind.toStdString()).c_str(), count);
  Figure("tags", static_cast<qint64>(catalogue().tags.size()));
  Figure("categories", static_cast<qint64>(catalogue().categories.size()));
  Figure("languages (with Minecraft IDs)", static_cast<qint64>(catalogue().languages.size()));

  EXPECT_GE(items.size(), 1450u);
  EXPECT_GE(icons, 1450);
  // At least 95 per cent of items need an icon, checked in integers. With 1500 items, icons * 100
  // must reach 142500, so icons must be at least 1425.
  EXPECT_GE(icons * 100, static_cast<qint64>(items.size()) * 95);
  EXPECT_GE(vanilla().entries.size(), 500u);
  EXPECT_GT(kinds[kCraftingShaped], 0);
  EXPECT_GT(kinds[kCraftingShapeless], 0);
  EXPECT_GT(kinds[kSmelting], 0);

  // Tags are found by FindItem under their '#' id. The static_cast to ItemTag relies on the isTag
  // check just before it.
  for (const char* id : {"#minecraft:planks", "#minecraft:logs", "#minecraft:wool",
                         "#minecraft:coals", "#minecraft:stone_crafting_materials"}) {
    const Item* found = catalogue().FindItem(QString::fromLatin1(id));
    ASSERT_NE(found, nullptr) << id;
    ASSERT_TRUE(found->isTag) << id;
    EXPECT_FALSE(static_cast<const ItemTag*>(found)->members.empty()) << id;
  }
  // Every value of every tag names a real item or tag.
  for (const auto& tag : catalogue().tags) {
    // values are the raw strings the tag lists; members, checked above, are the resolved items.
    for (const QString& value : tag->values) {
      EXPECT_NE(catalogue().FindItem(value), nullptr)
          << tag->id.toStdString() << ": " << value.toStdString();
    }
  }
  EXPECT_EQ(static_cast<const ItemTag*>(catalogue().FindItem("#minecraft:planks"))->members.size(),
            12u);
  // Every recipe names real items and tags only.
  for (const RecipeEntry& entry : vanilla().entries) {
    // The result, every key letter's alternatives and every ingredient's alternatives are gathered
    // into one list, so each reference is checked the same way.
    QStringList references{entry.recipe.result.item};
    for (const KeyEntry& key : entry.recipe.key) references += key.items;
    for (const IngredientEntry& ingredient : entry.recipe.ingredients)
      references += ingredient.items;
    for (const QString& reference : references) {
      EXPECT_NE(catalogue().FindItem(reference), nullptr)
          << entry.name.toStdString() << ": " << reference.toStdString();
    }
  }
  // The browser opens on "all": no category may sort between "#Tags" and it.
  ASSERT_GE(catalogue().categories.size(), 2u);
  // std::next(begin) is the second key in sort order; the first key is left to whatever sorts
  // lowest.
  EXPECT_EQ(std::next(catalogue().categories.begin())->first, QStringLiteral("all"));

  ASSERT_EQ(catalogue().languages.size(), 2u);
  EXPECT_EQ(catalogue().languages[1].code, QStringLiteral("en_us"));
  EXPECT_EQ(catalogue().languages[1].name, QStringLiteral("English"));
  EXPECT_EQ(catalogue().languages[1].region, QStringLiteral("United States"));
  ResourceArchive archive;
  JsonCursor json;
  ASSERT_TRUE(archive.OpenResourceArchive(kArchive));
  // A fresh archive is opened because the suite's archive lived only inside SetUpTestSuite. This
  // call changes the shared catalogue, so any test that runs after this one sees the English
  // names.
  ApplyLanguage(catalogue(), archive, json, QStringLiteral("en_us"));
  // An item counts as named when its name differs from SecondIdField of its id.
  const auto named = std::count_if(items.begin(), items.end(), [](const auto& item) {
    return item->name != SecondIdField(item->id);
  });
  Figure("items with an English name", named);
  EXPECT_GE(named, 1450);
  EXPECT_GE(named * 100, static_cast<qint64>(items.size()) * 95);
  EXPECT_EQ(catalogue().FindItem("minecraft:oak_planks")->name, QStringLiteral("Oak Planks"));
  EXPECT_EQ(catalogue().FindItem("minecraft:crafting_table")->name,
            QStringLiteral("Crafting Table"));
}

// Items, names and icons of 26.3 beside the recipes and tags of 26.1, the newest each pinned
// package holds; every item dated by the release it arrived in.
TEST_F(VanillaArchive, RecordsTheReleaseOfEachPartAndOfEachItem) {
  std::printf("Releases: %s\n",
              SourceReleasesLine(catalogue().sourceReleases).toLocal8Bit().constData());
  // Five releases are recorded, but the summary line shows only the items release and the recipes
  // release.
  EXPECT_EQ(catalogue().sourceReleases, (SourceReleases{"26.3", "26.3", "26.3", "26.1", "26.1"}));
  EXPECT_EQ(SourceReleasesLine(catalogue().sourceReleases), "Items 26.3, recipes 26.1");

  std::map<QString, int> perRelease;
  // Items without a first release fall under the empty key. The figure subtracts them, and the
  // expectation below requires there to be none.
  for (const auto& item : catalogue().items) ++perRelease[item->firstRelease];
  Figure("items with a first release",
         static_cast<qint64>(catalogue().items.size()) - perRelease[QString()]);
  Figure("  of them from 1.13", perRelease["1.13"]);
  Figure("  after 26.1", perRelease["26.2"] + perRelease["26.3"]);
  EXPECT_EQ(perRelease[QString()], 0);
  EXPECT_GE(perRelease["1.13"], 700);
  EXPECT_GT(perRelease["26.2"], 0);
  EXPECT_GT(perRelease["26.3"], 0);
  const std::map<QString, QString> known = {
      {"minecraft:stone", "1.13"},           {"minecraft:crafting_table", "1.13"},
      {"minecraft:netherite_ingot", "1.16"}, {"minecraft:short_grass", "1.20.3"},
      {"minecraft:copper_sword", "1.21.9"},  {"minecraft:poplar_planks", "26.3"}};
  for (const auto& [id, release] : known) {
    EXPECT_EQ(catalogue().FirstRelease(id), release) << id.toStdString();
  }
  // Newer items have their icon and English name too.
  const Item* poplar = catalogue().FindItem("minecraft:poplar_planks");
  ASSERT_NE(poplar, nullptr);
  EXPECT_EQ(poplar->icon.size(), QSize(16, 16));
}

// Every item of the data's release records its stack size, the newer ones none; the game's own
// recipes hold no more than one stack of their result in every release that compares them.
TEST_F(VanillaArchive, RecordsTheStackSizesAndTheGamesRecipesKeepWithinThem) {
  std::map<int, int> perSize;
  // A maxStackSize of 0 means no stack size is recorded. The count of such items must equal
  // exactly the number of items first released in 26.2 or 26.3.
  for (const auto& item : catalogue().items) ++perSize[item->maxStackSize];
  Figure("items with a stack size", static_cast<qint64>(catalogue().items.size()) - perSize[0]);
  Figure("  stacking to 1", perSize[1]);
  Figure("  stacking to 16", perSize[16]);
  Figure("  stacking to 64", perSize[64]);
  EXPECT_EQ(perSize[0],
            static_cast<int>(std::count_if(
                catalogue().items.begin(), catalogue().items.end(), [](const auto& item) {
                  return item->firstRelease == "26.2" || item->firstRelease == "26.3";
                })));
  // poplar_planks, from 26.3, is expected to have no recorded size, so 0.
  const std::map<QString, int> known = {{"minecraft:stone", 64},
                                        {"minecraft:ender_pearl", 16},
                                        {"minecraft:diamond_sword", 1},
                                        {"minecraft:poplar_planks", 0}};
  for (const auto& [id, size] : known) {
    EXPECT_EQ(catalogue().FindItem(id)->maxStackSize, size) << id.toStdString();
  }
  // Every recipe is checked against two format rows. Other rule breaks may appear; only
  // result-stack-size must never be reported.
  for (const FormatRow* row : {RowByKey("1.20.5"), RowByKey("1.21.11")}) {
    for (const RecipeEntry& entry : vanilla().entries) {
      for (const GameRuleBreak& broken : GameRuleBreaks(entry.recipe, *row, &catalogue())) {
        EXPECT_NE(broken.check, "result-stack-size")
            << entry.name.toStdString() << ": " << broken.message.toStdString();
      }
    }
  }
}

TEST_F(VanillaArchive, EveryRecipeIsStoredExactlyAsTheWriterWritesIt) {
  ResourceArchive archive;
  ASSERT_TRUE(archive.OpenResourceArchive(kArchive));
  int identical = 0;
  for (const RecipeEntry& entry : vanilla().entries) {
    // The archive stores each kept recipe under "recipes/" plus its entry name; a missing entry
    // stops the test there.
    const auto stored = archive.ReadEntry(QStringLiteral("recipes/") + entry.name);
    ASSERT_TRUE(stored) << entry.name.toStdString();
    const QByteArray bytes(stored->data, static_cast<qsizetype>(stored->size));
    // Stored in the oldest form with the catalogue's ids, which a 1.13 game names otherwise.
    const Result<QByteArray> written =
        ComposeRecipeJson(entry.recipe, OldestRow(), {QString(), {}, true});
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, bytes) << entry.name.toStdString();

    const Result<Recipe> reread = ReadRecipeBytes(*written);
    ASSERT_TRUE(reread.ok()) << entry.name.toStdString();
    EXPECT_EQ(*reread, entry.recipe) << entry.name.toStdString();
    // The expectations above are non-fatal. This counter therefore shows how many recipes passed
    // both comparisons, even when some fail.
    if (*written == bytes && *reread == entry.recipe) ++identical;
  }
  Figure("recipes read, written and read unchanged", identical);
}

TEST_F(VanillaArchive, ImportAllSaveLoadAndSaveAgainGiveTheSameDatapack) {
  RecipeCollection library;
  // The import is sorted afterwards, and it must keep every vanilla recipe, neither dropping nor
  // merging any.
  ImportAllVanilla(library, vanilla());
  library.SortByName();  // as the recipe list keeps it
  ASSERT_EQ(library.entries.size(), vanilla().entries.size());

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString first = dir.filePath("first.zip"), second = dir.filePath("second.zip");
  const QString nameSpace = QStringLiteral("my_pack"), title = QStringLiteral("All of vanilla");
  const Status saved =
      SaveDatapack(first, NewDatapackContent(nameSpace, title, OldestRow(), library));
  ASSERT_TRUE(saved.ok()) << saved.error().toStdString();

  ResourceArchive archive;
  const Result<DatapackContent> loaded = LoadDatapack(archive, first);
  ASSERT_TRUE(loaded.ok());
  ASSERT_EQ(loaded->recipes.entries.size(), library.entries.size());
  // Entries are compared by position, which relies on the datapack load keeping the saved, sorted
  // order.
  for (std::size_t i = 0; i < library.entries.size(); ++i) {
    EXPECT_EQ(loaded->recipes.entries[i].name, library.entries[i].name);
    // An item renamed since the oldest row is written by the name its game knows.
    Recipe expected = library.entries[i].recipe;
    // Writing in the oldest row renames items that were renamed since. The expected recipe is
    // renamed the same way before the comparison.
    NameItemsAsIn(expected, OldestRow());
    EXPECT_EQ(loaded->recipes.entries[i].recipe, expected) << library.entries[i].name.toStdString();
  }
  // The second save starts from the loaded content, not from the library, so the whole path of
  // load and save is covered.
  const Status again = SaveDatapack(second, *loaded);
  ASSERT_TRUE(again.ok()) << again.error().toStdString();
  const QByteArray firstBytes = fixtures::ReadFile(first);
  Figure("datapack recipes", static_cast<qint64>(library.entries.size()));
  Figure("datapack bytes", firstBytes.size());
  EXPECT_FALSE(firstBytes.isEmpty());
  // The two zips must be byte-identical. Saving the same content must therefore give the same
  // bytes, with nothing depending on when the save ran.
  EXPECT_TRUE(firstBytes == fixtures::ReadFile(second)) << "the second save differs";
}

}  // namespace
