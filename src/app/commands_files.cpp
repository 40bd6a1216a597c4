// The file commands of the "File" menu: the library saved as a datapack zip and loaded back,
// the editor's recipe exported to a JSON file and a JSON file imported into the editor.
// Writes replace the old file only when they succeed; a failure is told in a message box and
// never reported as done.
#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/commands_parts.h"
#include "app/dialogs.h"
#include "editor/editor_state.h"
#include "editor/item_browser.h"
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "library/recipe_file.h"
#include "library/tag_resolver.h"
#include "widgets/slot_canvas.h"

#include <QLineEdit>

namespace {

const QString kZipFilter = QStringLiteral("zip|*.zip|all|*.*");
const QString kJsonFilter = QStringLiteral("java|*.json|all|*.*");

}  // namespace

void SaveDatapackCommand(AppState& state) {
  const QString nameSpace = state.namespaceField->text();
  const QString path = state.dialogs->saveFile(QStringLiteral("Tessaline - Save DataPack"),
                                               nameSpace + QStringLiteral(".zip"), kZipFilter);
  if (path.isEmpty()) return;
  DatapackContent content = state.datapack;
  content.nameSpace = nameSpace;
  content.title = state.titleField->text();
  content.recipes = state.datapackRecipes;
  const Status saved =
      SaveDatapack(path, content, {MakeTagResolver(&state.catalogue, content.itemTags), {}});
  if (!saved.ok()) {
    state.dialogs->messageBox(kMessageTitle,
                              QStringLiteral("The DataPack could not be saved.\n") + saved.error());
    return;
  }
  ShowStatus(state, QStringLiteral("DataPack saved."));
}

void LoadDatapackCommand(AppState& state) {
  const QString path =
      state.dialogs->openFile(QStringLiteral("Tessaline - Load DataPack"), QString(), kZipFilter);
  if (path.isEmpty()) return;
  // The library is replaced only by an archive that opened: a cancel or an unreadable file
  // keeps the user's recipes.
  Result<DatapackContent> loaded = LoadDatapack(state.archive, path);
  if (!loaded) return;
  state.datapack = *loaded;
  state.datapackRecipes = std::move(loaded->recipes);
  if (loaded->loadedPackMeta) state.titleField->setText(loaded->title);
  // The field drops what its character rule refuses, as it does for typed text.
  if (!loaded->nameSpace.isEmpty()) state.namespaceField->setText(loaded->nameSpace);
  RefreshRecipeList(state);
  ShowStatus(state, QStringLiteral("Datapack loaded."));
}

void ExportRecipeCommand(AppState& state) {
  if (!IsEditorRecipeValid(state)) {
    state.dialogs->messageBox(kMessageTitle, QStringLiteral("Error in the recipe"));
    return;
  }
  const QString path =
      state.dialogs->saveFile(QStringLiteral("Tessaline - Export recipe"),
                              DefaultExportFileName(state.resultCanvas->item->id), kJsonFilter);
  if (path.isEmpty()) return;
  Recipe recipe;
  BuildRecipeFromEditor(state, recipe);
  const Status exported =
      ExportRecipeFile(path, recipe, RowByKeyOrNewest(state.datapack.targetKey),
                       {QString(), MakeTagResolver(&state.catalogue, state.datapack.itemTags)});
  if (!exported.ok()) {
    state.dialogs->messageBox(
        kMessageTitle, QStringLiteral("The recipe could not be exported.\n") + exported.error());
    return;
  }
  ShowStatus(state, QStringLiteral("Recipe exported."));
}

void ImportRecipeCommand(AppState& state) {
  const QString path = state.dialogs->openFile(QStringLiteral("Tessaline - Import recipe"),
                                               QStringLiteral(".json"), kJsonFilter);
  if (path.isEmpty()) return;
  // A file that cannot be read or is no JSON changes nothing and says nothing.
  const Result<Recipe> recipe = ImportRecipeFile(path);
  if (!recipe) return;
  ShowRecipeInEditor(state, *recipe);
  ShowStatus(state, QStringLiteral("Recipe imported."));
}
