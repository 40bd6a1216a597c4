// Choosing an item language from the "Item Language" menu: the item names are read again from
// the resource archive, the menu's one check mark moves to the choice, and everything that
// shows item names is drawn again.
#pragma once

#include "catalogue/catalogue.h"

#include <QString>

class QMenu;
struct AppState;

// Makes the language at `position` current and applies it. Without the archive the names stay
// as they are, but the check mark still moves. A position outside the list does nothing.
void SelectLanguage(AppState& state, int position);

// Builds the "Item Language" menu anew from the catalogue's languages; each item selects its
// language.
void BuildLanguageMenu(AppState& state);

// Checks the language item carrying `code` in `menu` and its sub-menus and clears every other.
void MarkLanguage(QMenu& menu, const QString& code);
// Position of the language `code` in the catalogue's list; -1 when it has none.
int LanguagePosition(const Catalogue& catalogue, const QString& code);
