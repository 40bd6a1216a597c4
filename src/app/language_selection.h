// Choosing an item language from the "Item Language" menu: the item names are read again from
// the resource archive, the menu's one check mark moves to the choice, and everything that
// shows item names is drawn again.
#pragma once

class QMenu;
struct AppState;

// Makes the language at `position` current and applies it. Without the archive the names stay
// as they are, but the check mark still moves. A position outside the list does nothing.
void SelectLanguage(AppState& state, int position);

// Checks the language item of `position` (id 212 + position) in `menu` and its sub-menus and
// clears every other one.
void MarkLanguage(QMenu& menu, int position);
