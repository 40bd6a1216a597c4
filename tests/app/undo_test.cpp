// Undo and redo of the recipe under edit and of the library, driven through the real widgets
// and the Edit menu's actions.
#include "app/app_state.h"
#include "commands_fixture.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

void Undo(AppState& state) {
  state.widgets.actions.undo->trigger();
}
void Redo(AppState& state) {
  state.widgets.actions.redo->trigger();
}

void RightClickLibraryRow(AppState& state, const QString& name) {
  ClickRow(*state.widgets.recipeListGrid, RowOf(*state.widgets.recipeListGrid, name),
           Qt::RightButton);
}

TEST(Undo, ComposeStoreDeleteThenUndoThreeTimesAndRedoOnce) {
  CommandsApp app;
  AppState& s = app.state;
  ASSERT_FALSE(s.widgets.actions.undo->isEnabled());  // nothing to undo at start

  // Compose: stone into cell (0, 0), stone bricks as the result.
  PickBrowserItem(s, "minecraft:stone");
  ClickCell(s, 0, 0);
  PickBrowserItem(s, "minecraft:stone_bricks");
  QTest::mouseClick(s.widgets.resultCanvas, Qt::LeftButton);
  const EditorSnapshot composed = Snapshot(s);
  EXPECT_EQ(s.widgets.actions.undo->text(), "Undo Set result");

  // Store it as a new recipe, then delete it again.
  app.dialogs->popupMenuAnswers = {kNewRecipeItem};
  app.dialogs->textInputAnswers = {"bricks.json"};
  RightClickEmptySpace(*s.widgets.recipeListGrid);
  ASSERT_EQ(LibraryNames(s), QStringList({"bricks.json"}));
  app.dialogs->popupMenuAnswers = {kDeleteRecipeItem};
  RightClickLibraryRow(s, "bricks.json");
  ASSERT_EQ(LibraryNames(s), QStringList());

  Undo(s);  // the delete
  EXPECT_EQ(LibraryNames(s), QStringList({"bricks.json"}));
  EXPECT_EQ(RowOf(*s.widgets.recipeListGrid, "bricks.json"), 2);
  Undo(s);  // the store
  EXPECT_EQ(LibraryNames(s), QStringList());
  EXPECT_EQ(Snapshot(s), composed);  // the editor keeps its recipe
  Undo(s);                           // the result
  EXPECT_EQ(s.draft.result, nullptr);
  EXPECT_EQ(Snapshot(s).cells[0][0], QStringList({"minecraft:stone"}));

  Redo(s);
  EXPECT_EQ(Snapshot(s), composed);
  EXPECT_EQ(LibraryNames(s), QStringList());
  EXPECT_EQ(s.widgets.actions.redo->text(), "Redo New recipe");
}

TEST(Undo, TypingInAFieldIsOneStep) {
  CommandsApp app;
  AppState& s = app.state;
  s.widgets.groupField->setFocus();
  QTest::keyClicks(s.widgets.groupField, "walls");
  EXPECT_EQ(s.draft.groupText, "walls");
  EXPECT_EQ(s.widgets.actions.undo->text(), "Undo Typing in Group");
  Undo(s);
  EXPECT_EQ(s.widgets.groupField->text(), "");
  EXPECT_EQ(s.draft.groupText, "");
  EXPECT_FALSE(s.widgets.actions.undo->isEnabled());
}

TEST(Undo, TheTitleShowsUnsavedChanges) {
  CommandsApp app;
  AppState& s = app.state;
  EXPECT_EQ(s.widgets.mainWindow->windowTitle(), "Tessaline - 0.92 BETA");
  PutValidRecipe(s);
  app.dialogs->popupMenuAnswers = {kNewRecipeItem};
  app.dialogs->textInputAnswers = {"bricks.json"};
  RightClickEmptySpace(*s.widgets.recipeListGrid);
  EXPECT_EQ(s.widgets.mainWindow->windowTitle(), "*Tessaline - 0.92 BETA");
  Undo(s);
  EXPECT_EQ(s.widgets.mainWindow->windowTitle(), "Tessaline - 0.92 BETA");
}

// Unsaved changes: closing the window, loading another datapack and starting a new library ask
// Save / Discard / Cancel; Cancel keeps everything as it was.
TEST(UnsavedChanges, CancelKeepsEverythingAsItWas) {
  CommandsApp app;
  AppState& s = app.state;
  PutValidRecipe(s);
  app.dialogs->popupMenuAnswers = {kNewRecipeItem};
  app.dialogs->textInputAnswers = {"bricks.json"};
  RightClickEmptySpace(*s.widgets.recipeListGrid);
  ASSERT_TRUE(s.workspace.datapack.isModified());
  s.widgets.mainWindow->show();

  for (const QString& command : {kLoadDatapackItem, kNewDatapackItem}) {
    app.dialogs->saveChangesAnswers = {SaveChoice::Cancel};
    ChooseFileMenuItem(s, command);
    EXPECT_EQ(LibraryNames(s), QStringList({"bricks.json"})) << command.toStdString();
  }
  app.dialogs->saveChangesAnswers = {SaveChoice::Cancel};
  EXPECT_FALSE(s.widgets.mainWindow->close());
  EXPECT_TRUE(s.widgets.mainWindow->isVisible());
  EXPECT_EQ(LibraryNames(s), QStringList({"bricks.json"}));
  // Nothing but the three questions was asked: no file dialog behind a cancel.
  EXPECT_EQ(app.dialogs->askedOf(Kind::SaveChanges).size(), 3u);
  EXPECT_TRUE(app.dialogs->askedOf(Kind::OpenFile).empty());

  // Save: the file dialog comes, the pack is written, and the window may close.
  const QString zip = app.path("kept.zip");
  app.dialogs->saveChangesAnswers = {SaveChoice::Save};
  app.dialogs->saveFileAnswers = {zip};
  EXPECT_TRUE(s.widgets.mainWindow->close());
  EXPECT_TRUE(QFile::exists(zip));
  EXPECT_FALSE(s.workspace.datapack.isModified());
}

TEST(UnsavedChanges, NothingIsAskedWithoutChanges) {
  CommandsApp app;
  AppState& s = app.state;
  s.widgets.mainWindow->show();
  EXPECT_TRUE(s.widgets.mainWindow->close());
  EXPECT_TRUE(app.dialogs->asked.empty());
}

}  // namespace
