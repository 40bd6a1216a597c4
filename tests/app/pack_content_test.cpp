// What a loaded datapack brings into the window beyond its recipes: its own item tags join the
// catalogue, and ids the catalogue does not know (a mod's item, "minecraft:air") stay in the
// slots, shown by their id, and come back out unchanged.
#include "app/app_state.h"
#include "app/editor_install.h"
#include "archive/resource_archive.h"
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

// A recipe an overlay holds for newer games is listed with the versions that read it, and the
// overlay is saved back byte-identical.
TEST(PackContent, OverlayRecipesAreListedWithTheirVersionsAndKept) {
  CommandsApp app;
  AppState& s = app.state;
  const QString zip = app.path("pack.zip");
  const QByteArray overlayRecipe =
      R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stone"],
          "result": {"id": "minecraft:stick"}})";
  ASSERT_TRUE(fixtures::WriteZipFile(
      zip,
      {{"pack.mcmeta", R"({"pack": {"description": "o", "pack_format": 48,
                                         "supported_formats": [48, 61]},
                               "overlays": {"entries": [{"directory": "o_new",
                                                         "formats": [57, 61]}]}})"},
       {"data/mypack/recipe/a.json",
        R"({"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "minecraft:stone"}],
                 "result": {"id": "minecraft:stick"}})"},
       {"o_new/data/mypack/recipe/a.json", overlayRecipe}}));
  app.dialogs->openFileAnswers = {zip};
  ChooseFileMenuItem(s, kLoadDatapackItem);
  const IconGrid& grid = *s.widgets.recipeListGrid;
  const int row = RowOf(grid, QStringLiteral("mypack:a.json (overlay 1.21.2 – 1.21.4)"));
  ASSERT_NE(row, -1);
  EXPECT_TRUE(grid.items()[static_cast<std::size_t>(row)].tooltip.contains(
      QLatin1String("o_new/data/mypack/recipe/a.json")));
  EXPECT_NE(RowOf(grid, QStringLiteral("-- overlays, for other game versions --")), -1);

  const QString saved = app.path("saved.zip");
  app.dialogs->saveFileAnswers = {saved};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  ResourceArchive archive;
  ASSERT_TRUE(archive.OpenResourceArchive(saved));
  const std::optional<EntryBytes> kept = archive.ReadEntry("o_new/data/mypack/recipe/a.json");
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(QByteArray(kept->data, static_cast<qsizetype>(kept->size)), overlayRecipe);
}

// A pack tag of a game tag's id changes it as the game does while the pack is loaded: joined to
// the game's members, or in their place with "replace"; the game's come back with a new library.
TEST(PackContent, APackTagExtendsOrReplacesTheGamesTagWhileItIsOpen) {
  const auto members = [](const AppState& s, const char* id) {
    QStringList ids;
    const Item* tag = s.workspace.catalogue.FindItem(QString::fromLatin1(id));
    if (tag == nullptr || !tag->isTag) return ids;
    for (const Item* member : static_cast<const ItemTag*>(tag)->members) ids << member->id;
    return ids;
  };
  const QStringList gamePlanks{"minecraft:oak_planks", "minecraft:birch_planks"};
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "extend");
    CommandsApp app;
    AppState& s = app.state;
    ASSERT_EQ(members(s, "#minecraft:planks"), gamePlanks);
    const QString zip = app.path("pack.zip");
    const QByteArray tag = QStringLiteral(R"({"replace": %1, "values": ["minecraft:diamond"]})")
                               .arg(replace ? "true" : "false")
                               .toUtf8();
    ASSERT_TRUE(fixtures::WriteZipFile(
        zip, {{"pack.mcmeta", R"({"pack": {"description": "P", "pack_format": 15}})"},
              {"data/minecraft/tags/items/planks.json", tag},
              {"data/p/tags/items/wood.json", R"({"values": ["#minecraft:planks"]})"}}));
    app.dialogs->openFileAnswers = {zip};
    ChooseFileMenuItem(s, kLoadDatapackItem);
    const QStringList joined =
        replace ? QStringList{"minecraft:diamond"} : gamePlanks + QStringList{"minecraft:diamond"};
    EXPECT_EQ(members(s, "#minecraft:planks"), joined);
    EXPECT_EQ(members(s, "#p:wood"), joined);  // a tag naming it sees the change
    ChooseFileMenuItem(s, kNewDatapackItem);
    EXPECT_EQ(members(s, "#minecraft:planks"), gamePlanks);
  }
}

}  // namespace
