/*
 * Drives the crafting grid, result slot and trigger slot through the fixture's Select, LeftClick
 * and RightClick, then checks the draft state they change: the cells, result, trigger and
 * carriedItems. A left click places or toggles the browser's selection, or adds and removes an
 * alternative when it lands on a cell's plus button. A right click copies a cell or slot into
 * carriedItems; the next left click drops that copy instead, and another right click cancels it.
 * Smelting mode sends every grid click to cell (0, 0), and the cursor shape shows which of these a
 * click would do.
 */
#include "editor_fixture.h"

#include "editor/slot_interactions.h"

#include <QRadioButton>

namespace {

using editor_test::EditorApp;
using Cell = GridCellList;

// Within its 100-pixel cell, a point is on the plus button when both local coordinates exceed 100
// - L - 2; with L = 15 that is 83.
TEST(GridHitTest, PlusButtonNeedsBothCoordinatesStrictlyPastTheCorner) {
  struct Case {
    QPoint at;
    bool inGrid;
    int column, row;
    bool onPlus;
  };
  const Case cases[] = {
      {{290, 290}, true, 2, 2, true},   // 290 > 300 - 17
      {{283, 290}, true, 2, 2, false},  // 283 = 283
      {{290, 283}, true, 2, 2, false},
      {{284, 284}, true, 2, 2, true},
      {{84, 99}, true, 0, 0, true},
      {{150, 50}, true, 1, 0, false},
      {{300, 10}, false, 0, 0, false},  // right of the grid
      {{10, 300}, false, 0, 0, false},
      {{-5, 10}, false, 0, 0, false},  // would truncate to column 0
  };
  for (const Case& c : cases) {
    const GridHit hit = GridHitTest(c.at, 15);
    EXPECT_EQ(hit.inGrid, c.inGrid) << c.at.x() << "," << c.at.y();
    if (!c.inGrid) continue;
    EXPECT_EQ(hit.column, c.column) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(hit.row, c.row) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(hit.onPlus, c.onPlus) << c.at.x() << "," << c.at.y();
  }
}

TEST(GridLeftClick, ReplaceModePlacesTogglesAndDropsAlternatives) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  Item* stone = app.items.stone;
  Item* granite = app.items.granite;
  SlotCanvas* grid = app.state.widgets.craftingGridCanvas;

  // Nothing selected: nothing happens.
  app.LeftClick(grid, EditorApp::CellCentre(1, 1));
  EXPECT_TRUE(app.cell(1, 1).empty());

  app.Select(stone);
  app.LeftClick(grid, EditorApp::CellCentre(1, 1));
  EXPECT_EQ(app.cell(1, 1), Cell({stone}));
  // Clicking again while the cell holds just the selected item empties it.
  app.LeftClick(grid, EditorApp::CellCentre(1, 1));
  EXPECT_TRUE(app.cell(1, 1).empty());
  app.LeftClick(grid, EditorApp::CellCentre(1, 1));
  EXPECT_EQ(app.cell(1, 1), Cell({stone}));

  app.cell(2, 0) = {stone, granite};
  // Replace mode drops all alternatives and leaves only the selection.
  app.LeftClick(grid, EditorApp::CellCentre(2, 0));
  EXPECT_EQ(app.cell(2, 0), Cell({stone}));
}

TEST(GridLeftClick, PlusButtonAddsAndRemovesAlternatives) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  Item* stone = app.items.stone;
  Item* granite = app.items.granite;
  SlotCanvas* grid = app.state.widgets.craftingGridCanvas;

  app.Select(stone);
  app.LeftClick(grid, app.PlusOf(0, 2));
  EXPECT_EQ(app.cell(0, 2), Cell({stone}));
  app.Select(granite);
  app.LeftClick(grid, app.PlusOf(0, 2));
  EXPECT_EQ(app.cell(0, 2), Cell({stone, granite}));
  app.Select(stone);
  // The plus button removes the selection when it is present and keeps the others in their order.
  app.LeftClick(grid, app.PlusOf(0, 2));
  EXPECT_EQ(app.cell(0, 2), Cell({granite}));
}

