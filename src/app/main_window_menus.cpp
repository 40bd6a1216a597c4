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

QAction* AddCommand(QMenu& menu, const QString& text, int id,
                    const std::function<void(int)>& onChosen,
                    const QKeySequence& shortcut = QKeySequence()) {
  QAction* action = menu.addAction(MenuText(text));
  action->setShortcut(shortcut);
  action->setData(id);
  QObject::connect(action, &QAction::triggered, [onChosen, id] { onChosen(id); });
  return action;
}

}  // namespace

void BuildMenus(AppState& state) {
  const auto dispatch = [&state](int id) { DispatchMenuCommand(state, id); };

  state.widgets.fileMenu = state.widgets.menuBar->addMenu("File");
  state.widgets.fileMenu->setObjectName("fileMenu");
  MainWindowActions& a = state.widgets.actions;
  a.loadDatapack = AddCommand(*state.widgets.fileMenu, "Load DataPack", kLoadDatapackCommand,
                              dispatch, QKeySequence::Open);
  a.saveDatapack = AddCommand(*state.widgets.fileMenu, "Save DataPack", kSaveDatapackCommand,
                              dispatch, QKeySequence::Save);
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
  QObject::connect(a.newRecipe, &QAction::triggered, [dispatch] { dispatch(kNewRecipeCommand); });

  state.widgets.languageMenu = state.widgets.menuBar->addMenu("Item Language");
  state.widgets.languageMenu->setObjectName("languageMenu");
  BuildLanguageMenu(state);
}

void BuildLanguageMenu(AppState& state) {
  if (!state.widgets.languageMenu) return;
  state.widgets.languageMenu->clear();
  BuildLanguageMenu(*state.widgets.languageMenu, state.workspace.catalogue.languages,
                    [&state](int id) { DispatchMenuCommand(state, id); });
}

void BuildLanguageMenu(QMenu& menu, const std::vector<Language>& languages,
                       const std::function<void(int id)>& onChosen) {
  // One check mark among all items, sub-menus included; none until a language is chosen.
  auto* marks = new QActionGroup(&menu);
  marks->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  const auto addLanguage = [&](QMenu& into, int position) {
    const Language& language = languages[position];
    QAction* action = AddCommand(into, language.name + '\t' + language.region,
                                 kFirstLanguageCommand + position, onChosen);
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
