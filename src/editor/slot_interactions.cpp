#include "editor/slot_interactions.h"

#include "editor/editor.h"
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
Item* TakeItemForSlot(const Editor& e) {
  if (!e.draft.carriedItems.empty()) {
    Item* first = e.draft.carriedItems.front();
    e.draft.carriedItems.clear();
    return first;
  }
  return SelectedBrowserItem(e);
}

// The cell a point means for the draft's kind.
GridHit KindHitTest(const Editor& e, QPoint at) {
  const RecipeKind& kind = e.draft.Kind();
  if (e.draft.UsesGrid()) return GridHitTest(at, LineHeight(e));
  if (kind.slotMembers.size() == 1) {
    // One ingredient over the whole canvas: every click adds or removes an alternative.
    GridHit hit;
    hit.inGrid = true;
    hit.onPlus = true;
    return hit;
  }
  return NamedSlotHitTest(at, LineHeight(e), static_cast<int>(kind.slotMembers.size()));
}

}  // namespace

GridHit NamedSlotHitTest(QPoint at, int lineHeight, int count) {
  GridHit hit;
  for (int i = 0; i < std::min(count, 3); ++i) {
    const QRect cell = NamedSlotRect(count, i);
    if (!cell.contains(at)) continue;
    hit.inGrid = true;
    hit.column = i;
    hit.onPlus =
        at.x() > cell.right() + 1 - lineHeight - 2 && at.y() > cell.bottom() + 1 - lineHeight - 2;
  }
  return hit;
}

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

namespace {

// What a click with `item` (or the carried items) does to a cell: the carried items replace
// the cell; otherwise the item replaces the cell (or empties it when it is all the cell holds),
// or with `addRemove` is added as an alternative or taken out again.
void PlaceInCell(const Editor& e, int column, int row, Item* item, bool addRemove) {
  GridCellList cell = e.draft.cells[column][row];
  if (!addRemove) {
    if (cell.size() == 1 && cell.front() == item) {
      cell.clear();
    } else {
      cell = {item};
    }
  } else {
    const auto found = std::find(cell.begin(), cell.end(), item);
    if (found != cell.end()) {
      cell.erase(found);
    } else {
      cell.push_back(item);
    }
  }
  const bool emptied = cell.empty();
  e.draft.cells[column][row] = std::move(cell);
  RedrawCraftingGrid(e);
  NoteDraftEdited(e, emptied ? QStringLiteral("Clear slot") : QStringLiteral("Fill slot"));
}

// The cell under a point for the draft's kind; false outside every cell.
bool CellAt(const Editor& e, QPoint at, int& column, int& row, bool& onPlus) {
  const GridHit hit = KindHitTest(e, at);
  if (!hit.inGrid) return false;
  column = hit.column;
  row = hit.row;
  onPlus = hit.onPlus;
  return true;
}

}  // namespace

void GridLeftClick(const Editor& e, QPoint at) {
  int column = 0;
  int row = 0;
  bool addRemove = true;
  if (!CellAt(e, at, column, row, addRemove)) return;

  if (!e.draft.carriedItems.empty()) {
    e.draft.cells[column][row] = e.draft.carriedItems;
    e.draft.carriedItems.clear();
    RedrawCraftingGrid(e);
    NoteDraftEdited(e, QStringLiteral("Drop into slot"));
    return;
  }

  Item* item = SelectedBrowserItem(e);
  if (!item) return;
  PlaceInCell(e, column, row, item, addRemove);
}

void DropOnGrid(const Editor& e, QPoint at, Item* item, bool addAlternative) {
  int column = 0;
  int row = 0;
  bool onPlus = true;
  if (!item || !CellAt(e, at, column, row, onPlus)) return;
  PlaceInCell(e, column, row, item, onPlus || addAlternative);
}

void DropOnResult(const Editor& e, Item* item) {
  if (!item || item->isTag || e.draft.result == item) return;
  e.draft.result = item;
  RedrawResultSlot(e);
  NoteDraftEdited(e, QStringLiteral("Set result"));
}

void DropOnTrigger(const Editor& e, Item* item) {
  if (!item || e.draft.trigger == item) return;
  e.draft.trigger = item;
  RedrawTriggerSlot(e);
  NoteDraftEdited(e, QStringLiteral("Set trigger item"));
}

void GridRightClick(const Editor& e, QPoint at) {
  if (!e.draft.carriedItems.empty()) {
    e.draft.carriedItems.clear();
    return;
  }
  // The one ingredient of cooking and stonecutting is never picked up.
  if (!e.draft.UsesGrid() && e.draft.Kind().slotMembers.size() == 1) return;
  const GridHit hit = KindHitTest(e, at);
  if (!hit.inGrid) return;
  const GridCellList& cell = e.draft.cells[hit.column][hit.row];
  e.draft.carriedItems.insert(e.draft.carriedItems.end(), cell.begin(), cell.end());
}

void GridHover(const Editor& e, QPoint at) {
  const bool oneSlot = !e.draft.UsesGrid() && e.draft.Kind().slotMembers.size() == 1;
  const bool onPlus = !oneSlot && KindHitTest(e, at).onPlus;
  Qt::CursorShape wanted = Qt::ArrowCursor;
  if (!e.draft.carriedItems.empty()) {
    wanted = Qt::CrossCursor;
  } else if (onPlus) {
    wanted = Qt::PointingHandCursor;
  }
  ApplyCursor(e.w.craftingGridCanvas, wanted);
}

void ResultLeftClick(const Editor& e) {
  Item* item = TakeItemForSlot(e);
  if (!item || item->isTag) return;
  if (e.draft.result == item) return;
  e.draft.result = item;
  RedrawResultSlot(e);
  NoteDraftEdited(e, QStringLiteral("Set result"));
}

void TriggerLeftClick(const Editor& e) {
  Item* item = TakeItemForSlot(e);
  if (!item) return;
  if (e.draft.trigger == item) return;
  e.draft.trigger = item;
  RedrawTriggerSlot(e);
  NoteDraftEdited(e, QStringLiteral("Set trigger item"));
}

void SlotRightClick(const Editor& e, Item* slotItem) {
  if (!e.draft.carriedItems.empty()) {
    e.draft.carriedItems.clear();
    return;
  }
  if (slotItem) e.draft.carriedItems = {slotItem};
}

void SlotHover(const Editor& e, SlotCanvas& slot) {
  ApplyCursor(&slot, e.draft.carriedItems.empty() ? Qt::ArrowCursor : Qt::CrossCursor);
}