TEST(GridLeftClick, PlusButtonEdgeFollowsTheMeasuredLineHeight) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const int L = app.L();
  ASSERT_GT(L, 0);
  Item* stone = app.items.stone;
  Item* granite = app.items.granite;
  SlotCanvas* grid = app.state.widgets.craftingGridCanvas;
  const int edge = 100 - L - 2;  // the last pixel that is not yet on the button

  app.Select(stone);
  app.LeftClick(grid, {edge + 1, edge + 1});  // on the button: adds
  app.Select(granite);
  app.LeftClick(grid, {edge + 1, edge + 1});
  EXPECT_EQ(app.cell(0, 0), Cell({stone, granite}));
  // x = edge is not past the corner, so this replaces both alternatives with the selection,
  // granite.
  app.LeftClick(grid, {edge, 99});  // one pixel left of the button: replaces
  EXPECT_EQ(app.cell(0, 0), Cell({granite}));
  // y = edge is outside the button too; the cell already holds just granite, so the replace
  // toggles it off.
  app.LeftClick(grid, {99, edge});  // one pixel above it: replaces (and toggles off)
  EXPECT_TRUE(app.cell(0, 0).empty());
}

TEST(Carrying, RightClickPicksUpACopyAndTheNextLeftClickDropsIt) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const auto& t = app.items;
  SlotCanvas* grid = app.state.widgets.craftingGridCanvas;
  app.cell(0, 0) = {t.stone, t.granite, t.dirt};
  app.cell(2, 2) = {t.planks};

  // The whole list is copied in order, and the source cell keeps it.
  app.RightClick(grid, EditorApp::CellCentre(0, 0));
  EXPECT_EQ(app.state.draft.carriedItems, Cell({t.stone, t.granite, t.dirt}));
  // Dropping replaces whatever the target held; the mode (here the plus button) plays no part.
  app.LeftClick(grid, app.PlusOf(2, 2));
  EXPECT_EQ(app.cell(2, 2), Cell({t.stone, t.granite, t.dirt}));
  EXPECT_EQ(app.cell(0, 0), Cell({t.stone, t.granite, t.dirt}));
  EXPECT_TRUE(app.state.draft.carriedItems.empty());
}

TEST(Carrying, ARightClickWhileCarryingCancels) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const auto& t = app.items;
  SlotCanvas* grid = app.state.widgets.craftingGridCanvas;
  app.cell(0, 0) = {t.stone, t.granite};

  app.RightClick(grid, EditorApp::CellCentre(0, 0));
  ASSERT_EQ(app.state.draft.carriedItems.size(), 2u);
  app.RightClick(grid, EditorApp::CellCentre(0, 0));
  // A right click while carrying empties carriedItems without picking anything up again.
  EXPECT_TRUE(app.state.draft.carriedItems.empty());

  // The next left click places the browser's item again.
  app.Select(t.planks);
  app.LeftClick(grid, EditorApp::CellCentre(1, 0));
  EXPECT_EQ(app.cell(1, 0), Cell({t.planks}));

  // A right click on a slot cancels too, and picks nothing up.
  app.state.draft.result = t.stone;
  // Picks up stone and granite; the right click on the result slot then cancels instead of taking
  // the result.
  app.RightClick(grid, EditorApp::CellCentre(0, 0));
  app.RightClick(app.state.widgets.resultCanvas);
  EXPECT_TRUE(app.state.draft.carriedItems.empty());
  // An empty cell or slot gives nothing to carry.
  app.RightClick(grid, EditorApp::CellCentre(2, 2));
  app.RightClick(app.state.widgets.triggerCanvas);
  EXPECT_TRUE(app.state.draft.carriedItems.empty());
}

TEST(Carrying, ATagCarriedToTheResultIsRefusedButTheCarryingEnds) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const auto& t = app.items;
  app.cell(1, 1) = {t.logs};
  app.RightClick(app.state.widgets.craftingGridCanvas, EditorApp::CellCentre(1, 1));
  ASSERT_EQ(app.state.draft.carriedItems, Cell({t.logs}));

  // The result slot refuses a tag, yet carriedItems is cleared anyway.
  app.LeftClick(app.state.widgets.resultCanvas);
  EXPECT_EQ(app.state.draft.result, nullptr);
  EXPECT_TRUE(app.state.draft.carriedItems.empty());

  // Chosen in the browser, a tag is refused as well; an item is taken.
  app.Select(t.logs);
  app.LeftClick(app.state.widgets.resultCanvas);
  EXPECT_EQ(app.state.draft.result, nullptr);
  app.Select(t.stone);
  app.LeftClick(app.state.widgets.resultCanvas);
  EXPECT_EQ(app.state.draft.result, t.stone);
}

