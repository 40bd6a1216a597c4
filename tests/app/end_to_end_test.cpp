// One recipe's whole road through the program, with the mouse and keyboard on the real widgets
// and the questions answered by script: composed in the editor, stored with New, saved in a
// datapack, deleted, loaded back with the datapack and opened exactly as it was composed.
#include "app/commands.h"
#include "app/main_window.h"
#include "commands_fixture.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include "app/content_area.h"
#include "widgets/count_spin.h"

#include <gtest/gtest.h>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

// A pickaxe of planks: the tag in two corners, a choice of two planks between them, and a
// handle of sticks; two of them, unlocked by holding a diamond.
void ComposePickaxe(AppState& s) {
  ChooseCategory(s, "#Tags");
  PickBrowserItem(s, "#minecraft:planks");
  ClickCell(s, 0, 0);
  ClickCell(s, 2, 0);

  ChooseCategory(s, "all");
  PickBrowserItem(s, "minecraft:birch_planks");
  ClickCell(s, 1, 0);
  PickBrowserItem(s, "minecraft:oak_planks");
  ClickCell(s, 1, 0, /*plus=*/true);

  // One stick placed, then carried down with the right mouse button.
  PickBrowserItem(s, "minecraft:stick");
  ClickCell(s, 1, 1);
  QTest::mouseClick(s.widgets.craftingGridCanvas, Qt::RightButton, {}, QPoint(140, 140));
  ClickCell(s, 1, 2);

  PickBrowserItem(s, "minecraft:diamond_pickaxe");
  QTest::mouseClick(s.widgets.resultCanvas, Qt::LeftButton, {}, QPoint(30, 30));
  QTest::keyClick(s.widgets.countSpin, Qt::Key_Up);
  QTest::keyClicks(s.widgets.groupField, "tools");

  s.widgets.triggerCheck->setFocus();
  QTest::keyClick(s.widgets.triggerCheck, Qt::Key_Space);
  PickBrowserItem(s, "minecraft:diamond");
  QTest::mouseClick(s.widgets.triggerCanvas, Qt::LeftButton, {}, QPoint(30, 30));
}

TEST(EndToEnd, ARecipeSurvivesNewSaveDeleteLoadAndOpen) {
  CommandsApp app;
  AppState& s = app.state;
  ScriptedDialogs& dialogs = *app.dialogs;
  const QString datapack = app.path("tools.zip");

  ComposePickaxe(s);
  const EditorSnapshot composed = Snapshot(s);
  EditorSnapshot expected;
  expected.kind = "shaped";
  expected.cells[0][0] = QStringList({"#minecraft:planks"});
  expected.cells[1][0] = QStringList({"minecraft:birch_planks", "minecraft:oak_planks"});
  expected.cells[2][0] = QStringList({"#minecraft:planks"});
  expected.cells[1][1] = QStringList({"minecraft:stick"});
  expected.cells[1][2] = QStringList({"minecraft:stick"});
  expected.result = "minecraft:diamond_pickaxe";
  expected.count = "2";
  expected.group = "tools";
  expected.triggerChecked = true;
  expected.trigger = "minecraft:diamond";
  ASSERT_EQ(composed, expected) << "the mouse work did not compose the pickaxe";

  // New: the game's diamond_pickaxe.json makes the proposal diamond_pickaxe_1.json; a name
  // with capitals and a blank is refused and offered again.
  dialogs.popupMenuAnswers = {kNewRecipeItem};
  dialogs.textInputAnswers = {"My Pickaxe.json", "my_pickaxe.json"};
  RightClickEmptySpace(*s.widgets.recipeListGrid);
  EXPECT_EQ(Dump(LastPopup(dialogs)), "New");
  const auto names = dialogs.askedOf(Kind::TextInput);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].defaultText, "diamond_pickaxe_1.json");
  EXPECT_EQ(names[1].defaultText, "My Pickaxe.json");
  EXPECT_EQ(LibraryNames(s), QStringList({"my_pickaxe.json"}));
  EXPECT_EQ(StatusText(s), "New recipe created.");

  dialogs.saveFileAnswers = {datapack};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  EXPECT_EQ(StatusText(s), "DataPack saved.");
  ASSERT_TRUE(QFile::exists(datapack));

  dialogs.popupMenuAnswers = {kDeleteRecipeItem};
  ClickRow(*s.widgets.recipeListGrid, RowOf(*s.widgets.recipeListGrid, "my_pickaxe.json"),
           Qt::RightButton);
  EXPECT_TRUE(LibraryNames(s).isEmpty());
  EXPECT_EQ(RowOf(*s.widgets.recipeListGrid, "my_pickaxe.json"), -1);
  EXPECT_EQ(StatusText(s), "Recipe removed.");

  // Something else in the editor meanwhile: the game's golden apple.
  dialogs.popupMenuAnswers = {"Result > golden_apple.json"};
  RightClickBrowserItem(s, "minecraft:golden_apple");
  EXPECT_EQ(Snapshot(s).result, "minecraft:golden_apple");

  // A loaded recipe carries its full id: the pack's namespace and its path.
  const QString loadedName = s.widgets.namespaceField->text() + ":my_pickaxe.json";
  dialogs.openFileAnswers = {datapack};
  // The delete since the save is let go.
  dialogs.saveChangesAnswers = {SaveChoice::Discard};
  ChooseFileMenuItem(s, kLoadDatapackItem);
  EXPECT_EQ(LibraryNames(s), QStringList({loadedName}));
  EXPECT_EQ(StatusText(s), "Datapack loaded.");

  dialogs.popupMenuAnswers = {kOpenRecipeItem};
  ClickRow(*s.widgets.recipeListGrid, RowOf(*s.widgets.recipeListGrid, loadedName),
           Qt::RightButton);
  EXPECT_EQ(StatusText(s), loadedName + " opend.");
  EXPECT_EQ(Snapshot(s), composed);
  EXPECT_TRUE(dialogs.askedOf(Kind::MessageBox).empty());
}

}  // namespace
