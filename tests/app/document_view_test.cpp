// The window shows the document: a change of it, from wherever it comes (here an undo, a
// redo and a save mark), redraws the window title, the recipe list, the fields and the
// version chooser with no other call.
#include "commands_fixture.h"
#include "format/version_table.h"
#include "widgets/icon_grid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>

#include <gtest/gtest.h>

using namespace cmdtest;

namespace {

TEST(DocumentView, EveryChangeOfTheDocumentShowsWithoutBeingAskedTo) {
  CommandsApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  Datapack& document = s.workspace.datapack;
  QMainWindow& window = *s.widgets.mainWindow;
  const QString cleanTitle = window.windowTitle();

  document.EditRecipes("New recipe", [](RecipeCollection& recipes) {
    recipes.Append("shown.json").recipe.type = kCraftingShapeless;
  });
  document.SetTarget(OldestRow().key);
  document.SetTitle("Renamed");
  EXPECT_NE(RowOf(*s.widgets.recipeListGrid, "shown.json"), -1);
  EXPECT_EQ(s.widgets.gameVersionCombo->currentData().toString(), OldestRow().key);
  EXPECT_EQ(s.widgets.titleField->text(), "Renamed");
  EXPECT_EQ(window.windowTitle(), "*" + cleanTitle);

  for (int step = 0; step < 3; ++step) document.undoStack().undo();
  EXPECT_EQ(RowOf(*s.widgets.recipeListGrid, "shown.json"), -1);
  EXPECT_EQ(s.widgets.gameVersionCombo->currentData().toString(), NewestRow().key);
  EXPECT_NE(s.widgets.titleField->text(), "Renamed");
  EXPECT_EQ(window.windowTitle(), cleanTitle);

  document.undoStack().redo();
  EXPECT_NE(RowOf(*s.widgets.recipeListGrid, "shown.json"), -1);
  EXPECT_EQ(window.windowTitle(), "*" + cleanTitle);

  document.MarkSaved(app.path("mine.zip"));
  EXPECT_EQ(window.windowTitle(), "mine.zip - " + cleanTitle);
}

}  // namespace