TEST(Carrying, ThreeCarriedToTheTriggerLeaveOnlyTheFirst) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const auto& t = app.items;
  app.cell(0, 1) = {t.logs, t.stone, t.granite};
  app.RightClick(app.state.widgets.craftingGridCanvas, EditorApp::CellCentre(0, 1));
  // Only the first of the three carried entries is kept, and it may be a tag.
  app.LeftClick(app.state.widgets.triggerCanvas);
  EXPECT_EQ(app.state.draft.trigger, t.logs);  // the trigger takes tags
  EXPECT_TRUE(app.state.draft.carriedItems.empty());

  // From the trigger slot to the result slot: a copy, the trigger keeps its item.
  app.state.draft.trigger = t.granite;
  app.RightClick(app.state.widgets.triggerCanvas);
  EXPECT_EQ(app.state.draft.carriedItems, Cell({t.granite}));
  app.LeftClick(app.state.widgets.resultCanvas);
  EXPECT_EQ(app.state.draft.result, t.granite);
  EXPECT_EQ(app.state.draft.trigger, t.granite);
}

TEST(Smelting, EveryLeftClickTogglesTheSelectedItemInCellZeroZero) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  const auto& t = app.items;
  SlotCanvas* grid = app.state.widgets.craftingGridCanvas;
  QTest::mouseClick(app.state.widgets.smeltingOption, Qt::LeftButton);
  ASSERT_TRUE(app.state.widgets.smeltingOption->isChecked());

  app.Select(t.stone);
  // Clicks anywhere in the grid land in cell (0, 0): (250, 250) adds stone and (150, 20) adds
  // granite.
  app.LeftClick(grid, {250, 250});
  app.Select(t.granite);
  app.LeftClick(grid, {150, 20});
  EXPECT_EQ(app.cell(0, 0), Cell({t.stone, t.granite}));
  app.Select(t.stone);
  // A second click with stone removes it again.
  app.LeftClick(grid, {20, 20});
  EXPECT_EQ(app.cell(0, 0), Cell({t.granite}));
  EXPECT_TRUE(app.cell(2, 2).empty());
  EXPECT_TRUE(app.cell(1, 0).empty());

  // A right click never picks anything up in smelting mode.
  app.RightClick(grid, {20, 20});
  EXPECT_TRUE(app.state.draft.carriedItems.empty());
}

// The cursor the canvas shows after the pointer moved to `at`.
Qt::CursorShape CursorAfterMove(SlotCanvas* canvas, QPoint at) {
  // The cursor is read right after the move, so it reflects that move.
  QTest::mouseMove(canvas, at);
  return canvas->cursor().shape();
}

TEST(Cursors, ShowWhatAClickWouldDo) {
  EditorApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  SlotCanvas* grid = s.widgets.craftingGridCanvas;
  const int L = app.L();

  EXPECT_EQ(CursorAfterMove(grid, {50, 50}), Qt::ArrowCursor);
  // (199, 199) is local (99, 99) in cell (1, 1), on its plus button.
  EXPECT_EQ(CursorAfterMove(grid, {199, 199}), Qt::PointingHandCursor);
  // One pixel short of the button on x, so the plain cell cursor shows.
  EXPECT_EQ(CursorAfterMove(grid, {100 - L - 2, 99}), Qt::ArrowCursor);
  EXPECT_EQ(CursorAfterMove(s.widgets.resultCanvas, {50, 50}), Qt::ArrowCursor);

  app.cell(0, 0) = {app.items.stone};
  app.RightClick(grid, EditorApp::CellCentre(0, 0));
  // While carrying, the grid and both slots show the cross cursor.
  EXPECT_EQ(CursorAfterMove(grid, {199, 199}), Qt::CrossCursor);
  EXPECT_EQ(CursorAfterMove(s.widgets.resultCanvas, {40, 40}), Qt::CrossCursor);
  EXPECT_EQ(CursorAfterMove(s.widgets.triggerCanvas, {40, 40}), Qt::CrossCursor);

  app.LeftClick(s.widgets.resultCanvas);  // drops
  // After the drop nothing is carried, so the arrow comes back.
  EXPECT_EQ(CursorAfterMove(s.widgets.resultCanvas, {41, 41}), Qt::ArrowCursor);
  EXPECT_EQ(CursorAfterMove(grid, {50, 50}), Qt::ArrowCursor);

  // No plus buttons in smelting mode.
  QTest::mouseClick(s.widgets.smeltingOption, Qt::LeftButton);
  // The same point that showed the pointing hand now shows the arrow.
  EXPECT_EQ(CursorAfterMove(grid, {199, 199}), Qt::ArrowCursor);
}

}  // namespace
