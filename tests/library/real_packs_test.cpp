// Recipe files and datapacks written by other people (../shared/real-packs, never copied into
// the project): every recipe keeps its meaning through import and export, and a datapack
// loaded and saved loses nothing it did not touch.
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "library/recipe_file.h"

#include "core/identifier.h"
#include "format/recipe_reader.h"
#include "library_fixtures.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// The shared folder beside the project; the tests skip, saying so, where it is absent.
QString RealPacks() {
  return QDir(QStringLiteral(TESSALINE_REAL_PACKS)).absolutePath();
}

QStringList Files(const QString& folder, const QString& pattern) {
  return QDir(RealPacks() + u'/' + folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// The members of an object, without the ones whose absence means the same.
QSet<QString> Members(const JsonValue& object) {
  QSet<QString> names;
  if (!object.isObject()) return names;
  for (const JsonMember& member : object.asObject().members()) {
    if (member.name == QLatin1String("count") && member.value->isNumber() &&
        ((member.value->isInteger() && member.value->asInteger() == 1) ||
         (member.value->isDouble() && member.value->asDouble() == 1.0))) {
      continue;
    }
    names.insert(member.name);
  }
  return names;
}

// The recipe's members, with "item" and "id" of a result counted as one.
QSet<QString> ResultMembers(const JsonValue& recipe) {
  const JsonValue* result = recipe.asObject().find(QStringLiteral("result"));
  QSet<QString> names = result != nullptr ? Members(*result) : QSet<QString>();
  if (names.remove(QStringLiteral("item")) || names.remove(QStringLiteral("id"))) {
    names.insert(QStringLiteral("<id>"));
  }
  return names;
}

TEST(RealRecipes, EveryFileKeepsItsMeaningThroughImportAndExport) {
  const QStringList files = Files(QStringLiteral("recipes"), QStringLiteral("*.json"));
  if (files.isEmpty()) GTEST_SKIP() << "no real recipes at " << RealPacks().toStdString();
  QTemporaryDir dir;
  int edited = 0;
  int notEditable = 0;
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const QString path = RealPacks() + QStringLiteral("/recipes/") + file;
    const QByteArray original = fixtures::ReadFile(path);
    FormEvidence evidence;
    const Result<Recipe> imported = ImportRecipeFile(path);
    ReadRecipeBytes(original, &evidence);
    if (!imported) {
      // Not editable here: the reason is said, and inside a pack the file stays as it is
      // (DatapackRealPacks below and FilesThatAreNoRecipesNeverBecomeRecipes).
      EXPECT_FALSE(imported.error().isEmpty());
      ++notEditable;
      continue;
    }
    ++edited;
    // Exported in the form of the version the file was written for.
    const FormatRow& row = RowConsistentWith(evidence);
    const QString out = dir.filePath(file);
    const Status exported = ExportRecipeFile(out, *imported, row);
    ASSERT_TRUE(exported.ok()) << exported.error().toStdString();
    const Result<Recipe> back = ImportRecipeFile(out);
    ASSERT_TRUE(back.ok()) << back.error().toStdString();
    // Grid, ingredients, result, count, cooking fields, kept members, spelling of the kind.
    EXPECT_EQ(*back, *imported);
    // Every member of the file is still there (a count of 1 may go: it is the default).
    const JsonValue before = *ParseJson(original);
    const JsonValue after = *ParseJson(fixtures::ReadFile(out));
    QSet<QString> beforeMembers = Members(before);
    beforeMembers.remove(QStringLiteral("cookingtime"));  // written out when it was absent
    EXPECT_TRUE(Members(after).contains(beforeMembers));
    EXPECT_EQ(ResultMembers(after), ResultMembers(before));
    EXPECT_EQ(after.asObject().find("type")->asString(),
              before.asObject().find("type")->asString());
  }
  RecordProperty("edited", edited);
  RecordProperty("not_editable", notEditable);
  EXPECT_GT(edited, 150);
  EXPECT_EQ(edited + notEditable, files.size());
}

// A pack of every real recipe file, in the folder its layout names: loaded and saved, the
// files the program does not edit come back byte-identical, the others with their meaning.
TEST(RealRecipes, InAPackNotEditableFilesComeBackByteIdentical) {
  const QStringList files = Files(QStringLiteral("recipes"), QStringLiteral("*.json"));
  if (files.isEmpty()) GTEST_SKIP() << "no real recipes at " << RealPacks().toStdString();
  std::vector<fixtures::ZipItem> items;
  for (const QString& file : files) {
    items.push_back({QStringLiteral("data/real/recipes/") + file,
                     fixtures::ReadFile(RealPacks() + QStringLiteral("/recipes/") + file)});
  }
  QTemporaryDir dir;
  const QString in = dir.filePath("in.zip"), out = dir.filePath("out.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(in, items));
  ResourceArchive archive;
  const Result<DatapackContent> loaded = LoadDatapack(archive, in);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->recipes.entries.size() + loaded->notEditable.size(), files.size());
  // Every recipe marked as edited: written anew in the pack's form. The few of a kind the
  // pack's game does not have (transmute files among 1.20's) cannot be: they stay as they are;
  // nor can a result with item data (files of 1.20.5 on among 1.20's): it would be refused.
  DatapackContent content = *loaded;
  const FormatRow& packRow = *RowByKey(loaded->targetKey);
  for (LoadedRecipe& origin : content.loadedRecipes) {
    if (packRow.HasKind(origin.recipe.type) &&
        !origin.recipe.keptResultMembers.contains("\"components\"")) {
      origin.recipe.group += QStringLiteral("~");
    }
  }
  const Status status = SaveDatapack(out, content);
  ASSERT_TRUE(status.ok()) << status.error().toStdString();
  QSet<QString> warned;
  for (const EntryDiagnostic& d : status.diagnostics) warned.insert(d.entry);
  const FormatRow& row = *RowByKey(loaded->targetKey);
  std::map<QString, QByteArray> saved;
  for (const auto& [path, bytes] : libtest::ReadZipEntries(out)) saved[path] = bytes;
  for (const NotEditableRecipe& file : loaded->notEditable) {
    EXPECT_EQ(saved[file.path],
              fixtures::ReadFile(RealPacks() + "/recipes/" + QFileInfo(file.path).fileName()))
        << file.path.toStdString();
  }
  for (const RecipeEntry& entry : loaded->recipes.entries) {
    const QString path = "data/real/recipes/" + entry.name.mid(5);
    const Result<Recipe> back = ReadRecipeBytes(saved[path]);
    ASSERT_TRUE(back.ok()) << path.toStdString() << " " << back.error().toStdString() << "\n"
                           << saved[path].constData();
    Recipe expected = entry.recipe;
    // The pack is written for one version: a cooking or stonecutting result of the string form
    // cannot hold the members of a newer one; they are left out, and the save says so. Item
    // data ("components") would make it another item: such a recipe was not edited above and
    // comes back as it was.
    const KindResult result = FindRecipeKind(expected.type)->result;
    const bool stringResult =
        (result == KindResult::Cooking && row.cookingResult == CookingResultForm::String) ||
        (result == KindResult::Stonecutting &&
         row.stonecuttingResult == StonecuttingResultForm::StringAndCount);
    if (stringResult && !expected.keptResultMembers.isEmpty() &&
        !expected.keptResultMembers.contains("\"components\"")) {
      expected.keptResultMembers.clear();
      EXPECT_TRUE(warned.contains(entry.name)) << entry.name.toStdString();
    }
    EXPECT_EQ(*back, expected) << path.toStdString();
  }
}

TEST(RealDatapacks, LoadAndSaveLosesNothingItDidNotTouch) {
  const QStringList zips = Files(QStringLiteral("datapacks"), QStringLiteral("*.zip"));
  if (zips.isEmpty()) GTEST_SKIP() << "no real datapacks at " << RealPacks().toStdString();
  QTemporaryDir dir;
  for (const QString& zip : zips) {
    SCOPED_TRACE(zip.toStdString());
    const QString in = RealPacks() + QStringLiteral("/datapacks/") + zip;
    ResourceArchive archive;
    const Result<DatapackContent> loaded = LoadDatapack(archive, in);
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    EXPECT_FALSE(loaded->recipes.entries.empty());
    const QString out = dir.filePath(zip);
    const Status saved = SaveDatapack(out, *loaded);
    ASSERT_TRUE(saved.ok()) << saved.error().toStdString();

    const libtest::ZipContent before = libtest::ReadZipEntries(in);
    const libtest::ZipContent after = libtest::ReadZipEntries(out);
    std::map<QString, QByteArray> written;
    for (const auto& [path, bytes] : after) {
      EXPECT_EQ(written.count(path), 0u) << "repeated: " << path.toStdString();
      written[path] = bytes;
    }
    // Every file entry not edited is byte-identical at the same path.
    int files = 0;
    for (const auto& [path, bytes] : before) {
      if (path.endsWith(u'/')) continue;
      ++files;
      ASSERT_EQ(written.count(path), 1u) << path.toStdString();
      EXPECT_EQ(written[path], bytes) << path.toStdString();
    }
    // Each recipe keeps its id: it is the path it came from.
    for (const LoadedRecipe& recipe : loaded->loadedRecipes) {
      const SplitId id = SplitIdentifier(recipe.name);
      EXPECT_TRUE(recipe.path.startsWith("data/" + id.nameSpace + "/recipe"))
          << recipe.path.toStdString();
      EXPECT_TRUE(recipe.path.endsWith("/" + id.path)) << recipe.path.toStdString();
    }
    // Loaded again, the same recipes.
    const Result<DatapackContent> again = LoadDatapack(archive, out);
    ASSERT_TRUE(again.ok());
    ASSERT_EQ(again->recipes.entries.size(), loaded->recipes.entries.size());
    for (std::size_t i = 0; i < again->recipes.entries.size(); ++i) {
      EXPECT_EQ(again->recipes.entries[i].name, loaded->recipes.entries[i].name);
      EXPECT_EQ(again->recipes.entries[i].recipe, loaded->recipes.entries[i].recipe);
    }
    RecordProperty(zip.toStdString() + "_entries", files);
  }
}

// Converted for the newest game, every real pack saves and loads back in the new form.
TEST(RealDatapacks, ConvertedForTheNewestGameTheyLoadBack) {
  const QStringList zips = Files(QStringLiteral("datapacks"), QStringLiteral("*.zip"));
  if (zips.isEmpty()) GTEST_SKIP() << "no real datapacks at " << RealPacks().toStdString();
  QTemporaryDir dir;
  // No catalogue here: every tag stands for one item.
  const TagResolver anyTag = [](const QString&) -> std::optional<QStringList> {
    return QStringList{QStringLiteral("minecraft:stone")};
  };
  for (const QString& zip : zips) {
    SCOPED_TRACE(zip.toStdString());
    ResourceArchive archive;
    const Result<DatapackContent> loaded =
        LoadDatapack(archive, RealPacks() + QStringLiteral("/datapacks/") + zip);
    ASSERT_TRUE(loaded.ok());
    DatapackContent content = *loaded;
    content.targetKey = NewestRow().key;
    const QString out = dir.filePath(zip);
    const Status saved = SaveDatapack(out, content, {anyTag, {}});
    ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
    const Result<DatapackContent> again = LoadDatapack(archive, out);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->targetKey, NewestRow().key);
    EXPECT_EQ(again->recipes.entries.size(), loaded->recipes.entries.size());
    for (const LoadedRecipe& recipe : again->loadedRecipes) {
      EXPECT_TRUE(recipe.path.contains("/recipe/")) << recipe.path.toStdString();
    }
  }
}

}  // namespace
