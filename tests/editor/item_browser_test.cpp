/*
 * Builds the fixture editor and checks the item browser's grid and the recipe list's grid by the
 * row texts they show. Texts flattens a grid into its rows' texts in display order, so each test
 * compares a single list. Tests change the catalogue or the recipes directly. They then either
 * type into the search field, which rebuilds the grid at once, or call RefreshItemBrowser or
 * RefreshRecipeList themselves. Expected rows follow code-point order, where capitals and "#" sort
 * before lower-case letters.
 */
#include "editor_fixture.h"
#include "gui_support/library_edits.h"

#include "editor/item_browser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

namespace {

using editor_test::EditorApp;

// Keeps the grid's row order, so a wrong sort shows up as a wrong list.
QStringList Texts(const IconGrid& grid) {
  QStringList texts;
  for (const IconGridItem& row : grid.items()) texts << row.text;
  return texts;
}

TEST(ItemBrowser, CategoriesInCodeOrderWithAllChosenAtStartUp) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  QComboBox& combo = *app.state.widgets.categoryCombo;
  QStringList names;
  for (int i = 0; i < combo.count(); ++i) names << combo.itemText(i);
  // The combo holds exactly these two entries in this order, and "all" starts chosen, so the grid
  // starts with one row per item of that category.
  EXPECT_EQ(names, QStringList({"#Tags", "all"}));
  EXPECT_EQ(combo.currentText(), "all");
  EXPECT_EQ(app.state.widgets.itemBrowserGrid->items().size(),
            app.state.workspace.catalogue.categories["all"].size());
}

TEST(ItemBrowser, FilterMatchesNamesInAnyLetterCaseButNeverIds) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  Catalogue& catalogue = app.state.workspace.catalogue;
  for (const char* name : {"PLANK wall", "dark plank", "Planks"}) {
    // All three share one id, yet all three are expected in the result, so rows are not merged by
    // id.
    catalogue.categories["all"].push_back(catalogue.AddItem("minecraft:x"));
    catalogue.categories["all"].back()->name = name;
  }
  // Its id holds "plank", its name does not.
  catalogue.AddItem("minecraft:plank_secret")->name = "Hidden";
  // AddItem appends to catalogue.items, so back() here is the item just added.
  catalogue.categories["all"].push_back(catalogue.items.back().get());

  QTest::keyClicks(app.state.widgets.searchField, "plank");
  // "Oak Planks" comes from the fixture. Code-point order puts "O" before "P", and "PLANK" before
  // "Planks" since "L" precedes "l"; "dark" comes last. "Hidden" is missing because only names are
  // searched.
  EXPECT_EQ(Texts(*app.state.widgets.itemBrowserGrid),
            QStringList({"Oak Planks", "PLANK wall", "Planks", "dark plank"}));
}

TEST(ItemBrowser, RowsCarryTheItemTheirSuffixesAndSortByTheShownText) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  Catalogue& catalogue = app.state.workspace.catalogue;
  auto add = [&catalogue](const char* id, const char* name, bool craftable, bool used) {
    Item* item = catalogue.AddItem(id);
    item->name = name;
    item->craftable = craftable;
    item->usedAsIngredient = used;
    item->icon = editor_test::SolidIcon(qRgb(1, 2, 3));
    catalogue.categories["mine"].push_back(item);
    return item;
  };
  // Craftable adds "®" and used-as-ingredient adds "ⁱ": the craftable "Stone" becomes "Stone®",
  // the second "Stone" becomes "Stoneⁱ", and "Stone Bricks" gets neither.
  add("minecraft:a", "Stone", true, false);
  Item* both = add("minecraft:b", "Stonecutter", true, true);
  add("minecraft:c", "Stone Bricks", false, false);
  add("minecraft:d", "Stone", false, true);
  // The new category has to be in the combo and chosen before the refresh, or the refresh would
  // list another category.
  app.state.widgets.categoryCombo->addItem("mine");
  app.state.widgets.categoryCombo->setCurrentText("mine");
  RefreshItemBrowser(EditorOf(app.state));

  const IconGrid& grid = *app.state.widgets.itemBrowserGrid;
  // " " < "c" < "®" (U+00AE) < "ⁱ" (U+2071): the suffixes take part in the order.
  EXPECT_EQ(Texts(grid),
            QStringList({"Stone Bricks", "Stonecutter\u00AE\u2071", "Stone\u00AE", "Stone\u2071"}));
  // Index 1 after sorting is "Stonecutter", the item that add returned as both.
  const IconGridItem& row = grid.items()[1];
  // userData holds the item's address as an integer, the tooltip shows the id, and flags 0 marks
  // an ordinary, non-heading row.
  EXPECT_EQ(row.userData, reinterpret_cast<quintptr>(both));
  EXPECT_EQ(row.tooltip, "minecraft:b");
  EXPECT_EQ(row.flags, 0);
  // The row shares the item's decoded icon: no copy of the pixels.
  EXPECT_EQ(row.image.cacheKey(), both->icon.cacheKey());
  EXPECT_EQ(row.image.constBits(), both->icon.constBits());
}

