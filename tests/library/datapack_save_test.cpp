/*
 * Tests saving a recipe library as a datapack zip: the exact entries and their bytes, where each
 * recipe name lands, and how the advancement template is filled. Each test writes into a fresh
 * temporary folder and reads the zip back through the shared library fixtures. The second half
 * makes the write fail in several ways: a device with a byte budget, a file size limit, a locked
 * folder and a missing folder. In each case the test checks that the earlier file stays byte for
 * byte as it was and that no stray file is left beside it.
 */
#include "library/datapack_save.h"

#include "format/recipe_writer.h"
#include "library_fixtures.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace {

using libtest::Crlf;
using libtest::Entry;
using libtest::EntryPaths;
using libtest::ReadZipEntries;
using libtest::SaveOldest;

// Expected root advancement bytes, written with bare LF line endings. This differs from
// pack.mcmeta and the recipe advancements, which the tests expect in CRLF.
const char kRootText[] =
    "{\n  \"criteria\": {\n    \"impossible\": {\n      \"trigger\": \"minecraft:impossible\"\n"
    "    }\n  },\n  \"requirements\": [\n    [\n      \"impossible\"\n    ]\n  ]\n}";

// Wraps a list of entries in a collection so that tests can build a library inline.
RecipeCollection Library(std::vector<RecipeEntry> entries) {
  RecipeCollection c;
  c.entries = std::move(entries);
  return c;
}

// Each test gets its own temporary folder, which is removed with the fixture. path() joins a file
// name onto that folder.
class DatapackSave : public testing::Test {
 protected:
  QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  QTemporaryDir dir;
};

// Today's bytes but for the format number: 4, the number of 1.13 – 1.14.4, instead of 1, which no
// game release ever used for datapacks.
TEST_F(DatapackSave, EmptyLibraryGivesExactlyPackDescriptionAndRootAdvancement) {
  const QString zip = path("mypack.zip");
  // An empty library still gives a full pack. The description's quotes must come out escaped
  // inside the JSON string.
  const Status result =
      SaveOldest(zip, QStringLiteral("mypack"), QStringLiteral("My \"best\" pack"), {});
  ASSERT_TRUE(result.ok()) << result.error().toStdString();
  const libtest::ZipContent content = ReadZipEntries(zip);
  // The order is fixed: pack.mcmeta first, then the namespace's root advancement.
  ASSERT_EQ(content.size(), 2u);
  EXPECT_EQ(content[0].first, QStringLiteral("pack.mcmeta"));
  EXPECT_EQ(content[0].second, Crlf("{\n"
                                    "  \"pack\": {\n"
                                    "      \"description\": \"My \\\"best\\\" pack\",\n"
                                    "      \"pack_format\": 4\n"
                                    "    }\n"
                                    "}"));
  EXPECT_EQ(content[1].first, QStringLiteral("data/mypack/advancements/recipes/root.json"));
  EXPECT_EQ(content[1].second, QByteArray(kRootText));
  // The exact size pins the bytes down, so any CRLF conversion or trailing newline in root.json
  // fails here.
  EXPECT_EQ(content[1].second.size(), 145);
}

