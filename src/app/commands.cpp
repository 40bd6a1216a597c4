/*
 * Binds the window's callbacks and menu actions to the functions that do their work, each lambda
 * holding a pointer to the AppState, so that state must outlive the window and its actions.
 * InstallCommands fills state.handlers before StartUp; ConnectCommands wires the menu bar once the
 * window exists.
 */
#include "app/commands.h"

#include "app/app_state.h"
#include "app/commands_parts.h"
#include "app/game_data.h"
#include "app/item_recipe_menu.h"
#include "app/language_selection.h"
#include "app/remembered.h"
#include "app/tag_panel.h"

#include <QAction>

void InstallCommands(AppState& state) {
  AppHandlers& h = state.handlers;
  AppState* s = &state;
  h.ShowRecipeListMenu = [s] { ShowRecipeListMenu(*s); };
  h.OpenSelectedRecipe = [s] { OpenSelectedRecipe(*s); };
  // Closing goes ahead only once unsaved changes are saved or discarded; the window is remembered
  // only then, never on a cancelled close.
  h.ConfirmClose = [s] {
    if (!ConfirmLosingChanges(*s)) return false;
    RememberWindow(s->settings.get(), s->widgets.mainWindow.get());
    return true;
  };
  h.OpenFile = [s](const QString& path) { OpenFileFromOutside(*s, path); };
  h.ShowItemRecipeMenu = [s] { ShowItemRecipeMenu(*s); };
}

void ConnectCommands(AppState& state) {
  AppState* s = &state;
  const MainWindowActions& a = state.widgets.actions;
  // A null action is skipped, so a missing menu item leaves its command unbound.
  const auto connect = [s](QAction* action, void (*command)(AppState&)) {
    if (action) QObject::connect(action, &QAction::triggered, [s, command] { command(*s); });
  };
  connect(a.newDatapack, NewDatapackCommand);
  connect(a.loadDatapack, LoadDatapackCommand);
  connect(a.saveDatapack, SaveDatapackCommand);
  connect(a.saveDatapackForVersions, SaveDatapackForVersionsCommand);
  connect(a.checkDatapack, CheckDatapackCommand);
  connect(a.importRecipe, ImportRecipeCommand);
  connect(a.exportRecipe, ExportRecipeCommand);
  connect(a.importAllVanilla, ImportAllVanillaCommand);
  connect(a.newRecipe, NewRecipe);
  connect(a.tags, ShowTagPanel);
  connect(a.gameData, GameDataCommand);
  BuildLanguageMenu(state);
}
