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

QAction* AddCommand(QMenu& menu, const QString& text, int id, const MenuChosen& onChosen,
                    const QKeySequence& shortcut = QKeySequence(),
                    const QString& payload = QString()) {
  QAction* action = menu.addAction(MenuText(text));
  action->setShortcut(shortcut);
  action->setData(id);
  action->setProperty("payload", payload);
  QObject::connect(action, &QAction::triggered, [onChosen, id, payload] { onChosen(id, payload); });
  return action;
}

}  // namespace

void BuildMenus(AppState& state) {
  const MenuChosen dispatch = [&state](int id, const QString& payload) {
    DispatchMenuCommand(state, id, payload);
  };

  state.widgets.fileMenu = state.widgets.menuBar->addMenu("File");
  state.widgets.fileMenu->setObjectName("fileMenu");
  MainWindowActions& a = state.widgets.actions;
  a.newDatapack = AddCommand(*state.widgets.fileMenu, "New DataPack", kNewDatapackCommand, dispatch,
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  a.loadDatapack = AddCommand(*state.widgets.fileMenu, "Load DataPack", kLoadDatapackCommand,
                              dispatch, QKeySequence::Open);
  state.widgets.recentMenu = state.widgets.fileMenu->addMenu("Open Recent");
  state.widgets.recentMenu->setObjectName("recentMenu");
  state.widgets.recentMenu->setEnabled(false);
  a.saveDatapack = AddCommand(*state.widgets.fileMenu, "Save DataPack", kSaveDatapackCommand,
                              dispatch, QKeySequence::Save);
  a.checkDatapack = AddCommand(*state.widgets.fileMenu, "Check DataPack", kCheckDatapackCommand,
                               dispatch, QKeySequence(Qt::Key_F7));
  state.widgets.fileMenu->addSeparator();
  a.importRecipe = AddCommand(*state.widgets.fileMenu, "Import Recipe", kImportRecipeCommand,
                              dispatch, QKeySequence(Qt::CTRL | Qt::Key_I));
  a.exportRecipe = AddCommand(*state.widgets.fileMenu, "Export Recipe", kExportRecipeCommand,
                              dispatch, QKeySequence(Qt::CTRL | Qt::Key_E));
  state.widgets.fileMenu->addSeparator();
  // Replacing the whole library sits behind a sub-menu whose one item confirms it.
  QMenu* importAll = state.widgets.fileMenu->addMenu("Import all vanilla recipes");
  a.importAllVanilla = AddCommand(*importAll, "confirm", kImportAllVanillaCommand, dispatch);
  // Storing the editor's recipe as a new library recipe, from anywhere in the window; the
  // recipe list's pop-up offers the same.
  a.newRecipe = new QAction(QStringLiteral("New recipe"), state.widgets.mainWindow.get());
  a.newRecipe->setShortcut(QKeySequence::New);
  state.widgets.mainWindow->addAction(a.newRecipe);
  QObject::connect(a.newRecipe, &QAction::triggered,
                   [dispatch] { dispatch(kNewRecipeCommand, QString()); });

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

  state.widgets.languageMenu = state.widgets.menuBar->addMenu("Item Language");
  state.widgets.languageMenu->setObjectName("languageMenu");
  BuildLanguageMenu(state);
}

void BuildLanguageMenu(AppState& state) {
  if (!state.widgets.languageMenu) return;
  state.widgets.languageMenu->clear();
  BuildLanguageMenu(
      *state.widgets.languageMenu, state.workspace.catalogue.languages,
      [&state](int id, const QString& payload) { DispatchMenuCommand(state, id, payload); });
}

void BuildLanguageMenu(QMenu& menu, const std::vector<Language>& languages,
                       const MenuChosen& onChosen) {
  // One check mark among all items, sub-menus included; none until a language is chosen.
  auto* marks = new QActionGroup(&menu);
  marks->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  const auto addLanguage = [&](QMenu& into, int position) {
    const Language& language = languages[position];
    QAction* action = AddCommand(into, language.name + '\t' + language.region,
                                 kSelectLanguageCommand, onChosen, QKeySequence(), language.code);
    action->setCheckable(true);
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

void DispatchMenuCommand(AppState& state, int id, const QString& payload) {
  if (state.handlers.HandleMenuCommand) state.handlers.HandleMenuCommand(id, payload);
}