TEST_F(DatapackSave, AdvancementTemplateIsFilledForItemAndTagTriggers) {
  const QByteArray head = Crlf(
      "{\n"
      "  \"parent\": \"mypack:recipes/root\",\n"
      "  \"rewards\": {\n"
      "    \"recipes\": [\n"
      "      \"mypack:diamond_block\"\n"
      "    ]\n"
      "  },\n"
      "  \"criteria\": {\n"
      "    \"has_item\": {\n"
      "      \"trigger\": \"minecraft:inventory_changed\",\n"
      "      \"conditions\": {\n"
      "        \"items\": [\n"
      "          {\n");
  const QByteArray tail = Crlf(
      "          }\n"
      "        ]\n"
      "      }\n"
      "    },\n"
      "    \"has_the_recipe\": {\n"
      "      \"trigger\": \"minecraft:recipe_unlocked\",\n"
      "      \"conditions\": {\n"
      "        \"recipe\": \"mypack:diamond_block\"\n"
      "      }\n"
      "    }\n"
      "  },\n"
      "  \"requirements\": [\n"
      "    [\n"
      "      \"has_item\",\n"
      "      \"has_the_recipe\"\n"
      "    ]\n"
      "  ]\n"
      "}");
  const QString ns = QStringLiteral("mypack");
  const QString name = QStringLiteral("diamond_block.json");
  const QByteArray item =
      FillRecipeAdvancement(OldestRow(), ns, name, QStringLiteral("minecraft:diamond"));
  // A trigger without '#' goes in an "item" field and keeps its full id.
  EXPECT_EQ(item, head + "            \"item\": \"minecraft:diamond\"\r\n" + tail);
  const QByteArray tag =
      FillRecipeAdvancement(OldestRow(), ns, name, QStringLiteral("#minecraft:logs"));
  // A trigger starting with '#' goes in a "tag" field with the '#' dropped: "#minecraft:logs"
  // becomes "minecraft:logs".
  EXPECT_EQ(tag, head + "            \"tag\": \"minecraft:logs\"\r\n" + tail);
  // The template itself is 552 bytes: take out what the placeholders became, put them back.
  const qsizetype filled = 552 - 10 - 2 * 10 - 12 - 8 + QByteArray("mypack:recipes/root").size() +
                           2 * QByteArray("mypack:diamond_block").size() + 4 +
                           QByteArray("minecraft:diamond").size();
  EXPECT_EQ(item.size(), filled);
}

// The last five characters are cut whether or not they are ".json". "abcdefg" becomes "ab" (7 − 5
// = 2), and "abc", shorter than five, becomes an empty name rather than failing.
TEST_F(DatapackSave, NameWithoutJsonEndingStillLosesFiveCharacters) {
  const QByteArray text = FillRecipeAdvancement(OldestRow(), QStringLiteral("p"),
                                                QStringLiteral("abcdefg"), QStringLiteral("x"));
  EXPECT_TRUE(text.contains("\"p:ab\"")) << text.toStdString();
  EXPECT_TRUE(FillRecipeAdvancement(OldestRow(), QStringLiteral("p"), QStringLiteral("abc"),
                                    QStringLiteral("x"))
                  .contains("\"p:\""));
}

TEST_F(DatapackSave, OwnForeignAndTwoColonNamesLandAtTheirPaths) {
  const QString zip = path("out.zip");
  // The first entry has a namespace and a second colon, the second has no namespace, the third
  // names a foreign namespace, the fourth has no trigger, and the fifth has a namespace and a
  // subfolder.
  const RecipeCollection library = Library({
      Entry(QStringLiteral("a:b:c.json"), libtest::SmeltingRecipe()),
      Entry(QStringLiteral("diamond_block.json"), libtest::ShapedRecipe(),
            QStringLiteral("minecraft:diamond")),
      Entry(QStringLiteral("minecraft:furnace.json"), libtest::ShapedRecipe(),
            QStringLiteral("minecraft:cobblestone")),
      Entry(QStringLiteral("no_trigger.json"), libtest::ShapelessRecipe()),
      Entry(QStringLiteral("other:sub/wand.json"), libtest::ShapelessRecipe(),
            QStringLiteral("#minecraft:logs")),
  });
  ASSERT_TRUE(SaveOldest(zip, QStringLiteral("mypack"), QString(), library).ok());
  const libtest::ZipContent content = ReadZipEntries(zip);
  // Entries follow library order after the two head entries. "a:b:c.json" keeps only the part
  // between the colons, giving "data/a/recipes/b". The minecraft furnace gets no advancement
  // despite its trigger. The foreign namespace "other" gets its own root advancement, placed last.
  EXPECT_EQ(EntryPaths(content), (std::vector<QString>{
                                     "pack.mcmeta",
                                     "data/mypack/advancements/recipes/root.json",
                                     "data/a/recipes/b",
                                     "data/mypack/recipes/diamond_block.json",
                                     "data/mypack/advancements/recipes/diamond_block.json",
                                     "data/minecraft/recipes/furnace.json",
                                     "data/mypack/recipes/no_trigger.json",
                                     "data/other/recipes/sub/wand.json",
                                     "data/other/advancements/recipes/sub/wand.json",
                                     "data/other/advancements/recipes/root.json",
                                 }));
  // The size check must pass before the indexing below, which would otherwise read past the end.
  ASSERT_EQ(content.size(), 10u);
  EXPECT_EQ(content[3].second, *ComposeRecipeJson(library.entries[1].recipe, OldestRow()));
  EXPECT_EQ(content[4].second, FillRecipeAdvancement(OldestRow(), QStringLiteral("mypack"),
                                                     QStringLiteral("diamond_block.json"),
                                                     QStringLiteral("minecraft:diamond")));
  // A foreign recipe's advancement uses its own namespace, both for the recipe id and for the
  // parent root.
  EXPECT_TRUE(content[8].second.contains("\"other:sub/wand\""));
  EXPECT_TRUE(content[8].second.contains("\"other:recipes/root\""));
}

