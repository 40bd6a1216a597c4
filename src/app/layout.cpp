/*
 * Lays out the main window by fixed pixel positions in four columns starting at x 5, 210, 415 and
 * 720. The placing helpers size a control from its size hint and return the height it took, so
 * PlaceControls advances y down each column. Only the recipe editor column decides the height the
 * content area needs; LayoutWindow enlarges the window to that height and to kContentWidth, then
 * places everything again. A flag on the widgets stops the resize from re-entering the layout.
 */
#include "app/layout.h"

#include "app/app_state.h"
#include "app/content_area.h"
#include "widgets/count_spin.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

// Width -1 takes the natural width; the height is the larger of hint and minHeight, e.g. hint 22
// and minHeight 30 give 30, which is returned for the caller to add to y.
int PlaceAt(QWidget* control, int x, int y, int width, int minHeight) {
  const QSize natural = control->sizeHint();
  const int height = std::max(natural.height(), minHeight);
  control->setGeometry(x, y, width == -1 ? natural.width() : width, height);
  return height;
}

// Centres the control's natural height in a band: band 30 and hint 20 put it 5 below y. Band 0
// means the natural height; the band is returned.
int PlaceCentred(QWidget* control, int x, int y, int width, int band) {
  const QSize natural = control->sizeHint();
  if (band == 0) band = natural.height();
  control->setGeometry(x, y + (band - natural.height()) / 2, width == -1 ? natural.width() : width,
                       natural.height());
  return band;
}

// The control's bottom edge lands on `bottom`, so it grows upward.
int PlaceAbove(QWidget* control, int x, int bottom, int width, int minHeight) {
  const QSize natural = control->sizeHint();
  const int height = std::max(natural.height(), minHeight);
  control->setGeometry(x, bottom - height, width == -1 ? natural.width() : width, height);
  return height;
}

// The right edge meets x + boxWidth: x 210, box 200 and hint width 40 put it at 370.
int PlaceRightAligned(QWidget* control, int x, int y, int boxWidth, int minHeight) {
  const QSize natural = control->sizeHint();
  const int height = std::max(natural.height(), minHeight);
  control->setGeometry(x + boxWidth - natural.width(), y, natural.width(), height);
  return height;
}

