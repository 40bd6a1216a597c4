// File > Save DataPack for Versions…: one pack for a range of game versions, written from the
// window. Each version's game reads from it what the window's save for that version alone
// writes; a recipe some versions cannot read is named first, and Cancel writes nothing.
#include "archive/resource_archive.h"
#include "check/datapack_check.h"
#include "commands_fixture.h"
#include "format/data_path.h"
#include "format/pack_meta.h"
#include "format/pack_view.h"
#include "format/recipe_reader.h"
#include "format/version_table.h"
#include "gui_support/library_edits.h"
#include "library/datapack_load.h"
#include "library/datapack_range.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

const QString kSaveForVersionsItem = QStringLiteral("Save DataPack for Versions\u2026");

// Every entry of the zip at `zip`, by name.
std::map<QString, QByteArray> ZipEntries(const QString& zip) {
  ResourceArchive archive;
  EXPECT_TRUE(archive.OpenResourceArchive(zip)) << zip.toStdString();
  std::map<QString, QByteArray> files;
  for (const ArchiveEntry& entry : archive.entries()) {
    const std::optional<EntryBytes> read = archive.ReadEntry(entry.name);
    files[entry.name] =
        read ? QByteArray(read->data, static_cast<qsizetype>(read->size)) : QByteArray();
  }
  return files;
}

// The data files a game of `row` reads from the zip (base and the overlays that apply to it),
// by the path it reads them at, in the folders that game reads.
std::map<QString, QByteArray> ReadBy(const FormatRow& row, const QString& zip) {
  const std::map<QString, QByteArray> bytes = ZipEntries(zip);
  QStringList paths;
  for (const auto& [path, data] : bytes) paths << path;
  const auto meta = bytes.find(QStringLiteral("pack.mcmeta"));
  std::map<QString, QByteArray> read;
  for (const ReadEntry& entry :
       EntriesReadBy(row, paths, meta == bytes.end() ? QByteArray() : meta->second)) {
    if (DataPathFor(entry.path, row) == entry.path) read[entry.path] = bytes.at(entry.storedAt);
  }
  return read;
}

Recipe RecipeOf(const char* json) {
  const Result<Recipe> read = ReadRecipeBytes(QByteArray(json));
  EXPECT_TRUE(read.ok()) << read.error().toStdString();
  return read ? *read : Recipe();
}

// Planks (a tag: an object up to 1.21.1, a "#" string from 1.21.2) make sticks (the result's
// "item" became "id" in 1.20.5), unlocked by a stick in the inventory (the predicate's form
// changed in 1.20.5 and 1.21.2, the unlock criterion in 26.3).
constexpr char kSticks[] = R"({"type": "minecraft:crafting_shaped", "pattern": ["#", "#"],
    "key": {"#": {"tag": "minecraft:planks"}}, "result": {"item": "minecraft:stick", "count": 4}})";
// A named sword: a result with item data, which no game before 1.20.5 reads.
constexpr char kNamedSword[] = R"({"type": "minecraft:crafting_shapeless",
    "ingredients": [{"item": "minecraft:stone"}, {"item": "minecraft:stick"}],
    "result": {"id": "minecraft:diamond_pickaxe",
               "components": {"minecraft:custom_name": "\"Edge\""}}})";

// Stone bricks made of stone with a stick, keeping the stone's data: a kind of 1.21.2 on.
constexpr char kTransmute[] = R"({"type": "minecraft:crafting_transmute",
    "input": "minecraft:stone", "material": "minecraft:stick",
    "result": {"id": "minecraft:stone_bricks"}})";

const FormatRow& Row(const char* release) {
  const FormatRow* row = RowOfRelease(QString::fromLatin1(release));
  EXPECT_NE(row, nullptr) << release;
  return row != nullptr ? *row : NewestRow();
}

// The window's library with one recipe whose forms differ across the rows, unlocked by its
// own advancement.
void AddSticks(AppState& s) {
  Recipe sticks = RecipeOf(kSticks);
  sticks.trigger_item = QStringLiteral("minecraft:stick");
  AddLibraryRecipe(s, QStringLiteral("sticks.json"), sticks);
}

