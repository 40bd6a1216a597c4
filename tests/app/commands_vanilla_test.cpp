// The game's recipes as commands: the item browser's pop-up with its "Result", "Ingredient" and
// "Overwrite" sub-menus and their id ranges, showing and storing a game recipe from it, and
// "Import all vanilla recipes".
#include "app/commands.h"
#include "app/item_recipe_menu.h"
#include "app/main_window.h"
#include "commands_fixture.h"
#include "draft/recipe_builder.h"
#include "editor/editor_state.h"
#include "editor/item_browser.h"
#include "gui_support/library_edits.h"
#include "widgets/icon_grid.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

TEST(ItemPopup, ListsTheGameRecipesThatMakeOrUseTheItem) {
  struct Case {
    const char* id;
    bool valid;
    const char* menu;
  };
  const Case cases[] = {
      {"minecraft:golden_apple", false, "[Result]{golden_apple.json}"},
      {"minecraft:golden_apple", true,
       "[Overwrite]{[Result]{golden_apple.json}}, [Result]{golden_apple.json}"},
      // Used through the tag #minecraft:planks only.
      {"minecraft:oak_planks", false, "[Ingredient]{stick.json}"},
      {"minecraft:stick", true,
       "[Overwrite]{[Result]{stick.json}, [Ingredient]{diamond_pickaxe.json}}, "
       "[Result]{stick.json}, [Ingredient]{diamond_pickaxe.json}"},
      {"minecraft:stick", false, "[Result]{stick.json}, [Ingredient]{diamond_pickaxe.json}"},
      // A tag is neither made nor used itself; the empty pop-up is still shown.
      {"#minecraft:planks", true, ""},
  };
  CommandsApp app;
  AppState& s = app.state;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << (c.valid ? " valid" : " invalid"));
    // The editor is reset on each pass, so a valid draft from the case before cannot add an
    // "Overwrite" sub-menu to an invalid case.
    ResetEditor(EditorOf(s));
    if (c.valid) PutValidRecipe(s);
    // Tags are listed only under the "#Tags" category, so an id starting with '#' picks that
    // category before its right-click.
    ChooseCategory(s, QString(c.id).startsWith('#') ? "#Tags" : "all");
    // Each right-click must ask exactly one pop-up question, even for the tag, whose menu has no
    // entries.
    const std::size_t before = app.dialogs->asked.size();
    RightClickBrowserItem(s, c.id);
    ASSERT_EQ(app.dialogs->asked.size(), before + 1);
    EXPECT_EQ(Dump(LastPopup(*app.dialogs)), QString(c.menu));
  }
  // Showing the pop-ups never stores anything: the datapack's library stays empty after every
  // case.
  EXPECT_TRUE(s.workspace.datapack.recipes().entries.empty());
}

// Builds the menu straight from a catalogue and a recipe collection, with no app: 3 recipes make x
// and 150 use it, so no sub-menu is capped or cut short.
TEST(ItemPopup, EveryRecipeIsListedAndCarriesItsName) {
  Catalogue catalogue;
  Item* item = catalogue.AddItem("minecraft:x");
  item->craftable = true;
  item->usedAsIngredient = true;
  RecipeCollection vanilla;
  for (int i = 0; i < 3; ++i) {
    vanilla.Append(QString("make_%1.json").arg(i)).recipe.result.item = "minecraft:x";
  }
  IngredientEntry ingredient;
  ingredient.items = QStringList({"minecraft:x"});
  for (int i = 0; i < 150; ++i) {
    vanilla.Append(QString("use_%1.json").arg(i)).recipe.ingredients = {ingredient};
  }
  QStringList shown, stored;
  // With the validity flag true the menu has three entries, Overwrite, Result and Ingredient. The
  // first callback gets the names shown and the second the names stored.
  const MenuSpec menu = ItemRecipeMenu(
      catalogue, vanilla, *item, true, [&](const QString& name) { shown << name; },
      [&](const QString& name) { stored << name; });
  ASSERT_EQ(menu.entries.size(), 3u);
  // Each item, chosen, runs its own work with its own recipe's name.
  const auto expectAll = [&](const MenuSpec& sub, const char* title, const QStringList& ran,
                             const char* prefix, int count) {
    SCOPED_TRACE(title);
    ASSERT_EQ(sub.entries.size(), std::size_t(count));
    for (int i = 0; i < count; ++i) {
      const MenuEntry& entry = sub.entries[std::size_t(i)];
      // Running one entry must add exactly one name, and that name must be the recipe at the same
      // index, so entries keep the collection's order.
      const qsizetype before = ran.size();
      entry.run();
      ASSERT_EQ(ran.size(), before + 1);
      EXPECT_EQ(ran.back(), QString("%1_%2.json").arg(prefix).arg(i));
    }
  };
  const MenuSpec& overwrite = menu.entries[0].subMenu;
  // The Overwrite sub-menus feed the storing callback; the plain Result and Ingredient sub-menus
  // feed the showing one.
  expectAll(overwrite.entries[0].subMenu, "Overwrite/Result", stored, "make", 3);
  expectAll(overwrite.entries[1].subMenu, "Overwrite/Ingredient", stored, "use", 150);
  expectAll(menu.entries[1].subMenu, "Result", shown, "make", 3);
  expectAll(menu.entries[2].subMenu, "Ingredient", shown, "use", 150);
  // 3 made plus 150 used gives 153 runs per callback.
  EXPECT_EQ(shown.size(), 153);
  EXPECT_EQ(stored.size(), 153);
}

