/*
 * Turns each change of the recipe draft into an undo step holding full copies of the draft before
 * and after the change. The last recorded draft is kept in the state and serves as the "before" of
 * the next step. Undo and redo restore a copy through ShowRecorded, which leaves the carried items
 * in place. ForgetHistory resets that copy and clears the stack.
 */
#include "app/undo_history.h"

#include "app/app_state.h"
#include "app/game_data.h"
#include "editor/editor_state.h"

#include "library/snapshot_step.h"

namespace {

// What an undo step of the draft brings back: everything but what the hand carries, which is
// no part of the recipe.
RecipeDraft Recorded(const RecipeDraft& draft) {
  RecipeDraft kept = draft;
  kept.carriedItems.clear();
  return kept;
}

// Every field kept by Recorded is compared, including all nine cells, so carried items alone never
// count as a change.
bool SameRecipe(const RecipeDraft& a, const RecipeDraft& b) {
  if (a.kind != b.kind || a.groupText != b.groupText || a.countText != b.countText ||
      a.experienceText != b.experienceText || a.cookingTimeText != b.cookingTimeText ||
      a.result != b.result || a.triggerChecked != b.triggerChecked || a.trigger != b.trigger ||
      !(a.origin == b.origin) || !(a.resultComponents == b.resultComponents)) {
    return false;
  }
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      if (a.cells[c][r] != b.cells[c][r]) return false;
    }
  }
  return true;
}

void ShowRecorded(AppState& state, const RecipeDraft& draft) {
  // Restoring a step leaves the hand untouched, since steps store no carried items.
  std::vector<Item*> carried = std::move(state.draft.carriedItems);
  state.draft = draft;
  RebindRetiredItems(state, state.draft);
  state.draft.carriedItems = std::move(carried);
  // The restored draft becomes the new baseline, so the next edit's step starts from what is
  // shown.
  state.recordedDraft = state.draft;
  state.recordedDraft.carriedItems.clear();
  ShowDraft(EditorOf(state));
}

void PushDraftStep(AppState& state, const QString& what, int mergeKey) {
  RecipeDraft after = Recorded(state.draft);
  // An edit that leaves the recipe as recorded pushes no step.
  if (SameRecipe(after, state.recordedDraft)) return;
  RecipeDraft before = std::move(state.recordedDraft);
  state.recordedDraft = after;
  // The step's callback keeps a pointer to the state, which holds the stack through its workspace.
  AppState* s = &state;
  state.workspace.datapack.undoStack().push(new SnapshotStep<RecipeDraft>(
      what, [s](const RecipeDraft& draft) { ShowRecorded(*s, draft); }, std::move(before),
      std::move(after), mergeKey));
}

}  // namespace

void InstallUndoHistory(AppState& state) {
  AppState* s = &state;
  state.editorHooks.draftEdited = [s](const QString& what, int mergeKey) {
    PushDraftStep(*s, what, mergeKey);
  };
}

void RecordDraftChange(AppState& state, const QString& what) {
  PushDraftStep(state, what, kNoMerge);
}

void ForgetHistory(AppState& state) {
  state.recordedDraft = Recorded(state.draft);
  state.workspace.datapack.undoStack().clear();
}
