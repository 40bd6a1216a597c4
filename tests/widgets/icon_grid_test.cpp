/*
 * Exercises IconGrid through its public calls and synthetic Qt input: items are added, RedrawGrid
 * lays them out, and the tests then send mouse, key, wheel and focus events and check selection,
 * scroll position, signals, tooltips and painted pixels. Helpers size each grid to a whole number
 * of rows, so the visible row count and the scroll bar range follow directly from the item count.
 * Each table-driven case builds a fresh grid, so no selection or scroll state carries over between
 * cases. Pixel checks grab the widget into an image and sample fixed points relative to the row
 * geometry.
 */
#include "widgets/icon_grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One item to add. The const char* constructor allows brace lists with flags and tooltip, and the
// QString constructor serves generated names.
struct Row {
  Row(const char* text, qint32 flags = 0, const char* tooltip = "")
      : text(text), flags(flags), tooltip(tooltip) {}
  Row(const QString& text) : text(text) {}
  QString text;
  qint32 flags = 0;
  QString tooltip;
};

// A grid exactly `rows` whole rows high, filled with the given rows.
std::unique_ptr<IconGrid> MakeGrid(int rows, const std::vector<Row>& items) {
  auto grid = std::make_unique<IconGrid>(QFont("Segoe UI", 9));
  // The extra 4 pixels cover the 2-pixel margin above and below the rows, so visibleRows() comes
  // out equal to `rows`.
  grid->resize(200, rows * grid->rowHeight() + 4);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    // Item data is 100 plus the index, so a test can tell which item a selection refers to, for
    // example 102 for the third item.
    grid->AddGridItem(items[i].text, QImage(), quintptr(100 + i), items[i].tooltip, items[i].flags);
  }
  // Layout and the scroll bar are only updated here, after all items are in.
  grid->RedrawGrid();
  return grid;
}

std::vector<Row> PlainRows(int count) {
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) rows.push_back(Row(QString("item %1").arg(i)));
  return rows;
}

// Vertical position inside row `row` of the first page.
int RowY(const IconGrid& grid, int row) {
  // Skips the 2-pixel top margin and lands one pixel into the row; with a row height of 17, row 2
  // gives 2 + 34 + 1 = 37.
  return 2 + row * grid.rowHeight() + 1;
}

void SendWheel(IconGrid& grid, int angle) {
  // The angle delta is in eighths of a degree, so 120 is one notch; negative values scroll down.
  QWheelEvent wheel(QPointF(50, 10), QPointF(50, 10), QPoint(), QPoint(0, angle), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&grid, &wheel);
}

void SendMove(IconGrid& grid, int y) {
  // A move with no button held, which is what drives the hover tooltip.
  QMouseEvent move(QEvent::MouseMove, QPointF(50, y), QPointF(50, y), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&grid, &move);
}

bool ScrollBarShown(const IconGrid& grid) {
  // isHidden() is used rather than isVisible() because most grids here are never shown.
  return !grid.scrollBar()->isHidden();
}

TEST(IconGrid, NewGridIsEmptyWithMeasuredRowsAndNoSelection) {
  auto grid = MakeGrid(5, {});
  const QFontMetrics metrics(QFont("Segoe UI", 9));
  // Row height is the measured height of a sample text plus 2 pixels.
  EXPECT_EQ(grid->rowHeight(),
            metrics.size(Qt::TextSingleLine, "Minecraft:Something").height() + 2);
  EXPECT_EQ(grid->lastIndex(), -1);
  EXPECT_EQ(grid->visibleRows(), 5);
  EXPECT_EQ(grid->GridSelectedIndex(), -1);
  EXPECT_EQ(grid->GridSelectedText(), "");
  EXPECT_EQ(grid->GridItemData(0), 0u);
  EXPECT_FALSE(ScrollBarShown(*grid));
}

TEST(IconGrid, RowHeightIsMeasuredOnlyOnce) {
  auto grid = MakeGrid(5, PlainRows(3));
  const int first = grid->rowHeight();
  // Changing the font and redrawing must not alter the height fixed at construction.
  grid->setFont(QFont("Segoe UI", 30));
  grid->RedrawGrid();
  EXPECT_EQ(grid->rowHeight(), first);
}

