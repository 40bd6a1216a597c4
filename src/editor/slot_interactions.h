// Slot interactions: filling the recipe with the mouse. A left click puts the item selected in
// the browser into a grid cell, the result or the trigger slot; the "＋" square of a grid cell
// adds or removes an alternative instead of replacing. A right click on a filled slot picks up
// a copy of its content (AppState::carriedItems), the next left click drops it, and a right
// click while carrying cancels. The cursor shows what a click would do.
#pragma once

#include <QPoint>

struct AppState;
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

// The grid canvas.
void GridLeftClick(AppState& state, QPoint at);
void GridRightClick(AppState& state, QPoint at);
void GridHover(AppState& state, QPoint at);

// The result and the trigger slot. A tag can never be the result; the trigger takes one.
void ResultLeftClick(AppState& state);
void TriggerLeftClick(AppState& state);
// `slot` is state.resultCanvas or state.triggerCanvas.
void SlotRightClick(AppState& state, SlotCanvas& slot);
void SlotHover(AppState& state, SlotCanvas& slot);
