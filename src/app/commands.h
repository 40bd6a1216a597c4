// Menu commands: every choice of the menu bar and of the two pop-up menus arrives at
// HandleMenuCommand as a number. The library commands (New, Overwrite, Open, Delete) act on the
// recipe list's selected row, the file commands ask for their file through AppState::dialogs,
// and a choice from the item browser's pop-up brings the text of its item, the name of a game
// recipe. Results are told in the status bar; refusals and failed writes in a message box.
#pragma once

#include "app/dialogs.h"
#include "app/menu_commands.h"

#include <QString>

struct AppState;
struct MenuSpec;

// Binds HandleMenuCommand, ShowRecipeListMenu, OpenSelectedRecipe and ShowItemRecipeMenu into
// state.handlers. Like InstallEditor, called on a fresh AppState before StartUp.
void InstallCommands(AppState& state);

// Runs command `id`; numbers without a command (9, negatives) do nothing. `payload` is what
// the chosen pop-up item carries: the game-recipe commands act on the recipe of that name
// and do nothing without one.
void HandleMenuCommand(AppState& state, int id, const QString& payload = QString());
