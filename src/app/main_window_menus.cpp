#include "app/app_state.h"
#include "app/main_window.h"
#include "app/qt_dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// An item of the menu bar; ConnectCommands (commands.h) connects it to its work once the
// window stands.
QAction* AddCommand(QMenu& menu, const QString& text,
                    const QKeySequence& shortcut = QKeySequence()) {
  QAction* action = menu.addAction(MenuText(text));
  action->setShortcut(shortcut);
  return action;
}

}  // namespace

void BuildMenus(AppState& state) {
  state.widgets.fileMenu = state.widgets.menuBar->addMenu("File");
  state.widgets.fileMenu->setObjectName("fileMenu");
  MainWindowActions& a = state.widgets.actions;
  QMenu& file = *state.widgets.fileMenu;
  a.newDatapack = AddCommand(file, "New DataPack", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  a.loadDatapack = AddCommand(file, "Load DataPack", QKeySequence::Open);
  state.widgets.recentMenu = file.addMenu("Open Recent");
  state.widgets.recentMenu->setObjectName("recentMenu");
  state.widgets.recentMenu->setEnabled(false);
  a.saveDatapack = AddCommand(file, "Save DataPack", QKeySequence::Save);
  a.saveDatapackForVersions = AddCommand(file, QStringLiteral("Save DataPack for Versions\u2026"));
  a.checkDatapack = AddCommand(file, "Check DataPack", QKeySequence(Qt::Key_F7));
  file.addSeparator();
  a.importRecipe = AddCommand(file, "Import Recipe", QKeySequence(Qt::CTRL | Qt::Key_I));
  // Not Ctrl+E: every text field takes that as "end of line" on Linux and macOS.
  a.exportRecipe =
      AddCommand(file, "Export Recipe", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
  file.addSeparator();
  // Replacing the whole library sits behind a sub-menu whose one item confirms it.
  QMenu* importAll = file.addMenu("Import all vanilla recipes");
  a.importAllVanilla = AddCommand(*importAll, "confirm");
  // Storing the editor's recipe as a new library recipe, from anywhere in the window; the
  // recipe list's pop-up offers the same.
  a.newRecipe = new QAction(QStringLiteral("New recipe"), state.widgets.mainWindow.get());
  a.newRecipe->setShortcut(QKeySequence::New);
  state.widgets.mainWindow->addAction(a.newRecipe);

  // Undo and redo, named after the step they take back or do again.
  state.widgets.editMenu = state.widgets.menuBar->addMenu("Edit");
  state.widgets.editMenu->setObjectName("editMenu");
  QUndoStack& undo = state.workspace.datapack.undoStack();
  a.undo = undo.createUndoAction(state.widgets.mainWindow.get(), QStringLiteral("Undo"));
  a.undo->setShortcuts(QKeySequence::Undo);
  a.redo = undo.createRedoAction(state.widgets.mainWindow.get(), QStringLiteral("Redo"));
  a.redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  state.widgets.editMenu->addAction(a.undo);
  state.widgets.editMenu->addAction(a.redo);
  state.widgets.editMenu->addSeparator();
  a.tags = AddCommand(*state.widgets.editMenu, QStringLiteral("Tags\u2026"));
  // Where the items, tags and the game's recipes come from: the public packages or a version
  // of the installed game.
  a.gameData = AddCommand(*state.widgets.editMenu, QStringLiteral("Game data\u2026"));

  state.widgets.languageMenu = state.widgets.menuBar->addMenu("Item Language");
  state.widgets.languageMenu->setObjectName("languageMenu");
}

void BuildLanguageMenu(QMenu& menu, const std::vector<Language>& languages,
                       const LanguageChosen& onChosen) {
  // One check mark among all items, sub-menus included; none until a language is chosen.
  auto* marks = new QActionGroup(&menu);
  marks->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  const auto addLanguage = [&](QMenu& into, int position) {
    const Language& language = languages[position];
    QAction* action = into.addAction(MenuText(language.name + '\t' + language.region));
    // The item carries its language's code.
    action->setData(language.code);
    action->setCheckable(true);
    QObject::connect(action, &QAction::triggered,
                     [onChosen, code = language.code] { onChosen(code); });
    marks->addAction(action);
  };

  const int count = static_cast<int>(languages.size());
  int position = 0;
  while (position < count) {
    const QString& key = languages[position].base;
    int members = 0;
    QString title = languages[position].name;
    for (int other = position; other < count; ++other) {
      if (languages[other].base != key) continue;
      ++members;
      if (languages[other].code == key + '_' + key) title = languages[other].name;
    }
    if (members == 1) {
      addLanguage(menu, position);
      ++position;
      continue;
    }
    QMenu* group = menu.addMenu(MenuText(title));
    do {
      addLanguage(*group, position);
      ++position;
    } while (position < count && languages[position].base == key);
  }
}
