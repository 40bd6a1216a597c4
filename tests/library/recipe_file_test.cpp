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
    ASSERT_TRUE(SaveDatapack(path("pack.zip"), QStringLiteral("p"), QString(), library).ok);
    const libtest::ZipContent pack = libtest::ReadZipEntries(path("pack.zip"));
    ASSERT_EQ(pack.size(), 4u);
    ASSERT_EQ(pack[2].first, QStringLiteral("data/p/recipes/r.json"));

    const FileSaveResult result = ExportRecipeFile(path("r.json"), recipe);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QByteArray bytes = fixtures::ReadFile(path("r.json"));
    EXPECT_EQ(bytes, pack[2].second);
    EXPECT_FALSE(bytes.contains("logs"));  // the trigger is no part of recipe JSON
  }
}

TEST_F(RecipeFile, ImportReadsTheRecipeBackWithoutTrigger) {
  Recipe recipe = libtest::ShapedRecipe();
  recipe.trigger_item = QStringLiteral("minecraft:stick");
  ASSERT_TRUE(ExportRecipeFile(path("r.json"), recipe).ok);
  const std::optional<Recipe> imported = ImportRecipeFile(path("r.json"));
  ASSERT_TRUE(imported);
  recipe.trigger_item.clear();
  EXPECT_EQ(*imported, recipe);
}

TEST_F(RecipeFile, ImportOfMissingOrNonJsonFileGivesNothing) {
  EXPECT_FALSE(ImportRecipeFile(path("missing.json")).has_value());
  ASSERT_TRUE(fixtures::WriteFile(path("text.json"), "not json at all"));
  EXPECT_FALSE(ImportRecipeFile(path("text.json")).has_value());
  ASSERT_TRUE(fixtures::WriteFile(path("bom.json"), "\xEF\xBB\xBF{}"));
  EXPECT_FALSE(ImportRecipeFile(path("bom.json")).has_value());
  ASSERT_TRUE(fixtures::WriteFile(path("other.json"), "[1, 2]"));
  EXPECT_EQ(ImportRecipeFile(path("other.json")), Recipe{});  // JSON, just no recipe in it
}

TEST_F(RecipeFile, FailedExportIsReportedAndKeepsTheOldFile) {
  // The target is a folder: nothing can be renamed over it.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.json")));
  const FileSaveResult onFolder = ExportRecipeFile(path("taken.json"), libtest::ShapedRecipe());
  EXPECT_FALSE(onFolder.ok);
  EXPECT_FALSE(onFolder.error.isEmpty());
  EXPECT_TRUE(QFileInfo(path("taken.json")).isDir());

  const FileSaveResult noFolder = ExportRecipeFile(path("missing/r.json"), libtest::ShapedRecipe());
  EXPECT_FALSE(noFolder.ok);
  EXPECT_FALSE(noFolder.error.isEmpty());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(RecipeFile, ExportReplacesAnExistingFile) {
  ASSERT_TRUE(fixtures::WriteFile(path("r.json"), "old"));
  ASSERT_TRUE(ExportRecipeFile(path("r.json"), libtest::SmeltingRecipe()).ok);
  EXPECT_EQ(ImportRecipeFile(path("r.json")), libtest::SmeltingRecipe());
}

TEST(DefaultExportFileName, IsTheResultIdsSecondField) {
  EXPECT_EQ(DefaultExportFileName(QStringLiteral("minecraft:golden_apple")),
            QStringLiteral("golden_apple.json"));
  EXPECT_EQ(DefaultExportFileName(QStringLiteral("a:b:c")), QStringLiteral("b.json"));
}

}  // namespace
