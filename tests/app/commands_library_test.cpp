// The recipe list's pop-up and its commands New, Overwrite, Open and Delete, driven by right
// clicks on the real list and answered through the scripted dialogs.
#include "app/app_timers.h"
#include "app/commands.h"
#include "app/commands_parts.h"
#include "app/language_selection.h"
#include "app/main_window.h"
#include "commands_fixture.h"
#include "draft/recipe_builder.h"
#include "editor/editor_state.h"
#include "editor/item_browser.h"
#include "gui_support/library_edits.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

// The recipe that the current draft builds to; tests expect a stored entry to equal it after a
// command writes the draft.
Recipe EditorRecipe(AppState& state) {
  Recipe recipe;
  recipe = BuildRecipeFromDraft(state.draft);
  return recipe;
}

void RightClickLibraryRow(AppState& state, const QString& name) {
  // A missing name gives row -1, and ClickRow then fails without clicking.
  ClickRow(*state.widgets.recipeListGrid, RowOf(*state.widgets.recipeListGrid, name),
           Qt::RightButton);
}

TEST(RecipeListPopup, OffersWhatTheEditorAndTheSelectionAllow) {
  struct Case {
    bool valid;
    bool selected;
    const char* menu;
  };
  // New and Overwrite depend on a storable editor recipe, while Open and Delete depend on a row
  // under the click. Overwrite and Delete come as sub-menus holding a confirm item.
  const Case cases[] = {
      {false, false, ""},
      {true, false, "New"},
      {false, true, "Open, -, [Delete]{confirm}"},
      {true, true, "Open, -, New, [Overwrite]{confirm}, [Delete]{confirm}"},
  };
  CommandsApp app;
  AppState& s = app.state;
  AddLibraryRecipe(s, "mine.json");
  RefreshRecipeList(s);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "valid " << c.valid << ", selected " << c.selected);
    // Each case starts from a reset editor so that the previous case's valid draft does not carry
    // over.
    ResetEditor(EditorOf(s));
    if (c.valid) PutValidRecipe(s);
    if (c.selected) {
      RightClickLibraryRow(s, "mine.json");
    } else {
      RightClickEmptySpace(*s.widgets.recipeListGrid);
    }
    // No popupMenuAnswers are scripted, so every pop-up closes without a choice.
    EXPECT_EQ(Dump(LastPopup(*app.dialogs)), QString(c.menu));
  }
  // Nothing was chosen, so nothing happened.
  EXPECT_EQ(LibraryNames(s), QStringList({"mine.json"}));
  EXPECT_EQ(StatusText(s), "");
}

TEST(RecipeListPopup, OverwriteAndDeleteRunThroughTheirConfirmItems) {
  CommandsApp app;
  AppState& s = app.state;
  AddLibraryRecipe(s, "a.json");
  AddLibraryRecipe(s, "b.json");
  RefreshRecipeList(s);
  PutValidRecipe(s);
  // The group makes the overwritten recipe differ from the default Recipe() that fresh library
  // entries hold.
  s.widgets.groupField->setText("walls");

  // The pop-up closed without a choice: nothing changes.
  RightClickLibraryRow(s, "a.json");
  EXPECT_EQ(s.workspace.datapack.recipes().entries[0].recipe, Recipe());

  // The answer names the sub-menu and then its confirm item, as joined with " > ".
  app.dialogs->popupMenuAnswers = {kOverwriteRecipeItem};
  RightClickLibraryRow(s, "a.json");
  EXPECT_EQ(LibraryNames(s), QStringList({"a.json", "b.json"}));
  EXPECT_EQ(s.workspace.datapack.recipes().entries[0].recipe, EditorRecipe(s));
  // Only the clicked row's entry changes.
  EXPECT_EQ(s.workspace.datapack.recipes().entries[1].recipe, Recipe());
  EXPECT_EQ(StatusText(s), "Recipe overwritten.");

  app.dialogs->popupMenuAnswers = {kDeleteRecipeItem};
  RightClickLibraryRow(s, "b.json");
  EXPECT_EQ(LibraryNames(s), QStringList({"a.json"}));
  EXPECT_EQ(RowOf(*s.widgets.recipeListGrid, "b.json"), -1);
  EXPECT_EQ(StatusText(s), "Recipe removed.");
  // No other question was asked on the way.
  EXPECT_TRUE(app.dialogs->askedOf(Kind::MessageBox).empty());
  EXPECT_TRUE(app.dialogs->askedOf(Kind::TextInput).empty());
}

TEST(RecipeListPopup, OpenShowsTheRecipeWithAStatusAndADoubleClickWithout) {
  CommandsApp app;
  AppState& s = app.state;
  PutValidRecipe(s);
  s.widgets.groupField->setText("walls");
  // Taken before storing, so Open must restore exactly what was composed.
  const EditorSnapshot composed = Snapshot(s);
  AddLibraryRecipe(s, "walls.json", BuildRecipeFromDraft(s.draft));
  RefreshRecipeList(s);

  ResetEditor(EditorOf(s));
  app.dialogs->popupMenuAnswers = {kOpenRecipeItem};
  RightClickLibraryRow(s, "walls.json");
  EXPECT_EQ(Snapshot(s), composed);
  // The program's own spelling of the status.
  EXPECT_EQ(StatusText(s), "walls.json opend.");

  ResetEditor(EditorOf(s));
  // The status is cleared so that the double click's silence can be checked.
  ShowStatus(s.widgets, "");
  DoubleClickRow(*s.widgets.recipeListGrid, RowOf(*s.widgets.recipeListGrid, "walls.json"));
  EXPECT_EQ(Snapshot(s), composed);
  EXPECT_EQ(StatusText(s), "");
}

