/*
 * Checks that start-up ties each control of the window to its handler in AppState::handlers. The
 * Recorder replaces every handler with a counter. The test then drives the controls with QTest or
 * their own signals and reads the counts. Each grid gets one row before the Recorder is put in, so
 * that clicks land on a row.
 */
#include "app_fixture.h"

#include "app/content_area.h"
#include "widgets/count_spin.h"
#include "widgets/icon_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts how often each handler ran.
struct Recorder {
  explicit Recorder(AppHandlers& h) {
    // count makes one lambda per name that bumps runs[name]. Each name is a string literal, so the
    // captured pointer stays valid for the whole program.
    const auto count = [this](const char* name) { return [this, name] { ++runs[name]; }; };
    h.RefreshItemBrowser = count("RefreshItemBrowser");
    h.ShowItemRecipeMenu = count("ShowItemRecipeMenu");
    h.ShowRecipeListMenu = count("ShowRecipeListMenu");
    h.OpenSelectedRecipe = count("OpenSelectedRecipe");
    h.OnKindOptionChanged = count("OnKindOptionChanged");
    h.OnCountUp = count("OnCountUp");
    h.OnCountDown = count("OnCountDown");
    h.OnNamespaceChanged = count("OnNamespaceChanged");
  }
  std::map<QString, int> runs;
};

// x 20 lies inside the row. y is 2 plus half the row height left by RedrawGrid, so a height of 18
// gives (20, 11).
QPoint InsideFirstRow(const IconGrid& grid) {
  return {20, 2 + grid.rowHeight() / 2};
}

TEST(Bindings, ControlEventsReachTheirHandlers) {
  StartedApp app;
  AppState& s = app.state;
  s.widgets.categoryCombo->addItems({"#Tags", "all"});
  s.widgets.itemBrowserGrid->AddGridItem("Stone", QImage(), 0, "minecraft:stone", 0);
  s.widgets.itemBrowserGrid->RedrawGrid();
  s.widgets.recipeListGrid->AddGridItem("bread.json", QImage(), 0, "", 0);
  s.widgets.recipeListGrid->RedrawGrid();
  Recorder recorder(s.handlers);
  std::map<QString, int>& runs = recorder.runs;

  // Two typed characters give two refreshes, one per change of the text.
  QTest::keyClicks(s.widgets.searchField, "pl");
  EXPECT_EQ(runs["RefreshItemBrowser"], 2);
  // Emitting activated directly stands for a pick by the user; index 1 is the "all" entry added
  // above.
  s.widgets.categoryCombo->activated(1);
  EXPECT_EQ(runs["RefreshItemBrowser"], 3);

  // Focus is moved away first so the check below shows that the clear button gives it back to the
  // search field.
  s.widgets.groupField->setFocus();
  QTest::mouseClick(s.widgets.clearSearchButton, Qt::LeftButton);
  EXPECT_EQ(s.widgets.searchField->text(), "");
  EXPECT_EQ(s.widgets.mainWindow->focusWidget(), s.widgets.searchField);
  EXPECT_EQ(runs["RefreshItemBrowser"], 4);

  // The right click also selects the row under the pointer, as the check of the selected text
  // shows.
  QTest::mouseClick(s.widgets.itemBrowserGrid, Qt::RightButton, {},
                    InsideFirstRow(*s.widgets.itemBrowserGrid));
  EXPECT_EQ(runs["ShowItemRecipeMenu"], 1);
  EXPECT_EQ(s.widgets.itemBrowserGrid->GridSelectedText(), "Stone");

  QTest::mouseClick(s.widgets.recipeListGrid, Qt::RightButton, {},
                    InsideFirstRow(*s.widgets.recipeListGrid));
  EXPECT_EQ(runs["ShowRecipeListMenu"], 1);
  QTest::mouseDClick(s.widgets.recipeListGrid, Qt::LeftButton, {},
                     InsideFirstRow(*s.widgets.recipeListGrid));
  EXPECT_EQ(runs["OpenSelectedRecipe"], 1);

  QTest::mouseClick(s.widgets.smeltingOption, Qt::LeftButton);
  EXPECT_TRUE(s.widgets.smeltingOption->isChecked());
  EXPECT_EQ(runs["OnKindOptionChanged"], 1);  // once per switch, not once per button
  // A change made from code also reaches the handler, so the handler follows the toggle signal and
  // not the mouse.
  s.widgets.shapelessOption->setChecked(true);
  EXPECT_EQ(runs["OnKindOptionChanged"], 2);

  // Each step runs only its own handler once; the value goes 1 to 2 and back.
  s.widgets.countSpin->stepUp();
  EXPECT_EQ(s.widgets.countSpin->value(), 2);
  EXPECT_EQ(runs["OnCountUp"], 1);
  s.widgets.countSpin->stepDown();
  EXPECT_EQ(runs["OnCountDown"], 1);
  EXPECT_EQ(s.widgets.countSpin->value(), 1);

  // A change of the namespace text from code counts too.
  s.widgets.namespaceField->setText("mypack");
  EXPECT_EQ(runs["OnNamespaceChanged"], 1);
}

}  // namespace
