/*
 * Checks how the application starts when no resource archive is found. The window and status bar
 * show, and the content area holds every named control in creation order, each reachable through
 * the AppState member of the same name. The catalogue, vanilla recipes and item browser stay
 * empty. Further tests check each control's first text, checked state and range, and the two
 * timers. Bare AppState runs record the order in which StartUp calls its filler handlers and which
 * category it selects. The last test checks that closing the window ends the event loop with code
 * zero.
 */
#include "app_fixture.h"

#include "app/app_timers.h"
#include "app/content_area.h"
#include "app/layout.h"
#include "widgets/count_spin.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Control names in the order they are created.
const char* const kControlNames[] = {
    "advancedLabel",    "vanillaLabel",    "recipeLabel",       "datapackLabel",
    "advancedDivider",  "datapackDivider", "recipeDivider",     "vanillaDivider",
    "categoryCombo",    "searchField",     "clearSearchButton", "itemBrowserGrid",
    "shapedOption",     "shapelessOption", "smeltingOption",    "moreKindsLabel",
    "moreKindsCombo",   "groupLabel",      "groupField",        "craftingGridCanvas",
    "resultLabel",      "resultCanvas",    "countLabel",        "countSpin",
    "experienceLabel",  "experienceField", "cookingTimeLabel",  "cookingTimeField",
    "triggerCheck",     "triggerCanvas",   "recipeFilterField", "recipeListGrid",
    "namespaceLabel",   "namespaceField",  "titleLabel",        "titleField",
    "gameVersionLabel", "gameVersionCombo"};

// Maps a control name to the AppState member at the same index. The members array must list the
// widgets in exactly the order of kControlNames, since names and members are paired by position
// alone. A name not in the list, "statusBar" for instance, gives nullptr.
QWidget* Field(AppState& s, const char* name) {
  // The AppState members under the same names as the widgets.
  QWidget* const members[] = {
      s.widgets.advancedLabel,     s.widgets.vanillaLabel,       s.widgets.recipeLabel,
      s.widgets.datapackLabel,     s.widgets.advancedDivider,    s.widgets.datapackDivider,
      s.widgets.recipeDivider,     s.widgets.vanillaDivider,     s.widgets.categoryCombo,
      s.widgets.searchField,       s.widgets.clearSearchButton,  s.widgets.itemBrowserGrid,
      s.widgets.shapedOption,      s.widgets.shapelessOption,    s.widgets.smeltingOption,
      s.widgets.moreKindsLabel,    s.widgets.moreKindsCombo,     s.widgets.groupLabel,
      s.widgets.groupField,        s.widgets.craftingGridCanvas, s.widgets.resultLabel,
      s.widgets.resultCanvas,      s.widgets.countLabel,         s.widgets.countSpin,
      s.widgets.experienceLabel,   s.widgets.experienceField,    s.widgets.cookingTimeLabel,
      s.widgets.cookingTimeField,  s.widgets.triggerCheck,       s.widgets.triggerCanvas,
      s.widgets.recipeFilterField, s.widgets.recipeListGrid,     s.widgets.namespaceLabel,
      s.widgets.namespaceField,    s.widgets.titleLabel,         s.widgets.titleField,
      s.widgets.gameVersionLabel,  s.widgets.gameVersionCombo};
  // Linear search by string equality; the first match wins, so a name listed twice would always
  // resolve to the earlier member.
  for (std::size_t i = 0; i < std::size(kControlNames); ++i) {
    if (QString(kControlNames[i]) == name) return members[i];
  }
  return nullptr;
}

// The name list drives three checks at once: creation order, the AppState member behind each name,
// and that every control sits directly in the content area.
TEST(StartUp, WithoutArchiveTheWindowOpensWithEveryControlInOrder) {
  StartedApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  EXPECT_TRUE(s.widgets.mainWindow->isVisible());
  EXPECT_EQ(s.widgets.mainWindow->windowTitle(), "Tessaline - 0.92 BETA");
  EXPECT_TRUE(s.widgets.statusBar && s.widgets.statusBar->isVisible());

  // Children of the content area in creation order, each stored under its own name.
  QStringList created;
  // Only widget children count, so a non-widget child of the content area, a layout for instance,
  // doesn't disturb the order check.
  for (QObject* child : s.widgets.contentArea->children()) {
    if (child->isWidgetType()) created << child->objectName();
  }
  QStringList expected;
  for (const char* name : kControlNames) expected << name;
  // Comparing whole lists catches a missing or extra control as well as a control created out of
  // order, even when all of them are present.
  EXPECT_EQ(created, expected);
  for (const char* name : kControlNames) {
    QWidget* control = Field(s, name);
    // Fatal here, because the next two lines dereference the control; a name Field can't resolve
    // stops the test and reports that name.
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->objectName(), name);
    // Checks the direct parent, so a control placed inside a nested container widget fails even
    // though it is still shown in the content area.
    EXPECT_EQ(control->parentWidget(), s.widgets.contentArea) << name;
  }

  // With nothing loaded, the catalogue, its languages, the vanilla recipes, the category selector
  // and the browser are all empty.
  EXPECT_TRUE(s.workspace.catalogue.items.empty());
  EXPECT_TRUE(s.workspace.catalogue.languages.empty());
  EXPECT_TRUE(s.workspace.vanillaRecipes.entries.empty());
  EXPECT_EQ(s.widgets.categoryCombo->count(), 0);
  EXPECT_TRUE(s.widgets.itemBrowserGrid->items().empty());
  // givenNames still holds exactly 50 entries although nothing was loaded, and no tick has run
  // yet.
  EXPECT_EQ(s.givenNames.size(), 50);
  EXPECT_EQ(s.look.TickCounter, 0);
}

