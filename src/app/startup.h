// Start-up: everything between main() and the event loop, in its fixed order. Split in two so
// tests can build the whole program and look at it before (or without) showing it.
#pragma once

#include <QFont>
#include <QString>

struct AppState;

// Names, fonts, the catalogue from the archive at `archivePath`, the window with its menus
// and controls, the lists filled, the layout, the empty editor and the running tick timer.
// False when the window could not be built.
bool StartUp(AppState& state, const QString& archivePath);
// Shows the window centred on its screen.
void ShowMainWindow(AppState& state);

// "Segoe UI" 9 point, smoothed; the toolkit picks its nearest match where it is missing.
QFont MakeProgramFont();
