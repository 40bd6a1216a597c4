/*
 * Drives the started editor window through EditorApp to check that the widgets and the draft stay
 * in step. The tests cover resetting to defaults, switching recipe kind, loading a stored Recipe
 * back into the grid, formatting experience, bounding the count spin, filtering the namespace
 * field, and turning cells built by mouse clicks into a Recipe. Each test builds its own EditorApp
 * and stops if start-up failed. Cells are read and written through app.cell(column, row), which is
 * the draft's own array, so changes made by widget handlers show up there directly.
 */
#include "editor_fixture.h"
#include "gui_support/library_edits.h"

#include "app/content_area.h"
#include "draft/recipe_builder.h"
#include "editor/editor_state.h"
#include "recipe/recipe.h"
#include "widgets/count_spin.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <cmath>
#include <limits>

namespace {

using editor_test::EditorApp;
using Cell = GridCellList;

// isVisibleTo measures visibility relative to the main window, so the check holds even when the
// window itself is not on screen. Crafting kinds show the count and its label; smelting shows
// cooking time and experience with their labels.
void ExpectKindFields(const AppState& s, bool smelting) {
  EXPECT_EQ(s.widgets.countSpin->isVisibleTo(s.widgets.mainWindow.get()), !smelting);
  EXPECT_EQ(s.widgets.countLabel->isVisibleTo(s.widgets.mainWindow.get()), !smelting);
  EXPECT_EQ(s.widgets.cookingTimeField->isVisibleTo(s.widgets.mainWindow.get()), smelting);
  EXPECT_EQ(s.widgets.cookingTimeLabel->isVisibleTo(s.widgets.mainWindow.get()), smelting);
  EXPECT_EQ(s.widgets.experienceField->isVisibleTo(s.widgets.mainWindow.get()), smelting);
  EXPECT_EQ(s.widgets.experienceLabel->isVisibleTo(s.widgets.mainWindow.get()), smelting);
}

void ExpectEmptyGrid(EditorApp& app) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(app.cell(c, r).empty()) << c << "," << r;
  }
}

// Every field is first moved away from its default, with smelting chosen, so each expectation
// below shows something ResetEditor restored: shaped kind, an empty grid, no result or trigger,
// count 1, cooking time 200 and experience 0.1.
TEST(ResetEditor, EmptiesEverything) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  s.widgets.smeltingOption->setChecked(true);
  app.cell(1, 2) = {app.items.stone};
  s.widgets.groupField->setText("g");
  s.draft.result = app.items.stone;
  s.draft.trigger = app.items.granite;
  s.widgets.triggerCheck->setChecked(true);
  s.widgets.countSpin->setValue(5);
  s.widgets.cookingTimeField->setText("7");
  s.widgets.experienceField->setText("3");

  ResetEditor(EditorOf(s));
  EXPECT_TRUE(s.widgets.shapedOption->isChecked());
  EXPECT_FALSE(s.widgets.smeltingOption->isChecked());
  ExpectEmptyGrid(app);
  EXPECT_EQ(s.widgets.groupField->text(), "");
  EXPECT_EQ(s.draft.result, nullptr);
  EXPECT_EQ(s.draft.trigger, nullptr);
  EXPECT_FALSE(s.widgets.triggerCheck->isChecked());
  EXPECT_EQ(s.widgets.countSpin->text(), "1");
  EXPECT_EQ(s.widgets.cookingTimeField->text(), "200");
  EXPECT_EQ(s.widgets.experienceField->text(), "0.1");
  ExpectKindFields(s, false);
}

TEST(KindSwitching, KeepsTheCellsAndShowsTheKindsFields) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  const Item* pick[] = {app.items.stone, app.items.granite, app.items.dirt};
  for (int c = 0; c < 3; ++c) {
    // (c + r) % 3 gives each cell one of the three items, so every cell is occupied. The cell list
    // takes Item*, so the const is cast away.
    for (int r = 0; r < 3; ++r) app.cell(c, r) = {const_cast<Item*>(pick[(c + r) % 3])};
  }
  GridCellArray before;
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) before[c][r] = app.cell(c, r);
  }
  s.widgets.countSpin->setValue(4);

  // Real mouse clicks on the radio buttons run the same handlers a user triggers. After going
  // through smelting and shapeless back to shaped, every cell and the count of 4 are unchanged.
  QTest::mouseClick(s.widgets.smeltingOption, Qt::LeftButton);
  ASSERT_TRUE(s.widgets.smeltingOption->isChecked());
  ExpectKindFields(s, true);
  QTest::mouseClick(s.widgets.shapelessOption, Qt::LeftButton);
  ExpectKindFields(s, false);
  QTest::mouseClick(s.widgets.shapedOption, Qt::LeftButton);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) EXPECT_EQ(app.cell(c, r), before[c][r]) << c << "," << r;
  }
  EXPECT_EQ(s.widgets.countSpin->text(), "4");
}

