#include "editor/editor_wiring.h"

#include "app/app_state.h"
#include "app/window_parts.h"
#include "editor/editor_state.h"
#include "editor/item_browser.h"
#include "editor/slot_drawing.h"
#include "editor/slot_interactions.h"
#include "widgets/slot_canvas.h"

void InstallEditor(AppState& state) {
  AppHandlers& h = state.handlers;
  AppState* s = &state;
  h.FillCategorySelector = [s] { FillCategorySelector(*s); };
  h.RefreshItemBrowser = [s] { RefreshItemBrowser(*s); };
  h.RefreshRecipeList = [s] { RefreshRecipeList(*s); };
  h.ResetEditor = [s] {
    // Start-up empties the editor right after building the window: the first moment the
    // canvases are there.
    BindEditorControls(*s);
    ResetEditor(*s);
  };
  h.OnKindOptionChanged = [s] { OnKindOptionChanged(*s); };
  h.OnCountUp = [s] { OnCountUp(*s); };
  h.OnCountDown = [s] { OnCountDown(*s); };
  h.OnNamespaceChanged = [s] { OnNamespaceChanged(*s); };
  h.ShowKindFields = [s] { ShowKindFields(*s); };
  h.RedrawSlots = [s] { RedrawAllSlots(*s); };
  BindEditorControls(state);
}

void BindEditorControls(AppState& state) {
  SlotCanvas* grid = state.craftingGridCanvas;
  SlotCanvas* result = state.resultCanvas;
  SlotCanvas* trigger = state.triggerCanvas;
  if (!grid || !result || !trigger) return;
  AppState* s = &state;
  // The hit tests need L before anything has been painted.
  LineHeight(state);

  grid->onPaint = [s](QPainter& painter) { DrawCraftingGrid(*s, painter); };
  grid->onLeftClick = [s](QPoint at) { GridLeftClick(*s, at); };
  grid->onRightClick = [s](QPoint at) { GridRightClick(*s, at); };
  grid->onMouseMove = [s](QPoint at) { GridHover(*s, at); };

  result->onPaint = [s](QPainter& painter) { DrawResultSlot(*s, painter); };
  result->onLeftClick = [s](QPoint) { ResultLeftClick(*s); };
  result->onRightClick = [s, result](QPoint) { SlotRightClick(*s, *result); };
  result->onMouseMove = [s, result](QPoint) { SlotHover(*s, *result); };

  trigger->onPaint = [s](QPainter& painter) { DrawTriggerSlot(*s, painter); };
  trigger->onLeftClick = [s](QPoint) { TriggerLeftClick(*s); };
  trigger->onRightClick = [s, trigger](QPoint) { SlotRightClick(*s, *trigger); };
  trigger->onMouseMove = [s, trigger](QPoint) { SlotHover(*s, *trigger); };

  // The arrows' handlers do the counting; Qt's own step would count every click twice.
  if (state.countSpin) state.countSpin->setSingleStep(0);
}