TEST(ItemBrowser, ClearButtonListsTheWholeCategoryAgain) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  QTest::keyClicks(s.widgets.searchField, "log");
  // The tag "#logs" matches too, and "#" sorts before every letter.
  EXPECT_EQ(Texts(*s.widgets.itemBrowserGrid), QStringList({"#logs", "Birch Log", "Oak Log"}));
  // Focus is moved away first, so the focus check below shows that the clear button gives it back
  // to the search field.
  s.widgets.groupField->setFocus();
  QTest::mouseClick(s.widgets.clearSearchButton, Qt::LeftButton);
  EXPECT_EQ(s.widgets.searchField->text(), "");
  EXPECT_EQ(s.widgets.mainWindow->focusWidget(), s.widgets.searchField);
  EXPECT_EQ(s.widgets.itemBrowserGrid->items().size(),
            s.workspace.catalogue.categories["all"].size());
}

TEST(ItemBrowser, UnknownCategoryLeavesTheGridAlone) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const QStringList before = Texts(*app.state.widgets.itemBrowserGrid);
  // With no entries left, the combo has no current category name to look up.
  app.state.widgets.categoryCombo->clear();
  RefreshItemBrowser(EditorOf(app.state));
  EXPECT_EQ(Texts(*app.state.widgets.itemBrowserGrid), before);
  // Rows stay on screen, but none counts as selected, so nothing is returned.
  EXPECT_EQ(SelectedBrowserItem(EditorOf(app.state)), nullptr);
}

TEST(ItemBrowser, SelectedRowGivesItsItem) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  EXPECT_EQ(SelectedBrowserItem(EditorOf(app.state)), nullptr);
  // Select picks granite's row, and the selected row maps back to the same item pointer.
  app.Select(app.items.granite);
  EXPECT_EQ(SelectedBrowserItem(EditorOf(app.state)), app.items.granite);
}

TEST(RecipeList, HeadingsOverTheOneColonAndTheNoColonNames) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  // Inside the edit, entries keep their append order: index 1 is "minecraft:bread", whose result
  // is then pointed at an id the catalogue lacks.
  app.state.workspace.datapack.EditRecipes(QString(), [](RecipeCollection& recipes) {
    for (const char* name :
         {"zeta", "minecraft:bread", "a:b:c", "Alpha", "minecraft:apple", "bread"}) {
      recipes.Append(name).recipe.result.item = "minecraft:stone";
    }
    recipes.entries[1].recipe.result.item = "minecraft:unknown";
  });
  RefreshRecipeList(app.state);

  const IconGrid& grid = *app.state.widgets.recipeListGrid;
  // Names with exactly one colon go under their namespace heading and names with none under "--
  // own namespace --". "a:b:c", with two colons, appears under neither.
  EXPECT_EQ(Texts(grid), QStringList({"-- minecraft --", "minecraft:apple", "minecraft:bread",
                                      "-- own namespace --", "Alpha", "bread", "zeta"}));
  const auto& rows = grid.items();
  EXPECT_EQ(rows[0].flags, kGridHeading);
  EXPECT_EQ(rows[3].flags, kGridHeading);
  EXPECT_EQ(rows[1].flags, 0);
  // Recipe rows carry no user data and no tooltip; their image is the result item's icon.
  EXPECT_EQ(rows[1].userData, 0u);
  EXPECT_EQ(rows[1].tooltip, "");
  EXPECT_EQ(rows[1].image.cacheKey(), app.items.stone->icon.cacheKey());
  EXPECT_TRUE(rows[2].image.isNull());  // its result is not in the catalogue
  // The collection itself is kept in name order.
  QStringList names;
  for (const RecipeEntry& entry : app.state.workspace.datapack.recipes().entries) {
    names << entry.name;
  }
  // Code-point order: "Alpha" comes before "a:b:c" since "A" precedes "a".
  EXPECT_EQ(names,
            QStringList({"Alpha", "a:b:c", "bread", "minecraft:apple", "minecraft:bread", "zeta"}));
}

}  // namespace