TEST(NewRecipe, ProposesAFreeNameAndAsksAgainUntilTheNamePasses) {
  CommandsApp app;
  AppState& s = app.state;
  // The game has stone_bricks.json and the library stone_bricks_1.json.
  AddLibraryRecipe(s, "stone_bricks_1.json");
  RefreshRecipeList(s);
  PutValidRecipe(s);
  // The first four answers fail the rule or extension check, and the next two collide with the
  // game's and the library's names. Only the last one is accepted.
  app.dialogs->textInputAnswers = {"Stone_Bricks.json", "stone bricks.json",   "stone_bricks.txt",
                                   "stone_bricks.json", "stone_bricks_1.json", "walls.json"};
  NewRecipe(s);

  const auto asked = app.dialogs->askedOf(Kind::TextInput);
  QStringList defaults;
  for (const auto& question : asked) {
    EXPECT_EQ(question.title, "Enter Recipe-File-Name");
    EXPECT_EQ(question.text, "Only low case, nummerbs and underline is allowed!");
    defaults << question.defaultText;
  }
  // The first default is the free name: stone_bricks.json is taken by the game and _1 by the
  // library, so _2 is proposed. Each later default repeats the rejected answer.
  EXPECT_EQ(defaults,
            QStringList({"stone_bricks_2.json", "Stone_Bricks.json", "stone bricks.json",
                         "stone_bricks.txt", "stone_bricks.json", "stone_bricks_1.json"}));
  EXPECT_EQ(LibraryNames(s), QStringList({"stone_bricks_1.json", "walls.json"}));
  EXPECT_EQ(s.workspace.datapack.recipes().entries[1].recipe, EditorRecipe(s));
  EXPECT_NE(RowOf(*s.widgets.recipeListGrid, "walls.json"), -1);
  EXPECT_EQ(StatusText(s), "New recipe created.");
}

TEST(NewRecipe, AcceptsAnEmptyStemAndStopsQuietlyWhenCancelled) {
  CommandsApp app;
  AppState& s = app.state;
  PutValidRecipe(s);
  // With no scripted answers, the text input counts as cancelled.
  NewRecipe(s);  // no answer: cancelled
  EXPECT_TRUE(s.workspace.datapack.recipes().entries.empty());
  EXPECT_EQ(StatusText(s), "");

  app.dialogs->textInputAnswers = {".json"};
  // ".json" passes even though its stem is empty.
  NewRecipe(s);
  EXPECT_EQ(LibraryNames(s), QStringList({".json"}));
}

TEST(LibraryCommands, AnUnstorableEditorRecipeIsRefusedWithAMessage) {
  struct Case {
    const char* name;
    void (*command)(AppState&);
    const char* text;
  };
  // Export refuses with a different text than the two library commands.
  const Case cases[] = {{"New", NewRecipe, "Recipe is not valid"},
                        {"Overwrite", OverwriteRecipe, "Recipe is not valid"},
                        {"Export", ExportRecipeCommand, "Error in the recipe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh program per case, so each case sees exactly one question.
    CommandsApp app;
    AppState& s = app.state;
    AddLibraryRecipe(s, "a.json");
    RefreshRecipeList(s);
    // A selected row gives Overwrite a target, so the refusal comes from the recipe, not from the
    // selection.
    ClickRow(*s.widgets.recipeListGrid, RowOf(*s.widgets.recipeListGrid, "a.json"));
    // A result alone is no recipe.
    s.draft.result = FindItem(s, "minecraft:stone");
    c.command(s);
    ASSERT_EQ(app.dialogs->asked.size(), 1u);
    EXPECT_EQ(app.dialogs->asked[0].kind, Kind::MessageBox);
    EXPECT_EQ(app.dialogs->asked[0].title, "Tessaline");
    EXPECT_EQ(app.dialogs->asked[0].text, QString(c.text));
    EXPECT_EQ(s.workspace.datapack.recipes().entries[0].recipe, Recipe());
    EXPECT_EQ(StatusText(s), "");
  }
}

TEST(LibraryCommands, RowCommandsWithoutASelectedRowAndUnknownLanguagesDoNothing) {
  CommandsApp app;
  AppState& s = app.state;
  PutValidRecipe(s);
  AddLibraryRecipe(s, "a.json");
  RefreshRecipeList(s);
  const EditorSnapshot before = Snapshot(s);
  // An unknown code leaves currentLanguage at -1, as checked at the end.
  SelectLanguage(s, LanguagePosition(s.workspace.catalogue, "xx_xx"));
  // Overwrite, Open and Delete without a selected row.
  for (void (*command)(AppState&) : {OverwriteRecipe, OpenRecipe, DeleteRecipe}) command(s);
  EXPECT_TRUE(app.dialogs->asked.empty());
  EXPECT_EQ(LibraryNames(s), QStringList({"a.json"}));
  EXPECT_EQ(s.workspace.datapack.recipes().entries[0].recipe, Recipe());
  EXPECT_EQ(Snapshot(s), before);
  EXPECT_EQ(StatusText(s), "");
  EXPECT_EQ(s.workspace.catalogue.currentLanguage, -1);
}

}  // namespace
