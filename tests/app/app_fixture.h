// Helpers of the shell tests: a started program without a resource archive, and a readable
// dump of a menu.
#pragma once

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/startup.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QStringList>

// No resource archive is there, as on a machine without the game's data.
inline QString MissingArchive() {
  return QDir::temp().filePath("no-such-dir/minecraft_vanilla.zip");
}

// The program after start-up and, unless asked otherwise, with its window shown.
struct StartedApp {
  explicit StartedApp(bool show = true) {
    started = StartUp(state, MissingArchive());
    if (started && show) ShowMainWindow(state);
  }
  AppState state;
  bool started = false;
};

// "text#id" for items ("text#id:payload" when one is carried), "-" for separators,
// "[title]{...}" for sub-menus.
inline QString DumpMenu(const QMenu& menu) {
  QStringList parts;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      parts << "-";
    } else if (action->menu()) {
      parts << "[" + action->text() + "]{" + DumpMenu(*action->menu()) + "}";
    } else {
      // A language item carries its code.
      QString part = action->text();
      if (action->data().typeId() == QMetaType::QString) part += "=" + action->data().toString();
      parts << part;
    }
  }
  return parts.join(", ");
}

// Every item of a menu and its sub-menus, depth first.
inline QList<QAction*> MenuItems(const QMenu& menu) {
  QList<QAction*> items;
  for (QAction* action : menu.actions()) {
    if (action->menu()) {
      items += MenuItems(*action->menu());
    } else if (!action->isSeparator()) {
      items << action;
    }
  }
  return items;
}
