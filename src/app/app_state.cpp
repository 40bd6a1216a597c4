#include "app/app_state.h"

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QProcess>
#include <QSettings>
#include <QThread>

AppState::AppState() = default;

AppState::~AppState() {
  // A build of the game data still running ends with the program; its archive is written
  // whole or not at all.
  if (gameData.build) {
    QObject::disconnect(gameData.build, nullptr, nullptr, nullptr);
    gameData.build->kill();
    gameData.build->waitForFinished();
  }
  // A datapack still being read is waited for: its thread writes into a result it owns, and
  // nothing may outlive the program.
  if (background.load) {
    background.load->wait();
    delete background.load;
    background.load = nullptr;
  }
  // A check reads the catalogue this state owns: it ends first.
  for (QThread* check : background.checks) {
    check->wait();
    delete check;
  }
  background.checks.clear();
}
