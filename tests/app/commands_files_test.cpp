// The file commands through the "File" menu's own items: the datapack saved and loaded, one
// recipe exported and imported, and what the user is told when a file cannot be written.
#include "app/commands.h"
#include "app/main_window.h"
#include "commands_fixture.h"
#include "draft/recipe_builder.h"
#include "editor/editor_state.h"
#include "editor/item_browser.h"
#include "gui_support/library_edits.h"
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

// Filters expected on the file questions, with labels and patterns alternating and split by "|".
const QString kZipFilter = "zip|*.zip|all|*.*";
const QString kJsonFilter = "java|*.json|all|*.*";

// The scripted dialog keeps the proposed file name in text and the filter in defaultText.
void ExpectQuestion(const ScriptedDialogs::Question& question, Kind kind, const QString& title,
                    const QString& defaultName, const QString& filter) {
  EXPECT_EQ(question.kind, kind);
  EXPECT_EQ(question.title, title);
  EXPECT_EQ(question.text, defaultName);
  EXPECT_EQ(question.defaultText, filter);
}

// Two own recipes and a game recipe, shown in the list.
void FillLibrary(AppState& state) {
  // Every recipe below is built from this one draft, so the entries differ only in their names and
  // in walls' trigger.
  PutValidRecipe(state);
  Recipe walls = BuildRecipeFromDraft(state.draft);
  // A tag as trigger, to see it come back after saving and loading.
  walls.trigger_item = "#minecraft:planks";
  AddLibraryRecipe(state, "walls.json", walls);
  // Stored recipes are whole (an empty one would be refused on saving).
  AddLibraryRecipe(state, "floor.json", BuildRecipeFromDraft(state.draft));
  // A name that already carries a namespace keeps it, while the other two take the pack's
  // namespace on saving.
  AddLibraryRecipe(state, "minecraft:stick.json", BuildRecipeFromDraft(state.draft));
  RefreshRecipeList(state);
}

TEST(DatapackCommands, SaveWritesTheLibraryUnderTheChosenName) {
  CommandsApp app;
  AppState& s = app.state;
  FillLibrary(s);
  s.widgets.namespaceField->setText("mypack");
  s.widgets.titleField->setText("My pack");
  const QString target = app.path("out.zip");
  app.dialogs->saveFileAnswers = {target};
  ChooseFileMenuItem(s, kSaveDatapackItem);

  ASSERT_EQ(app.dialogs->asked.size(), 1u);
  // The proposed file name comes from the namespace field: "mypack" gives "mypack.zip".
  ExpectQuestion(app.dialogs->asked[0], Kind::SaveFile, "Tessaline - Save DataPack", "mypack.zip",
                 kZipFilter);
  // The three recipes of the fixture are one recipe thrice: the check run by the save says so
  // (one finding naming all three), and the pack is saved all the same.
  EXPECT_EQ(StatusText(s), "DataPack saved. Check: 1 warning.");
  // Read back from the written zip alone, through a fresh ResourceArchive.
  ResourceArchive archive;
  const Result<DatapackContent> saved = LoadDatapack(archive, target);
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved->title, QString("My pack"));
  EXPECT_EQ(saved->nameSpace, QString("mypack"));
  // A new library is saved for the newest game version.
  EXPECT_EQ(saved->targetKey, NewestRow().key);
  // Loaded recipes carry their full id.
  ASSERT_EQ(saved->recipes.entries.size(), 3u);
  // The loaded entries come back in this order: the game's entry first, then floor, then walls.
  EXPECT_EQ(saved->recipes.entries[0].name, "minecraft:stick.json");
  EXPECT_EQ(saved->recipes.entries[1].name, "mypack:floor.json");
  EXPECT_EQ(saved->recipes.entries[2].name, "mypack:walls.json");
  // Recipe JSON carries no smelting numbers for a shaped recipe; the rest comes back.
  const Recipe& original = s.workspace.datapack.recipes().entries[2].recipe;
  const Recipe& loaded = saved->recipes.entries[2].recipe;
  EXPECT_EQ(loaded.pattern, original.pattern);
  EXPECT_EQ(loaded.key, original.key);
  EXPECT_EQ(loaded.result, original.result);
  // The tag trigger set in FillLibrary survives the round trip.
  EXPECT_EQ(loaded.trigger_item, "#minecraft:planks");
}

TEST(DatapackCommands, AFailedSaveSaysWhyAndReportsNoSuccess) {
  CommandsApp app;
  AppState& s = app.state;
  FillLibrary(s);
  // A folder that does not exist makes the write fail.
  app.dialogs->saveFileAnswers = {app.path("no-such-folder/out.zip")};
  ChooseFileMenuItem(s, kSaveDatapackItem);

  const auto messages = app.dialogs->askedOf(Kind::MessageBox);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Tessaline");
  const QString prefix = "The DataPack could not be saved.\n";
  EXPECT_TRUE(messages[0].text.startsWith(prefix)) << messages[0].text.toStdString();
  EXPECT_GT(messages[0].text.size(), prefix.size()) << "the reason is missing";
  // No success text appears after a failure.
  EXPECT_EQ(StatusText(s), "");
  // No partial file is left behind.
  EXPECT_FALSE(QFile::exists(app.path("no-such-folder/out.zip")));
}

