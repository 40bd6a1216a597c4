// Slot interactions: filling the recipe with the mouse. A left click puts the item selected in
// the browser into a grid cell, the result or the trigger slot; the "＋" square of a grid cell
// adds or removes an alternative instead of replacing. A right click on a filled slot picks up
// a copy of its content (RecipeDraft::carriedItems), the next left click drops it, and a right
// click while carrying cancels. The cursor shows what a click would do.
#pragma once

#include <QPoint>

struct Editor;
struct Item;
class SlotCanvas;

// The grid cell under a point, in shaped and shapeless mode. Outside the nine cells `inGrid`
// is false. `onPlus` when the point lies strictly right of and below the cell's corner square.
struct GridHit {
  bool inGrid = false;
  int column = 0;
  int row = 0;
  bool onPlus = false;
};
GridHit GridHitTest(QPoint at, int lineHeight);
// The named slot under a point for a kind of `count` named slots (smithing, transmute): slot i
// is cell (i, 0) of the draft; `onPlus` as for a grid cell.
GridHit NamedSlotHitTest(QPoint at, int lineHeight, int count);

// The grid canvas.
void GridLeftClick(const Editor& e, QPoint at);
void GridRightClick(const Editor& e, QPoint at);
void GridHover(const Editor& e, QPoint at);

// An item dragged from the browser and dropped: the same as clicking it there, with Shift
// (`addAlternative`) adding it as an alternative as the "＋" square does.
void DropOnGrid(const Editor& e, QPoint at, Item* item, bool addAlternative);
void DropOnResult(const Editor& e, Item* item);
void DropOnTrigger(const Editor& e, Item* item);

// The result and the trigger slot. A tag can never be the result; the trigger takes one.
void ResultLeftClick(const Editor& e);
void TriggerLeftClick(const Editor& e);
// `slotItem` is the draft's result or trigger: a right click picks up a copy of it.
void SlotRightClick(const Editor& e, Item* slotItem);
void SlotHover(const Editor& e, SlotCanvas& slot);