// Before, a recipe named root.json with a trigger item gave two entries of the root
// advancement's name in one zip. No saved zip holds two entries of one name: the save is
// refused, naming the entry, and nothing is written.
TEST_F(DatapackSave, TwoEntriesOfOneNameRefuseTheSave) {
  const QString zip = path("out.zip");
  const Status rootRecipe =
      SaveOldest(zip, QStringLiteral("mypack"), QString(),
                 Library({Entry(QStringLiteral("root.json"), libtest::ShapelessRecipe(),
                                QStringLiteral("#minecraft:logs"))}));
  EXPECT_FALSE(rootRecipe.ok());
  EXPECT_TRUE(rootRecipe.error().contains("data/mypack/advancements/recipes/root.json"));
  // With namespace "minecraft", the bare "furnace.json" and "minecraft:furnace.json" both map to
  // data/minecraft/recipes/furnace.json.
  const Status sameName = SaveOldest(
      zip, QStringLiteral("minecraft"), QString(),
      Library({Entry(QStringLiteral("furnace.json"), libtest::ShapelessRecipe()),
               Entry(QStringLiteral("minecraft:furnace.json"), libtest::SmeltingRecipe())}));
  EXPECT_FALSE(sameName.ok());
  EXPECT_TRUE(sameName.error().contains("data/minecraft/recipes/furnace.json"));
  // Both refusals leave no zip behind, not even a partial one.
  EXPECT_FALSE(QFileInfo::exists(zip));
}

// An empty namespace is not refused or replaced: it leaves an empty path segment, "data//".
TEST_F(DatapackSave, EmptyNamespaceGivesEmptyPathField) {
  const QString zip = path("x.zip");
  ASSERT_TRUE(SaveOldest(zip, QString(), QString(),
                         Library({Entry(QStringLiteral("x.json"), libtest::ShapedRecipe())}))
                  .ok());
  EXPECT_EQ(EntryPaths(ReadZipEntries(zip)),
            (std::vector<QString>{"pack.mcmeta", "data//advancements/recipes/root.json",
                                  "data//recipes/x.json"}));
}

// --- a failed save keeps the old file ----------------------------------------------------

// A save file whose device gives up after `budget` bytes, as a full disk would.
class FailingSaveFile : public QSaveFile {
 public:
  // budget is the total number of bytes the device accepts over its whole life.
  FailingSaveFile(const QString& name, qint64 budget) : QSaveFile(name), budget_(budget) {}

 protected:
  // A write larger than what is left is refused whole, so no partial chunk reaches the file. With
  // a budget of 0, the first non-empty write fails.
  qint64 writeData(const char* data, qint64 len) override {
    if (len > budget_) return -1;
    budget_ -= len;
    return QSaveFile::writeData(data, len);
  }

 private:
  qint64 budget_;
};

RecipeCollection BigLibrary() {
  RecipeCollection library;
  for (int i = 0; i < 200; ++i) {
    Recipe recipe = libtest::ShapedRecipe();
    recipe.group = QStringLiteral("group_%1").arg(i * 7919);  // varied, so it compresses less
    // Names run r000 to r199, zero-padded to three digits, so their name order matches their
    // number order.
    library.entries.push_back(Entry(QStringLiteral("r%1.json").arg(i, 3, 10, QLatin1Char('0')),
                                    recipe, QStringLiteral("minecraft:item_%1").arg(i * 104729)));
  }
  return library;
}