int PlaceControls(MainWindowWidgets& w, int contentHeight) {
  // Column 1: the datapack's recipes.
  int y = 5 + PlaceAt(w.datapackLabel, 5, 5, 200, 0);
  w.datapackDivider->setGeometry(5, y, 200, 2);
  y += 4;
  y += PlaceAt(w.recipeFilterField, 5, y, 200, 0);
  w.recipeListGrid->setGeometry(5, y, 200, contentHeight - y - 5);

  // Column 2: the item browser.
  y = 5 + PlaceAt(w.vanillaLabel, 210, 5, 200, 0);
  w.vanillaDivider->setGeometry(210, y, 200, 2);
  y += 4;
  y += PlaceAt(w.categoryCombo, 210, y, 200, 0);
  // The clear button is placed first so the search field can end at its left edge and match its
  // height.
  const int buttonHeight = PlaceRightAligned(w.clearSearchButton, 210, y, 200, 0);
  y += PlaceAt(w.searchField, 210, y, w.clearSearchButton->x() - 210, buttonHeight);
  w.itemBrowserGrid->setGeometry(210, y, 200, contentHeight - y - 5);

  // Column 3: the recipe editor.
  y = 5 + PlaceAt(w.recipeLabel, 415, 5, 300, 0);
  w.recipeDivider->setGeometry(415, y, 300, 2);
  y += 4;
  PlaceAt(w.shapedOption, 415, y, 100, 0);
  PlaceAt(w.shapelessOption, 515, y, 100, 0);
  // The three kind options share one row; only the last one's height moves y.
  y += PlaceAt(w.smeltingOption, 615, y, 100, 0) + 5;
  const int g = PlaceAt(w.groupField, 515, y, 200, 0);
  // The label is centred in the band the group field took.
  PlaceCentred(w.groupLabel, 415, y, 100, g);
  y += g + 5;
  w.craftingGridCanvas->setGeometry(415, y, 300, 300);
  y += 305;
  PlaceAt(w.resultLabel, 415, y, 100, 0);
  w.resultCanvas->setGeometry(515, y, 100, 100);
  y += 100;
  // The count label and spin are bottom-aligned with the result canvas; the spin's x uses the
  // label's width, so the label must be placed first.
  PlaceAbove(w.countLabel, 615, y, -1, 0);
  PlaceAbove(w.countSpin, 615 + w.countLabel->width(), y, -1, 0);
  y += 5;
  const int e = PlaceAt(w.experienceField, 515, y, 100, 0);
  y += PlaceAt(w.experienceLabel, 415, y, 100, e) + 5;
  const int c = PlaceAt(w.cookingTimeField, 515, y, 100, 0);
  y += PlaceAt(w.cookingTimeLabel, 415, y, 100, c) + 5;
  // The kinds beyond the three options, below everything the column had before.
  const int m = PlaceAt(w.moreKindsCombo, 515, y, 200, 0);
  y += PlaceCentred(w.moreKindsLabel, 415, y, 100, m) + 5;
  // The lowest point of column 3; the other columns' heights are not measured.
  const int minimumContentHeight = y;

  // Column 4: the datapack's own settings and the trigger item.
  y = 5 + PlaceAt(w.advancedLabel, 720, 5, 200, 0);
  w.advancedDivider->setGeometry(720, y, 200, 2);
  y += 4;
  y += PlaceAt(w.titleLabel, 720, y, 200, 0);
  y += PlaceAt(w.titleField, 720, y, 200, 0) + 5;
  y += PlaceAt(w.namespaceLabel, 720, y, 200, 0);
  y += PlaceAt(w.namespaceField, 720, y, 200, 0) + 5;
  PlaceAt(w.triggerCheck, 720, y, 100, 0);
  w.triggerCanvas->setGeometry(820, y, 100, 100);
  y += 100 + 10;
  y += PlaceAt(w.gameVersionLabel, 720, y, 200, 0);
  // Column 4 does not move y further, since its height is not returned.
  PlaceAt(w.gameVersionCombo, 720, y, 200, 0);

  return minimumContentHeight;
}

void LayoutWindow(AppState& state) {
  if (!state.widgets.titleField || !state.widgets.mainWindow || !state.widgets.contentArea)
    return;  // not built yet
  // The resize below reports back here at once; this run places everything again itself.
  if (state.widgets.layingOut) return;
  state.widgets.layingOut = true;

  QMainWindow& window = *state.widgets.mainWindow;
  QWidget& content = *state.widgets.contentArea;
  const int minimumContentHeight = PlaceControls(state.widgets, content.height());

  // The window only grows; when the content is large enough nothing is resized.
  if (content.width() < kContentWidth || content.height() < minimumContentHeight) {
    // The menu bar and status bar around the content area keep their own sizes.
    const int aroundWidth = window.width() - content.width();
    const int aroundHeight = window.height() - content.height();
    window.setMinimumSize(kContentWidth + aroundWidth, minimumContentHeight + aroundHeight);
    // Width is pinned to the content width; height may grow freely.
    window.setMaximumSize(kContentWidth + aroundWidth, QWIDGETSIZE_MAX);
    window.resize(kContentWidth + aroundWidth, minimumContentHeight + aroundHeight);
    // A hidden window lays out its content area only when asked.
    if (window.layout()) {
      window.layout()->invalidate();
      window.layout()->activate();
    }
    // Placed again with the new content height so the grids stretch to the bottom.
    PlaceControls(state.widgets, content.height());
  }

  // The handler is optional; without it the kind fields keep their visibility.
  if (state.handlers.ShowKindFields) state.handlers.ShowKindFields();
  state.widgets.layingOut = false;
}
