#include "app/datapack_view.h"

#include "app/app_state.h"
#include "app/main_window.h"
#include "core/identifier.h"
#include "widgets/icon_grid.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>

namespace {

const QString kMinecraftHeading = QStringLiteral("-- minecraft --");
const QString kOwnHeading = QStringLiteral("-- own namespace --");

void AddRecipeRow(AppState& state, const RecipeEntry& entry) {
  const Item* result = state.workspace.catalogue.FindItem(entry.recipe.result.item);
  state.widgets.recipeListGrid->AddGridItem(entry.name, result ? result->icon : QImage(), 0,
                                            QString(), 0);
}

void ShowText(QLineEdit* field, const QString& text) {
  if (field && field->text() != text) field->setText(text);
}

}  // namespace

void BindDatapackView(AppState& state) {
  AppState* s = &state;
  state.workspace.datapack.onChanged = [s](Datapack::Change change) {
    switch (change) {
      case Datapack::Change::Recipes:
        if (s->widgets.recipeListGrid) RefreshRecipeList(*s);
        break;
      case Datapack::Change::Namespace:
        ShowText(s->widgets.namespaceField, s->workspace.datapack.nameSpace());
        break;
      case Datapack::Change::Title:
        ShowText(s->widgets.titleField, s->workspace.datapack.title());
        break;
      case Datapack::Change::Target:
        break;
      case Datapack::Change::Clean:
        ShowWindowTitle(*s);
        break;
    }
  };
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
}

void ShowWindowTitle(AppState& state) {
  QMainWindow* window = state.widgets.mainWindow.get();
  if (!window) return;
  const bool modified = state.workspace.datapack.isModified();
  const QString file = QFileInfo(state.workspace.datapackPath).fileName();
  QString title = kWindowTitle;
  if (!file.isEmpty()) title = file + QStringLiteral(" - ") + title;
  if (modified) title = u'*' + title;
  window->setWindowTitle(title);
}

void RefreshRecipeList(AppState& state) {
  IconGrid& grid = *state.widgets.recipeListGrid;
  const RecipeCollection& recipes = state.workspace.datapack.recipes();
  grid.ClearGrid();
  grid.AddGridItem(kMinecraftHeading, QImage(), 0, QString(), kGridHeading);
  for (const RecipeEntry& entry : recipes.entries) {
    if (entry.name.count(u':') == 1) AddRecipeRow(state, entry);
  }
  grid.AddGridItem(kOwnHeading, QImage(), 0, QString(), kGridHeading);
  for (const RecipeEntry& entry : recipes.entries) {
    if (!entry.name.contains(u':')) AddRecipeRow(state, entry);
  }
  // Names with two or more ":" fit neither heading and are not listed.
  grid.RedrawGrid();
}

void OnNamespaceChanged(AppState& state) {
  QLineEdit* field = state.widgets.namespaceField;
  const QString text = field->text();
  if (IsIdentifierText(text)) {
    state.workspace.datapack.SetNamespace(text, kNamespaceTyping);
    return;
  }
  // Raises one more change, which finds the text clean and hands it on.
  field->setText(KeepIdentifierCharacters(text));
}
