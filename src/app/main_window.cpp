#include "app/main_window.h"

#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/content_area.h"
#include "app/game_data.h"
#include "app/layout.h"
#include "widgets/count_spin.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QUrl>

namespace {

// The first local file a drop carries; "" for none.
QString DroppedFile(const QMimeData* data) {
  if (data == nullptr) return QString();
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return QString();
}

// A key press that is one of the window's menu shortcuts goes to its action even where the
// focused widget would take the key for itself: a text field's own undo would otherwise eat
// Ctrl+Z, though the window's undo already takes back what was typed in its fields.
class MenuShortcutsFirst : public QObject {
 public:
  explicit MenuShortcutsFirst(QMainWindow& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != &window_) return false;
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* action : window_.findChildren<QAction*>()) {
      if (!action->isEnabled()) continue;
      // Not accepted and not delivered: the shortcut map gets the key.
      if (action->shortcuts().contains(pressed)) return true;
    }
    return false;
  }

 private:
  QMainWindow& window_;
};

// What the window itself handles: asking before it closes with unsaved changes (a cancel
// keeps it open as it was), and files dropped onto it.
class WindowEvents : public QObject {
 public:
  WindowEvents(AppState& state, QObject* parent) : QObject(parent), state_(state) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Close:
        if (state_.handlers.ConfirmClose && !state_.handlers.ConfirmClose()) {
          event->ignore();
          return true;
        }
        break;
      case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (!DroppedFile(drag->mimeData()).isEmpty()) drag->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty()) return false;
        drop->acceptProposedAction();
        if (state_.handlers.OpenFile) state_.handlers.OpenFile(path);
        return true;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  AppState& state_;
};

}  // namespace

bool BuildMainWindow(AppState& state) {
  state.widgets.mainWindow = std::make_unique<QMainWindow>();
  QMainWindow& window = *state.widgets.mainWindow;
  window.setWindowTitle(kWindowTitle);
  // Title, system menu and close box; the width is fixed, so no maximise box, and no minimise
  // box either.
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window.resize(800, 600);
  window.setAcceptDrops(true);
  window.installEventFilter(new WindowEvents(state, &window));
  qApp->installEventFilter(new MenuShortcutsFirst(window));

  auto* content = new ContentArea(&window);
  content->setObjectName("contentArea");
  window.setCentralWidget(content);
  state.widgets.contentArea = content;
  // Bound before the controls exist; LayoutWindow does nothing until they do.
  content->onResize = [&state] { LayoutWindow(state); };

  state.widgets.statusBar = window.statusBar();
  // Where the catalogue and the game's recipes come from (the public packages or the installed
  // game) and of which release, for as long as the program runs; messages come and go beside
  // it.
  state.widgets.gameDataLabel = new QLabel;
  state.widgets.gameDataLabel->setObjectName("gameDataLabel");
  state.widgets.statusBar->addPermanentWidget(state.widgets.gameDataLabel);
  ShowGameDataSource(state);
  // The offer to use the installed game, and its build, at the left of the label.
  BuildGameDataBar(state);
  // Work that runs beside the window and takes longer than a blink shows here while it runs.
  state.background.progress = new QProgressBar;
  state.background.progress->setObjectName("backgroundProgress");
  state.background.progress->setRange(0, 0);
  state.background.progress->setMaximumWidth(160);
  state.background.progress->hide();
  state.widgets.statusBar->addPermanentWidget(state.background.progress);
  state.widgets.menuBar = window.menuBar();
  BuildMenus(state);
  CreateTimers(state);
  CreateControls(state);
  // Gives the content area its real size while the window is still hidden, so the first
  // layout sees what the user will see.
  window.layout()->activate();
  return true;
}
