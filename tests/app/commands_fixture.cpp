/*
 * Builds the sample resource archive from JSON objects, starts the whole program over it in a
 * temporary directory, and drives the real widgets with QTest clicks and key presses. A test first
 * constructs CommandsApp: it writes the zip, puts ScriptedDialogs into the state, installs the
 * editor and commands, starts up and shows the window. The step helpers then act on state.widgets.
 * The read-back helpers (RowTexts, LibraryNames, StatusText, Snapshot, Dump, LastPopup) turn what
 * the widgets and the draft hold into plain values that tests compare. Misses are reported through
 * gtest's EXPECT, ASSERT and ADD_FAILURE, so a test keeps running after a soft failure.
 */
#include "commands_fixture.h"

#include "app/commands.h"
#include "app/content_area.h"

#include <QSettings>
#include "app/editor_install.h"
#include "app/startup.h"
#include "widgets/count_spin.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

// gtest prints a failing value with the PrintTo overload for its type; the quotes make leading or
// trailing spaces visible.
void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace cmdtest {

namespace {

QByteArray Json(const QJsonObject& object) {
  // Compact JSON bytes, the form in which each entry is stored in the zip.
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject ItemEntry(int shade, const char* category) {
  // Each item's icon is a 16×16 solid PNG that differs only in `shade` (10, 30, … 190 in
  // SampleArchive). The entry records the PNG's byte count next to its base64 text.
  const QByteArray png = fixtures::MakeSolidPng(16, 16, std::uint8_t(shade), 90, 40);
  return QJsonObject{
      {"icon", QJsonObject{{"size", int(png.size())}, {"base64", QString(png.toBase64())}}},
      {"category", category}};
}

// A key entry naming one item; the stick recipe uses a {"tag": …} entry instead.
QJsonObject Ref(const char* id) {
  return QJsonObject{{"item", id}};
}

QJsonObject Shaped(const QStringList& pattern, const QJsonObject& key, const char* result,
                   int count) {
  // The key maps each pattern character to an item or tag, and the result carries its count. For
  // example, stone_bricks is "##","##" with '#' → stone, giving 4.
  return QJsonObject{{"type", "crafting_shaped"},
                     {"pattern", QJsonArray::fromStringList(pattern)},
                     {"key", key},
                     {"result", QJsonObject{{"item", result}, {"count", count}}}};
}

QString ShortId(const QString& id) {
  // The part after the first colon: "minecraft:stone_bricks" gives "stone_bricks". An id without a
  // colon gives an empty string.
  return id.section(u':', 1, 1);
}

}  // namespace

std::vector<fixtures::ZipItem> SampleArchive() {
  const QJsonObject ids{
      {"minecraft:stone", ItemEntry(10, "building")},
      {"minecraft:stone_bricks", ItemEntry(30, "building")},
      {"minecraft:stick", ItemEntry(50, "materials")},
      {"minecraft:oak_planks", ItemEntry(70, "building")},
      {"minecraft:birch_planks", ItemEntry(90, "building")},
      {"minecraft:diamond", ItemEntry(110, "materials")},
      {"minecraft:diamond_pickaxe", ItemEntry(130, "tools")},
      {"minecraft:golden_apple", ItemEntry(150, "food")},
      {"minecraft:gold_ingot", ItemEntry(170, "materials")},
      {"minecraft:apple", ItemEntry(190, "food")},
  };
  // Stone has a full de_de name and a base-code "en" name. Stick has only a base-code "de" name
  // padded with spaces. The language test relies on this to check the fallback from "en_us" to
  // "en" and the trimming to "Stock".
  const QJsonObject languages{
      {"id", QJsonObject{{"de_de", QJsonObject{{"name", "Deutsch"}, {"region", "Deutschland"}}},
                         {"en_us", QJsonObject{{"name", "English"}, {"region", "US"}}}}},
      {"items", QJsonObject{{"minecraft:stone", QJsonObject{{"de_de", "Stein"}, {"en", "Stone"}}},
                            {"minecraft:stick", QJsonObject{{"de", " Stock "}}}}},
  };
  // Paths inside the zip; the planks tag is written as raw JSON text rather than through Json().
  return {
      {"minecraft-ids.json", Json(ids)},
      {"tags/planks.json", R"({"values": ["minecraft:oak_planks", "minecraft:birch_planks"]})"},
      {"language.json", Json(languages)},
      {"recipes/golden_apple.json",
       Json(Shaped({"###", "#A#", "###"},
                   QJsonObject{{"#", Ref("minecraft:gold_ingot")}, {"A", Ref("minecraft:apple")}},
                   "minecraft:golden_apple", 1))},
      {"recipes/stick.json",
       Json(Shaped({"#", "#"}, QJsonObject{{"#", QJsonObject{{"tag", "minecraft:planks"}}}},
                   "minecraft:stick", 4))},
      {"recipes/diamond_pickaxe.json",
       Json(Shaped({"XXX", " # ", " # "},
                   QJsonObject{{"X", Ref("minecraft:diamond")}, {"#", Ref("minecraft:stick")}},
                   "minecraft:diamond_pickaxe", 1))},
      {"recipes/stone_bricks.json",
       Json(Shaped({"##", "##"}, QJsonObject{{"#", Ref("minecraft:stone")}},
                   "minecraft:stone_bricks", 4))},
  };
}

CommandsApp::CommandsApp(const std::vector<fixtures::ZipItem>& archive,
                         const QString& settingsFile) {
  // Without a file name, state.settings stays unset, so nothing is read from or kept for a later
  // run.
  if (!settingsFile.isEmpty()) {
    state.settings = std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
  }
  // The zip lives in the member temporary directory, so it disappears together with the fixture.
  const QString archivePath = dir.filePath(QStringLiteral("minecraft_vanilla.zip"));
  EXPECT_TRUE(fixtures::WriteZipFile(archivePath, archive));
  // The raw pointer is taken before ownership moves into state, so tests can script answers and
  // read the questions asked. It stays valid as long as state holds the object.
  auto scripted = std::make_unique<ScriptedDialogs>();
  dialogs = scripted.get();
  state.dialogs = std::move(scripted);
  // The dialogs are in place before the editor and commands are installed and before start-up
  // runs.
  InstallEditor(state);
  InstallCommands(state);
  started = StartUp(state, archivePath);
  EXPECT_TRUE(started);
  // A failed start-up is recorded as a failure, but construction still completes; the window is
  // shown only after success.
  if (started) ShowMainWindow(state);
}

Item* FindItem(const AppState& state, const QString& id) {
  // On a miss the null is returned after recording the id. PutValidRecipe stores such a null
  // unchanged.
  Item* item = state.workspace.catalogue.FindItem(id);
  EXPECT_NE(item, nullptr) << id.toStdString();
  return item;
}

void ChooseCategory(AppState& state, const QString& category) {
  QComboBox& combo = *state.widgets.categoryCombo;
  // findText matches exactly and case-sensitively by default, so a wrong spelling fails the
  // assertion instead of stepping.
  const int target = combo.findText(category);
  ASSERT_GE(target, 0) << category.toStdString();
  while (combo.currentIndex() != target) {
    // Each press moves one row, the way a user steps through the drop-down.
    QTest::keyClick(&combo, combo.currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
  }
}

void PickBrowserItem(AppState& state, const QString& id) {
  // The search is cleared first so that earlier text cannot narrow the list.
  QTest::mouseClick(state.widgets.clearSearchButton, Qt::LeftButton);
  QTest::keyClicks(state.widgets.searchField, ShortId(id));
  const IconGrid& grid = *state.widgets.itemBrowserGrid;
  for (int row = 0; row < static_cast<int>(grid.items().size()); ++row) {
    // The typed short id can list more than one item, so the row is chosen by comparing the full
    // id of the Item stored in each row's userData.
    if (reinterpret_cast<Item*>(grid.items()[row].userData)->id == id) {
      ClickRow(*state.widgets.itemBrowserGrid, row);
      return;
    }
  }
  ADD_FAILURE() << "not in the browser: " << id.toStdString();
}

void RightClickBrowserItem(AppState& state, const QString& id) {
  PickBrowserItem(state, id);
  // The row comes from the grid's selection after the left click, not from a second search.
  ClickRow(*state.widgets.itemBrowserGrid, state.widgets.itemBrowserGrid->GridSelectedIndex(),
           Qt::RightButton);
}

namespace {

QPoint RowPoint(const IconGrid& grid, int row) {
  // x is a third of the width. y is a 2-pixel margin, plus the row's offset from the top visible
  // row times the row height, plus half a row. For example, with rowHeight 20, topRow 0 and row 3:
  // 2+60+10 = 72.
  return QPoint(grid.width() / 3,
                2 + (row - grid.topRow()) * grid.rowHeight() + grid.rowHeight() / 2);
}

}  // namespace

void ClickRow(IconGrid& grid, int row, Qt::MouseButton button) {
  // RowOf gives -1 for a missing text; the assertion then ends this helper with a failure instead
  // of clicking somewhere.
  ASSERT_GE(row, 0);
  QTest::mouseClick(&grid, button, {}, RowPoint(grid, row));
}

void ClickRowHolding(IconGrid& grid, int row, Qt::KeyboardModifiers held) {
  ASSERT_GE(row, 0);
  QTest::mouseClick(&grid, Qt::LeftButton, held, RowPoint(grid, row));
}

void DoubleClickRow(IconGrid& grid, int row) {
  ASSERT_GE(row, 0);
  QTest::mouseDClick(&grid, Qt::LeftButton, {}, RowPoint(grid, row));
}

void RightClickEmptySpace(IconGrid& grid) {
  const int rows = static_cast<int>(grid.items().size());
  // Half a row below the last row, counted from row 0. For example, with 3 rows of height 20, y =
  // 72, which must still lie inside the grid.
  const int y = 2 + rows * grid.rowHeight() + grid.rowHeight() / 2;
  ASSERT_LT(y, grid.height()) << "the list fills the grid";
  QTest::mouseClick(&grid, Qt::RightButton, {}, QPoint(grid.width() / 3, y));
}

void ChooseFileMenuItem(AppState& state, const QString& path) {
  // For example, "Import all vanilla recipes > confirm" first finds the sub-menu, then triggers
  // its "confirm" item.
  const QStringList texts = path.split(QStringLiteral(" > "));
  QMenu* menu = state.widgets.fileMenu;
  for (int i = 0; i < texts.size(); ++i) {
    QAction* found = nullptr;
    for (QAction* action : menu->actions()) {
      // When several actions share a text, the last one is taken.
      if (!action->isSeparator() && action->text() == texts[i]) found = action;
    }
    if (!found) break;
    if (i + 1 < texts.size()) {
      // Only the last text may name a plain item; any earlier one must open a sub-menu.
      if (!found->menu()) break;
      menu = found->menu();
      continue;
    }
    found->trigger();
    return;
  }
  // Any level without a match ends here.
  ADD_FAILURE() << "no File menu item " << path.toStdString();
}

void ChooseGameVersion(AppState& state, const QString& key) {
  QComboBox* combo = state.widgets.gameVersionCombo;
  // Rows are looked up by their data key, not by their shown text.
  const int index = combo->findData(key);
  ASSERT_GE(index, 0) << key.toStdString();
  combo->setCurrentIndex(index);
  // Qt emits activated only for user interaction, not for setCurrentIndex, so it is emitted here
  // for the handlers that listen to a user's pick.
  emit combo->activated(index);
}

void ClickCell(AppState& state, int column, int row, bool plus) {
  // The "＋" square sits in the cell's bottom-right corner; the middle is well clear of it.
  const int offset = plus ? 98 : 40;
  QTest::mouseClick(state.widgets.craftingGridCanvas, Qt::LeftButton, {},
                    QPoint(column * 100 + offset, row * 100 + offset));
}

int RowOf(const IconGrid& grid, const QString& text) {
  // Matches whole row texts, so anything a grid appends to a text, such as the marks in the
  // language test, must be part of `text`.
  return RowTexts(grid).indexOf(text);
}

QStringList RowTexts(const IconGrid& grid) {
  QStringList texts;
  for (const IconGridItem& item : grid.items()) texts << item.text;
  return texts;
}

QStringList LibraryNames(const AppState& state) {
  QStringList names;
  // The datapack's entry order, independent of what the recipe list grid shows.
  for (const RecipeEntry& entry : state.workspace.datapack.recipes().entries) names << entry.name;
  return names;
}

QString StatusText(const AppState& state) {
  // Empty when no message is shown.
  return state.widgets.statusBar->currentMessage();
}

void PutValidRecipe(AppState& state) {
  // Writes only state.draft, without any clicks; cells are indexed [column][row].
  state.draft.cells[0][0] = {FindItem(state, "minecraft:stone")};
  state.draft.result = FindItem(state, "minecraft:stone_bricks");
}

EditorSnapshot Snapshot(const AppState& state) {
  EditorSnapshot shot;
  // One of the three options, or the kind chosen under "More:".
  const QString more = state.widgets.moreKindsCombo->currentData().toString();
  // The three radio buttons are checked first; the "More:" kind counts only when none of them is
  // set.
  shot.kind = state.widgets.shapedOption->isChecked()      ? "shaped"
              : state.widgets.shapelessOption->isChecked() ? "shapeless"
              : state.widgets.smeltingOption->isChecked()  ? "smelting"
              : !more.isEmpty()                            ? more
                                                           : "none";
  // The short names are mapped to the crafting kind constants before lookup; any other name,
  // "none" included, is looked up as it is.
  const RecipeKind* kind = FindRecipeKind(shot.kind == "shaped"      ? kCraftingShaped
                                          : shot.kind == "shapeless" ? kCraftingShapeless
                                                                     : shot.kind);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      for (const Item* item : state.draft.cells[c][r]) shot.cells[c][r] << item->id;
    }
  }
  shot.result = state.draft.result ? state.draft.result->id : QString();
  shot.group = state.widgets.groupField->text();
  // The hidden fields of the other kinds are no part of a stored recipe.
  if (kind != nullptr && kind->family == KindFamily::Cooking) {
    shot.experience = state.widgets.experienceField->text();
    shot.cookingTime = state.widgets.cookingTimeField->text();
  } else if (kind == nullptr || kind->hasCount()) {
    shot.count = state.widgets.countSpin->text();
  }
  shot.triggerChecked = state.widgets.triggerCheck->isChecked();
  // Empty when the draft has no trigger item.
  shot.trigger = state.draft.trigger ? state.draft.trigger->id : QString();
  return shot;
}

void PrintTo(const EditorSnapshot& shot, std::ostream* out) {
  *out << "{" << shot.kind.toStdString() << " cells=";
  // Printed row by row, so stone in cell (0, 0) alone shows as
  // "[minecraft:stone][][]/[][][]/[][][]/".
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) *out << "[" << shot.cells[c][r].join(",").toStdString() << "]";
    *out << "/";
  }
  *out << " result=" << shot.result.toStdString() << " x" << shot.count.toStdString()
       << " group=" << shot.group.toStdString() << " xp=" << shot.experience.toStdString()
       << " time=" << shot.cookingTime.toStdString() << " trigger=" << shot.triggerChecked << ":"
       << shot.trigger.toStdString() << "}";
}

QString Dump(const MenuSpec& menu) {
  QStringList parts;
  for (const MenuEntry& entry : menu.entries) {
    switch (entry.kind) {
      case MenuEntry::Kind::Item:
        parts << entry.text;
        break;
      case MenuEntry::Kind::Separator:
        parts << "-";
        break;
      case MenuEntry::Kind::SubMenu:
        // Recursive. For example, a Delete sub-menu holding one "confirm" item yields
        // "[Delete]{confirm}".
        parts << "[" + entry.text + "]{" + Dump(entry.subMenu) + "}";
        break;
    }
  }
  return parts.join(", ");
}

MenuSpec LastPopup(const ScriptedDialogs& dialogs) {
  const auto popups = dialogs.askedOf(ScriptedDialogs::Question::Kind::PopupMenu);
  // With no pop-up recorded, the failure is noted and an empty MenuSpec is returned, which Dump
  // renders as "".
  if (popups.empty()) {
    ADD_FAILURE() << "no pop-up was shown";
    return MenuSpec();
  }
  return popups.back().menu;
}

}  // namespace cmdtest
