// The window's two timers and the status bar message they clear. The tick advances
// TickCounter once a second, which steps the tag members and long lists shown in the slots;
// the status timer clears a message five seconds after the latest ShowStatus.
#pragma once

#include <QString>

struct AppState;
struct MainWindowWidgets;

inline constexpr int kTickInterval = 1000;    // ms, repeating
inline constexpr int kStatusInterval = 5000;  // ms, once

// Makes both timers (stopped) as children of the main window and binds them to the handlers
// below.
void CreateTimers(AppState& state);
// Puts `text` into the status bar and (re)starts the five seconds after which it is cleared.
void ShowStatus(MainWindowWidgets& widgets, const QString& text);

// Handlers of the two timers, callable directly.
void OnTickTimer(AppState& state);
void OnStatusTimer(AppState& state);
// Draws the three slot canvases again, through the editor's handler when it has one.
void RedrawSlots(AppState& state);