TEST(RangeSave, EachVersionReadsFromTheRangePackWhatItsOwnSaveWrites) {
  CommandsApp app;
  AppState& s = app.state;
  AddSticks(s);
  const FormatRow& oldest = Row("1.20.4");
  const FormatRow& newest = Row("26.3");
  const std::vector<const FormatRow*> rows = RowsFromTo(oldest, newest);
  ASSERT_GT(rows.size(), 5u);

  const QString ranged = app.path(QStringLiteral("range.zip"));
  app.dialogs->rangeAnswers = {{oldest.index(), newest.index()}};
  app.dialogs->saveFileAnswers = {ranged};
  ChooseFileMenuItem(s, kSaveForVersionsItem);
  // Offered: every row, oldest first, from the window's version (a new library's: the
  // newest) to the newest.
  ASSERT_EQ(app.dialogs->rangesShown.size(), 1u);
  EXPECT_EQ(app.dialogs->rangesShown[0].lines.size(), static_cast<int>(FormatRows().size()));
  EXPECT_EQ(app.dialogs->rangesShown[0].lines.front(), OldestRow().label);
  EXPECT_EQ(app.dialogs->rangesShown[0].first, NewestRow().index());
  EXPECT_EQ(app.dialogs->rangesShown[0].last, NewestRow().index());
  EXPECT_TRUE(app.dialogs->askedOf(Kind::List).empty());
  ASSERT_TRUE(QFile::exists(ranged));
  EXPECT_EQ(
      StatusText(s),
      QStringLiteral("DataPack saved for Minecraft %1 to 26.3.").arg(oldest.releases.front()));
  EXPECT_FALSE(s.workspace.datapack.isModified());

  // pack.mcmeta takes in every game of the range and names overlays that are in the zip.
  const std::map<QString, QByteArray> entries = ZipEntries(ranged);
  const QByteArray meta = entries.at(QStringLiteral("pack.mcmeta"));
  QStringList covered, wanted;
  for (const FormatRow* row : RowsOfPackRange(meta)) covered << row->key;
  for (const FormatRow* row : rows) wanted << row->key;
  EXPECT_EQ(covered, wanted) << meta.toStdString();
  const std::vector<PackOverlay> overlays = ReadOverlays(meta);
  EXPECT_GE(overlays.size(), 3u) << meta.toStdString();
  for (const PackOverlay& overlay : overlays) {
    const auto inside = entries.lower_bound(overlay.directory + u'/');
    EXPECT_TRUE(inside != entries.end() && inside->first.startsWith(overlay.directory + u'/'))
        << overlay.directory.toStdString();
  }

  // The file checked as tessaline-pack check reads it: no error.
  ResourceArchive archive;
  const Result<DatapackContent> loaded = LoadDatapack(archive, ranged);
  ASSERT_TRUE(loaded.ok());
  CheckOptions options;
  options.catalogue = &s.workspace.catalogue;
  for (const Finding& f : CheckDatapack(*loaded, options)) {
    EXPECT_NE(f.level, FindingLevel::Error) << f.message.toStdString();
  }

  QSet<QByteArray> forms;
  for (const FormatRow* row : rows) {
    SCOPED_TRACE(row->label.toStdString());
    const QString single = app.path(QStringLiteral("single-%1.zip").arg(row->key));
    ChooseGameVersion(s, row->key);
    app.dialogs->saveFileAnswers = {single};
    ChooseFileMenuItem(s, kSaveDatapackItem);
    ASSERT_TRUE(QFile::exists(single));
    const std::map<QString, QByteArray> fromRange = ReadBy(*row, ranged);
    const std::map<QString, QByteArray> fromSingle = ReadBy(*row, single);
    const QString recipe =
        RecipeEntryPath(*row, s.workspace.datapack.nameSpace(), QStringLiteral("sticks.json"));
    ASSERT_EQ(fromSingle.count(recipe), 1u);
    forms.insert(fromSingle.at(recipe));
    EXPECT_EQ(fromRange, fromSingle);
  }
  // The recipe really is written differently across the range.
  EXPECT_GE(forms.size(), 3);
}