TEST(DatapackCommands, LoadReplacesTheLibraryTitleAndNamespace) {
  CommandsApp app;
  AppState& s = app.state;
  FillLibrary(s);
  const QString zip = app.path("in.zip");
  // An old-form pack: pack_format 4, "recipes" folders, "item" results and ids without a
  // namespace.
  ASSERT_TRUE(fixtures::WriteZipFile(
      zip, {{"pack.mcmeta", R"({"pack": {"description": "Loaded", "pack_format": 4}})"},
            {"data/minecraft/recipes/golden_apple.json",
             R"({"type": "crafting_shapeless", "ingredients": ["a"], "result": {"item": "b"}})"},
            {"data/other_pack/recipes/bench.json",
             R"({"type": "crafting_shaped", "pattern": ["A"], "key": {"A": "a"},
                 "result": {"item": "b"}})"}}));
  app.dialogs->openFileAnswers = {zip};
  // The filled library was never saved: the user is asked first and lets it go.
  app.dialogs->saveChangesAnswers = {SaveChoice::Discard};
  ChooseFileMenuItem(s, kLoadDatapackItem);

  // Two questions in this order: first what to do with the unsaved changes, then which file to
  // open.
  ASSERT_EQ(app.dialogs->asked.size(), 2u);
  EXPECT_EQ(app.dialogs->asked[0].kind, Kind::SaveChanges);
  ExpectQuestion(app.dialogs->asked[1], Kind::OpenFile, "Tessaline - Load DataPack", "",
                 kZipFilter);
  EXPECT_EQ(LibraryNames(s), QStringList({"minecraft:golden_apple.json", "other_pack:bench.json"}));
  // Rows are grouped under one heading per namespace, and the own-namespace heading comes last
  // even with no rows under it.
  EXPECT_EQ(RowTexts(*s.widgets.recipeListGrid),
            QStringList({"-- minecraft --", "minecraft:golden_apple.json", "-- other_pack --",
                         "other_pack:bench.json", "-- own namespace --"}));
  EXPECT_EQ(s.widgets.titleField->text(), "Loaded");
  // The namespace field takes the pack's namespace that is not the game's own.
  EXPECT_EQ(s.widgets.namespaceField->text(), "other_pack");
  // For this old pack_format the target becomes the oldest known row.
  EXPECT_EQ(s.workspace.datapack.target(), OldestRow().key);
  EXPECT_EQ(StatusText(s), "Datapack loaded.");
}

TEST(DatapackCommands, ACancelledOrFailedLoadKeepsTheLibraryAndItsList) {
  CommandsApp app;
  AppState& s = app.state;
  FillLibrary(s);
  s.widgets.titleField->setText("mine");
  const QStringList names = LibraryNames(s);
  const QStringList rows = RowTexts(*s.widgets.recipeListGrid);
  const Recipe walls = s.workspace.datapack.recipes().entries[2].recipe;
  const QString notAZip = app.path("notes.zip");
  ASSERT_TRUE(fixtures::WriteFile(notAZip, "just some text"));
  // Three loads that bring no pack: a cancelled dialog (the empty answer), a missing file and a
  // file that is no zip.
  const QString answers[] = {QString(), app.path("missing.zip"), notAZip};
  for (const QString& answer : answers) {
    SCOPED_TRACE(answer.toStdString());
    app.dialogs->openFileAnswers = {answer};
    ChooseFileMenuItem(s, kLoadDatapackItem);
    EXPECT_EQ(LibraryNames(s), names);
    EXPECT_EQ(s.workspace.datapack.recipes().entries[2].recipe, walls);
    EXPECT_EQ(RowTexts(*s.widgets.recipeListGrid), rows);
    EXPECT_EQ(s.widgets.titleField->text(), "mine");
    EXPECT_EQ(StatusText(s), "");
  }
  // None of these ends in a message box, so a failed load here is silent.
  EXPECT_TRUE(app.dialogs->askedOf(Kind::MessageBox).empty());
}

TEST(RecipeFileCommands, ExportWritesTheDatapackEntryAndImportShowsItWithoutTrigger) {
  CommandsApp app;
  AppState& s = app.state;
  PutValidRecipe(s);
  // The second row's first cell gets a tag item.
  s.draft.cells[1][0] = {FindItem(s, "#minecraft:planks")};
  s.widgets.groupField->setText("walls");
  s.widgets.triggerCheck->setChecked(true);
  s.draft.trigger = FindItem(s, "minecraft:diamond");
  // Taken after composing, so that the import can be compared against it, less the trigger.
  EditorSnapshot composed = Snapshot(s);
  RecipeCollection library;
  // A one-entry library holding the same recipe, to build the expected bytes apart from the
  // command.
  library.Append("stone_bricks.json").recipe = BuildRecipeFromDraft(s.draft);

  const QString file = app.path("exported.json");
  app.dialogs->saveFileAnswers = {file};
  ChooseFileMenuItem(s, kExportRecipeItem);
  ASSERT_EQ(app.dialogs->asked.size(), 1u);
  ExpectQuestion(app.dialogs->asked[0], Kind::SaveFile, "Tessaline - Export recipe",
                 "stone_bricks.json", kJsonFilter);
  EXPECT_EQ(StatusText(s), "Recipe exported.");
  // The same bytes as the recipe's file in a datapack for the library's target.
  const Result<std::vector<DatapackEntry>> pack =
      BuildDatapackEntries(NewDatapackContent("ns", "", NewestRow(), library));
  ASSERT_TRUE(pack.ok());
  // The built pack has four entries, and index 2 is the file of this recipe.
  ASSERT_EQ(pack->size(), 4u);
  EXPECT_EQ(fixtures::ReadFile(file), (*pack)[2].bytes);

  // The editor is emptied so that the import has to bring everything back.
  ResetEditor(EditorOf(s));
  app.dialogs->openFileAnswers = {file};
  ChooseFileMenuItem(s, kImportRecipeItem);
  ExpectQuestion(app.dialogs->asked[1], Kind::OpenFile, "Tessaline - Import recipe", ".json",
                 kJsonFilter);
  // The import leaves the trigger out: the box is unchecked and the slot empty.
  composed.triggerChecked = false;
  composed.trigger.clear();
  EXPECT_EQ(Snapshot(s), composed);
  EXPECT_EQ(StatusText(s), "Recipe imported.");
  // The import fills only the editor, and the library stays empty.
  EXPECT_TRUE(s.workspace.datapack.recipes().entries.empty());
}

TEST(RecipeFileCommands, AFailedExportSaysWhyAndReportsNoSuccess) {
  CommandsApp app;
  AppState& s = app.state;
  PutValidRecipe(s);
  app.dialogs->saveFileAnswers = {app.path("no-such-folder/x.json")};
  ChooseFileMenuItem(s, kExportRecipeItem);

  const auto messages = app.dialogs->askedOf(Kind::MessageBox);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Tessaline");
  const QString prefix = "The recipe could not be exported.\n";
  EXPECT_TRUE(messages[0].text.startsWith(prefix)) << messages[0].text.toStdString();
  EXPECT_GT(messages[0].text.size(), prefix.size()) << "the reason is missing";
  EXPECT_EQ(StatusText(s), "");
}

TEST(RecipeFileCommands, CancelledDialogsAndUnreadableFilesChangeNothing) {
  CommandsApp app;
  AppState& s = app.state;
  PutValidRecipe(s);
  const EditorSnapshot before = Snapshot(s);
  const QString notJson = app.path("notes.json");
  ASSERT_TRUE(fixtures::WriteFile(notJson, "{ not json"));
  const QString function = app.path("tick.mcfunction");
  ASSERT_TRUE(fixtures::WriteFile(function, "say hello\n"));
  const QString noType = app.path("comment.json");
  ASSERT_TRUE(fixtures::WriteFile(noType, R"({"__comment": "disabled on purpose"})"));
  // No answer is queued, so both dialogs count as cancelled.
  ChooseFileMenuItem(s, kExportRecipeItem);  // cancelled
  ChooseFileMenuItem(s, kImportRecipeItem);  // cancelled
  // Four failing files: a missing one, broken JSON, a file that is not JSON, and JSON without a
  // type.
  for (const QString& path : {app.path("missing.json"), notJson, function, noType}) {
    app.dialogs->openFileAnswers = {path};
    ChooseFileMenuItem(s, kImportRecipeItem);
  }
  // Each unreadable file is refused with its reason; the editor stays as it was.
  const auto messages = app.dialogs->askedOf(Kind::MessageBox);
  // Only the four imports show a message; the two cancelled commands add none.
  ASSERT_EQ(messages.size(), 4u);
  for (const auto& message : messages) {
    EXPECT_TRUE(message.text.startsWith("The recipe could not be imported.\n"))
        << message.text.toStdString();
    EXPECT_GT(message.text.size(), QString("The recipe could not be imported.\n").size());
  }
  // After all six commands the editor is just as before and the status line is empty.
  EXPECT_EQ(Snapshot(s), before);
  EXPECT_EQ(StatusText(s), "");
}

}  // namespace