// The bar appears only when two or more items lie beyond the whole rows.
TEST(IconGrid, ScrollBarRule) {
  struct Case {
    int items;
    bool shown;
    int maximum;  // checked only when shown
  };
  // With 4 visible rows, 5 items leave one item beyond the page and still no bar; 6 items show it
  // with maximum 6 - 4 = 2, and 40 items give 36.
  const Case cases[] = {{0, false, 0}, {4, false, 0}, {5, false, 0}, {6, true, 2}, {40, true, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    auto grid = MakeGrid(4, PlainRows(c.items));
    EXPECT_EQ(grid->lastIndex(), c.items - 1);
    EXPECT_EQ(grid->visibleRows(), 4);
    EXPECT_EQ(ScrollBarShown(*grid), c.shown);
    if (c.shown) {
      const QScrollBar* bar = grid->scrollBar();
      EXPECT_EQ(bar->minimum(), 0);
      EXPECT_EQ(bar->maximum(), c.maximum);
      EXPECT_EQ(bar->pageStep(), 4);
      // The bar sits in a 20-pixel strip inside the right edge and 1 pixel inside the top and
      // bottom.
      EXPECT_EQ(bar->geometry(), QRect(grid->width() - 21, 1, 20, grid->height() - 2));
    }
  }
}

TEST(IconGrid, GrowingTheGridHidesTheScrollBarAndPullsTheTopBack) {
  auto grid = MakeGrid(4, PlainRows(10));
  grid->show();
  grid->scrollBar()->setValue(6);
  EXPECT_EQ(grid->topRow(), 6);
  // 10 items in 9 rows is only one item beyond the page, so the bar hides, and the top row is
  // pulled back from 6 to 9 - 9 + 1 = 1.
  grid->resize(200, 9 * grid->rowHeight() + 4);  // the resize redraws by itself
  EXPECT_EQ(grid->visibleRows(), 9);
  EXPECT_FALSE(ScrollBarShown(*grid));
  EXPECT_EQ(grid->topRow(), 1);  // lastIndex - visibleRows + 1
}

TEST(IconGrid, ClicksSelectRowsButNotHeadings) {
  const std::vector<Row> rows = {
      {"-- minecraft --", kGridHeading}, {"a"}, {"b"}, {"-- own --", kGridHeading}, {"c"}};
  struct Case {
    const char* name;
    int firstRow;  // clicked first with the left button (-1: no first click)
    int row;       // then clicked with `button`
    Qt::MouseButton button;
    int selected;
  };
  const Case cases[] = {
      {"left on an item", -1, 1, Qt::LeftButton, 1},
      {"left on a heading keeps the selection", 2, 0, Qt::LeftButton, 2},
      {"left below the last row clears", 4, 7, Qt::LeftButton, -1},
      {"right on an item", -1, 4, Qt::RightButton, 4},
      {"right on a heading keeps the selection", 1, 3, Qt::RightButton, 1},
      {"right below the last row clears", 1, 6, Qt::RightButton, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto grid = MakeGrid(8, rows);
    // The first click is made before the counters are connected, so only the second click is
    // counted.
    if (c.firstRow >= 0)
      QTest::mouseClick(grid.get(), Qt::LeftButton, {}, {20, RowY(*grid, c.firstRow)});
    int clicks = 0, rightClicks = 0, changes = 0;
    QObject::connect(grid.get(), &IconGrid::clicked, [&] { ++clicks; });
    QObject::connect(grid.get(), &IconGrid::rightClicked, [&] { ++rightClicks; });
    QObject::connect(grid.get(), &IconGrid::changed, [&] { ++changes; });
    // The spy and the lambda both count `changed`, so one emission is checked through two separate
    // connections.
    QSignalSpy changed(grid.get(), &IconGrid::changed);

    QTest::mouseClick(grid.get(), c.button, {}, {20, RowY(*grid, c.row)});

    EXPECT_EQ(grid->GridSelectedIndex(), c.selected);
    EXPECT_EQ(clicks, c.button == Qt::LeftButton ? 1 : 0);
    EXPECT_EQ(rightClicks, c.button == Qt::RightButton ? 1 : 0);
    // `changed` fires once even when a heading click leaves the selection as it was.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(changed.count(), 1);
  }
}

TEST(IconGrid, CallbacksSeeTheNewSelectionAndItsData) {
  auto grid = MakeGrid(8, {{"-- h --", kGridHeading}, {"apple"}, {"bread"}});
  QString seenText;
  quintptr seenData = 0;
  QObject::connect(grid.get(), &IconGrid::rightClicked, [&] {
    seenText = grid->GridSelectedText();
    // Inside the handler the selection already points at the clicked item, so its text and data
    // are readable there.
    seenData = grid->GridItemData(grid->GridSelectedIndex());
  });
  QTest::mouseClick(grid.get(), Qt::RightButton, {}, {20, RowY(*grid, 2)});
  EXPECT_EQ(seenText, "bread");
  EXPECT_EQ(seenData, quintptr(102));
}

TEST(IconGrid, DoubleClicksRaiseTheirOwnSignals) {
  auto grid = MakeGrid(8, PlainRows(3));
  int doubles = 0, rightDoubles = 0;
  QObject::connect(grid.get(), &IconGrid::doubleClicked, [&] { ++doubles; });
  QObject::connect(grid.get(), &IconGrid::rightDoubleClicked, [&] { ++rightDoubles; });

  // A double click must raise the double-click signal matching its button and leave the other one
  // alone.
  QTest::mouseDClick(grid.get(), Qt::LeftButton, {}, {20, RowY(*grid, 1)});
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(rightDoubles, 0);
  QTest::mouseDClick(grid.get(), Qt::RightButton, {}, {20, RowY(*grid, 2)});
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(rightDoubles, 1);
}

TEST(IconGrid, ReleaseOutsideTheGridIsNoClick) {
  auto grid = MakeGrid(8, PlainRows(3));
  int clicks = 0;
  QObject::connect(grid.get(), &IconGrid::clicked, [&] { ++clicks; });
  // Press inside and release 30 pixels below the grid: the release outside yields no click, and
  // the press alone leaves no selection either.
  QTest::mousePress(grid.get(), Qt::LeftButton, {}, {20, RowY(*grid, 1)});
  QTest::mouseRelease(grid.get(), Qt::LeftButton, {}, {20, grid->height() + 30});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(grid->GridSelectedIndex(), -1);
}

TEST(IconGrid, Keys) {
  struct Case {
    const char* name;
    int items;
    std::vector<Qt::Key> keys;
    int selected;
    int topRow;
  };
  using K = Qt::Key;
  // All cases use 4 visible rows. Page Down from row 0 stops at row 3, the last visible one; from
  // there it moves 4 rows to 7 with top 7 - 4 + 1 = 4; again it clamps at 9 with top 6. Page Up
  // first goes to the top row, then a page up.
  const Case cases[] = {
      {"up on an empty grid", 0, {K::Key_Up}, -1, 0},
      {"down on an empty grid", 0, {K::Key_Down}, -1, 0},
      {"down from no selection", 10, {K::Key_Down}, 0, 0},
      {"up stops at the first row", 10, {K::Key_Down, K::Key_Up, K::Key_Up}, 0, 0},
      {"down stops at the last row", 3, {K::Key_Down, K::Key_Down, K::Key_Down, K::Key_Down}, 2, 0},
      {"down past the page scrolls one row",
       10,
       {K::Key_Down, K::Key_Down, K::Key_Down, K::Key_Down, K::Key_Down},
       4,
       1},
      {"page down goes to the last visible row", 10, {K::Key_Down, K::Key_PageDown}, 3, 0},
      {"page down on the last visible row moves a page",
       10,
       {K::Key_Down, K::Key_PageDown, K::Key_PageDown},
       7,
       4},
      {"page down clamps at the end",
       10,
       {K::Key_Down, K::Key_PageDown, K::Key_PageDown, K::Key_PageDown},
       9,
       6},
      {"page up goes to the top row",
       10,
       {K::Key_Down, K::Key_PageDown, K::Key_PageDown, K::Key_PageUp},
       4,
       4},
      {"page up on the top row moves a page",
       10,
       {K::Key_Down, K::Key_PageDown, K::Key_PageDown, K::Key_PageUp, K::Key_PageUp},
       0,
       0},
      {"other keys do nothing", 10, {K::Key_Down, K::Key_Right, K::Key_A, K::Key_Home}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto grid = MakeGrid(4, PlainRows(c.items));
    // Keys are sent to the grid directly, so no focus is needed.
    for (Qt::Key key : c.keys) QTest::keyClick(grid.get(), key);
    EXPECT_EQ(grid->GridSelectedIndex(), c.selected);
    EXPECT_EQ(grid->topRow(), c.topRow);
  }
}

TEST(IconGrid, KeysLandOnHeadingsAndFireTheChange) {
  auto grid = MakeGrid(4, {{"-- h --", kGridHeading}, {"a"}});
  int changes = 0;
  QObject::connect(grid.get(), &IconGrid::changed, [&] { ++changes; });
  QTest::keyClick(grid.get(), Qt::Key_Down);
  EXPECT_EQ(grid->GridSelectedIndex(), 0);
  EXPECT_EQ(changes, 1);
  // A key the grid ignores must not emit `changed`.
  QTest::keyClick(grid.get(), Qt::Key_Left);
  EXPECT_EQ(changes, 1);
}

TEST(IconGrid, WheelScrollsOneRowPerNotchEvenWithoutTheBar) {
  auto grid = MakeGrid(4, PlainRows(5));  // one row more than fits: no bar
  ASSERT_FALSE(ScrollBarShown(*grid));
  SendWheel(*grid, -120);  // towards the user: down
  // With 5 items and 4 rows the top row can reach 1 only, so a second notch down changes nothing.
  EXPECT_EQ(grid->topRow(), 1);
  SendWheel(*grid, -120);
  EXPECT_EQ(grid->topRow(), 1);
  SendWheel(*grid, 120);  // one notch back is enough
  EXPECT_EQ(grid->topRow(), 0);
  SendWheel(*grid, 120);
  EXPECT_EQ(grid->topRow(), 0);
}

TEST(IconGrid, WheelMovesTheScrollBarAndHalfNotchesAddUp) {
  auto grid = MakeGrid(4, PlainRows(20));
  SendWheel(*grid, -240);
  EXPECT_EQ(grid->topRow(), 2);
  EXPECT_EQ(grid->scrollBar()->value(), 2);
  // Half a notch alone does not move; the second half adds up to a full notch and scrolls one row
  // up.
  SendWheel(*grid, 60);
  EXPECT_EQ(grid->topRow(), 2);
  SendWheel(*grid, 60);
  EXPECT_EQ(grid->topRow(), 1);
}

TEST(IconGrid, ScrollBarMovesTheRowsAndClicksFollowThem) {
  auto grid = MakeGrid(4, PlainRows(20));
  grid->scrollBar()->setValue(5);
  EXPECT_EQ(grid->topRow(), 5);
  // Pointer rows are offset by the scroll position: the first visible row maps to index 5.
  EXPECT_EQ(grid->RowUnderPointer(RowY(*grid, 0)), 5);
  QTest::mouseClick(grid.get(), Qt::LeftButton, {}, {20, RowY(*grid, 1)});
  EXPECT_EQ(grid->GridSelectedIndex(), 6);
}

TEST(IconGrid, ClickOnAPartlyShownRowScrollsItIntoView) {
  auto grid = MakeGrid(4, PlainRows(20));
  // Adding half a row of height leaves a fifth row only partly visible.
  grid->resize(200, grid->height() + grid->rowHeight() / 2);
  grid->RedrawGrid();
  QTest::mouseClick(grid.get(), Qt::LeftButton, {}, {20, RowY(*grid, 4)});
  EXPECT_EQ(grid->GridSelectedIndex(), 4);
  // Selecting the partly visible row 4 scrolls by one so it is fully shown.
  EXPECT_EQ(grid->topRow(), 1);
}

TEST(IconGrid, ClearGridResetsSelectionAndScroll) {
  auto grid = MakeGrid(4, PlainRows(20));
  grid->scrollBar()->setValue(5);
  QTest::mouseClick(grid.get(), Qt::LeftButton, {}, {20, RowY(*grid, 1)});
  grid->ClearGrid();
  // Items are added again so that a reset top row and bar value can be told apart from an empty
  // grid.
  for (const Row& row : PlainRows(20)) grid->AddGridItem(row.text, QImage(), 0, "", 0);
  grid->RedrawGrid();
  EXPECT_EQ(grid->GridSelectedIndex(), -1);
  EXPECT_EQ(grid->topRow(), 0);
  EXPECT_EQ(grid->scrollBar()->value(), 0);
}

TEST(IconGrid, TooltipIsSetOnlyWhenItsTextChanges) {
  auto grid =
      MakeGrid(8, {{"a", 0, "minecraft:apple"}, {"b", 0, "minecraft:apple"}, {"c", 0, "x"}});
  SendMove(*grid, RowY(*grid, 0));
  EXPECT_EQ(grid->shownTooltip(), "minecraft:apple");
  EXPECT_EQ(grid->toolTip(), "minecraft:apple");

  // The widget tooltip is overwritten by hand; the grid compares against its own shownTooltip()
  // record, so hovering over an equal text leaves it unchanged.
  grid->setToolTip("untouched");
  SendMove(*grid, RowY(*grid, 1));  // same text: not set again
  EXPECT_EQ(grid->toolTip(), "untouched");

  SendMove(*grid, RowY(*grid, 2));
  EXPECT_EQ(grid->toolTip(), "x");
  SendMove(*grid, RowY(*grid, 6));  // below the rows
  EXPECT_EQ(grid->toolTip(), "");
  EXPECT_EQ(grid->shownTooltip(), "");
}

TEST(IconGrid, IconDrawSizeKeepsTheAspect) {
  struct Case {
    QSize image;
    QSize drawn;
  };
  // The longer side is scaled to the target and the shorter side follows, rounded down: 64x32 at
  // 17 gives 17 by 17 * 32 / 64 = 8.5, i.e. 8. Smaller images are scaled up, and an empty size
  // stays empty.
  const Case cases[] = {{{32, 32}, {17, 17}},
                        {{64, 32}, {17, 8}},
                        {{16, 32}, {8, 17}},
                        {{16, 16}, {17, 17}},
                        {{0, 0}, {0, 0}}};
  for (const Case& c : cases)
    EXPECT_EQ(IconGrid::IconDrawSize(c.image, 17), c.drawn) << c.image.width();
}

// Colours of the band of a row, sampled right of the text and inside the clipping rectangle.
QColor BandColour(IconGrid& grid, int row) {
  const QImage image = grid.grab().toImage();
  // Three pixels in from the right edge lies inside the band's clipping and to the right of any
  // text.
  return image.pixelColor(grid.width() - 3, RowY(grid, row) + 1);
}

TEST(IconGrid, PaintsBandsByKindSelectionAndFocus) {
  auto grid = MakeGrid(6, {{"-- h --", kGridHeading}, {"a"}, {"b"}});
  QTest::mouseClick(grid.get(), Qt::LeftButton, {}, {20, RowY(*grid, 1)});

  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(grid.get(), &in);
  EXPECT_TRUE(grid->isFocused());
  // Expected bands: heading, focused selection, plain item.
  EXPECT_EQ(BandColour(*grid, 0), QColor(240, 240, 240));
  EXPECT_EQ(BandColour(*grid, 1), QColor(60, 60, 255));
  EXPECT_EQ(BandColour(*grid, 2), QColor(255, 255, 255));

  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(grid.get(), &out);
  EXPECT_FALSE(grid->isFocused());
  // Losing focus changes only the selected row's band colour.
  EXPECT_EQ(BandColour(*grid, 1), QColor(200, 200, 200));

  // The outline, and the band clipped two pixels inside it.
  const QImage image = grid->grab().toImage();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(grid->width() - 1, grid->height() - 1), QColor(0, 0, 0));
  // Two pixels in from the right edge is already outside the band clip, so the background shows
  // there.
  EXPECT_EQ(image.pixelColor(grid->width() - 2, RowY(*grid, 1) + 1), QColor(255, 255, 255));
}

TEST(IconGrid, WideIconIsDrawnFullWidthAndLower) {
  auto grid = std::make_unique<IconGrid>(QFont("Segoe UI", 9));
  grid->resize(200, 100);
  QImage wide(64, 32, QImage::Format_ARGB32_Premultiplied);
  wide.fill(QColor(255, 0, 0));
  grid->AddGridItem("", wide, 0, "", 0);
  grid->RedrawGrid();
  const int rh = grid->rowHeight();
  const QImage image = grid->grab().toImage();
  // A pixel just left of x = 2 + rowHeight, near the row's top, is red: the 64x32 icon spans
  // almost the full icon width.
  EXPECT_EQ(image.pixelColor(2 + rh - 2, 3 + 1), QColor(255, 0, 0));
  // Halfway down the row the pixel is background, so the halved height of the wide icon leaves the
  // lower part of the row unpainted.
  EXPECT_EQ(image.pixelColor(2 + 1, 3 + rh / 2 + 1), QColor(255, 255, 255));
}

}  // namespace
