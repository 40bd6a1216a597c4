#include "app_fixture.h"

#include "app/app_timers.h"
#include "app/layout.h"
#include "app/window_parts.h"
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
    "advancedLabel",    "vanillaLabel",       "recipeLabel",       "datapackLabel",
    "advancedDivider",  "datapackDivider",    "recipeDivider",     "vanillaDivider",
    "categoryCombo",    "searchField",        "clearSearchButton", "itemBrowserGrid",
    "shapedOption",     "shapelessOption",    "smeltingOption",    "groupLabel",
    "groupField",       "craftingGridCanvas", "resultLabel",       "resultCanvas",
    "countLabel",       "countSpin",          "experienceLabel",   "experienceField",
    "cookingTimeLabel", "cookingTimeField",   "triggerCheck",      "triggerCanvas",
    "recipeListGrid",   "namespaceLabel",     "namespaceField",    "titleLabel",
    "titleField"};

QWidget* Field(AppState& s, const char* name) {
  // The AppState members under the same names as the widgets.
  QWidget* const members[] = {
      s.advancedLabel,    s.vanillaLabel,       s.recipeLabel,       s.datapackLabel,
      s.advancedDivider,  s.datapackDivider,    s.recipeDivider,     s.vanillaDivider,
      s.categoryCombo,    s.searchField,        s.clearSearchButton, s.itemBrowserGrid,
      s.shapedOption,     s.shapelessOption,    s.smeltingOption,    s.groupLabel,
      s.groupField,       s.craftingGridCanvas, s.resultLabel,       s.resultCanvas,
      s.countLabel,       s.countSpin,          s.experienceLabel,   s.experienceField,
      s.cookingTimeLabel, s.cookingTimeField,   s.triggerCheck,      s.triggerCanvas,
      s.recipeListGrid,   s.namespaceLabel,     s.namespaceField,    s.titleLabel,
      s.titleField};
  for (std::size_t i = 0; i < std::size(kControlNames); ++i) {
    if (QString(kControlNames[i]) == name) return members[i];
  }
  return nullptr;
}

TEST(StartUp, WithoutArchiveTheWindowOpensWithEveryControlInOrder) {
  StartedApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  EXPECT_TRUE(s.mainWindow->isVisible());
  EXPECT_EQ(s.mainWindow->windowTitle(), "Tessaline - 0.92 BETA");
  EXPECT_TRUE(s.statusBar && s.statusBar->isVisible());

  // Children of the content area in creation order, each stored under its own name.
  QStringList created;
  for (QObject* child : s.contentArea->children()) {
    if (child->isWidgetType()) created << child->objectName();
  }
  QStringList expected;
  for (const char* name : kControlNames) expected << name;
  EXPECT_EQ(created, expected);
  for (const char* name : kControlNames) {
    QWidget* control = Field(s, name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->objectName(), name);
    EXPECT_EQ(control->parentWidget(), s.contentArea) << name;
  }

  EXPECT_TRUE(s.catalogue.items.empty());
  EXPECT_TRUE(s.catalogue.languages.empty());
  EXPECT_TRUE(s.vanillaRecipes.entries.empty());
  EXPECT_EQ(s.categoryCombo->count(), 0);
  EXPECT_TRUE(s.itemBrowserGrid->items().empty());
  EXPECT_EQ(s.givenNames.size(), 50);
  EXPECT_EQ(s.TickCounter, 0);
}

TEST(StartUp, ControlsStartWithTheirTexts) {
  StartedApp app(false);
  AppState& s = app.state;
  const std::pair<QLabel*, const char*> labels[] = {{s.advancedLabel, "Advanced"},
                                                    {s.vanillaLabel, "Minecraft Vanilla"},
                                                    {s.recipeLabel, "Recipe"},
                                                    {s.datapackLabel, "DataPack"},
                                                    {s.groupLabel, "Group:"},
                                                    {s.resultLabel, "Result:"},
                                                    {s.countLabel, " x "},
                                                    {s.experienceLabel, "Experience"},
                                                    {s.cookingTimeLabel, "Cooking time"},
                                                    {s.namespaceLabel, "Namespace"},
                                                    {s.titleLabel, "Title"}};
  for (const auto& [label, text] : labels) EXPECT_EQ(label->text(), text) << text;

  EXPECT_EQ(s.clearSearchButton->text(), "X");
  EXPECT_EQ(s.shapedOption->text(), "Shaped");
  EXPECT_EQ(s.shapelessOption->text(), "Shapeless");
  EXPECT_EQ(s.smeltingOption->text(), "Smelting");
  EXPECT_TRUE(s.shapedOption->isChecked());
  EXPECT_FALSE(s.shapelessOption->isChecked());
  EXPECT_FALSE(s.smeltingOption->isChecked());
  EXPECT_EQ(s.triggerCheck->text(), "Trigger item:");
  EXPECT_FALSE(s.triggerCheck->isChecked());
  EXPECT_FALSE(s.categoryCombo->isEditable());

  EXPECT_EQ(s.countSpin->minimum(), 1);
  EXPECT_EQ(s.countSpin->maximum(), 999);
  EXPECT_EQ(s.countSpin->text(), "1");

  for (QLineEdit* field : {s.searchField, s.groupField, s.experienceField, s.cookingTimeField}) {
    EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
  }
  EXPECT_EQ(s.titleField->text(), "created with tessaline");
  EXPECT_TRUE(QRegularExpression("^[a-z0-9]{7,34}$").match(s.namespaceField->text()).hasMatch())
      << s.namespaceField->text().toStdString();

  EXPECT_TRUE(s.tickTimer->isActive());
  EXPECT_EQ(s.tickTimer->interval(), 1000);
  EXPECT_FALSE(s.tickTimer->isSingleShot());
  EXPECT_FALSE(s.statusTimer->isActive());
}

TEST(StartUp, RunsTheFillersInOrderAndSelectsTheSecondCategory) {
  AppState state;
  QStringList calls;
  AppHandlers& h = state.handlers;
  h.FillCategorySelector = [&] {
    calls << "FillCategorySelector";
    state.categoryCombo->addItems({"#Tags", "all", "blocks"});
  };
  h.RefreshItemBrowser = [&] {
    calls << "RefreshItemBrowser:" + state.categoryCombo->currentText();
  };
  h.RefreshRecipeList = [&] { calls << "RefreshRecipeList"; };
  h.ShowKindFields = [&] { calls << "ShowKindFields"; };
  h.ResetEditor = [&] { calls << "ResetEditor"; };
  ASSERT_TRUE(StartUp(state, MissingArchive()));
  EXPECT_EQ(calls, QStringList({"FillCategorySelector", "RefreshItemBrowser:all",
                                "RefreshRecipeList", "ShowKindFields", "ResetEditor"}));
}

TEST(StartUp, WithOneCategoryNothingIsSelected) {
  AppState state;
  state.handlers.FillCategorySelector = [&] { state.categoryCombo->addItem("#Tags"); };
  ASSERT_TRUE(StartUp(state, MissingArchive()));
  EXPECT_EQ(state.categoryCombo->currentIndex(), -1);
}

TEST(StartUp, ClosingTheWindowLeavesTheEventLoopWithCodeZero) {
  StartedApp app;
  QTimer::singleShot(0, app.state.mainWindow.get(), [&] { app.state.mainWindow->close(); });
  QTimer guard;  // ends the loop only if closing failed to
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(2); });
  guard.start(10000);
  EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
