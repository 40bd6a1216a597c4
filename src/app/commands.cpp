#include "app/commands.h"

#include "app/app_state.h"
#include "app/commands_parts.h"
#include "app/dialogs.h"
#include "app/item_recipe_menu.h"
#include "app/language_selection.h"
#include "app/main_window.h"
#include "app/remembered.h"

void InstallCommands(AppState& state) {
  AppHandlers& h = state.handlers;
  AppState* s = &state;
  h.HandleMenuCommand = [s](int id, const QString& payload) { HandleMenuCommand(*s, id, payload); };
  // The pop-ups only ask; the choice is run here, so no command calls back into the dispatcher.
  h.ShowRecipeListMenu = [s] {
    const MenuChoice chosen = ShowRecipeListMenu(*s);
    if (chosen.id >= 0) HandleMenuCommand(*s, chosen.id);
  };
  h.OpenSelectedRecipe = [s] { OpenSelectedRecipe(*s); };
  h.ConfirmClose = [s] {
    if (!ConfirmLosingChanges(*s)) return false;
    RememberWindow(*s);
    return true;
  };
  h.OpenFile = [s](const QString& path) { OpenFileFromOutside(*s, path); };
  h.ShowItemRecipeMenu = [s] {
    const MenuChoice chosen = ShowItemRecipeMenu(*s);
    if (chosen.id >= 0) HandleMenuCommand(*s, chosen.id, chosen.payload);
  };
}

void HandleMenuCommand(AppState& state, int id, const QString& payload) {
  switch (id) {
    case kSaveDatapackCommand:
      SaveDatapackCommand(state);
      return;
    case kLoadDatapackCommand:
      LoadDatapackCommand(state);
      return;
    case kNewDatapackCommand:
      NewDatapackCommand(state);
      return;
    case kCheckDatapackCommand:
      CheckDatapackCommand(state);
      return;
    case kImportAllVanillaCommand:
      ImportAllVanillaCommand(state);
      return;
    case kNewRecipeCommand:
      NewRecipe(state);
      return;
    case kOverwriteRecipeCommand:
      OverwriteRecipe(state);
      return;
    case kOpenRecipeCommand:
      OpenRecipe(state);
      return;
    case kDeleteRecipeCommand:
      DeleteRecipe(state);
      return;
    case kExportRecipeCommand:
      ExportRecipeCommand(state);
      return;
    case kImportRecipeCommand:
      ImportRecipeCommand(state);
      return;
    default:
      break;
  }
  // The game-recipe commands only come from the item browser's pop-up, which names the
  // recipe; a bare number names none, and storing it would make an entry "minecraft:".
  if (id == kShowVanillaCommand) {
    if (!payload.isEmpty()) ShowVanillaRecipe(state, payload);
  } else if (id == kStoreVanillaCommand) {
    if (!payload.isEmpty()) StoreUnderVanillaNameCommand(state, payload);
  } else if (id == kSelectLanguageCommand) {
    SelectLanguage(state, LanguagePosition(state.workspace.catalogue, payload));
  }
}