Recipe MakeRecipe(const QString& type) {
  Recipe recipe;
  recipe.type = type;
  recipe.group = "stuff";
  recipe.result = {"minecraft:granite", 3};
  recipe.experience = 0.35;
  recipe.cookingtime = 100;
  return recipe;
}

TEST(ShowRecipeInEditor, ShapedFollowsThePatternAndLeavesBlanksEmpty) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const auto& t = app.items;
  Recipe recipe = MakeRecipe(kCraftingShaped);
  // Row "X X" puts X at (0,0) and (2,0) with a blank at (1,0). Row "#" is one character wide, so
  // only (0,1) is filled and the rest of that row stays empty.
  recipe.pattern = {"X X", "#", ""};
  recipe.key = {{"X", {"minecraft:stone", "minecraft:nothing", "minecraft:granite"}},
                {"#", {"#minecraft:logs"}},
                {"X", {"minecraft:dirt"}}};  // a second "X" is never looked at
  // Smelting is checked first, so the assertion below shows the kind was switched to match the
  // recipe.
  app.state.widgets.smeltingOption->setChecked(true);

  ShowRecipeInEditor(EditorOf(app.state), recipe);
  AppState& s = app.state;
  EXPECT_TRUE(s.widgets.shapedOption->isChecked());
  // An id the catalogue does not know stays in its place as an unknown entry.
  Item* nothing = s.workspace.catalogue.FindOrAddUnknown("minecraft:nothing");
  EXPECT_TRUE(nothing->unknown);
  // The key's item order is kept as given, not sorted, and the unknown id stays between the known
  // ones.
  EXPECT_EQ(app.cell(0, 0), Cell({t.stone, nothing, t.granite}));
  EXPECT_TRUE(app.cell(1, 0).empty());
  EXPECT_EQ(app.cell(2, 0), Cell({t.stone, nothing, t.granite}));
  EXPECT_EQ(app.cell(0, 1), Cell({t.logs}));
  for (int c = 1; c < 3; ++c) EXPECT_TRUE(app.cell(c, 1).empty());
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(app.cell(c, 2).empty());
  EXPECT_EQ(s.widgets.groupField->text(), "stuff");
  EXPECT_EQ(s.draft.result, t.granite);
  EXPECT_EQ(s.widgets.countSpin->text(), "3");
  EXPECT_EQ(s.widgets.cookingTimeField->text(), "100");
  EXPECT_EQ(s.widgets.experienceField->text(), "0.35");
  EXPECT_FALSE(s.widgets.triggerCheck->isChecked());
  ExpectKindFields(s, false);
}

TEST(ShowRecipeInEditor, ShapelessFillsNineCellsInReadingOrder) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const auto& t = app.items;
  Recipe recipe = MakeRecipe(kCraftingShapeless);
  const char* ids[] = {"minecraft:stone",     "minecraft:granite",    "minecraft:unknown",
                       "minecraft:dirt",      "#minecraft:logs",      "minecraft:oak_log",
                       "minecraft:birch_log", "minecraft:oak_planks", "minecraft:stone",
                       "minecraft:granite",   "minecraft:dirt"};
  // Eleven single-item ingredients are added. The first nine fill the grid row by row: (0,0),
  // (1,0), (2,0), then the next row.
  for (const char* id : ids) recipe.ingredients.push_back({{id}});
  // The second ingredient gets a second alternative, so cell (1,0) shows two items.
  recipe.ingredients[1].items.append("minecraft:stone");

  ShowRecipeInEditor(EditorOf(app.state), recipe);
  EXPECT_TRUE(app.state.widgets.shapelessOption->isChecked());
  EXPECT_FALSE(app.state.widgets.shapedOption->isChecked());
  EXPECT_EQ(app.cell(0, 0), Cell({t.stone}));
  EXPECT_EQ(app.cell(1, 0), Cell({t.granite, t.stone}));
  EXPECT_EQ(app.cell(2, 0),  // not in the catalogue, kept as an unknown entry
            Cell({app.state.workspace.catalogue.FindOrAddUnknown("minecraft:unknown")}));
  EXPECT_EQ(app.cell(0, 1), Cell({t.dirt}));
  EXPECT_EQ(app.cell(1, 1), Cell({t.logs}));
  EXPECT_EQ(app.cell(2, 1), Cell({t.oakLog}));
  EXPECT_EQ(app.cell(0, 2), Cell({t.birchLog}));
  EXPECT_EQ(app.cell(1, 2), Cell({t.planks}));
  EXPECT_EQ(app.cell(2, 2), Cell({t.stone}));  // the tenth and eleventh are dropped
}

