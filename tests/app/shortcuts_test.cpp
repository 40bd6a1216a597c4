// Every shortcut of the window's menus, pressed while a text field, a list or the count has
// the focus, runs its command: none of them is a key those widgets keep for themselves.
#include "commands_fixture.h"
#include "widgets/count_spin.h"
#include "widgets/icon_grid.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace cmdtest;

namespace {

TEST(Shortcuts, EveryMenuShortcutRunsItsCommandWhereverTheFocusIs) {
  CommandsApp app;
  ASSERT_TRUE(app.started);
  AppState& s = app.state;
  s.widgets.mainWindow->show();
  s.widgets.mainWindow->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.widgets.mainWindow.get()));
  const MainWindowActions& a = s.widgets.actions;
  const std::pair<const char*, QWidget*> focused[] = {{"namespace", s.widgets.namespaceField},
                                                      {"title", s.widgets.titleField},
                                                      {"group", s.widgets.groupField},
                                                      {"search", s.widgets.searchField},
                                                      {"count", s.widgets.countSpin},
                                                      {"recipe list", s.widgets.recipeListGrid},
                                                      {"item browser", s.widgets.itemBrowserGrid}};
  const std::pair<const char*, QAction*> actions[] = {{"New DataPack", a.newDatapack},
                                                      {"Load DataPack", a.loadDatapack},
                                                      {"Save DataPack", a.saveDatapack},
                                                      {"Check DataPack", a.checkDatapack},
                                                      {"Import Recipe", a.importRecipe},
                                                      {"Export Recipe", a.exportRecipe},
                                                      {"New recipe", a.newRecipe},
                                                      {"Undo", a.undo},
                                                      {"Redo", a.redo}};
  for (const auto& [widgetName, widget] : focused) {
    for (const auto& [actionName, action] : actions) {
      for (const QKeySequence& shortcut : action->shortcuts()) {
        SCOPED_TRACE(std::string(actionName) + " " + shortcut.toString().toStdString() +
                     " in the " + widgetName);
        // Something to take back, and something taken back to do again.
        s.workspace.datapack.SetTitle(s.workspace.datapack.title() + QStringLiteral("x"));
        if (action == a.redo) a.undo->trigger();
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus());
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keyClick(widget, shortcut[0].key(), shortcut[0].keyboardModifiers());
        EXPECT_EQ(triggered.count(), 1);
      }
    }
  }
}

// Keys that a text field or spin box keeps for its own editing on some desktop (Ctrl+E is the
// end of the line on Linux and macOS, Ctrl+U deletes the line on Linux): a menu shortcut on
// one of them would do nothing while such a field has the focus.
TEST(Shortcuts, NoneIsAKeyTextFieldsKeepForEditing) {
  CommandsApp app;
  ASSERT_TRUE(app.started);
  const QKeySequence editing[] = {
      QKeySequence("Ctrl+A"),         QKeySequence("Ctrl+C"),      QKeySequence("Ctrl+V"),
      QKeySequence("Ctrl+X"),         QKeySequence("Ctrl+E"),      QKeySequence("Ctrl+K"),
      QKeySequence("Ctrl+U"),         QKeySequence("Ctrl+H"),      QKeySequence("Ctrl+D"),
      QKeySequence("Ctrl+Backspace"), QKeySequence("Ctrl+Delete"), QKeySequence("Ctrl+Left"),
      QKeySequence("Ctrl+Right"),     QKeySequence("Ctrl+Home"),   QKeySequence("Ctrl+End"),
      QKeySequence("Home"),           QKeySequence("End"),         QKeySequence("Ctrl+Insert"),
      QKeySequence("Shift+Insert"),   QKeySequence("Shift+Delete")};
  for (const QAction* action : app.state.widgets.mainWindow->findChildren<QAction*>()) {
    for (const QKeySequence& shortcut : action->shortcuts()) {
      for (const QKeySequence& key : editing) {
        EXPECT_NE(shortcut, key) << action->text().toStdString();
      }
    }
  }
}

}  // namespace