TEST(StartUp, ControlsStartWithTheirTexts) {
  StartedApp app(false);
  AppState& s = app.state;
  const std::pair<QLabel*, const char*> labels[] = {{s.widgets.advancedLabel, "Advanced"},
                                                    {s.widgets.vanillaLabel, "Minecraft Vanilla"},
                                                    {s.widgets.recipeLabel, "Recipe"},
                                                    {s.widgets.datapackLabel, "DataPack"},
                                                    {s.widgets.groupLabel, "Group:"},
                                                    {s.widgets.resultLabel, "Result:"},
                                                    {s.widgets.countLabel, " x "},
                                                    {s.widgets.experienceLabel, "Experience"},
                                                    {s.widgets.cookingTimeLabel, "Cooking time"},
                                                    {s.widgets.namespaceLabel, "Namespace"},
                                                    {s.widgets.titleLabel, "Title"}};
  // Each expected text is also the failure message, so a mismatch names the label it belongs to.
  for (const auto& [label, text] : labels) EXPECT_EQ(label->text(), text) << text;

  EXPECT_EQ(s.widgets.clearSearchButton->text(), "X");
  EXPECT_EQ(s.widgets.shapedOption->text(), "Shaped");
  EXPECT_EQ(s.widgets.shapelessOption->text(), "Shapeless");
  EXPECT_EQ(s.widgets.smeltingOption->text(), "Smelting");
  // Shaped is the starting kind: of the three options only it is checked.
  EXPECT_TRUE(s.widgets.shapedOption->isChecked());
  EXPECT_FALSE(s.widgets.shapelessOption->isChecked());
  EXPECT_FALSE(s.widgets.smeltingOption->isChecked());
  EXPECT_EQ(s.widgets.triggerCheck->text(), "Trigger item:");
  EXPECT_FALSE(s.widgets.triggerCheck->isChecked());
  EXPECT_FALSE(s.widgets.categoryCombo->isEditable());

  // The count allows 1 to 999 and starts at its minimum.
  EXPECT_EQ(s.widgets.countSpin->minimum(), 1);
  EXPECT_EQ(s.widgets.countSpin->maximum(), 999);
  EXPECT_EQ(s.widgets.countSpin->text(), "1");

  for (QLineEdit* field : {s.widgets.searchField, s.widgets.groupField, s.widgets.experienceField,
                           s.widgets.cookingTimeField}) {
    EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
  }
  // The namespace is checked only by its form: 7 to 34 characters, each a lowercase letter or a
  // digit.
  EXPECT_EQ(s.widgets.titleField->text(), "created with tessaline");
  EXPECT_TRUE(
      QRegularExpression("^[a-z0-9]{7,34}$").match(s.widgets.namespaceField->text()).hasMatch())
      << s.widgets.namespaceField->text().toStdString();

  // The tick timer repeats every second from start-up; the status timer is not running yet.
  EXPECT_TRUE(s.widgets.tickTimer->isActive());
  EXPECT_EQ(s.widgets.tickTimer->interval(), 1000);
  EXPECT_FALSE(s.widgets.tickTimer->isSingleShot());
  EXPECT_FALSE(s.widgets.statusTimer->isActive());
}

// A bare AppState with every filler replaced by a recorder shows StartUp's call order without real
// filling. RefreshItemBrowser records the category current at that moment, so the trace also
// proves the selection came first. With "#Tags", "all" and "blocks", index 1 ("all") gets
// selected.
TEST(StartUp, RunsTheFillersInOrderAndSelectsTheSecondCategory) {
  AppState state;
  QStringList calls;
  AppHandlers& h = state.handlers;
  h.FillCategorySelector = [&] {
    calls << "FillCategorySelector";
    state.widgets.categoryCombo->addItems({"#Tags", "all", "blocks"});
  };
  h.RefreshItemBrowser = [&] {
    calls << "RefreshItemBrowser:" + state.widgets.categoryCombo->currentText();
  };
  h.RefreshRecipeList = [&] { calls << "RefreshRecipeList"; };
  h.ShowKindFields = [&] { calls << "ShowKindFields"; };
  h.ResetEditor = [&] { calls << "ResetEditor"; };
  // StartUp still reports success when the archive is missing.
  ASSERT_TRUE(StartUp(state, MissingArchive()));
  EXPECT_EQ(calls, QStringList({"FillCategorySelector", "RefreshItemBrowser:all",
                                "RefreshRecipeList", "ShowKindFields", "ResetEditor"}));
}

// With a single entry there is no second category, and the selector ends at index -1, although
// adding the first item to a QComboBox normally makes it current.
TEST(StartUp, WithOneCategoryNothingIsSelected) {
  AppState state;
  state.handlers.FillCategorySelector = [&] { state.widgets.categoryCombo->addItem("#Tags"); };
  ASSERT_TRUE(StartUp(state, MissingArchive()));
  EXPECT_EQ(state.widgets.categoryCombo->currentIndex(), -1);
}

TEST(StartUp, ClosingTheWindowLeavesTheEventLoopWithCodeZero) {
  StartedApp app;
  // A zero-delay timer only fires once exec below runs the event loop, so the close happens inside
  // it.
  QTimer::singleShot(0, app.state.widgets.mainWindow.get(),
                     [&] { app.state.widgets.mainWindow->close(); });
  QTimer guard;  // ends the loop only if closing failed to
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(2); });
  guard.start(10000);
  // A clean close returns 0; if closing doesn't end the loop, the guard ends it after 10 s with 2,
  // so the test fails instead of hanging.
  EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
