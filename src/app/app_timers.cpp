#include "app/app_timers.h"

#include "app/app_state.h"
#include "widgets/slot_canvas.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <limits>

void CreateTimers(AppState& state) {
  state.widgets.tickTimer = new QTimer(state.widgets.mainWindow.get());
  state.widgets.tickTimer->setInterval(kTickInterval);
  QObject::connect(state.widgets.tickTimer, &QTimer::timeout, [&state] { OnTickTimer(state); });

  state.widgets.statusTimer = new QTimer(state.widgets.mainWindow.get());
  state.widgets.statusTimer->setInterval(kStatusInterval);
  state.widgets.statusTimer->setSingleShot(true);
  QObject::connect(state.widgets.statusTimer, &QTimer::timeout, [&state] { OnStatusTimer(state); });
}

void ShowStatus(MainWindowWidgets& widgets, const QString& text) {
  if (widgets.statusBar) widgets.statusBar->showMessage(text);
  // Starting a running timer starts its period again, so the latest message gets its full
  // five seconds.
  if (widgets.statusTimer) widgets.statusTimer->start();
}

void OnTickTimer(AppState& state) {
  // Wraps to 0 instead of overflowing: the slots take it modulo a count and need it >= 0.
  state.look.TickCounter =
      state.look.TickCounter == std::numeric_limits<qint32>::max() ? 0 : state.look.TickCounter + 1;
  RedrawSlots(state);
}

void OnStatusTimer(AppState& state) {
  if (state.widgets.statusBar) state.widgets.statusBar->clearMessage();
  if (state.widgets.statusTimer) state.widgets.statusTimer->stop();
  RedrawSlots(state);
}

void RedrawSlots(AppState& state) {
  if (state.handlers.RedrawSlots) {
    state.handlers.RedrawSlots();
    return;
  }
  for (SlotCanvas* canvas : {state.widgets.craftingGridCanvas, state.widgets.resultCanvas,
                             state.widgets.triggerCanvas}) {
    if (canvas) canvas->Redraw();
  }
}
