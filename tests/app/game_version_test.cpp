// The "Game version" chooser: it shows the open datapack's target, a choice changes it (one
// undo step), and the next save writes the pack in that version's forms.
#include "app/app_state.h"
#include "archive/resource_archive.h"
#include "commands_fixture.h"
#include "format/version_table.h"
#include "library/datapack_load.h"
#include "support/fixtures.h"

#include <QAction>
#include <QComboBox>

#include <gtest/gtest.h>

using namespace cmdtest;

namespace {

TEST(GameVersion, TheChooserListsEveryRowNewestFirstAndANewLibraryTargetsTheNewest) {
  CommandsApp app;
  QComboBox* combo = app.state.widgets.gameVersionCombo;
  ASSERT_EQ(combo->count(), static_cast<int>(FormatRows().size()));
  EXPECT_EQ(combo->itemData(0).toString(), NewestRow().key);
  EXPECT_EQ(combo->itemData(combo->count() - 1).toString(), OldestRow().key);
  EXPECT_EQ(combo->currentData().toString(), NewestRow().key);
}

TEST(GameVersion, AnOldPackLoadsWithItsVersionAndIsConvertedOnSave) {
  CommandsApp app;
  AppState& s = app.state;
  const QString in = app.path("old.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(
      in,
      {{"pack.mcmeta", R"({"pack": {"description": "Old", "pack_format": 4}})"},
       {"data/old/recipes/bricks.json",
        R"({"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "minecraft:stone"}],
                "result": {"item": "minecraft:stone_bricks"}})"},
       {"data/old/functions/tick.mcfunction", "say hi\n"}}));
  app.dialogs->openFileAnswers = {in};
  ChooseFileMenuItem(s, kLoadDatapackItem);
  ASSERT_EQ(s.workspace.datapack.target(), OldestRow().key);
  EXPECT_EQ(s.widgets.gameVersionCombo->currentData().toString(), OldestRow().key);

  ChooseGameVersion(s, NewestRow().key);
  EXPECT_EQ(s.workspace.datapack.target(), NewestRow().key);
  EXPECT_TRUE(StatusText(s).contains("converted when it is saved")) << StatusText(s).toStdString();
  EXPECT_EQ(s.widgets.actions.undo->text(), "Undo Change game version");

  const QString out = app.path("new.zip");
  app.dialogs->saveFileAnswers = {out};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  EXPECT_EQ(StatusText(s), "DataPack saved, converted to Minecraft " + NewestRow().label + ".");
  ResourceArchive archive;
  const Result<DatapackContent> saved = LoadDatapack(archive, out);
  ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
  EXPECT_EQ(saved->targetKey, NewestRow().key);
  ASSERT_EQ(saved->recipes.entries.size(), 1u);
  EXPECT_EQ(saved->recipes.entries[0].name, "old:bricks.json");
  ASSERT_EQ(saved->loadedRecipes.size(), 1u);
  EXPECT_EQ(saved->loadedRecipes[0].path, "data/old/recipe/bricks.json");
  // What the program does not edit comes along untouched.
  bool functionKept = false;
  for (const KeptEntry& entry : saved->keptEntries) {
    if (entry.path == "data/old/functions/tick.mcfunction")
      functionKept = entry.bytes == "say hi\n";
  }
  EXPECT_TRUE(functionKept);

  // Undo brings the old version back into the chooser.
  s.widgets.actions.undo->trigger();
  EXPECT_EQ(s.widgets.gameVersionCombo->currentData().toString(), OldestRow().key);
}

}  // namespace
