// A pack holding one entry of every data folder 1.21 renamed (and 26.3's recipe tags), written
// for one version and converted to every row of the table: each entry lands where that
// version's game reads it, files the program does not rewrite keep their bytes, and a
// conversion back gives the first layout again.
#include "library/datapack_load.h"
#include "library/datapack_save.h"

#include "format/data_path.h"
#include "library_fixtures.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using Files = std::map<QString, QByteArray>;

// The rest of each folder's entry below data/ns/<folder>/.
QString RestOf(const DataFolder& folder) {
  if (folder.kind == DataFolderKind::Structure) return QStringLiteral("house.nbt");
  if (folder.kind == DataFolderKind::Function) return QStringLiteral("setup/start.mcfunction");
  return QStringLiteral("sample.json");
}

// Bytes no writer of the program would produce, so a rewrite shows.
QByteArray BytesOf(const DataFolder& folder) {
  return "{ \"kept\" :  \"" + folder.singular.toUtf8() + "\" }\n";
}

// The pack for `row`: one recipe with its unlock advancement, written by the program, and one
// kept entry of every other renamed folder the row's game reads.
Files PackFor(const FormatRow& row) {
  RecipeCollection library;
  library.entries = {libtest::Entry("glass.json", libtest::SmeltingRecipe(), "minecraft:sand")};
  const Result<std::vector<DatapackEntry>> built =
      BuildDatapackEntries(NewDatapackContent("ns", "Folders", row, library));
  EXPECT_TRUE(built.ok());
  Files files;
  for (const DatapackEntry& entry : *built) files[entry.path] = entry.bytes;
  for (const DataFolder& folder : DataFolders()) {
    if (folder.rewritten || row.folder(folder.kind).isEmpty()) continue;
    files[JoinDataPath(row, folder.kind, "ns", RestOf(folder))] = BytesOf(folder);
  }
  return files;
}

Files Converted(const Files& files, const FormatRow& to, QTemporaryDir& dir) {
  std::vector<fixtures::ZipItem> items;
  for (const auto& [path, bytes] : files) items.push_back({path, bytes});
  const QString zip = dir.filePath("pack.zip");
  EXPECT_TRUE(fixtures::WriteZipFile(zip, items));
  ResourceArchive archive;
  Result<DatapackContent> loaded = LoadDatapack(archive, zip);
  EXPECT_TRUE(loaded.ok());
  loaded->targetKey = to.key;
  const Result<std::vector<DatapackEntry>> built = BuildDatapackEntries(*loaded);
  EXPECT_TRUE(built.ok()) << built.error().toStdString();
  Files out;
  for (const DatapackEntry& entry : *built) out[entry.path] = entry.bytes;
  return out;
}

TEST(DataFolders, EveryRenamedFolderMovesToEachRowAndBack) {
  QTemporaryDir dir;
  // The last plural row, the first singular one, and the one with recipe tags.
  for (const char* fromKey : {"1.20.5", "1.21", "26.3"}) {
    const FormatRow& from = *RowByKey(QString::fromLatin1(fromKey));
    const Files original = PackFor(from);
    for (const FormatRow& to : FormatRows()) {
      SCOPED_TRACE(std::string(fromKey) + " -> " + to.key.toStdString());
      const Files converted = Converted(original, to, dir);
      for (const DataFolder& folder : DataFolders()) {
        if (folder.rewritten || from.folder(folder.kind).isEmpty()) continue;
        // Where the target's game reads it, byte-identical; a folder the target has none of
        // stays where it was.
        const QString wanted = to.folder(folder.kind).isEmpty()
                                   ? JoinDataPath(from, folder.kind, "ns", RestOf(folder))
                                   : JoinDataPath(to, folder.kind, "ns", RestOf(folder));
        ASSERT_EQ(converted.count(wanted), 1u) << wanted.toStdString();
        EXPECT_EQ(converted.at(wanted), BytesOf(folder));
      }
      EXPECT_EQ(converted.count(JoinDataPath(to, DataFolderKind::Recipe, "ns", "glass.json")), 1u);
      EXPECT_EQ(converted.count(
                    JoinDataPath(to, DataFolderKind::Advancement, "ns", "recipes/glass.json")),
                1u);
      // Nothing is left in a folder the target's game does not read.
      for (const auto& [path, bytes] : converted) {
        const std::optional<DataPath> at = SplitDataPath(path);
        if (!at || at->known == nullptr || to.folder(at->known->kind).isEmpty()) continue;
        EXPECT_EQ(at->folder, to.folder(at->known->kind)) << path.toStdString();
      }
      EXPECT_EQ(converted.size(), original.size());

      // And back: the same entries at the same paths, the kept ones with the same bytes.
      const Files back = Converted(converted, from, dir);
      ASSERT_EQ(back.size(), original.size());
      for (const auto& [path, bytes] : original) {
        ASSERT_EQ(back.count(path), 1u) << path.toStdString();
        const std::optional<DataPath> at = SplitDataPath(path);
        if (at && at->known != nullptr && !at->known->rewritten) {
          EXPECT_EQ(back.at(path), bytes) << path.toStdString();
        }
      }
    }
  }
}

TEST(DataFolders, AVersionChangeNamesEachCopiedKindOnce) {
  QTemporaryDir dir;
  Files files = PackFor(*RowByKey("1.21.5"));
  files["data/ns/function/second.mcfunction"] = "say hi\n";
  files["data/other/function/third.mcfunction"] = "say hi\n";
  std::vector<fixtures::ZipItem> items;
  for (const auto& [path, bytes] : files) items.push_back({path, bytes});
  const QString zip = dir.filePath("pack.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(zip, items));
  ResourceArchive archive;
  Result<DatapackContent> loaded = LoadDatapack(archive, zip);
  ASSERT_TRUE(loaded.ok());
  loaded->targetKey = "1.20.3";
  const Result<std::vector<DatapackEntry>> built = BuildDatapackEntries(*loaded);
  ASSERT_TRUE(built.ok());
  QStringList copied;
  for (const EntryDiagnostic& d : built.diagnostics) {
    if (d.reason.startsWith("copied, not converted")) copied.append(d.reason);
  }
  ASSERT_EQ(copied.size(), 11);  // the eleven folders besides recipes and advancements
  EXPECT_EQ(copied.front(),
            "copied, not converted: 3 function files in data/<namespace>/functions/ may need "
            "changes for Minecraft 1.20.3 \u2013 1.20.4");
}

}  // namespace