TEST(ShowRecipeInEditor, SmeltingGathersEveryIngredientInCellZeroZero) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const auto& t = app.items;
  Recipe recipe = MakeRecipe(kSmelting);
  // The items of every ingredient are gathered into cell (0,0) in order, the unknown id and the
  // tag included.
  recipe.ingredients = {{{"minecraft:stone", "minecraft:nope", "minecraft:granite"}},
                        {{"#minecraft:logs"}}};
  recipe.experience = 1.0;

  ShowRecipeInEditor(EditorOf(app.state), recipe);
  EXPECT_TRUE(app.state.widgets.smeltingOption->isChecked());
  EXPECT_FALSE(app.state.widgets.shapedOption->isChecked());
  EXPECT_EQ(app.cell(0, 0),
            Cell({t.stone, app.state.workspace.catalogue.FindOrAddUnknown("minecraft:nope"),
                  t.granite, t.logs}));
  // 1.0 is written without a decimal point, as the ExperienceText test below checks.
  EXPECT_EQ(app.state.widgets.experienceField->text(), "1");
  ExpectKindFields(app.state, true);
}

TEST(ShowRecipeInEditor, TriggerTagTurnsTheCheckBoxOn) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  Recipe recipe = MakeRecipe(kCraftingShaped);
  // A tag id given as trigger is looked up like an item and turns the check box on.
  recipe.trigger_item = "#minecraft:logs";
  ShowRecipeInEditor(EditorOf(app.state), recipe);
  EXPECT_TRUE(app.state.widgets.triggerCheck->isChecked());
  EXPECT_EQ(app.state.draft.trigger, app.items.logs);

  // An unknown trigger and result are kept, shown by their id.
  recipe.trigger_item = "minecraft:unknown";
  recipe.result.item = "minecraft:unknown";
  ShowRecipeInEditor(EditorOf(app.state), recipe);
  EXPECT_TRUE(app.state.widgets.triggerCheck->isChecked());
  Item* unknown = app.state.workspace.catalogue.FindOrAddUnknown("minecraft:unknown");
  EXPECT_EQ(app.state.draft.trigger, unknown);
  EXPECT_EQ(app.state.draft.result, unknown);
  // An unknown entry takes its id as its name.
  EXPECT_EQ(unknown->name, "minecraft:unknown");
}

TEST(ShowRecipeInEditor, AnotherTypeLeavesAnEmptyShapedGridWithTheFieldsFilled) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  // Cell (2,2) is filled beforehand, so the empty grid afterwards shows that ShowRecipeInEditor
  // clears it for a kind it does not edit. The ingredient is not placed, but group, result,
  // trigger, count and both smelting fields are still filled.
  app.cell(2, 2) = {app.items.stone};
  // A kind the editor does not edit (blasting was one, before the editor offered it).
  Recipe recipe = MakeRecipe("crafting_special_armordye");
  recipe.ingredients = {{{"minecraft:stone"}}};
  recipe.trigger_item = "minecraft:stone";

  ShowRecipeInEditor(EditorOf(app.state), recipe);
  AppState& s = app.state;
  EXPECT_TRUE(s.widgets.shapedOption->isChecked());
  ExpectEmptyGrid(app);
  EXPECT_EQ(s.widgets.groupField->text(), "stuff");
  EXPECT_EQ(s.draft.result, app.items.granite);
  EXPECT_EQ(s.draft.trigger, app.items.stone);
  EXPECT_EQ(s.widgets.countSpin->text(), "3");
  EXPECT_EQ(s.widgets.cookingTimeField->text(), "100");
  EXPECT_EQ(s.widgets.experienceField->text(), "0.35");
}

// The value is written with at most ten decimals and no trailing zeros. 1.23456789012 becomes
// 1.2345678901, and 0.00000000001 has no non-zero digit within ten places, so it becomes 0.
TEST(ExperienceText, TenDecimalsWithoutTrailingZerosOrABarePoint) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {0.35, "0.35"},
      {1.0, "1"},
      {0.0, "0"},
      {100.0, "100"},
      {-2.5, "-2.5"},
      {0.00000000001, "0"},
      {1.23456789012, "1.2345678901"},
      // What the field reads back as the same value, not the C library's "inf" (read as 0).
      {std::numeric_limits<double>::infinity(), "+Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExperienceText(c.value), c.text) << c.value;
}

