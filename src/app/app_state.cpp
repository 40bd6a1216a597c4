#include "app/app_state.h"

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QSettings>

AppState::AppState() = default;
AppState::~AppState() = default;
