#include "editor/slot_interactions.h"

#include "app/app_state.h"
#include "editor/editor_state.h"
#include "editor/item_browser.h"
#include "editor/slot_drawing.h"
#include "widgets/slot_canvas.h"

#include <QCursor>

#include <algorithm>

namespace {

// The canvas's own cursor is the one last applied to it, so comparing with it sets a cursor
// only when it changes.
void ApplyCursor(SlotCanvas* canvas, Qt::CursorShape wanted) {
  if (canvas && canvas->cursor().shape() != wanted) canvas->setCursor(wanted);
}

// The first carried entry, which ends the carrying; or else the browser's selection.
Item* TakeItemForSlot(AppState& state) {
  if (!state.carriedItems.empty()) {
    Item* first = state.carriedItems.front();
    state.carriedItems.clear();
    return first;
  }
  return SelectedBrowserItem(state);
}

}  // namespace

GridHit GridHitTest(QPoint at, int lineHeight) {
  GridHit hit;
  // Division truncates toward zero, so a point just left of or above the canvas would land
  // in cell 0 without this test.
  if (at.x() < 0 || at.y() < 0) return hit;
  hit.column = at.x() / 100;
  hit.row = at.y() / 100;
  if (hit.column > 2 || hit.row > 2) return hit;
  hit.inGrid = true;
  hit.onPlus = at.x() > (hit.column + 1) * 100 - lineHeight - 2 &&
               at.y() > (hit.row + 1) * 100 - lineHeight - 2;
  return hit;
}

void GridLeftClick(AppState& state, QPoint at) {
  GridCellList* cell = nullptr;
  bool addRemove = true;
  if (IsSmeltingMode(state)) {
    cell = &state.gridCells[0][0];
  } else {
    const GridHit hit = GridHitTest(at, LineHeight(state));
    if (!hit.inGrid) return;
    cell = &state.gridCells[hit.column][hit.row];
    addRemove = hit.onPlus;
  }

  if (!state.carriedItems.empty()) {
    *cell = state.carriedItems;
    state.carriedItems.clear();
    RedrawCraftingGrid(state);
    return;
  }

  Item* item = SelectedBrowserItem(state);
  if (!item) return;
  if (!addRemove) {
    if (cell->size() == 1 && cell->front() == item) {
      cell->clear();
    } else {
      *cell = {item};
    }
  } else {
    const auto found = std::find(cell->begin(), cell->end(), item);
    if (found != cell->end()) {
      cell->erase(found);
    } else {
      cell->push_back(item);
    }
  }
  RedrawCraftingGrid(state);
}

void GridRightClick(AppState& state, QPoint at) {
  if (!state.carriedItems.empty()) {
    state.carriedItems.clear();
    return;
  }
  if (IsSmeltingMode(state)) return;
  const GridHit hit = GridHitTest(at, LineHeight(state));
  if (!hit.inGrid) return;
  const GridCellList& cell = state.gridCells[hit.column][hit.row];
  state.carriedItems.insert(state.carriedItems.end(), cell.begin(), cell.end());
}

void GridHover(AppState& state, QPoint at) {
  const bool onPlus = !IsSmeltingMode(state) && GridHitTest(at, LineHeight(state)).onPlus;
  Qt::CursorShape wanted = Qt::ArrowCursor;
  if (!state.carriedItems.empty()) {
    wanted = Qt::CrossCursor;
  } else if (onPlus) {
    wanted = Qt::PointingHandCursor;
  }
  ApplyCursor(state.craftingGridCanvas, wanted);
}

void ResultLeftClick(AppState& state) {
  Item* item = TakeItemForSlot(state);
  if (!item || item->isTag) return;
  state.resultCanvas->item = item;
  RedrawResultSlot(state);
}

void TriggerLeftClick(AppState& state) {
  Item* item = TakeItemForSlot(state);
  if (!item) return;
  state.triggerCanvas->item = item;
  RedrawTriggerSlot(state);
}

void SlotRightClick(AppState& state, SlotCanvas& slot) {
  if (!state.carriedItems.empty()) {
    state.carriedItems.clear();
    return;
  }
  if (slot.item) state.carriedItems = {slot.item};
}

void SlotHover(AppState& state, SlotCanvas& slot) {
  ApplyCursor(&slot, state.carriedItems.empty() ? Qt::ArrowCursor : Qt::CrossCursor);
}
