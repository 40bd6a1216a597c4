// What a loaded datapack brings into the window beyond its recipes: its own item tags join the
// catalogue, and ids the catalogue does not know (a mod's item, "minecraft:air") stay in the
// slots, shown by their id, and come back out unchanged.
#include "app/app_state.h"
#include "app/editor_install.h"
#include "commands_fixture.h"
#include "draft/recipe_builder.h"
#include "support/fixtures.h"
#include "widgets/icon_grid.h"

#include <gtest/gtest.h>

using namespace cmdtest;

namespace {

TEST(PackContent, OwnTagsAndUnknownIdsAreShownAndKept) {
  CommandsApp app;
  AppState& s = app.state;
  const QString zip = app.path("pack.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(
      zip,
      {{"pack.mcmeta", R"({"pack": {"description": "Gems", "pack_format": 15}})"},
       {"data/mypack/tags/items/gems.json", R"({"values": ["minecraft:diamond", "#mypack:more"]})"},
       {"data/mypack/tags/items/more.json", R"({"values": ["minecraft:stone"]})"},
       {"data/mypack/recipes/odd.json",
        R"({"type": "minecraft:crafting_shaped", "pattern": ["AB"],
            "key": {"A": {"tag": "mypack:gems"}, "B": {"item": "create:zinc_ingot"}},
            "result": {"item": "minecraft:air"}})"}}));
  app.dialogs->openFileAnswers = {zip};
  ChooseFileMenuItem(s, kLoadDatapackItem);
  ASSERT_EQ(LibraryNames(s), QStringList({"mypack:odd.json"}));

  // The pack's tags are listed with the game's and resolve to their members, nested ones too.
  ChooseCategory(s, "#Tags");
  EXPECT_NE(RowOf(*s.widgets.itemBrowserGrid, "#mypack:gems"), -1);
  const Item* gems = s.workspace.catalogue.FindItem("#mypack:gems");
  ASSERT_NE(gems, nullptr);
  ASSERT_TRUE(gems->isTag);
  const auto& members = static_cast<const ItemTag*>(gems)->members;
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]->id, "minecraft:diamond");
  EXPECT_EQ(members[1]->id, "minecraft:stone");

  const int row = RowOf(*s.widgets.recipeListGrid, "mypack:odd.json");
  ClickRow(*s.widgets.recipeListGrid, row);
  DoubleClickRow(*s.widgets.recipeListGrid, row);
  ASSERT_EQ(s.draft.cells[0][0].size(), 1u);
  EXPECT_EQ(s.draft.cells[0][0][0], gems);
  ASSERT_EQ(s.draft.cells[1][0].size(), 1u);
  EXPECT_TRUE(s.draft.cells[1][0][0]->unknown);
  EXPECT_EQ(s.draft.cells[1][0][0]->name, "create:zinc_ingot");
  ASSERT_NE(s.draft.result, nullptr);
  EXPECT_EQ(s.draft.result->id, "minecraft:air");
  // Unknown ids never appear in the browser.
  ChooseCategory(s, "all");
  EXPECT_EQ(RowOf(*s.widgets.itemBrowserGrid, "create:zinc_ingot"), -1);

  // Out of the editor the recipe says what it said.
  ASSERT_TRUE(IsDraftValid(s.draft));
  const Recipe rebuilt = BuildRecipeFromDraft(s.draft);
  const Recipe& loaded = s.workspace.datapack.recipes().entries[0].recipe;
  EXPECT_EQ(rebuilt.pattern, loaded.pattern);
  EXPECT_EQ(rebuilt.key, loaded.key);
  EXPECT_EQ(rebuilt.result.item, "minecraft:air");
}

TEST(PackContent, ANewLibraryDropsThePreviousPacksTagsFromTheList) {
  CommandsApp app;
  AppState& s = app.state;
  const QString zip = app.path("pack.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(
      zip, {{"data/mypack/tags/items/gems.json", R"({"values": ["minecraft:diamond"]})"}}));
  app.dialogs->openFileAnswers = {zip};
  ChooseFileMenuItem(s, kLoadDatapackItem);
  ASSERT_NE(s.workspace.catalogue.FindItem("#mypack:gems"), nullptr);
  ChooseFileMenuItem(s, kNewDatapackItem);
  EXPECT_EQ(s.workspace.catalogue.FindItem("#mypack:gems"), nullptr);
  ChooseCategory(s, "#Tags");
  EXPECT_EQ(RowOf(*s.widgets.itemBrowserGrid, "#mypack:gems"), -1);
}

}  // namespace
