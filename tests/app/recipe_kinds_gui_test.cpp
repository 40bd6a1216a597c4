// The kinds beyond the three options, with the mouse and keyboard on the real widgets: a
// stonecutting and a smithing-transform recipe composed, stored, saved in a datapack, loaded
// back and opened as they were composed; the recipe list names each row's kind.
#include "app/commands.h"
#include "app/main_window.h"
#include "commands_fixture.h"
#include "editor/slot_drawing.h"
#include "widgets/count_spin.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace cmdtest;

namespace {

// Steps "More:" with the arrow keys until it shows `label`, as a user picks from it.
void ChooseMoreKind(AppState& s, const QString& label) {
  QComboBox& combo = *s.widgets.moreKindsCombo;
  const int target = combo.findText(label);
  ASSERT_GT(target, 0) << label.toStdString();
  while (combo.currentIndex() != target) {
    QTest::keyClick(&combo, combo.currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
  }
}

// A click in the middle of named slot `slot` of a kind with `count` of them, or on its "＋".
void ClickNamedSlot(AppState& s, int count, int slot, bool plus = false) {
  const QRect cell = NamedSlotRect(count, slot);
  QTest::mouseClick(s.widgets.craftingGridCanvas, Qt::LeftButton, {},
                    plus ? cell.bottomRight() - QPoint(2, 2) : cell.center());
}

void StoreAsNew(CommandsApp& app, const QString& name) {
  app.dialogs->popupMenuAnswers = {kNewRecipeItem};
  app.dialogs->textInputAnswers = {name};
  RightClickEmptySpace(*app.state.widgets.recipeListGrid);
}

void OpenRow(CommandsApp& app, const QString& name) {
  app.dialogs->popupMenuAnswers = {kOpenRecipeItem};
  ClickRow(*app.state.widgets.recipeListGrid, RowOf(*app.state.widgets.recipeListGrid, name),
           Qt::RightButton);
}

QString TooltipOf(const IconGrid& grid, const QString& name) {
  const int row = RowOf(grid, name);
  return row < 0 ? QStringLiteral("(not listed)") : grid.items()[row].tooltip;
}

TEST(RecipeKindsWindow, StonecuttingAndSmithingSurviveStoreSaveLoadAndOpen) {
  CommandsApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  const QString datapack = app.path("kinds.zip");

  // Stonecutting: one ingredient over the whole canvas, a result with a count.
  ChooseMoreKind(s, "Stonecutting");
  EXPECT_FALSE(s.widgets.shapedOption->isChecked());
  EXPECT_FALSE(s.widgets.smeltingOption->isChecked());
  EXPECT_TRUE(s.widgets.countSpin->isVisibleTo(s.widgets.mainWindow.get()));
  EXPECT_FALSE(s.widgets.cookingTimeField->isVisibleTo(s.widgets.mainWindow.get()));
  PickBrowserItem(s, "minecraft:stone");
  QTest::mouseClick(s.widgets.craftingGridCanvas, Qt::LeftButton, {}, QPoint(250, 250));
  PickBrowserItem(s, "minecraft:stone_bricks");
  QTest::mouseClick(s.widgets.resultCanvas, Qt::LeftButton, {}, QPoint(30, 30));
  QTest::keyClick(s.widgets.countSpin, Qt::Key_Up);
  s.widgets.triggerCheck->setFocus();
  QTest::keyClick(s.widgets.triggerCheck, Qt::Key_Space);
  PickBrowserItem(s, "minecraft:stone");
  QTest::mouseClick(s.widgets.triggerCanvas, Qt::LeftButton, {}, QPoint(30, 30));
  const EditorSnapshot cutting = Snapshot(s);
  EditorSnapshot expectedCutting;
  expectedCutting.kind = "stonecutting";
  expectedCutting.cells[0][0] = QStringList({"minecraft:stone"});
  expectedCutting.result = "minecraft:stone_bricks";
  expectedCutting.count = "2";
  expectedCutting.triggerChecked = true;
  expectedCutting.trigger = "minecraft:stone";
  ASSERT_EQ(cutting, expectedCutting) << "the mouse work did not compose the stonecutting";
  StoreAsNew(app, "bricks.json");
  EXPECT_EQ(StatusText(s), "New recipe created.");

  // Smithing transform: template, base and addition side by side; the base with a second
  // alternative through its "＋", the addition a tag (alone: the game's newest lists of
  // alternatives hold items only).
  ChooseMoreKind(s, "Smithing transform");
  PickBrowserItem(s, "minecraft:diamond");
  ClickNamedSlot(s, 3, 0);
  PickBrowserItem(s, "minecraft:stick");
  ClickNamedSlot(s, 3, 1);
  PickBrowserItem(s, "minecraft:gold_ingot");
  ClickNamedSlot(s, 3, 1, /*plus=*/true);
  ChooseCategory(s, "#Tags");
  PickBrowserItem(s, "#minecraft:planks");
  ClickNamedSlot(s, 3, 2);
  ChooseCategory(s, "all");
  PickBrowserItem(s, "minecraft:diamond_pickaxe");
  QTest::mouseClick(s.widgets.resultCanvas, Qt::LeftButton, {}, QPoint(30, 30));
  const EditorSnapshot smithing = Snapshot(s);
  EditorSnapshot expectedSmithing = expectedCutting;
  expectedSmithing.kind = "smithing_transform";
  expectedSmithing.cells[0][0] = QStringList({"minecraft:diamond"});
  expectedSmithing.cells[1][0] = QStringList({"minecraft:stick", "minecraft:gold_ingot"});
  expectedSmithing.cells[2][0] = QStringList({"#minecraft:planks"});
  expectedSmithing.result = "minecraft:diamond_pickaxe";
  ASSERT_EQ(smithing, expectedSmithing) << "the mouse work did not compose the smithing";
  StoreAsNew(app, "pick.json");
  EXPECT_EQ(LibraryNames(s), QStringList({"bricks.json", "pick.json"}));

  // The list names each recipe's kind.
  EXPECT_EQ(TooltipOf(*s.widgets.recipeListGrid, "bricks.json"), "Stonecutting");
  EXPECT_EQ(TooltipOf(*s.widgets.recipeListGrid, "pick.json"), "Smithing transform");

  app.dialogs->saveFileAnswers = {datapack};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  ASSERT_EQ(StatusText(s), "DataPack saved.");

  // Something else in the editor meanwhile, then the pack loaded back.
  QTest::mouseClick(s.widgets.shapedOption, Qt::LeftButton);
  app.dialogs->openFileAnswers = {datapack};
  // The editor's change since the save is let go.
  app.dialogs->saveChangesAnswers = {SaveChoice::Discard};
  ChooseFileMenuItem(s, kLoadDatapackItem);
  ASSERT_EQ(StatusText(s), "Datapack loaded.");
  const QString ns = s.widgets.namespaceField->text();
  EXPECT_EQ(LibraryNames(s), QStringList({ns + ":bricks.json", ns + ":pick.json"}));

  OpenRow(app, ns + ":bricks.json");
  EXPECT_EQ(Snapshot(s), cutting);
  OpenRow(app, ns + ":pick.json");
  EXPECT_EQ(Snapshot(s), smithing);
  EXPECT_EQ(s.widgets.moreKindsCombo->currentText(), "Smithing transform");
  EXPECT_FALSE(s.widgets.countSpin->isVisibleTo(s.widgets.mainWindow.get()) &&
               s.widgets.cookingTimeField->isVisibleTo(s.widgets.mainWindow.get()));
}

// For 26.3, smoking and blasting count the furnace's ticks: the default the field offers is 200.
TEST(RecipeKindsWindow, TheCookingTimeDefaultIsTheTargetVersions) {
  CommandsApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  s.workspace.datapack.SetTarget(QStringLiteral("26.3"));
  ChooseMoreKind(s, "Smoking");
  EXPECT_EQ(s.widgets.cookingTimeField->text(), "200");
  ChooseMoreKind(s, "Campfire cooking");
  EXPECT_EQ(s.widgets.cookingTimeField->text(), "600");
  ChooseMoreKind(s, "Blasting");
  EXPECT_EQ(s.widgets.cookingTimeField->text(), "200");
}

// A kind chosen under "More:" and one of the three options take turns, each showing its own
// fields; the cooking time follows the kind's default; undo brings the kind back.
TEST(RecipeKindsWindow, OptionsAndMoreTakeTurnsAndUndoKeepsTheKind) {
  CommandsApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  // Before 26.3, where blasting's default is half the furnace's.
  s.workspace.datapack.SetTarget(QStringLiteral("26.2"));
  ChooseMoreKind(s, "Blasting");
  EXPECT_EQ(s.draft.kind, "blasting");
  EXPECT_EQ(s.widgets.cookingTimeField->text(), "100");
  EXPECT_TRUE(s.widgets.experienceField->isVisibleTo(s.widgets.mainWindow.get()));
  EXPECT_FALSE(s.widgets.countSpin->isVisibleTo(s.widgets.mainWindow.get()));

  ChooseMoreKind(s, "Smithing trim");
  EXPECT_FALSE(s.widgets.resultCanvas->isVisibleTo(s.widgets.mainWindow.get()));
  EXPECT_FALSE(s.widgets.countSpin->isVisibleTo(s.widgets.mainWindow.get()));

  QTest::mouseClick(s.widgets.smeltingOption, Qt::LeftButton);
  EXPECT_EQ(s.draft.kind, "smelting");
  EXPECT_EQ(s.widgets.moreKindsCombo->currentIndex(), 0);
  EXPECT_EQ(s.widgets.cookingTimeField->text(), "200");
  EXPECT_TRUE(s.widgets.resultCanvas->isVisibleTo(s.widgets.mainWindow.get()));

  ChooseMoreKind(s, "Blasting");
  EXPECT_EQ(s.widgets.cookingTimeField->text(), "100");
  EXPECT_FALSE(s.widgets.smeltingOption->isChecked());
  EXPECT_EQ(s.widgets.actions.undo->text(), "Undo Change kind");
  s.widgets.actions.undo->trigger();
  EXPECT_EQ(s.draft.kind, "smelting");
  EXPECT_TRUE(s.widgets.smeltingOption->isChecked());
  EXPECT_EQ(s.widgets.moreKindsCombo->currentIndex(), 0);
  EXPECT_EQ(s.widgets.cookingTimeField->text(), "200");
  s.widgets.actions.undo->trigger();
  EXPECT_EQ(s.draft.kind, "smithing_trim");
  EXPECT_FALSE(s.widgets.smeltingOption->isChecked());
  EXPECT_EQ(s.widgets.moreKindsCombo->currentText(), "Smithing trim");
}

}  // namespace
