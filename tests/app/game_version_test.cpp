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
#include <QFile>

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
       {"data/old/functions/tick.mcfunction", "say hi\n"},
       // An advancement of the pack's own (no recipe's unlock), which the library keeps.
       {"data/old/advancements/got_diamond.json",
        R"({"criteria": {"got": {"trigger": "minecraft:inventory_changed",
            "conditions": {"items": [{"item": "minecraft:diamond"}]}}}})"}}));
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
  // What the program does not edit comes along untouched, in the folder 26.3 reads.
  bool functionKept = false;
  for (const KeptEntry& entry : saved->keptEntries) {
    if (entry.path == "data/old/function/tick.mcfunction") functionKept = entry.bytes == "say hi\n";
  }
  EXPECT_TRUE(functionKept);
  // The kept advancement is converted as tessaline-pack convert converts it: its item predicate
  // in the form 26.3 reads.
  bool advancementConverted = false;
  for (const KeptEntry& entry : saved->keptEntries) {
    if (entry.path != "data/old/advancement/got_diamond.json") continue;
    advancementConverted = entry.bytes.contains(R"("items": "minecraft:diamond")");
    EXPECT_TRUE(advancementConverted) << entry.bytes.toStdString();
  }
  EXPECT_TRUE(advancementConverted);

  // Undo brings the old version back into the chooser.
  s.widgets.actions.undo->trigger();
  EXPECT_EQ(s.widgets.gameVersionCombo->currentData().toString(), OldestRow().key);
}

// A recipe the chosen version cannot read is named before the save; OK saves the others,
// Cancel nothing.
TEST(GameVersion, ASaveNamesTheRecipesTheVersionCannotReadAndOffersTheRest) {
  CommandsApp app;
  AppState& s = app.state;
  const QString in = app.path("named.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(
      in,
      {{"pack.mcmeta", R"({"pack": {"description": "New", "pack_format": 41}})"},
       {"data/n/recipes/edge.json",
        R"({"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "minecraft:stone"}],
                "result": {"id": "minecraft:stone_sword",
                           "components": {"minecraft:custom_name": "\"Edge\""}}})"},
       {"data/n/recipes/bricks.json",
        R"({"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "minecraft:stone"},
                {"item": "minecraft:stone"}], "result": {"id": "minecraft:stone_bricks"}})"}}));
  app.dialogs->openFileAnswers = {in};
  ChooseFileMenuItem(s, kLoadDatapackItem);
  ChooseGameVersion(s, "1.20.3");

  const QString out = app.path("old.zip");
  app.dialogs->saveFileAnswers = {out};
  app.dialogs->listAnswers = {-1};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  ASSERT_FALSE(app.dialogs->asked.empty());
  EXPECT_TRUE(app.dialogs->asked.back().text.contains("1 recipes cannot be written"))
      << app.dialogs->asked.back().text.toStdString();
  EXPECT_FALSE(QFile::exists(out));

  app.dialogs->saveFileAnswers = {out};
  app.dialogs->listAnswers = {0};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  ResourceArchive archive;
  const Result<DatapackContent> saved = LoadDatapack(archive, out);
  ASSERT_TRUE(saved.ok());
  ASSERT_EQ(saved->recipes.entries.size(), 1u);
  EXPECT_EQ(saved->recipes.entries[0].name, "n:bricks.json");
  // The refused recipe stays in the library.
  EXPECT_EQ(s.workspace.datapack.state().recipes.entries.size(), 2u);
}

}  // namespace
