// Helpers of the command tests: the whole program started over a small resource archive (a few
// items with icons, the tag #minecraft:planks, two languages, four game recipes), answering
// through ScriptedDialogs, and the mouse and keyboard steps a user takes on its real widgets.
#pragma once

#include "app/app_state.h"
#include "gui_support/scripted_dialogs.h"
#include "support/fixtures.h"

#include <QStringList>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

class IconGrid;

// Readable test failures for Qt's strings.
void PrintTo(const QString& text, std::ostream* out);

namespace cmdtest {

// The items a user chooses: in the "File" menu (ChooseFileMenuItem) and in the recipe list's
// pop-up (ScriptedDialogs::popupMenuAnswers).
inline const QString kNewDatapackItem = QStringLiteral("New DataPack");
inline const QString kLoadDatapackItem = QStringLiteral("Load DataPack");
inline const QString kSaveDatapackItem = QStringLiteral("Save DataPack");
inline const QString kCheckDatapackItem = QStringLiteral("Check DataPack");
inline const QString kImportRecipeItem = QStringLiteral("Import Recipe");
inline const QString kExportRecipeItem = QStringLiteral("Export Recipe");
inline const QString kImportAllVanillaItem = QStringLiteral("Import all vanilla recipes > confirm");
inline const QString kOpenRecipeItem = QStringLiteral("Open");
inline const QString kNewRecipeItem = QStringLiteral("New");
inline const QString kOverwriteRecipeItem = QStringLiteral("Overwrite > confirm");
inline const QString kDeleteRecipeItem = QStringLiteral("Delete > confirm");

// Items: stone, stone_bricks, stick, oak_planks, birch_planks, diamond, diamond_pickaxe,
// golden_apple, gold_ingot, apple. Game recipes: golden_apple.json, stick.json (from
// #minecraft:planks), diamond_pickaxe.json, stone_bricks.json. Languages: de_de, en_us.
std::vector<fixtures::ZipItem> SampleArchive();

struct CommandsApp {
  // With `settingsFile` the program remembers its settings in that INI file, as it does
  // between runs; without one it remembers nothing.
  explicit CommandsApp(const std::vector<fixtures::ZipItem>& archive = SampleArchive(),
                       const QString& settingsFile = QString());
  QString path(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
  AppState state;
  ScriptedDialogs* dialogs = nullptr;  // owned by state
  bool started = false;
};

Item* FindItem(const AppState& state, const QString& id);

// --- what the user does ----------------------------------------------------------------------
// Steps the category drop-down with the arrow keys until it shows `category`.
void ChooseCategory(AppState& state, const QString& category);
// Empties the search with "X", types the item's short id and clicks the item's row.
void PickBrowserItem(AppState& state, const QString& id);
// PickBrowserItem, then a right click on its row: the item browser's pop-up.
void RightClickBrowserItem(AppState& state, const QString& id);
void ClickRow(IconGrid& grid, int row, Qt::MouseButton button = Qt::LeftButton);
// A left click on the row with Ctrl or Shift held.
void ClickRowHolding(IconGrid& grid, int row, Qt::KeyboardModifiers held);
void DoubleClickRow(IconGrid& grid, int row);
// Right click below the last row: no selection.
void RightClickEmptySpace(IconGrid& grid);
// Chooses an item of the "File" menu by its text, or of one of its sub-menus by the texts
// joined with " > ".
void ChooseFileMenuItem(AppState& state, const QString& path);
// Picks the game version of row `key` in the "Game version" chooser, as a user does.
void ChooseGameVersion(AppState& state, const QString& key);
// A click in the middle of grid cell (column, row), or on its "＋" square.
void ClickCell(AppState& state, int column, int row, bool plus = false);

// --- what the user sees ----------------------------------------------------------------------
int RowOf(const IconGrid& grid, const QString& text);  // -1 when not listed
QStringList RowTexts(const IconGrid& grid);
QStringList LibraryNames(const AppState& state);
QString StatusText(const AppState& state);
// A storable shaped recipe put straight into the editor: stone in cell (0, 0), result
// stone_bricks.
void PutValidRecipe(AppState& state);

// What the editor holds for its recipe, as plain values: the count for the crafting kinds,
// experience and cooking time for smelting (the other kind's fields are hidden and no part of
// the recipe).
struct EditorSnapshot {
  QString kind;
  QStringList cells[3][3];  // ids, [column][row]
  QString result;
  QString count;
  QString group;
  QString experience;
  QString cookingTime;
  bool triggerChecked = false;
  QString trigger;
  bool operator==(const EditorSnapshot&) const = default;
};
EditorSnapshot Snapshot(const AppState& state);
void PrintTo(const EditorSnapshot& shot, std::ostream* out);

// "text" for items, "-" for separators, "[title]{...}" for sub-menus.
QString Dump(const MenuSpec& menu);
// The menu of the latest pop-up shown.
MenuSpec LastPopup(const ScriptedDialogs& dialogs);

}  // namespace cmdtest