// The reference save gives the full zip size. Every budget below it must then fail at some point,
// from the first write to the last.
TEST_F(DatapackSave, WriterFailingMidWayLeavesOldFileByteIdentical) {
  const RecipeCollection library = BigLibrary();
  const QString reference = path("reference.zip");
  ASSERT_TRUE(SaveOldest(reference, QStringLiteral("p"), QString(), library).ok());
  const qint64 fullSize = QFileInfo(reference).size();
  ASSERT_GT(fullSize, 20000);  // several blocks, so the failure can come in the middle

  QTemporaryDir target;
  const QString zip = target.filePath(QStringLiteral("pack.zip"));
  const QByteArray old = "the previous datapack";
  ASSERT_TRUE(fixtures::WriteFile(zip, old));
  // Budget 0 fails at once, 100 fails within the first entries, half fails mid-file, and fullSize
  // − 1 fails at the very end.
  for (const qint64 budget : {qint64{0}, qint64{100}, fullSize / 2, fullSize - 1}) {
    // A new save file for each budget. It is never committed, so its temporary file is dropped
    // when it goes out of scope.
    FailingSaveFile file(zip, budget);
    const Status result = SaveDatapackInto(
        file, NewDatapackContent(QStringLiteral("p"), QString(), OldestRow(), library));
    EXPECT_FALSE(result.ok()) << budget;
    EXPECT_FALSE(result.error().isEmpty()) << budget;
    EXPECT_EQ(fixtures::ReadFile(zip), old) << budget;
    // Only pack.zip may remain in the folder, so no temporary file from the failed save is left
    // over.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{"pack.zip"}) << budget;
  }
}

// The system itself refuses the bytes (as on a full disk), even for a user whom file
// permissions do not bind.
TEST_F(DatapackSave, FileSizeLimitHitMidWayLeavesOldFileByteIdentical) {
  const QString zip = path("pack.zip");
  const QByteArray old(3000, 'o');
  ASSERT_TRUE(fixtures::WriteFile(zip, old));
  // Keeps the current limit so that it can be restored after the save.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // SIGXFSZ would otherwise end the test process when the limit is hit. Ignoring it turns the
  // overrun into a failing write (EFBIG).
  void (*savedHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  // 8192 bytes is well below what BigLibrary produces (over 20000 in the test above) and above the
  // 3000-byte old file.
  limited.rlim_cur = 8192;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The limit and handler are restored right after the save and before any check, so a failing
  // check cannot leave the process limited.
  const Status result = SaveOldest(zip, QStringLiteral("p"), QString(), BigLibrary());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);
  EXPECT_FALSE(result.ok());
  EXPECT_FALSE(result.error().isEmpty());
  EXPECT_EQ(fixtures::ReadFile(zip), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"pack.zip"});
}

TEST_F(DatapackSave, UnwritableFolderLeavesOldFileByteIdentical) {
  const QString folder = path("locked");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString zip = folder + QStringLiteral("/pack.zip");
  const QByteArray old = "the previous datapack";
  ASSERT_TRUE(fixtures::WriteFile(zip, old));
  // Read and execute only: the folder can be listed, but no file can be created in it, not even a
  // temporary one beside pack.zip.
  ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // A user whom permissions do not bind could still write. The folder is then unlocked and the
  // test skipped, since it would prove nothing.
  if (::access(folder.toLocal8Bit().constData(), W_OK) == 0) {
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    GTEST_SKIP() << "permissions do not bind this user (root)";
  }
  const Status result =
      SaveOldest(zip, QStringLiteral("p"), QString(),
                 Library({Entry(QStringLiteral("x.json"), libtest::ShapedRecipe())}));
  // Write permission comes back before the checks so that the temporary folder can still be
  // deleted.
  QFile::setPermissions(folder,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_FALSE(result.ok());
  EXPECT_FALSE(result.error().isEmpty());
  EXPECT_EQ(fixtures::ReadFile(zip), old);
}

TEST_F(DatapackSave, MissingFolderIsReportedAndNothingIsCreated) {
  const QString zip = path("missing/pack.zip");
  // The save must not create the missing folder.
  const Status result = SaveOldest(zip, QStringLiteral("p"), QString(), {});
  EXPECT_FALSE(result.ok());
  EXPECT_FALSE(result.error().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(zip));
}

TEST_F(DatapackSave, SuccessfulSaveReplacesTheOldFile) {
  const QString zip = path("pack.zip");
  ASSERT_TRUE(fixtures::WriteFile(zip, "old"));
  ASSERT_TRUE(SaveOldest(zip, QStringLiteral("p"), QString(), {}).ok());
  // A readable zip with the two head entries shows that the 3-byte old file was replaced, not
  // appended to.
  EXPECT_EQ(ReadZipEntries(zip).size(), 2u);
}

}  // namespace
