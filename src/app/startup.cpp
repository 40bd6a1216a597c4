/*
 * StartUp goes from an empty AppState to a built, filled and laid-out window: catalogue, window
 * and commands, the lists, the layout, the editor, then the remembered settings and language. It
 * ends with a clean undo history and a running tick timer. ShowMainWindow then centres the window
 * and shows it.
 */
#include "app/startup.h"

#include "app/commands.h"
#include "app/commands_parts.h"
#include "app/language_selection.h"
#include "app/remembered.h"
#include "app/undo_history.h"

#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/catalogue_loading.h"
#include "app/default_namespace.h"
#include "app/layout.h"
#include "app/main_window.h"
#include "app/qt_dialogs.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

QFont MakeProgramFont() {
  QFont font("Segoe UI");
  font.setPointSize(9);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

bool StartUp(AppState& state, const QString& archivePath) {
  state.givenNames = GivenNames();
  state.gridFont = MakeProgramFont();
  state.workspace.resourceArchivePath = archivePath;
  LoadCatalogue(state.workspace, archivePath);  // silent when the archive is missing
  state.draft.carriedItems.clear();
  state.look.slotFont = MakeProgramFont();

  // The window has to exist before the dialogs, because they use it as their parent.
  if (!BuildMainWindow(state)) return false;
  ConnectCommands(state);
  // A Dialogs object already set in state is kept, and only a missing one is replaced by the Qt
  // dialogs.
  if (!state.dialogs) state.dialogs = std::make_unique<QtDialogs>(state.widgets.mainWindow.get());

  const AppHandlers& run = state.handlers;
  if (run.FillCategorySelector) run.FillCategorySelector();
  // The second entry: "all", right after "#Tags". Qt picks the first entry of a filled list by
  // itself; with fewer than two entries nothing is to be selected.
  state.widgets.categoryCombo->setCurrentIndex(state.widgets.categoryCombo->count() >= 2 ? 1 : -1);
  if (run.RefreshItemBrowser) run.RefreshItemBrowser();
  if (run.RefreshRecipeList) run.RefreshRecipeList();

  LayoutWindow(state);
  if (run.ResetEditor) run.ResetEditor();

  // Runs after LayoutWindow, so the remembered place and height are applied to the laid-out
  // window, which keeps its width.
  ApplyRememberedSettings(state.settings.get(), state.workspace.datapack,
                          state.widgets.mainWindow.get());
  const int language =
      LanguagePosition(state.workspace.catalogue, RememberedLanguage(state.settings.get()));
  // A remembered language that the catalogue lacks gives -1, and the default language stays.
  if (language >= 0) SelectLanguage(state, language);
  RefreshRecentMenu(state);
  // Where the program starts is where undo stops.
  ForgetHistory(state);
  state.widgets.tickTimer->start();
  return true;
}

void ShowMainWindow(AppState& state) {
  QMainWindow& window = *state.widgets.mainWindow;
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (screen) {
    QRect frame = window.frameGeometry();
    // The frame is centred on the screen's available area, and this replaces any place the window
    // was given before.
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
  }
  window.show();
}