TEST(ItemPopup, TheChosenRecipeIsShownInTheEditor) {
  CommandsApp app;
  AppState& s = app.state;
  ChooseCategory(s, "all");
  // The scripted answer is a path through the nested pop-up: the "Result" sub-menu, then its
  // golden_apple.json entry.
  app.dialogs->popupMenuAnswers = {"Result > golden_apple.json"};
  RightClickBrowserItem(s, "minecraft:golden_apple");
  // The draft's result is the catalogue's own item, compared by pointer.
  EXPECT_EQ(s.draft.result, s.workspace.catalogue.FindItem("minecraft:golden_apple"));
}

TEST(VanillaCommands, ShowingAGameRecipeFillsTheEditorAndLeavesTheLibrary) {
  CommandsApp app;
  AppState& s = app.state;
  // A library recipe is present to show that showing a game recipe leaves the library untouched.
  AddLibraryRecipe(s, "mine.json");
  app.dialogs->popupMenuAnswers = {"Result > golden_apple.json"};
  RightClickBrowserItem(s, "minecraft:golden_apple");

  const EditorSnapshot shown = Snapshot(s);
  const QStringList gold = {"minecraft:gold_ingot"};
  EXPECT_EQ(shown.kind, "shaped");
  // cells are indexed column first, then row: only the centre (1, 1) holds the apple, and the
  // other eight hold gold ingots.
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(shown.cells[c][r], c == 1 && r == 1 ? QStringList({"minecraft:apple"}) : gold);
    }
  }
  EXPECT_EQ(shown.result, "minecraft:golden_apple");
  EXPECT_EQ(StatusText(s), "Minecraft recipe imported.");
  EXPECT_EQ(LibraryNames(s), QStringList({"mine.json"}));
}

TEST(VanillaCommands, StoringUnderAGameRecipesNameAddsItOnceThenReplacesIt) {
  CommandsApp app;
  AppState& s = app.state;
  // The draft must be valid, because the "Overwrite" sub-menu is offered only for a valid recipe.
  PutValidRecipe(s);
  app.dialogs->popupMenuAnswers = {"Overwrite > Result > golden_apple.json"};
  RightClickBrowserItem(s, "minecraft:golden_apple");
  // The stored copy takes the name "minecraft:" plus the game's file name, and the list groups it
  // under a "minecraft" header above the own-namespace header.
  EXPECT_EQ(LibraryNames(s), QStringList({"minecraft:golden_apple.json"}));
  EXPECT_EQ(RowTexts(*s.widgets.recipeListGrid),
            QStringList({"-- minecraft --", "minecraft:golden_apple.json", "-- own namespace --"}));
  EXPECT_EQ(StatusText(s), "Minecraft recipe overwritten.");

  // A changed group field, stored under the same game name, replaces the one entry instead of
  // adding a second.
  s.widgets.groupField->setText("second");
  app.dialogs->popupMenuAnswers = {"Overwrite > Result > golden_apple.json"};
  RightClickBrowserItem(s, "minecraft:golden_apple");
  ASSERT_EQ(LibraryNames(s), QStringList({"minecraft:golden_apple.json"}));
  Recipe expected;
  // The stored recipe must equal what the current draft builds, with its group now "second".
  expected = BuildRecipeFromDraft(s.draft);
  EXPECT_EQ(s.workspace.datapack.recipes().entries[0].recipe, expected);
  EXPECT_EQ(expected.group, "second");
}

TEST(VanillaCommands, ImportAllReplacesTheLibraryWithEveryGameRecipe) {
  CommandsApp app;
  AppState& s = app.state;
  AddLibraryRecipe(s, "mine.json");
  RefreshRecipeList(s);
  QAction* confirm = nullptr;
  // "Import all vanilla recipes" is a sub-menu whose first action is the confirmation; triggering
  // that action imports without any dialog.
  for (QAction* action : s.widgets.fileMenu->actions()) {
    if (action->menu() && action->text() == "Import all vanilla recipes") {
      confirm = action->menu()->actions().value(0);
    }
  }
  ASSERT_NE(confirm, nullptr);
  confirm->trigger();

  const QStringList names = {"minecraft:diamond_pickaxe.json", "minecraft:golden_apple.json",
                             "minecraft:stick.json", "minecraft:stone_bricks.json"};
  EXPECT_EQ(LibraryNames(s), names);
  for (const RecipeEntry& entry : s.workspace.datapack.recipes().entries) {
    // mid(10) drops the 10-character "minecraft:" prefix, leaving the game's own file name to look
    // up in the vanilla collection.
    const int game = s.workspace.vanillaRecipes.IndexOf(entry.name.mid(10));
    ASSERT_GE(game, 0) << entry.name.toStdString();
    EXPECT_EQ(entry.recipe, s.workspace.vanillaRecipes.entries[game].recipe);
  }
  EXPECT_EQ(RowTexts(*s.widgets.recipeListGrid),
            QStringList({"-- minecraft --"}) + names + QStringList({"-- own namespace --"}));
  EXPECT_EQ(StatusText(s), "All minecraft vanilla recipes imported.");
  // The confirmation is the sub-menu itself, so no question is asked, and "mine.json" is gone from
  // the replaced library.
  EXPECT_TRUE(app.dialogs->asked.empty());
}

}  // namespace
