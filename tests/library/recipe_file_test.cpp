/*
 * Exercises writing one recipe to a loose JSON file and reading it back. Export takes a format row
 * and writes the same bytes the datapack saver puts in a pack for that row, without the trigger
 * item, and it can refuse or expand tags the row cannot hold. Import reports each failure with the
 * file name and a reason. Each test works in its own temporary folder, and path() names files
 * inside it.
 */
#include "library/recipe_file.h"
#include "library/datapack_save.h"

#include "library_fixtures.h"
#include "support/fixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RecipeFile : public testing::Test {
 protected:
  QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  QTemporaryDir dir;
};

TEST_F(RecipeFile, ExportWritesTheBytesOfTheDatapackEntry) {
  for (Recipe recipe :
       {libtest::ShapedRecipe(), libtest::ShapelessRecipe(), libtest::SmeltingRecipe()}) {
    recipe.trigger_item = QStringLiteral("#minecraft:logs");
    RecipeCollection library;
    library.entries.push_back(RecipeEntry{QStringLiteral("r.json"), recipe});
    // A one-entry library saved for the oldest row gives the reference bytes: the pack holds four
    // entries, and the third is this recipe.
    ASSERT_TRUE(
        libtest::SaveOldest(path("pack.zip"), QStringLiteral("p"), QString(), library).ok());
    const libtest::ZipContent pack = libtest::ReadZipEntries(path("pack.zip"));
    ASSERT_EQ(pack.size(), 4u);
    ASSERT_EQ(pack[2].first, QStringLiteral("data/p/recipes/r.json"));

    // Exporting with the same row as the pack must match those bytes exactly, for each of the
    // three kinds.
    const Status result = ExportRecipeFile(path("r.json"), recipe, OldestRow());
    ASSERT_TRUE(result.ok()) << result.error().toStdString();
    const QByteArray bytes = fixtures::ReadFile(path("r.json"));
    EXPECT_EQ(bytes, pack[2].second);
    EXPECT_FALSE(bytes.contains("logs"));  // the trigger is no part of recipe JSON
  }
}

TEST_F(RecipeFile, ImportReadsTheRecipeBackWithoutTrigger) {
  Recipe recipe = libtest::ShapedRecipe();
  recipe.trigger_item = QStringLiteral("minecraft:stick");
  ASSERT_TRUE(ExportRecipeFile(path("r.json"), recipe, OldestRow()).ok());
  const Result<Recipe> imported = ImportRecipeFile(path("r.json"));
  ASSERT_TRUE(imported);
  // Import gives the trigger back empty, so the expected recipe is cleared to match.
  recipe.trigger_item.clear();
  EXPECT_EQ(*imported, recipe);
}

// Importing what is not a recipe once said nothing at all: now it says why.
TEST_F(RecipeFile, ImportOfWhatIsNoRecipeGivesTheReason) {
  ASSERT_TRUE(fixtures::WriteFile(path("text.json"), "not json at all"));
  ASSERT_TRUE(fixtures::WriteFile(path("tick.mcfunction"), "say hi\n"));
  // Bytes ahead of the opening brace make even an empty object unreadable as JSON.
  ASSERT_TRUE(fixtures::WriteFile(path("bom.json"), "\xEF\xBB\xBF{}"));
  ASSERT_TRUE(fixtures::WriteFile(path("other.json"), "[1, 2]"));
  // A key that only looks like a comment does not give a type, so the object counts as having
  // none.
  ASSERT_TRUE(fixtures::WriteFile(path("comment.json"), "{\"//\": \"nothing here\"}"));
  // A type in a namespace other than the game's is reported as a mod's, not parsed.
  ASSERT_TRUE(fixtures::WriteFile(path("mod.json"), "{\"type\": \"create:mixing\"}"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.json")));
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"missing.json", "does not exist"},         {"text.json", "not a JSON document"},
      {"tick.mcfunction", "not a JSON document"}, {"bom.json", "not a JSON document"},
      {"other.json", "not a JSON object"},        {"comment.json", "no \"type\""},
      {"mod.json", "belongs to a mod"},           {"folder.json", "not a plain file"},
  };
  for (const auto& c : cases) {
    const Result<Recipe> imported = ImportRecipeFile(path(c.file));
    ASSERT_FALSE(imported.ok()) << c.file;
    // Each message must name the file and the reason, so one failing case can be told apart from
    // the others.
    EXPECT_TRUE(imported.error().contains(QString::fromUtf8(c.file))) << c.file;
    EXPECT_TRUE(imported.error().contains(QString::fromUtf8(c.reason)))
        << c.file << ": " << imported.error().toStdString();
  }
}

