// The window with a pack read beside it: the load runs on its own thread while the window
// answers, a progress bar shows while it takes a while, and once done the document, the list
// and the title are the pack's. The recipe list's filter and the rows of one recipe's change.
#include "app/commands_parts.h"
#include "commands_fixture.h"
#include "widgets/icon_grid.h"

#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace cmdtest;

namespace {

std::vector<fixtures::ZipItem> Pack(int recipes) {
  std::vector<fixtures::ZipItem> items{
      {"pack.mcmeta", R"({"pack": {"description": "Big", "pack_format": 4}})"}};
  for (int i = 0; i < recipes; ++i) {
    items.push_back({QStringLiteral("data/big/recipes/r%1.json").arg(i),
                     R"({"type": "crafting_shapeless", "ingredients": ["minecraft:stone"],
                         "result": {"item": "minecraft:stick"}})"});
  }
  return items;
}

TEST(BackgroundLoad, ThePackIsReadBesideTheWindowAndShownWhenDone) {
  CommandsApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  s.background.enabled = true;
  const QString zip = app.path("big.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(zip, Pack(300)));

  QSignalSpy replaced(&s.workspace.datapack, &Datapack::recipesChanged);
  LoadDatapackFrom(s, zip);
  // Started, not done: the document is untouched until the window's thread takes the result.
  ASSERT_NE(s.background.load, nullptr);
  EXPECT_TRUE(s.workspace.datapack.recipes().entries.empty());
  EXPECT_TRUE(StatusText(s).startsWith("Loading big.zip"));
  // A second load while one runs is refused, saying why.
  LoadDatapackFrom(s, zip);
  EXPECT_EQ(StatusText(s), "big.zip is still being loaded.");

  QTRY_VERIFY(s.background.load == nullptr);
  EXPECT_EQ(replaced.count(), 1);
  EXPECT_EQ(s.workspace.datapack.recipes().entries.size(), 300u);
  EXPECT_EQ(s.workspace.datapack.path(), zip);
  EXPECT_EQ(s.widgets.titleField->text(), "Big");
  EXPECT_EQ(RowTexts(*s.widgets.recipeListGrid).size(), 300 + 3);
  EXPECT_EQ(s.widgets.mainWindow->windowTitle().left(10), "big.zip - ");
  EXPECT_FALSE(s.background.progress->isVisible());
  EXPECT_EQ(StatusText(s), "Datapack loaded.");
  // The load is one step: undo gives the library back as it was.
  s.workspace.datapack.undoStack().undo();
  EXPECT_TRUE(s.workspace.datapack.recipes().entries.empty());
}

TEST(BackgroundLoad, AnUnreadableFileKeepsTheLibraryAndSaysWhy) {
  CommandsApp app;
  AppState& s = app.state;
  s.background.enabled = true;
  const QString bad = app.path("bad.zip");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a zip");
  file.close();
  LoadDatapackFrom(s, bad);
  QTRY_VERIFY(s.background.load == nullptr);
  ASSERT_FALSE(app.dialogs->asked.empty());
  EXPECT_TRUE(app.dialogs->asked.back().text.startsWith("The DataPack could not be loaded."));
  EXPECT_TRUE(s.workspace.datapack.path().isEmpty());
}

// File > Save writes at once and checks beside the window; the count comes when the check
// ends. The pack's tags changed meanwhile join the catalogue only then.
TEST(BackgroundCheck, TheSaveIsCheckedBesideTheWindowAndCountedWhenDone) {
  CommandsApp app;
  AppState& s = app.state;
  s.background.enabled = true;
  const QString zip = app.path("big.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(zip, Pack(300)));
  LoadDatapackFrom(s, zip);
  QTRY_VERIFY(s.background.load == nullptr);
  // The same pack checked on this thread, for the count the save must end with.
  const QString expected = "DataPack saved. " + FindingCountText(CheckLibrary(s));
  ASSERT_NE(expected, "DataPack saved. ");

  app.dialogs->saveFileAnswers = {app.path("saved.zip")};
  SaveDatapackCommand(s);
  ASSERT_EQ(s.background.checks.size(), 1u);
  EXPECT_EQ(StatusText(s), "DataPack saved. Checking it …");
  EXPECT_TRUE(QFile::exists(app.path("saved.zip")));
  EXPECT_FALSE(s.workspace.datapack.isModified());
  s.workspace.datapack.EditContent("New tag", [](Datapack::State& state) {
    state.itemTags.push_back({"#big:gems", {"minecraft:stone"}});
  });
  EXPECT_EQ(s.workspace.catalogue.FindItem("#big:gems"), nullptr);

  QTRY_VERIFY(s.background.checks.empty());
  EXPECT_EQ(StatusText(s), expected);
  EXPECT_NE(s.workspace.catalogue.FindItem("#big:gems"), nullptr);
}

TEST(RecipeListFilter, ShowsTheNamesHoldingTheTextInAnyCase) {
  CommandsApp app;
  AppState& s = app.state;
  const QString zip = app.path("big.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(zip, Pack(30)));
  LoadDatapackFrom(s, zip);
  QLineEdit* filter = s.widgets.recipeFilterField;
  QTest::keyClicks(filter, "R2");
  EXPECT_EQ(
      RowTexts(*s.widgets.recipeListGrid),
      QStringList({"-- minecraft --", "-- big --", "big:r2.json", "big:r20.json", "big:r21.json",
                   "big:r22.json", "big:r23.json", "big:r24.json", "big:r25.json", "big:r26.json",
                   "big:r27.json", "big:r28.json", "big:r29.json", "-- own namespace --"}));
  QTest::keyClicks(filter, "7");
  EXPECT_EQ(RowTexts(*s.widgets.recipeListGrid),
            QStringList({"-- minecraft --", "-- big --", "big:r27.json", "-- own namespace --"}));
  // Backspace widens the list again.
  QTest::keyClick(filter, Qt::Key_Backspace);
  QTest::keyClick(filter, Qt::Key_Backspace);
  QTest::keyClick(filter, Qt::Key_Backspace);
  EXPECT_EQ(RowTexts(*s.widgets.recipeListGrid).size(), 30 + 3);
  QTest::keyClicks(filter, "nothing");
  EXPECT_EQ(RowTexts(*s.widgets.recipeListGrid),
            QStringList({"-- minecraft --", "-- own namespace --"}));
}

TEST(RecipeListFilter, AStoreUnderAFilterKeepsTheViewAndTheSelection) {
  CommandsApp app;
  AppState& s = app.state;
  const QString zip = app.path("big.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(zip, Pack(30)));
  LoadDatapackFrom(s, zip);
  QTest::keyClicks(s.widgets.recipeFilterField, "r1");
  IconGrid& list = *s.widgets.recipeListGrid;
  ClickRow(list, RowOf(list, "big:r15.json"));
  ASSERT_EQ(list.GridSelectedText(), "big:r15.json");

  // A new recipe whose name holds the filter shows at its place; the selection stays.
  PutValidRecipe(s);
  s.workspace.datapack.AddRecipe("New recipe", "big:r10a.json",
                                 s.workspace.datapack.recipes().entries[0].recipe);
  EXPECT_EQ(RowOf(list, "big:r10a.json"), RowOf(list, "big:r10.json") + 1);
  EXPECT_EQ(list.GridSelectedText(), "big:r15.json");
  // One that does not hold it is in the library, not in the list; undo and redo follow.
  s.workspace.datapack.AddRecipe("New recipe", "other.json",
                                 s.workspace.datapack.recipes().entries[0].recipe);
  EXPECT_EQ(RowOf(list, "other.json"), -1);
  s.workspace.datapack.undoStack().undo();
  s.workspace.datapack.undoStack().undo();
  EXPECT_EQ(RowOf(list, "big:r10a.json"), -1);
  EXPECT_EQ(list.GridSelectedText(), "big:r15.json");
  s.workspace.datapack.undoStack().redo();
  EXPECT_NE(RowOf(list, "big:r10a.json"), -1);
  s.widgets.recipeFilterField->clear();
  EXPECT_EQ(RowTexts(list).size(), 31 + 3);
}

}  // namespace
