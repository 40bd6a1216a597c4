/*
 * Checks the slot drawing helpers and the rendered canvases. WrapLine and ListOffset are pure
 * functions, tested with fixed widths and line heights. The canvas tests render the fixture's
 * crafting grid (three by three cells of 100 pixels), result slot and trigger slot to images and
 * probe single pixels. The expected positions repeat the drawing rules: a frame 2 pixels in, a
 * 96-pixel inner area, and a 16-pixel icon with a name block of L + 5 pixels below it, where L is
 * the measured line height. TickCounter in the look state drives the cycling of tags and the
 * scrolling of long lists.
 */
#include "editor_fixture.h"

#include "editor/slot_drawing.h"

#include <QFontMetrics>
#include <QRadioButton>

namespace {

using editor_test::EditorApp;

TEST(WrapLine, BreaksAfterTheLastBreakCharacterOrCutsBeforeTheOverflow) {
  // Ten pixels a character, so widths are easy to follow.
  const TextWidth width = [](const QString& text) { return 10 * static_cast<int>(text.size()); };
  // skip is the index in text where the line starts, that is, how many characters earlier lines
  // have used.
  const struct {
    const char* text;
    int maxWidth;
    int skip;
    const char* line;
  } cases[] = {
      {"Stone", 92, 0, "Stone"},             // fits: the whole name
      {"Stone", 92, 5, ""},                  // nothing left for a second line
      {"  ab  ", 92, 0, "ab"},               // spaces around are dropped
      {"abcdefghijklmnop", 50, 0, "abcd"},   // no break: one before the overflow
      {"abcdef", 55, 0, "abcdef"},           // the last character ends the text
      {"Oak Planks Extra", 60, 0, "Oak"},    // broken at the space
      {"Oak Planks Extra", 60, 3, "Plank"},  // second line starts after the space
      {"Jack-o-Lantern", 60, 0, "Jack"},     // "-" breaks too
      {"Jack-o-Lantern", 60, 4, "-o"},       // and begins the next line
      {"a_b.c:d", 40, 0, "a_b"},             // "_", "." and ":" as well
      {"ab.", 92, 0, "ab."},
      {"anything", 0, 0, ""},  // no room at all
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapLine(c.text, c.maxWidth, c.skip, width), c.line)
        << c.text << " / " << c.maxWidth << " / " << c.skip;
  }
}

TEST(ListOffset, CentresWhatFitsAndScrollsWhatDoesNot) {
  // A list that fits is centred in the 96 inner pixels whatever the tick: (96 - 6 * 15) / 2 = 3
  // and (96 - 2 * 15) / 2 = 33.
  EXPECT_EQ(ListOffset(6, 15, 0), 3);
  EXPECT_EQ(ListOffset(2, 15, 7), 33);
  // 12 lines of 15: 12 - 100 / 15 + 2 = 8 positions, one a second.
  for (int tick = 0; tick < 17; ++tick) {
    EXPECT_EQ(ListOffset(12, 15, tick), -15 * (tick % 8)) << tick;
  }
  // A tiny line height leaves nothing to cycle through; no division by zero.
  EXPECT_EQ(ListOffset(98, 1, 5), 0);
}

QImage Grab(SlotCanvas* canvas) {
  // Converting to RGB32 makes every pixel opaque, so pixel() can be compared with qRgb values.
  return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool IsBlack(QRgb c) {
  // Alpha is ignored; only the colour channels count.
  return qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0;
}

TEST(SlotDrawing, FramesAndPlusButtonsSitOnTheirPixels) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const int L = app.L();
  const QImage grid = Grab(app.state.widgets.craftingGridCanvas);
  ASSERT_EQ(grid.size(), QSize(300, 300));
  const QRgb white = qRgb(255, 255, 255);
  // Frames are one pixel wide and neighbouring cells each draw their own, so x 99 and 100 are both
  // black while 98 and 101 stay white.
  for (QPoint black : {QPoint(0, 0), QPoint(99, 50), QPoint(100, 50), QPoint(50, 0),
                       QPoint(299, 299), QPoint(150, 199), QPoint(150, 200)}) {
    EXPECT_TRUE(IsBlack(grid.pixel(black))) << black.x() << "," << black.y();
  }
  for (QPoint clear : {QPoint(1, 50), QPoint(98, 50), QPoint(101, 50), QPoint(50, 1)}) {
    EXPECT_EQ(grid.pixel(clear), white) << clear.x() << "," << clear.y();
  }
  // The plus square: side L + 2, its outline starting at 100 - L - 2.
  const int left = 100 - L - 2;
  EXPECT_TRUE(IsBlack(grid.pixel(left, left)));
  // The same square in cell (2, 1), three pixels down its left side.
  EXPECT_TRUE(IsBlack(grid.pixel(200 + left, 100 + left + 3)));
  EXPECT_EQ(grid.pixel(left - 1, left - 1), white);
  // Inside the outline the pixel is white, so the square is drawn as an outline.
  EXPECT_EQ(grid.pixel(left + 1, left + 1), white);
}

TEST(SlotDrawing, IconCentresOnTheCanvasWidthAboveItsName) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const int L = app.L();
  app.state.draft.result = app.items.stone;
  const QImage slot = Grab(app.state.widgets.resultCanvas);
  // The icon and its name block are centred together in the 96 inner rows, while the column is
  // centred on the full 100 width: left = 2 + 42 = 44.
  const int top = 2 + (96 - (16 + L + 5)) / 2;
  const int left = 2 + (100 - 16) / 2;
  EXPECT_EQ(slot.pixel(left, top), editor_test::kStoneColour);
  EXPECT_EQ(slot.pixel(left + 15, top + 15), editor_test::kStoneColour);
  EXPECT_NE(slot.pixel(left - 1, top + 7), editor_test::kStoneColour);
  EXPECT_NE(slot.pixel(left + 16, top + 7), editor_test::kStoneColour);
  // The icon covers 16 by 16 pixels from (left, top), and one pixel outside it on the left, right
  // and top differs. The side below is not checked, since the name follows there.
  EXPECT_NE(slot.pixel(left + 7, top - 1), editor_test::kStoneColour);
  EXPECT_TRUE(IsBlack(slot.pixel(0, 0)));
  EXPECT_TRUE(IsBlack(slot.pixel(99, 99)));
}

