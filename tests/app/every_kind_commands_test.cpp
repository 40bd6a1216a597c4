// Every command that reads the editor's recipe or the library, run through the real window on a
// draft of every kind the editor offers (result-less smithing trim and an empty editor among
// them). A command may refuse, but it must say why, and the program must keep running with
// its window as it was meant to be.
#include "app/app_timers.h"
#include "app/commands.h"
#include "app/commands_parts.h"
#include "app/main_window.h"
#include "commands_fixture.h"
#include "editor/editor_state.h"
#include "format/version_table.h"
#include "library/recipe_file.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

// A small recipe of `kind` from the fixture's items: stone in every slot, stone_bricks made.
Recipe SmallRecipeOf(const RecipeKind& kind) {
  Recipe recipe;
  recipe.type = kind.kind;
  recipe.namespacedType = true;
  if (kind.kind == kCraftingShaped) {
    recipe.pattern = {QStringLiteral("#"), QString(), QString()};
    recipe.key = {{QStringLiteral("#"), {QStringLiteral("minecraft:stone")}}};
  } else if (kind.family == KindFamily::Crafting) {
    recipe.ingredients = {{{QStringLiteral("minecraft:stone")}}};
  } else {
    for (int i = 0; i < kind.slotMembers.size(); ++i) {
      recipe.ingredients.push_back({{QStringLiteral("minecraft:stone")}});
    }
    if (kind.slotMembers.contains(QStringLiteral("base"))) {
      recipe.ingredients[kind.slotMembers.indexOf(QStringLiteral("base"))].items = {
          QStringLiteral("minecraft:diamond_pickaxe")};
      // The smithing of 1.16 to 1.19 has a base and no template.
      const qsizetype slot = kind.slotMembers.indexOf(QStringLiteral("template"));
      if (slot >= 0) {
        recipe.ingredients[slot].items = {
            QStringLiteral("minecraft:silence_armor_trim_smithing_template")};
      }
    }
  }
  if (kind.result != KindResult::None)
    recipe.result = {QStringLiteral("minecraft:stone_bricks"), 1};
  recipe.cookingtime = kind.defaultCookingTime;
  return recipe;
}

struct DraftCase {
  QString name;        // the kind, or "empty"
  QString recipeFile;  // imported into the editor; "" for the empty editor
};

// Everything the user can see of whether a command did something or said why not.
struct Observed {
  QString status;
  size_t messages = 0;
  size_t recipes = 0;
  QString target;
  QString undoText;
};

Observed Observe(const CommandsApp& app) {
  return {StatusText(app.state), app.dialogs->askedOf(Kind::MessageBox).size(),
          app.state.workspace.datapack.recipes().entries.size(),
          app.state.workspace.datapack.target(), app.state.widgets.actions.undo->text()};
}

bool SaidOrDidSomething(const Observed& before, const Observed& after) {
  return after.status != before.status || after.messages > before.messages ||
         after.recipes != before.recipes || after.target != before.target ||
         after.undoText != before.undoText;
}

void RecipeListCommand(CommandsApp& app, const QString& command, bool onRow) {
  app.dialogs->popupMenuAnswers = {command};
  IconGrid& list = *app.state.widgets.recipeListGrid;
  if (onRow) {
    ClickRow(list, RowOf(list, QStringLiteral("kept.json")), Qt::RightButton);
  } else {
    RightClickEmptySpace(list);
  }
}

struct CommandCase {
  const char* name;
  std::function<void(CommandsApp&, const DraftCase&)> run;
  // What the user did just before, so the command has something to act on.
  std::function<void(CommandsApp&)> before = nullptr;
};

std::vector<CommandCase> Commands() {
  return {
      // Ctrl+N and the list's "Overwrite" item stand for the commands themselves: the pop-up
      // offers them only for a storable recipe, the commands must refuse any other.
      {"New",
       [](CommandsApp& app, const DraftCase&) {
         app.dialogs->textInputAnswers = {QStringLiteral("made_here.json")};
         app.state.widgets.actions.newRecipe->trigger();
       }},
      {"Overwrite",
       [](CommandsApp& app, const DraftCase&) {
         IconGrid& list = *app.state.widgets.recipeListGrid;
         ClickRow(list, RowOf(list, QStringLiteral("kept.json")));
         OverwriteRecipe(app.state);
       }},
      {"Open",
       [](CommandsApp& app, const DraftCase&) { RecipeListCommand(app, kOpenRecipeItem, true); }},
      {"Delete",
       [](CommandsApp& app, const DraftCase&) { RecipeListCommand(app, kDeleteRecipeItem, true); }},
      {"Export",
       [](CommandsApp& app, const DraftCase&) {
         app.dialogs->saveFileAnswers = {app.path("exported.json")};
         ChooseFileMenuItem(app.state, kExportRecipeItem);
       }},
      {"Import",
       [](CommandsApp& app, const DraftCase& draft) {
         app.dialogs->openFileAnswers = {draft.recipeFile.isEmpty() ? app.path("none.json")
                                                                    : draft.recipeFile};
         ChooseFileMenuItem(app.state, kImportRecipeItem);
       }},
      {"Save",
       [](CommandsApp& app, const DraftCase&) {
         app.dialogs->saveFileAnswers = {app.path("saved.zip")};
         ChooseFileMenuItem(app.state, kSaveDatapackItem);
       }},
      {"Load",
       [](CommandsApp& app, const DraftCase&) {
         app.dialogs->saveFileAnswers = {app.path("saved.zip")};
         ChooseFileMenuItem(app.state, kSaveDatapackItem);
         app.dialogs->saveChangesAnswers = {SaveChoice::Discard};
         app.dialogs->openFileAnswers = {app.path("saved.zip")};
         ChooseFileMenuItem(app.state, kLoadDatapackItem);
       }},
      {"Check", [](CommandsApp& app,
                   const DraftCase&) { ChooseFileMenuItem(app.state, kCheckDatapackItem); }},
      {"Undo",
       [](CommandsApp& app, const DraftCase&) { app.state.widgets.actions.undo->trigger(); }},
      {"Redo",
       [](CommandsApp& app, const DraftCase&) { app.state.widgets.actions.redo->trigger(); },
       [](CommandsApp& app) { app.state.widgets.actions.undo->trigger(); }},
      {"GameVersion",
       [](CommandsApp& app, const DraftCase&) { ChooseGameVersion(app.state, OldestRow().key); }},
  };
}

class EveryKindEveryCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    drafts.push_back({QStringLiteral("empty"), QString()});
    for (const RecipeKind* kind : EditableRecipeKinds()) {
      const QString file = dir.filePath(kind->kind + QStringLiteral(".json"));
      const Recipe recipe = SmallRecipeOf(*kind);
      const FormatRow& row = NewestRow().HasKind(kind->kind) ? NewestRow() : FirstRowOf(kind->kind);
      const Status written = ExportRecipeFile(file, recipe, row);
      ASSERT_TRUE(written.ok()) << kind->kind.toStdString() << ": "
                                << written.error().toStdString();
      drafts.push_back({kind->kind, file});
    }
  }

  QTemporaryDir dir;
  std::vector<DraftCase> drafts;
};

TEST_F(EveryKindEveryCommand, EachCommandDoesItsWorkOrSaysWhyAndTheWindowLives) {
  for (const DraftCase& draft : drafts) {
    for (const CommandCase& command : Commands()) {
      SCOPED_TRACE(draft.name.toStdString() + " × " + command.name);
      CommandsApp app;
      ASSERT_TRUE(app.started);
      // The library holds one stored recipe, selected by the commands that act on a row, and
      // one undo step to take back.
      PutValidRecipe(app.state);
      app.dialogs->textInputAnswers = {QStringLiteral("kept.json")};
      RecipeListCommand(app, kNewRecipeItem, false);
      ASSERT_EQ(app.state.workspace.datapack.recipes().entries.size(), 1u);
      if (draft.recipeFile.isEmpty()) {
        ResetEditor(EditorOf(app.state));
      } else {
        app.dialogs->openFileAnswers = {draft.recipeFile};
        ChooseFileMenuItem(app.state, kImportRecipeItem);
        ASSERT_EQ(StatusText(app.state), "Recipe imported.");
        EXPECT_EQ(app.state.draft.kind, draft.name);
      }
      if (command.before) command.before(app);
      app.dialogs->asked.clear();
      ShowStatus(app.state.widgets, QString());
      const Observed before = Observe(app);

      command.run(app, draft);

      EXPECT_TRUE(SaidOrDidSomething(before, Observe(app)));
      EXPECT_TRUE(app.state.widgets.mainWindow->isVisible());
    }
  }
}

// A trim has no result: its names come from what it makes of its base. The real trim files
// other people wrote, imported, exported and stored as new.
TEST(ResultLessRecipe, RealTrimFilesExportAndStoreUnderTheTrimsName) {
  const QDir recipes(QStringLiteral(TESSALINE_REAL_PACKS "/recipes"));
  const QStringList files = recipes.entryList({QStringLiteral("003[3-6]_*smithing.json")});
  if (files.isEmpty()) GTEST_SKIP() << "the shared real recipe files are not here";
  ASSERT_EQ(files.size(), 4);
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    CommandsApp app;
    ASSERT_TRUE(app.started);
    app.dialogs->openFileAnswers = {recipes.filePath(name)};
    ChooseFileMenuItem(app.state, kImportRecipeItem);
    ASSERT_EQ(StatusText(app.state), "Recipe imported.");
    ASSERT_EQ(app.state.draft.kind, "smithing_trim");
    // "0033_Eqixo_golden_boots_smithing.json": the base is golden_boots.
    const QString base = name.section(u'_', 2).chopped(QStringLiteral("_smithing.json").size());
    const QString expected = base + QStringLiteral("_silence_trim.json");

    app.dialogs->saveFileAnswers = {app.path("out.json")};
    ChooseFileMenuItem(app.state, kExportRecipeItem);
    const auto saves = app.dialogs->askedOf(Kind::SaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_TRUE(saves[0].text.endsWith(expected)) << saves[0].text.toStdString();
    EXPECT_EQ(StatusText(app.state), "Recipe exported.");
    EXPECT_TRUE(QFileInfo::exists(app.path("out.json")));

    app.dialogs->textInputAnswers = {expected};
    RecipeListCommand(app, kNewRecipeItem, false);
    const auto names = app.dialogs->askedOf(Kind::TextInput);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].defaultText, expected);
    EXPECT_EQ(LibraryNames(app.state), QStringList{expected});
  }
}

}  // namespace
