/*
 * Applies a chosen item language and keeps the "Item Language" menu in step with the catalogue's
 * language list. Each menu item passes its code back; LanguagePosition turns it into a position,
 * and an unknown code yields -1, which SelectLanguage ignores.
 */
#include "app/language_selection.h"

#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/main_window.h"
#include "app/remembered.h"
#include "editor/item_browser.h"

#include <QAction>
#include <QMenu>

void SelectLanguage(AppState& state, int position) {
  Catalogue& catalogue = state.workspace.catalogue;
  // Rejects -1 from LanguagePosition as well as stale positions.
  if (position < 0 || position >= static_cast<int>(catalogue.languages.size())) return;
  catalogue.currentLanguage = position;
  // The choice is remembered before the archive is opened, so it persists even when reading the
  // names fails.
  RememberLanguage(state.settings.get(), catalogue.languages[position].code);
  // The names are not kept in memory: the archive is opened for them and closed again.
  if (state.workspace.archive.OpenResourceArchive(state.workspace.resourceArchivePath)) {
    JsonCursor json;
    ApplyLanguage(catalogue, state.workspace.archive, json, catalogue.languages[position].code);
    // Closed straight after reading, since the names are all that is needed.
    state.workspace.archive.CloseResourceArchive();
  }
  if (state.widgets.languageMenu) {
    MarkLanguage(*state.widgets.languageMenu, catalogue.languages[position].code);
  }
  // The browser and slots are redrawn whether or not new names were read.
  RefreshItemBrowser(EditorOf(state));
  RedrawSlots(state);
}

void BuildLanguageMenu(AppState& state) {
  if (!state.widgets.languageMenu) return;
  // Cleared first so rebuilding does not append a second set of items.
  state.widgets.languageMenu->clear();
  AppState* s = &state;
  BuildLanguageMenu(*state.widgets.languageMenu, state.workspace.catalogue.languages,
                    [s](const QString& code) {
                      // The position is looked up when the item is clicked, against the catalogue
                      // as it is then.
                      SelectLanguage(*s, LanguagePosition(s->workspace.catalogue, code));
                    });
}

void MarkLanguage(QMenu& menu, const QString& code) {
  for (QAction* action : menu.actions()) {
    if (QMenu* sub = action->menu()) {
      // Recurses, so languages grouped in submenus are marked too.
      MarkLanguage(*sub, code);
    } else if (action->isCheckable()) {
      action->setChecked(action->data().toString() == code);
    }
  }
}

int LanguagePosition(const Catalogue& catalogue, const QString& code) {
  for (std::size_t i = 0; i < catalogue.languages.size(); ++i) {
    if (catalogue.languages[i].code == code) return static_cast<int>(i);
  }
  return -1;
}