TEST(CountSpin, ArrowsCountOneStepWithinOneTo999) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  CountSpin* spin = app.state.widgets.countSpin;

  // stepUp and stepDown move by one. OnCountUp and OnCountDown stop at 999 and 1, so a second call
  // at either bound changes nothing.
  spin->setValue(5);
  spin->stepUp();
  EXPECT_EQ(spin->text(), "6");
  spin->stepDown();
  spin->stepDown();
  EXPECT_EQ(spin->text(), "4");

  spin->setValue(998);
  OnCountUp(EditorOf(app.state));
  EXPECT_EQ(spin->text(), "999");
  OnCountUp(EditorOf(app.state));
  EXPECT_EQ(spin->text(), "999");
  spin->setValue(2);
  OnCountDown(EditorOf(app.state));
  EXPECT_EQ(spin->text(), "1");
  OnCountDown(EditorOf(app.state));
  EXPECT_EQ(spin->text(), "1");

  // A click on the real up arrow.
  QStyleOptionSpinBox option;
  option.initFrom(spin);
  option.subControls = QStyle::SC_SpinBoxUp;
  // The arrow's rectangle comes from the widget's own style, so the click lands on the up arrow
  // whatever the style draws; from 1 the count moves to 2.
  const QRect up =
      spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
  QTest::mouseClick(spin, Qt::LeftButton, {}, up.center());
  EXPECT_EQ(spin->text(), "2");
}

TEST(Namespace, CharactersOutsideTheRuleAreDroppedAsTheyArrive) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  QLineEdit* field = app.state.widgets.namespaceField;
  field->clear();
  // Typed "MyPack-1" loses its upper-case letters and the hyphen, leaving "yack1". setText passes
  // through the same filter, which drops the accented letter and the space.
  QTest::keyClicks(field, "MyPack-1");
  EXPECT_EQ(field->text(), "yack1");

  field->setText(QString::fromUtf8("caf\u00e9 ok_2"));
  EXPECT_EQ(field->text(), "cafok_2");
}

TEST(EditorRecipe, WhatTheMouseBuiltBecomesTheRecipe) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  const auto& t = app.items;
  // A fresh editor has no cells and no result, so the draft starts invalid.
  EXPECT_FALSE(IsDraftValid(s.draft));

  app.Select(t.stone);
  // Stone is placed by clicking the three top cells. Clicking the plus button of (1,1) with
  // granite and then dirt selected gives that cell two alternatives, granite then dirt.
  for (int c = 0; c < 3; ++c)
    app.LeftClick(s.widgets.craftingGridCanvas, EditorApp::CellCentre(c, 0));
  app.Select(t.granite);
  app.LeftClick(s.widgets.craftingGridCanvas, app.PlusOf(1, 1));
  app.Select(t.dirt);
  app.LeftClick(s.widgets.craftingGridCanvas, app.PlusOf(1, 1));
  // The result canvas takes the last selected item, dirt.
  app.LeftClick(s.widgets.resultCanvas);
  s.widgets.groupField->setText("tools");
  s.widgets.countSpin->setValue(2);
  ASSERT_TRUE(IsDraftValid(s.draft));

  // The pattern keeps a blank-padded second row and an empty third row, since only rows 0 and 1
  // are occupied. Taking the recipe also reorders the draft's shaped cells, as the check on (1,1)
  // below shows.
  const Recipe recipe = TakeRecipeFromEditor(s);
  EXPECT_EQ(recipe.type, kCraftingShaped);
  EXPECT_EQ(recipe.group, "tools");
  EXPECT_EQ(recipe.pattern, (std::array<QString, 3>{"AAA", " E ", ""}));
  ASSERT_EQ(recipe.key.size(), 2u);
  EXPECT_EQ(recipe.key[1].items, QStringList({"minecraft:dirt", "minecraft:granite"}));
  EXPECT_EQ(recipe.result.item, "minecraft:dirt");
  EXPECT_EQ(recipe.result.count, 2);
  // The cell shows its alternatives in the key's order now.
  EXPECT_EQ(app.cell(1, 1), Cell({t.dirt, t.granite}));

  // Checking the trigger with no trigger item chosen makes the draft invalid again.
  s.widgets.triggerCheck->setChecked(true);
  EXPECT_FALSE(IsDraftValid(s.draft));
}

}  // namespace