TEST_F(RecipeFile, FailedExportIsReportedAndKeepsTheOldFile) {
  // The target is a folder: nothing can be renamed over it.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.json")));
  const Status onFolder =
      ExportRecipeFile(path("taken.json"), libtest::ShapedRecipe(), OldestRow());
  EXPECT_FALSE(onFolder.ok());
  EXPECT_FALSE(onFolder.error().isEmpty());
  EXPECT_TRUE(QFileInfo(path("taken.json")).isDir());

  const Status noFolder =
      ExportRecipeFile(path("missing/r.json"), libtest::ShapedRecipe(), OldestRow());
  EXPECT_FALSE(noFolder.ok());
  EXPECT_FALSE(noFolder.error().isEmpty());
  // Only regular files are listed, and the folder made above is not one, so an empty list means
  // the failed exports left no temporary or partial file behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(RecipeFile, ExportReplacesAnExistingFile) {
  ASSERT_TRUE(fixtures::WriteFile(path("r.json"), "old"));
  ASSERT_TRUE(ExportRecipeFile(path("r.json"), libtest::SmeltingRecipe(), OldestRow()).ok());
  EXPECT_EQ(*ImportRecipeFile(path("r.json")), libtest::SmeltingRecipe());
}

TEST_F(RecipeFile, ExportWritesTheFormOfTheRowGiven) {
  Recipe recipe = libtest::ShapelessRecipe();
  // The second ingredient offers an item and a tag as alternatives, which the newest row can write
  // only once the tag is expanded into its items.
  recipe.ingredients = {{{"minecraft:sugar"}}, {{"minecraft:egg", "#minecraft:eggs"}}};
  const Status refused =
      ExportRecipeFile(path("cake.json"), recipe, NewestRow(), {QStringLiteral("cake.json"), {}});
  EXPECT_FALSE(refused.ok());
  // Without a tag resolver the tag cannot be expanded; the message counts ingredients from one,
  // and no file is written.
  EXPECT_TRUE(refused.error().contains("ingredient 2"));
  EXPECT_FALSE(QFileInfo::exists(path("cake.json")));
  const TagResolver eggs = [](const QString& tag) -> std::optional<QStringList> {
    if (tag == QStringLiteral("#minecraft:eggs")) return QStringList{"minecraft:egg", "x:egg"};
    return std::nullopt;
  };
  const Status expanded =
      ExportRecipeFile(path("cake.json"), recipe, NewestRow(), {QStringLiteral("cake.json"), eggs});
  ASSERT_TRUE(expanded.ok()) << expanded.error().toStdString();
  // The expansion succeeds but is reported once, naming the tag that was replaced.
  ASSERT_EQ(expanded.diagnostics.size(), 1u);
  EXPECT_TRUE(expanded.diagnostics[0].reason.contains("#minecraft:eggs"));
  const QByteArray bytes = fixtures::ReadFile(path("cake.json"));
  EXPECT_TRUE(bytes.contains("\"id\"")) << bytes.constData();
  EXPECT_TRUE(bytes.contains("\"x:egg\"")) << bytes.constData();
  // The result is written with an id member, and no member named item appears anywhere.
  EXPECT_FALSE(bytes.contains("\"item\"")) << bytes.constData();
}

TEST(DefaultExportFileName, IsTheResultIdsSecondField) {
  EXPECT_EQ(DefaultExportFileName(QStringLiteral("minecraft:golden_apple")),
            QStringLiteral("golden_apple.json"));
  // Only the field after the first colon is kept, not the whole rest of the id.
  EXPECT_EQ(DefaultExportFileName(QStringLiteral("a:b:c")), QStringLiteral("b.json"));
}

}  // namespace