TEST(SlotDrawing, NameWithoutIconIsCentredOnTheMiddleLine) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const int L = app.L();
  app.items.dirt->name = "Wide Name";
  app.state.draft.trigger = app.items.dirt;
  const QImage slot = Grab(app.state.widgets.triggerCanvas);

  // Bounding box of the ink inside the frame.
  int inkLeft = 100, inkRight = -1, inkTop = 100, inkBottom = -1;
  for (int y = 2; y < 98; ++y) {
    for (int x = 2; x < 98; ++x) {
      // Pixels lighter than gray 160 count as background; the rest counts as ink.
      if (qGray(slot.pixel(x, y)) > 160) continue;
      inkLeft = std::min(inkLeft, x);
      inkRight = std::max(inkRight, x);
      inkTop = std::min(inkTop, y);
      inkBottom = std::max(inkBottom, y);
    }
  }
  ASSERT_GE(inkRight, inkLeft) << "nothing drawn";
  const QFontMetrics metrics(app.state.look.slotFont);
  const int textWidth = metrics.horizontalAdvance("Wide Name");
  const int textX = 2 + (96 - textWidth) / 2;
  const int textY = 2 + (96 - L) / 2;
  // The text is centred on the inner 96 pixels; one pixel of slack on the left allows for
  // antialiasing.
  EXPECT_GE(inkLeft, textX - 1);
  EXPECT_LE(inkRight, textX + textWidth);
  // The midpoint of the ink must lie within 1.5 pixels of x = 50.
  EXPECT_LE(std::abs(inkLeft + inkRight - 2 * 50), 3) << inkLeft << ".." << inkRight;
  EXPECT_GE(inkTop, textY);
  EXPECT_LT(inkBottom, textY + metrics.height());
}

TEST(SlotDrawing, TagShowsItsMembersInTurnAndLongListsScroll) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  const int L = app.L();
  app.cell(0, 0) = {app.items.logs};
  for (int k = 0; k < 12; ++k) {
    // Twelve one-item lines alternating stone and granite, too many for the cell.
    app.cell(1, 1).push_back(k % 2 ? app.items.granite : app.items.stone);
  }
  ASSERT_LT(ListOffset(12, L, 0), 1) << "the list must overflow the cell";
  const QPoint tagIcon(2 + (100 - 16) / 2 + 8, 2 + (96 - (16 + L + 5)) / 2 + 8);
  // A point L / 2 into the first list line of cell (1, 1), where that line's item colour shows.
  const QPoint firstLine(100 + 2 + L / 2, 100 + 2 + L / 2);

  const QRgb expectedTag[] = {editor_test::kOakColour, editor_test::kBirchColour,
                              editor_test::kOakColour};
  const QRgb expectedLine[] = {editor_test::kStoneColour, editor_test::kGraniteColour,
                               editor_test::kStoneColour};
  for (int tick = 0; tick < 3; ++tick) {
    s.look.TickCounter = tick;
    const QImage grid = Grab(s.widgets.craftingGridCanvas);
    // Each tick the tag shows its next member and the list moves up one line. At tick 1 the offset
    // is -L, so granite, the second entry, is on top.
    EXPECT_EQ(grid.pixel(tagIcon), expectedTag[tick]) << tick;
    EXPECT_EQ(grid.pixel(firstLine), expectedLine[tick]) << tick;
  }
}

TEST(SlotDrawing, SmeltingShowsNineInTheBigFormAndTenAsAList) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  const int L = app.L();
  s.widgets.smeltingOption->setChecked(true);
  for (int k = 0; k < 8; ++k) app.cell(0, 0).push_back(app.items.stone);
  app.cell(0, 0).push_back(app.items.granite);
  app.cell(1, 1) = {app.items.granite};  // not shown in smelting mode

  const int top = 2 + (96 - (16 + L + 5)) / 2;
  // Nine entries are laid out like a three by three grid over the whole canvas. The ninth sits in
  // the bottom-right place, and the probe is 8 pixels into its icon.
  const QPoint ninthIcon(200 + 2 + 42 + 8, 200 + top + 8);
  QImage grid = Grab(s.widgets.craftingGridCanvas);
  EXPECT_EQ(grid.pixel(ninthIcon), editor_test::kGraniteColour);
  // The fifth entry, stone, fills the middle of the canvas where the grid's own cell (1, 1) would
  // draw granite.
  EXPECT_EQ(grid.pixel(100 + 2 + 42 + 8, 100 + top + 8), editor_test::kStoneColour);
  EXPECT_NE(grid.pixel(150, 199), qRgb(0, 0, 0));  // no cell frames
  EXPECT_TRUE(IsBlack(grid.pixel(299, 150)));      // one frame round the whole canvas

  app.cell(0, 0).push_back(app.items.stone);
  grid = Grab(s.widgets.craftingGridCanvas);
  EXPECT_EQ(grid.pixel(2 + L / 2, 2 + 8 * L + L / 2), editor_test::kGraniteColour);
  EXPECT_EQ(grid.pixel(2 + L / 2, 2 + 9 * L + L / 2), editor_test::kStoneColour);
  EXPECT_NE(grid.pixel(ninthIcon), editor_test::kGraniteColour);
}

}  // namespace
