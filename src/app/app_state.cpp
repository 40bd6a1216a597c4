#include "app/app_state.h"

#include <QMainWindow>

AppState::AppState() = default;
AppState::~AppState() = default;
