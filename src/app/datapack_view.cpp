#include "app/datapack_view.h"

#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/main_window.h"
#include "app/remembered.h"
#include "core/identifier.h"
#include "editor/item_browser.h"
#include "editor/result_tooltip.h"
#include "format/version_table.h"
#include "widgets/icon_grid.h"

#include <QComboBox>

#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <algorithm>

namespace {

const QString kMinecraftHeading = QStringLiteral("-- minecraft --");
const QString kOwnHeading = QStringLiteral("-- own namespace --");
const QString kNotEditableHeading = QStringLiteral("-- not editable here --");

// A row shows the recipe's result; its tooltip names its kind ("Smithing transform"). A trim
// has no result: its base stands for it.
void AddRecipeRow(AppState& state, const RecipeEntry& entry) {
  const Recipe& recipe = entry.recipe;
  QString shown = recipe.result.item;
  if (shown.isEmpty() && recipe.ingredients.size() > 1 && !recipe.ingredients[1].items.isEmpty()) {
    shown = recipe.ingredients[1].items.front();
  }
  const Item* result = state.workspace.catalogue.FindItem(shown);
  const RecipeKind* kind = FindRecipeKind(recipe.type);
  QString tooltip = kind ? kind->label : recipe.type;
  // A result the item data names shows its name beside the item.
  const QString named = ResultCustomName(ResultComponentsOf(recipe));
  if (!named.isEmpty()) tooltip += QStringLiteral(": %1 \u201C%2\u201D").arg(shown, named);
  state.widgets.recipeListGrid->AddGridItem(entry.name, result ? result->icon : QImage(), 0,
                                            tooltip, 0);
}

void ShowText(QLineEdit* field, const QString& text) {
  if (field && field->text() != text) field->setText(text);
}

}  // namespace

void BindDatapackView(AppState& state) {
  AppState* s = &state;
  Datapack& datapack = state.workspace.datapack;
  // Binding again (the window built after the editor was installed) replaces the first one.
  QObject* view = &state.datapackView;
  QObject::disconnect(&datapack, nullptr, view, nullptr);
  QObject::connect(&datapack, &Datapack::recipesChanged, view, [s] {
    JoinPackTags(*s);
    if (s->widgets.recipeListGrid) RefreshRecipeList(*s);
  });
  QObject::connect(&datapack, &Datapack::nameSpaceChanged, view,
                   [s] { ShowText(s->widgets.namespaceField, s->workspace.datapack.nameSpace()); });
  QObject::connect(&datapack, &Datapack::titleChanged, view,
                   [s] { ShowText(s->widgets.titleField, s->workspace.datapack.title()); });
  QObject::connect(&datapack, &Datapack::targetChanged, view,
                   [s] { ShowGameVersion(s->widgets.gameVersionCombo, s->workspace.datapack); });
  QObject::connect(&datapack, &Datapack::fileChanged, view,
                   [s] { ShowWindowTitle(s->widgets.mainWindow.get(), s->workspace.datapack); });
  if (state.widgets.titleField) {
    QObject::disconnect(state.widgets.titleField, &QLineEdit::textChanged, nullptr, nullptr);
    QObject::connect(state.widgets.titleField, &QLineEdit::textChanged, [s](const QString& text) {
      s->workspace.datapack.SetTitle(text, kTitleTyping);
    });
  }
  // What the fields hold when the window is built is where the document starts.
  Datapack::State start = state.workspace.datapack.state();
  if (state.widgets.titleField) start.title = state.widgets.titleField->text();
  if (state.widgets.namespaceField) start.nameSpace = state.widgets.namespaceField->text();
  state.workspace.datapack.Reset(std::move(start));
  ShowGameVersion(state.widgets.gameVersionCombo, state.workspace.datapack);
}

