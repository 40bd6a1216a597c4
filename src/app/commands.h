// Commands: every menu item, pop-up item and shortcut of the window is connected straight to
// the function that does its work (commands_parts.h). The library commands (New, Overwrite,
// Open, Delete) act on the recipe list's selected row, the file commands ask for their file
// through AppState::dialogs, and a game recipe or a language carries its name or code in the
// item that was chosen. Results are told in the status bar; refusals and failed writes in a
// message box.
#pragma once

struct AppState;

// Binds the pop-ups of the recipe list and the item browser, the recipe list's double click,
// closing the window and files handed from outside into state.handlers. Like InstallEditor,
// called on a fresh AppState before StartUp.
void InstallCommands(AppState& state);

// Connects every action of the menu bar and the "Item Language" menu to its command. StartUp
// calls it once the window stands.
void ConnectCommands(AppState& state);