TEST(RangeSave, ARecipeSomeVersionsCannotReadIsNamedAndCancelWritesNothing) {
  CommandsApp app;
  AppState& s = app.state;
  AddSticks(s);
  AddLibraryRecipe(s, QStringLiteral("edge.json"), RecipeOf(kNamedSword));
  AddLibraryRecipe(s, QStringLiteral("bricks.json"), RecipeOf(kTransmute));
  const FormatRow& oldest = Row("1.20.4");
  const FormatRow& newest = Row("26.3");
  const QString out = app.path(QStringLiteral("range.zip"));
  const QString statusBefore = StatusText(s);

  app.dialogs->rangeAnswers = {{oldest.index(), newest.index()}};
  app.dialogs->saveFileAnswers = {out};
  app.dialogs->listAnswers = {-1};
  ChooseFileMenuItem(s, kSaveForVersionsItem);
  ASSERT_EQ(app.dialogs->listsShown.size(), 1u);
  const QStringList lines = app.dialogs->listsShown[0];
  ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
  const QString edge = lines.filter(QStringLiteral("edge.json")).value(0);
  const QString bricks = lines.filter(QStringLiteral("bricks.json")).value(0);
  // Named once, for the versions before item data only.
  EXPECT_TRUE(edge.contains(QStringLiteral("for Minecraft %1:").arg(oldest.label)))
      << edge.toStdString();
  EXPECT_FALSE(edge.contains(QLatin1String("1.20.5"))) << edge.toStdString();
  EXPECT_TRUE(edge.contains(QLatin1String("components"))) << edge.toStdString();
  // The kind of 1.21.2 is named once for the three versions before it.
  EXPECT_TRUE(bricks.startsWith(QStringLiteral("Minecraft %1 to %2: ")
                                    .arg(oldest.releases.front(), Row("1.21.1").releases.back())))
      << bricks.toStdString();
  EXPECT_TRUE(app.dialogs->askedOf(Kind::List)[0].text.contains(QLatin1String("Cancel saves")));
  EXPECT_FALSE(QFile::exists(out));
  EXPECT_TRUE(s.workspace.datapack.isModified());
  EXPECT_EQ(StatusText(s), statusBefore);

  // OK: the others are written for every version, the named one for the versions that read it.
  app.dialogs->rangeAnswers = {{oldest.index(), newest.index()}};
  app.dialogs->saveFileAnswers = {out};
  app.dialogs->listAnswers = {0};
  ChooseFileMenuItem(s, kSaveForVersionsItem);
  ASSERT_TRUE(QFile::exists(out));
  EXPECT_FALSE(s.workspace.datapack.isModified());
  const QString ns = s.workspace.datapack.nameSpace();
  for (const FormatRow* row : RowsFromTo(oldest, newest)) {
    SCOPED_TRACE(row->label.toStdString());
    const std::map<QString, QByteArray> read = ReadBy(*row, out);
    EXPECT_EQ(read.count(RecipeEntryPath(*row, ns, QStringLiteral("sticks.json"))), 1u);
    EXPECT_EQ(read.count(RecipeEntryPath(*row, ns, QStringLiteral("edge.json"))),
              row == &oldest ? 0u : 1u);
    EXPECT_EQ(read.count(RecipeEntryPath(*row, ns, QStringLiteral("bricks.json"))),
              row->index() < Row("1.21.2").index() ? 0u : 1u);
  }
  // Both recipes stay in the library.
  EXPECT_EQ(LibraryNames(s).size(), 3);
}

TEST(RangeSave, ARangeAnOlderGameCannotReadIsRefusedAndNothingIsWritten) {
  CommandsApp app;
  AppState& s = app.state;
  AddSticks(s);
  // 1.16's game reads no overlays, and 1.17's, which reads none either, names the unlocking
  // items otherwise.
  const QString out = app.path(QStringLiteral("range.zip"));
  app.dialogs->rangeAnswers = {{Row("1.16.5").index(), Row("26.3").index()}};
  app.dialogs->saveFileAnswers = {out};
  ChooseFileMenuItem(s, kSaveForVersionsItem);
  const auto shown = app.dialogs->askedOf(Kind::MessageBox);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].text.contains(QLatin1String("reads no overlays")))
      << shown[0].text.toStdString();
  EXPECT_FALSE(QFile::exists(out));
  EXPECT_TRUE(s.workspace.datapack.isModified());

  // Cancelled at the question of the versions: nothing more is asked.
  const std::size_t asked = app.dialogs->asked.size();
  ChooseFileMenuItem(s, kSaveForVersionsItem);
  EXPECT_EQ(app.dialogs->asked.size(), asked + 1);
}

}  // namespace
