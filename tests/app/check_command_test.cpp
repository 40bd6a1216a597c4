// "Check DataPack" in the window: the checker's findings in a list, a chosen finding's recipe
// opened in the editor.
#include "app/app_state.h"
#include "app/commands.h"
#include "app/editor_install.h"
#include "commands_fixture.h"
#include "draft/recipe_builder.h"
#include "editor/editor_state.h"
#include "gui_support/library_edits.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

TEST(CheckCommand, FindingsAreListedAndAChosenOneOpensItsRecipe) {
  CommandsApp app;
  AppState& s = app.state;
  // Two recipes the game cannot tell apart, making different things.
  PutValidRecipe(s);
  AddLibraryRecipe(s, "bricks.json", BuildRecipeFromDraft(s.draft));
  s.draft.result = FindItem(s, "minecraft:stick");
  const Recipe sticks = BuildRecipeFromDraft(s.draft);
  AddLibraryRecipe(s, "sticks.json", sticks);
  ResetEditor(EditorOf(s));

  app.dialogs->listAnswers = {0};
  ChooseFileMenuItem(s, kCheckDatapackItem);
  ASSERT_EQ(app.dialogs->listsShown.size(), 1u);
  const QStringList& lines = app.dialogs->listsShown[0];
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines[0].startsWith("error: ")) << lines[0].toStdString();
  EXPECT_TRUE(StatusText(s).startsWith("Check: 1 error")) << StatusText(s).toStdString();
  // The first finding names one of the two; the editor shows it.
  ASSERT_NE(s.draft.result, nullptr);
  EXPECT_TRUE(s.draft.result->id == "minecraft:stick" ||
              s.draft.result->id == "minecraft:stone_bricks");
  EXPECT_EQ(s.widgets.actions.undo->text(), "Undo Open recipe");
}

TEST(CheckCommand, ACleanLibrarySaysSoWithoutAList) {
  CommandsApp app;
  AppState& s = app.state;
  PutValidRecipe(s);
  AddLibraryRecipe(s, "bricks.json", BuildRecipeFromDraft(s.draft));
  ChooseFileMenuItem(s, kCheckDatapackItem);
  EXPECT_TRUE(app.dialogs->askedOf(Kind::List).empty());
  EXPECT_EQ(StatusText(s), "Check: no findings.");
}

}  // namespace
