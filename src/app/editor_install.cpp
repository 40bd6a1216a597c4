/*
 * Fills the state's handler table with lambdas that capture a pointer to the state and forward to
 * editor or view functions, then binds the editor controls, the datapack view, the undo history
 * and the result item data. Taking a recipe from the editor orders a shaped draft's cells before
 * building it.
 */
#include "app/editor_install.h"

#include "app/app_state.h"
#include "app/datapack_view.h"
#include "app/result_item_data.h"
#include "app/undo_history.h"
#include "draft/recipe_builder.h"
#include "editor/editor_state.h"
#include "editor/editor_wiring.h"
#include "editor/item_browser.h"
#include "editor/slot_drawing.h"

void InstallEditor(AppState& state) {
  AppHandlers& h = state.handlers;
  AppState* s = &state;
  h.FillCategorySelector = [s] { FillCategorySelector(EditorOf(*s)); };
  h.RefreshItemBrowser = [s] { RefreshItemBrowser(EditorOf(*s)); };
  h.RefreshRecipeList = [s] { RefreshRecipeList(*s); };
  h.FilterRecipeList = [s] { FilterRecipeList(*s); };
  // BindDatapackView disconnects before it connects, so binding it here again does not double its
  // connections.
  h.ResetEditor = [s] {
    // Start-up empties the editor right after building the window: the first moment the
    // canvases are there.
    BindEditorControls(EditorOf(*s));
    BindDatapackView(*s);
    ResetEditor(EditorOf(*s));
  };
  h.OnKindOptionChanged = [s] { OnKindOptionChanged(EditorOf(*s)); };
  state.editorHooks.targetKey = [s] { return s->workspace.datapack.targetRow().key; };
  h.OnCountUp = [s] { OnCountUp(EditorOf(*s)); };
  h.OnCountDown = [s] { OnCountDown(EditorOf(*s)); };
  h.OnNamespaceChanged = [s] {
    OnNamespaceChanged(s->widgets.namespaceField, s->workspace.datapack);
  };
  h.OnGameVersionChosen = [s] { OnGameVersionChosen(*s); };
  h.ShowKindFields = [s] { ShowKindFields(EditorOf(*s)); };
  h.RedrawSlots = [s] { RedrawAllSlots(EditorOf(*s)); };
  BindEditorControls(EditorOf(state));
  BindDatapackView(state);
  InstallUndoHistory(state);
  InstallResultItemData(state);
}

Recipe TakeRecipeFromEditor(AppState& state) {
  // Ordering comes before building and redrawing, so the stored recipe and the grid show the same
  // cell order.
  state.draft.OrderShapedCells();
  RedrawCraftingGrid(EditorOf(state));
  return BuildRecipeFromDraft(state.draft);
}
