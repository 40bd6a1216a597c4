// The one window of the program: "Tessaline - 0.92 BETA" with its status bar, the "File" and
// "Item Language" menus and the 33 controls in four columns. Building it creates and binds
// everything but places nothing: LayoutWindow (layout.h) does that on every resize.
#pragma once

#include "catalogue/catalogue.h"

#include <QString>

#include <functional>
#include <vector>

class QMenu;
struct AppState;

// A language item was chosen: the code it carries ("de_de").
using LanguageChosen = std::function<void(const QString& code)>;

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
                       const LanguageChosen& onChosen);
