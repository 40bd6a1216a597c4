// Tessaline: a desktop editor for Minecraft recipes and datapacks.
#include "app/app_state.h"
#include "app/autosave.h"
#include "app/catalogue_loading.h"
#include "app/commands.h"
#include "app/editor_install.h"
#include "app/game_data.h"
#include "app/startup.h"
#include "editor/editor_state.h"
#include "library/recipe_file.h"
#include "widgets/slot_canvas.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QTimer>

#include <cstdio>

namespace {

// Without a display Qt stops with a message about platform plugins that tells a user nothing;
// say what is missing instead.
bool DisplayMissing() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
         !qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#else
  return false;
#endif
}

// For the screenshot script: TESSALINE_SCREENSHOT_RECIPE=file.json shows that recipe file in
// the editor first, for a picture of a recipe (the README's smithing layout).
void ShowScreenshotRecipe(AppState& state, const QString& file) {
  const Result<Recipe> recipe = ImportRecipeFile(file);
  if (!recipe) {
    std::fprintf(stderr, "tessaline: %s: %s\n", qPrintable(file), qPrintable(recipe.error()));
    return;
  }
  ShowRecipeInEditor(EditorOf(state), *recipe);
}

// For the screenshot script: TESSALINE_SCREENSHOT=path saves the window once it is up, then
// quits.
void ScheduleScreenshot(AppState& state, const QString& path) {
  QTimer::singleShot(0, state.widgets.mainWindow.get(), [&state, path] {
    QPixmap shot = state.widgets.mainWindow->grab();
    // A result with item data shows its tooltip beside the slot, as hovering it would.
    if (state.widgets.resultCanvas && !state.draft.resultComponents.empty()) {
      QLabel tip;
      tip.setTextFormat(Qt::RichText);
      tip.setText(state.widgets.resultCanvas->toolTip());
      tip.setStyleSheet(QStringLiteral("QLabel { background: #100010; }"));
      tip.adjustSize();
      QPainter painter(&shot);
      tip.render(&painter, state.widgets.resultCanvas->mapTo(state.widgets.mainWindow.get(),
                                                             QPoint(104, 10)));
    }
    const bool saved = shot.save(path, "PNG");
    if (!saved) std::fprintf(stderr, "tessaline: could not write %s\n", qPrintable(path));
    QApplication::exit(saved ? 0 : 1);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (DisplayMissing()) {
    std::fprintf(stderr,
                 "tessaline: no display found. Tessaline is a desktop program and needs a "
                 "graphical display (X11 or Wayland).\n"
                 "Without one, run it on a virtual display: xvfb-run ./tessaline\n");
    return 1;
  }
  QApplication application(argc, argv);
  int exitCode = 0;
  {
    QApplication::setOrganizationName(QStringLiteral("Tessaline"));
    QApplication::setApplicationName(QStringLiteral("Tessaline"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tessaline.Tessaline"));
    AppState state;
    state.settings = std::make_unique<QSettings>();
    // Reading a datapack runs beside the window, which answers meanwhile; a screenshot waits
    // for everything it shows.
    state.background.enabled = qEnvironmentVariableIsEmpty("TESSALINE_SCREENSHOT");
    InstallEditor(state);
    InstallCommands(state);
    // The archive built from the installed game when there is one, else the public packages'.
    state.gameData.places = ProgramGameDataPlaces();
    if (StartUp(state, StartArchive(state.gameData.places))) {
      StartAutosave(state);
      ShowMainWindow(state);
      // Work a crashed run left behind comes first, before a file named below replaces it.
      OfferRecovery(state);
      // Beside the window, never in its way: the offer to read the installed game instead.
      OfferInstalledGameData(state);
      // "tessaline FILE": a datapack is loaded, a recipe file imported, as a drop would.
      const QStringList arguments = QCoreApplication::arguments();
      if (arguments.size() > 1 && state.handlers.OpenFile) state.handlers.OpenFile(arguments[1]);
      const QString screenshot = qEnvironmentVariable("TESSALINE_SCREENSHOT");
      const QString recipe = qEnvironmentVariable("TESSALINE_SCREENSHOT_RECIPE");
      if (!screenshot.isEmpty() && !recipe.isEmpty()) ShowScreenshotRecipe(state, recipe);
      if (!screenshot.isEmpty()) ScheduleScreenshot(state, screenshot);
      exitCode = application.exec();
    }
  }
  // Closing the window ends the program normally; nothing is saved.
  return exitCode;
}
