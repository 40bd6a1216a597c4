/*
 * Hooks the result slot's double click to the item components form. An accepted and changed form
 * replaces the draft's result data as one undo step and redraws the slots.
 */
#include "app/result_item_data.h"

#include "app/app_state.h"
#include "app/dialogs.h"
#include "app/undo_history.h"
#include "editor/slot_drawing.h"

QStringList OfferedEnchantments() {
  // The resource archive has no list of enchantments: the game's own ids are data here.
  QStringList ids;
  for (const QString& id : VanillaEnchantmentIds()) ids << QStringLiteral("minecraft:") + id;
  return ids;
}

void EditResultItemData(AppState& state) {
  if (state.draft.Kind().result == KindResult::None) return;
  const std::optional<ItemComponents> edited =
      state.dialogs->editItemComponents(state.draft.resultComponents, OfferedEnchantments());
  // A cancelled or unchanged form records nothing, so it leaves no empty undo step.
  if (!edited || *edited == state.draft.resultComponents) return;
  state.draft.resultComponents = *edited;
  RecordDraftChange(state, QStringLiteral("Result item data"));
  RedrawAllSlots(EditorOf(state));
}

void InstallResultItemData(AppState& state) {
  AppState* s = &state;
  // The hook keeps a pointer to state, which must outlive the editor's hooks.
  state.editorHooks.editResultData = [s] { EditResultItemData(*s); };
}
