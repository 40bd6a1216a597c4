#include "app/app_state.h"
#include "app/main_window.h"
#include "app/qt_dialogs.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* AddCommand(QMenu& menu, const QString& text, int id,
                    const std::function<void(int)>& onChosen) {
  QAction* action = menu.addAction(MenuText(text));
  action->setData(id);
  QObject::connect(action, &QAction::triggered, [onChosen, id] { onChosen(id); });
  return action;
}

}  // namespace

void BuildMenus(AppState& state) {
  const auto dispatch = [&state](int id) { DispatchMenuCommand(state, id); };

  state.widgets.fileMenu = state.widgets.menuBar->addMenu("File");
  state.widgets.fileMenu->setObjectName("fileMenu");
  AddCommand(*state.widgets.fileMenu, "Load DataPack", kLoadDatapackCommand, dispatch);
  AddCommand(*state.widgets.fileMenu, "Save DataPack", kSaveDatapackCommand, dispatch);
  state.widgets.fileMenu->addSeparator();
  AddCommand(*state.widgets.fileMenu, "Import Recipe", kImportRecipeCommand, dispatch);
  AddCommand(*state.widgets.fileMenu, "Export Recipe", kExportRecipeCommand, dispatch);
  state.widgets.fileMenu->addSeparator();
  // Replacing the whole library sits behind a sub-menu whose one item confirms it.
  QMenu* importAll = state.widgets.fileMenu->addMenu("Import all vanilla recipes");
  AddCommand(*importAll, "confirm", kImportAllVanillaCommand, dispatch);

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
