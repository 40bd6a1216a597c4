#include "app/app_timers.h"

#include "app/app_state.h"
#include "widgets/slot_canvas.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <limits>

void CreateTimers(AppState& state) {
  state.tickTimer = new QTimer(state.mainWindow.get());
  state.tickTimer->setInterval(kTickInterval);
  QObject::connect(state.tickTimer, &QTimer::timeout, [&state] { OnTickTimer(state); });

  state.statusTimer = new QTimer(state.mainWindow.get());
  state.statusTimer->setInterval(kStatusInterval);
  state.statusTimer->setSingleShot(true);
  QObject::connect(state.statusTimer, &QTimer::timeout, [&state] { OnStatusTimer(state); });
}

void ShowStatus(AppState& state, const QString& text) {
  if (state.statusBar) state.statusBar->showMessage(text);
  // Starting a running timer starts its period again, so the latest message gets its full
  // five seconds.
  if (state.statusTimer) state.statusTimer->start();
}

void OnTickTimer(AppState& state) {
  // Wraps to 0 instead of overflowing: the slots take it modulo a count and need it >= 0.
  state.TickCounter =
      state.TickCounter == std::numeric_limits<qint32>::max() ? 0 : state.TickCounter + 1;
  RedrawSlots(state);
}

void OnStatusTimer(AppState& state) {
  if (state.statusBar) state.statusBar->clearMessage();
  if (state.statusTimer) state.statusTimer->stop();
  RedrawSlots(state);
}

void RedrawSlots(AppState& state) {
  if (state.handlers.RedrawSlots) {
    state.handlers.RedrawSlots();
    return;
  }
  for (SlotCanvas* canvas : {state.craftingGridCanvas, state.resultCanvas, state.triggerCanvas}) {
    if (canvas) canvas->Redraw();
  }
}
