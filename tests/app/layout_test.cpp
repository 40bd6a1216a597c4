/*
 * Checks the window's hand-placed layout against a model worked out separately. ExpectedLayout
 * recomputes each control's rectangle from its size hint and fixed numbers in four columns
 * starting at x 5, 210, 415 and 720. ExpectLaidOut finds each control by object name and compares
 * that rectangle with its real geometry. MinimumContentHeight reads the minimum from the bottom of
 * the recipe column. The tests check the first layout, a resize where only the height follows the
 * window, hidden controls, a doubled font, calls made before the controls exist, and the four
 * placing helpers.
 */
#include "app_fixture.h"

#include "app/content_area.h"
#include "app/layout.h"
#include "widgets/count_spin.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <map>

namespace {

using Rects = std::map<QString, QRect>;

// Where every control belongs for a content area `height` high, worked out from the
// controls' natural sizes alone. Returns the minimum content height through `minimum`.
Rects ExpectedLayout(AppState& s, int height, int* minimum) {
  Rects r;
  const auto hint = [](QWidget* w) { return w->sizeHint(); };
  // Height is the larger of the natural height and minHeight, and it is returned so callers can
  // move y down by it.
  const auto at = [&](QWidget* w, int x, int y, int width, int minHeight = 0) {
    const int h = std::max(hint(w).height(), minHeight);
    r[w->objectName()] = QRect(x, y, width, h);
    return h;
  };
  // Rectangle given outright; the size hint plays no part.
  const auto fixed = [&](QWidget* w, int x, int y, int width, int h) {
    r[w->objectName()] = QRect(x, y, width, h);
  };

  int y = 5 + at(s.widgets.datapackLabel, 5, 5, 200);
  fixed(s.widgets.datapackDivider, 5, y, 200, 2);
  // Moves past the 2-pixel divider plus a 2-pixel gap.
  y += 4;
  y += at(s.widgets.recipeFilterField, 5, y, 200);
  // The grid takes what is left, up to 5 pixels above the bottom. It is the only control here
  // whose size depends on height.
  fixed(s.widgets.recipeListGrid, 5, y, 200, height - y - 5);

  y = 5 + at(s.widgets.vanillaLabel, 210, 5, 200);
  fixed(s.widgets.vanillaDivider, 210, y, 200, 2);
  y += 4;
  y += at(s.widgets.categoryCombo, 210, y, 200);
  const QSize button = hint(s.widgets.clearSearchButton);
  // The clear button is right-aligned at 410, which is 210 + 200, the column's right edge.
  fixed(s.widgets.clearSearchButton, 410 - button.width(), y, button.width(), button.height());
  // The search field fills the rest of the column and is at least as tall as the button, so the
  // two share a row.
  y += at(s.widgets.searchField, 210, y, 200 - button.width(), button.height());
  fixed(s.widgets.itemBrowserGrid, 210, y, 200, height - y - 5);

  y = 5 + at(s.widgets.recipeLabel, 415, 5, 300);
  fixed(s.widgets.recipeDivider, 415, y, 300, 2);
  y += 4;
  at(s.widgets.shapedOption, 415, y, 100);
  at(s.widgets.shapelessOption, 515, y, 100);
  // The three options share one row, and y moves down by the smelting option's height only.
  y += at(s.widgets.smeltingOption, 615, y, 100) + 5;
  const int g = at(s.widgets.groupField, 515, y, 200);
  const int groupLabelHeight = hint(s.widgets.groupLabel).height();
  // The label is centred on the field. For example, a field 24 high and a label 16 high puts the
  // label 4 pixels lower.
  fixed(s.widgets.groupLabel, 415, y + (g - groupLabelHeight) / 2, 100, groupLabelHeight);
  y += g + 5;
  fixed(s.widgets.craftingGridCanvas, 415, y, 300, 300);
  y += 305;
  at(s.widgets.resultLabel, 415, y, 100);
  fixed(s.widgets.resultCanvas, 515, y, 100, 100);
  y += 100;
  const QSize count = hint(s.widgets.countLabel);
  // The count label and spin box sit side by side at 615, their bottoms level with the result
  // canvas's bottom edge.
  fixed(s.widgets.countLabel, 615, y - count.height(), count.width(), count.height());
  const QSize spin = hint(s.widgets.countSpin);
  fixed(s.widgets.countSpin, 615 + count.width(), y - spin.height(), spin.width(), spin.height());
  y += 5;
  const int e = at(s.widgets.experienceField, 515, y, 100);
  // The label is at least as tall as its field, so the row is as tall as the taller of the two.
  y += at(s.widgets.experienceLabel, 415, y, 100, e) + 5;
  const int c = at(s.widgets.cookingTimeField, 515, y, 100);
  y += at(s.widgets.cookingTimeLabel, 415, y, 100, c) + 5;
  // The kinds beyond the three options, in a row of their own below.
  const int m = at(s.widgets.moreKindsCombo, 515, y, 200);
  const int moreLabelHeight = hint(s.widgets.moreKindsLabel).height();
  fixed(s.widgets.moreKindsLabel, 415, y + (m - moreLabelHeight) / 2, 100, moreLabelHeight);
  y += m + 5;
  *minimum = y;

  y = 5 + at(s.widgets.advancedLabel, 720, 5, 200);
  fixed(s.widgets.advancedDivider, 720, y, 200, 2);
  y += 4;
  y += at(s.widgets.titleLabel, 720, y, 200);
  y += at(s.widgets.titleField, 720, y, 200) + 5;
  y += at(s.widgets.namespaceLabel, 720, y, 200);
  y += at(s.widgets.namespaceField, 720, y, 200) + 5;
  at(s.widgets.triggerCheck, 720, y, 100);
  fixed(s.widgets.triggerCanvas, 820, y, 100, 100);
  return r;
}

void ExpectLaidOut(AppState& s, int height) {
  int minimum = 0;
  const Rects expected = ExpectedLayout(s, height, &minimum);
  // 36 controls. Two controls with the same object name would share one key in the map, so the
  // count would fall.
  ASSERT_EQ(expected.size(), 36u);
  for (const auto& [name, rect] : expected) {
    const QWidget* control = s.widgets.contentArea->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    EXPECT_EQ(control->geometry(), rect) << name.toStdString();
  }
}

int MinimumContentHeight(AppState& s) {
  int minimum = 0;
  // Height 0 is enough, because the minimum does not depend on height; the grid rectangles worked
  // out here are thrown away.
  ExpectedLayout(s, 0, &minimum);
  return minimum;
}

TEST(Layout, FirstLayoutFixesTheContentAtItsMinimumAndPlacesAllControls) {
  StartedApp app;
  AppState& s = app.state;
  const int minimum = MinimumContentHeight(s);
  // The content area is always kContentWidth wide, and at first it is exactly its minimum height.
  EXPECT_EQ(s.widgets.contentArea->size(), QSize(kContentWidth, minimum));
  ExpectLaidOut(s, minimum);
  EXPECT_EQ(s.widgets.craftingGridCanvas->size(), QSize(300, 300));
}

TEST(Layout, OnlyTheHeightChangesAndTheGridsFollowIt) {
  StartedApp app;
  AppState& s = app.state;
  QMainWindow& window = *s.widgets.mainWindow;
  const int minimum = MinimumContentHeight(s);
  const QRect recipeList = s.widgets.recipeListGrid->geometry();
  const QRect itemBrowser = s.widgets.itemBrowserGrid->geometry();

  // The window grows 150 wider and 120 taller, but only the content's height follows. Of all the
  // controls, only the two grids get longer.
  window.resize(window.width() + 150, window.height() + 120);
  EXPECT_EQ(s.widgets.contentArea->size(), QSize(kContentWidth, minimum + 120));
  ExpectLaidOut(s, minimum + 120);
  EXPECT_EQ(s.widgets.recipeListGrid->geometry(), recipeList.adjusted(0, 0, 0, 120));
  EXPECT_EQ(s.widgets.itemBrowserGrid->geometry(), itemBrowser.adjusted(0, 0, 0, 120));
  // The grids work out their rows from the new height at once.
  EXPECT_EQ(s.widgets.recipeListGrid->visibleRows(),
            (s.widgets.recipeListGrid->height() - 4) / s.widgets.recipeListGrid->rowHeight());

  // A window smaller than the content still leaves the content at its minimum.
  window.resize(400, 200);
  EXPECT_EQ(s.widgets.contentArea->size(), QSize(kContentWidth, minimum));
  ExpectLaidOut(s, minimum);
}

TEST(Layout, HiddenControlsArePlacedToo) {
  StartedApp app;
  AppState& s = app.state;
  for (QWidget* control :
       {static_cast<QWidget*>(s.widgets.countSpin), static_cast<QWidget*>(s.widgets.countLabel),
        static_cast<QWidget*>(s.widgets.experienceField)}) {
    // Hiding these controls must not stop them being placed.
    control->hide();
  }
  QMainWindow& window = *s.widgets.mainWindow;
  window.resize(window.width(), window.height() + 40);
  ExpectLaidOut(s, MinimumContentHeight(s) + 40);
}

TEST(Layout, ALargerFontRaisesTheMinimumButNotTheSlots) {
  int normalMinimum = 0;
  {
    StartedApp app;
    normalMinimum = app.state.widgets.contentArea->height();
  }
  const QFont normal = QApplication::font();
  QFont large = normal;
  // Doubling the font raises every natural height, so the minimum grows. The canvases keep their
  // fixed sizes.
  large.setPointSize(normal.pointSize() * 2);
  QApplication::setFont(large);
  {
    StartedApp app;
    AppState& s = app.state;
    EXPECT_GT(s.widgets.contentArea->height(), normalMinimum);
    EXPECT_EQ(s.widgets.contentArea->height(), MinimumContentHeight(s));
    ExpectLaidOut(s, s.widgets.contentArea->height());
    EXPECT_EQ(s.widgets.craftingGridCanvas->size(), QSize(300, 300));
    EXPECT_EQ(s.widgets.resultCanvas->size(), QSize(100, 100));
    EXPECT_EQ(s.widgets.triggerCanvas->size(), QSize(100, 100));
  }
  // The application font is shared, so it is reset for the tests that follow.
  QApplication::setFont(normal);
}

TEST(Layout, BeforeTheControlsExistNothingHappens) {
  AppState state;
  // With no window at all, the call does nothing.
  LayoutWindow(state);  // no window at all
  state.widgets.mainWindow = std::make_unique<QMainWindow>();
  state.widgets.contentArea = new QWidget;
  state.widgets.mainWindow->setCentralWidget(state.widgets.contentArea);
  const QSize before = state.widgets.mainWindow->size();
  LayoutWindow(state);  // window, but no controls yet
  EXPECT_EQ(state.widgets.mainWindow->size(), before);
}

// In PlaceAt, a width of -1 takes the natural width, and the height is the larger of the natural
// height and the given one; the call returns that height.
TEST(Layout, PlacingSteps) {
  QLabel label("Some text");
  const QSize natural = label.sizeHint();

  EXPECT_EQ(PlaceAt(&label, 3, 4, 50, 0), natural.height());
  EXPECT_EQ(label.geometry(), QRect(3, 4, 50, natural.height()));
  EXPECT_EQ(PlaceAt(&label, 3, 4, -1, natural.height() + 10), natural.height() + 10);
  EXPECT_EQ(label.geometry(), QRect(3, 4, natural.width(), natural.height() + 10));

  EXPECT_EQ(PlaceCentred(&label, 3, 4, 50, natural.height() + 9), natural.height() + 9);
  // PlaceCentred centres by integer halving: 9 spare pixels move the label down 4.
  EXPECT_EQ(label.geometry(), QRect(3, 4 + 4, 50, natural.height()));
  EXPECT_EQ(PlaceCentred(&label, 3, 4, 50, 0), natural.height());
  EXPECT_EQ(label.geometry(), QRect(3, 4, 50, natural.height()));

  EXPECT_EQ(PlaceAbove(&label, 3, 100, -1, 0), natural.height());
  // PlaceAbove puts the label's bottom edge at y 100.
  EXPECT_EQ(label.geometry(), QRect(3, 100 - natural.height(), natural.width(), natural.height()));

  EXPECT_EQ(PlaceRightAligned(&label, 10, 4, 300, natural.height() + 2), natural.height() + 2);
  // PlaceRightAligned puts the right edge at 310, which is 10 + 300.
  EXPECT_EQ(label.geometry(),
            QRect(310 - natural.width(), 4, natural.width(), natural.height() + 2));
}

}  // namespace
