// The one window of the program: "Tessaline - 0.92 BETA" with its status bar, the "File" and
// "Item Language" menus and the 33 controls in four columns. Building it creates and binds
// everything but places nothing: LayoutWindow (layout.h) does that on every resize.
#pragma once

#include "app/menu_commands.h"
#include "catalogue/catalogue.h"

#include <QString>

#include <functional>
#include <vector>

class QMenu;
struct AppState;

// A menu item was chosen: its command and what it carries (a language code), "" for nothing.
using MenuChosen = std::function<void(int id, const QString& payload)>;

inline const QString kWindowTitle = QStringLiteral("Tessaline - 0.92 BETA");

// Creates the window (hidden, 800 by 600), its status bar, menus, timers and controls, binds
// every event to state.handlers and sets the controls' first values. False when the window
// could not be made.
bool BuildMainWindow(AppState& state);

// Parts of BuildMainWindow, in main_window_menus.cpp and main_window_controls.cpp.
void BuildMenus(AppState& state);
void CreateControls(AppState& state);

// Fills `menu` with one checkable item per language. Languages that share a group key (the
// code up to its first "_") and stand together go into a sub-menu titled after the group's
// own language ("Deutsch" for de_de in group de); a language alone in its group is an item
// of `menu` itself. Item text: name, tab, region.
void BuildLanguageMenu(QMenu& menu, const std::vector<Language>& languages,
                       const MenuChosen& onChosen);
// Builds the "Item Language" menu anew from the catalogue's languages.
void BuildLanguageMenu(AppState& state);

// Runs the menu command handler, if there is one yet.
void DispatchMenuCommand(AppState& state, int id, const QString& payload = QString());