void JoinPackTags(AppState& state) {
  Catalogue& catalogue = state.workspace.catalogue;
  std::vector<std::pair<QString, QStringList>> tags;
  for (const PackItemTag& tag : state.workspace.datapack.state().itemTags) {
    tags.emplace_back(tag.id, tag.values);
  }
  // Most changes of the document leave its tags alone.
  const std::vector<ItemTag*>& joined = catalogue.activePackTags();
  const bool same = std::equal(tags.begin(), tags.end(), joined.begin(), joined.end(),
                               [](const auto& tag, const ItemTag* in) {
                                 return tag.first == in->id && tag.second == in->values;
                               });
  if (same) return;
  catalogue.SetPackTags(tags);
  if (state.widgets.itemBrowserGrid && state.widgets.categoryCombo) {
    RefreshItemBrowser(EditorOf(state));
  }
}

void ShowGameVersion(QComboBox* combo, const Datapack& datapack) {
  if (!combo) return;
  const int index = combo->findData(datapack.targetRow().key);
  if (index >= 0 && index != combo->currentIndex()) combo->setCurrentIndex(index);
}

void OnGameVersionChosen(AppState& state) {
  QComboBox* combo = state.widgets.gameVersionCombo;
  const QString key = combo->currentData().toString();
  Datapack& datapack = state.workspace.datapack;
  if (key.isEmpty() || key == datapack.targetRow().key) return;
  datapack.SetTarget(key);
  // The next new library targets the version chosen last.
  RememberTarget(state.settings.get(), key);
  ShowStatus(state.widgets,
             QStringLiteral("Game version %1: the DataPack is converted when it is saved.")
                 .arg(datapack.targetRow().label));
}

void ShowWindowTitle(QMainWindow* window, const Datapack& datapack) {
  if (!window) return;
  const bool modified = datapack.isModified();
  const QString file = QFileInfo(datapack.path()).fileName();
  QString title = kWindowTitle;
  if (!file.isEmpty()) title = file + QStringLiteral(" - ") + title;
  if (modified) title = u'*' + title;
  window->setWindowTitle(title);
}

void RefreshRecipeList(AppState& state) {
  IconGrid& grid = *state.widgets.recipeListGrid;
  const DatapackContent& content = state.workspace.datapack.state();
  const RecipeCollection& recipes = content.recipes;
  grid.ClearGrid();
  grid.AddGridItem(kMinecraftHeading, QImage(), 0, QString(), kGridHeading);
  const auto namespaceOf = [](const QString& name) { return name.section(u':', 0, 0); };
  for (const RecipeEntry& entry : recipes.entries) {
    if (entry.name.count(u':') == 1 && namespaceOf(entry.name) == QStringLiteral("minecraft")) {
      AddRecipeRow(state, entry);
    }
  }
  // Recipes a loaded pack keeps in other namespaces, each namespace under its own heading (the
  // list is in name order, so a namespace's recipes stand together).
  QString heading;
  for (const RecipeEntry& entry : recipes.entries) {
    if (entry.name.count(u':') != 1) continue;
    const QString ns = namespaceOf(entry.name);
    if (ns == QStringLiteral("minecraft")) continue;
    if (ns != heading) {
      heading = ns;
      grid.AddGridItem(QStringLiteral("-- %1 --").arg(ns), QImage(), 0, QString(), kGridHeading);
    }
    AddRecipeRow(state, entry);
  }
  grid.AddGridItem(kOwnHeading, QImage(), 0, QString(), kGridHeading);
  for (const RecipeEntry& entry : recipes.entries) {
    if (!entry.name.contains(u':')) AddRecipeRow(state, entry);
  }
  // Names with two or more ":" fit no heading and are not listed.
  // Files of the pack this program does not edit: listed, with the reason as the tooltip, and
  // saved back untouched.
  if (!content.notEditable.empty()) {
    grid.AddGridItem(kNotEditableHeading, QImage(), 0, QString(), kGridHeading);
    for (const NotEditableRecipe& file : content.notEditable) {
      grid.AddGridItem(file.path, QImage(), 0, file.reason, kGridHeading);
    }
  }
  grid.RedrawGrid();
}

void OnNamespaceChanged(QLineEdit* field, Datapack& datapack) {
  const QString text = field->text();
  if (IsIdentifierText(text)) {
    datapack.SetNamespace(text, kNamespaceTyping);
    return;
  }
  // Raises one more change, which finds the text clean and hands it on.
  field->setText(KeepIdentifierCharacters(text));
}
