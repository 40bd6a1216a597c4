// The file commands of the "File" menu: the library saved as a datapack zip and loaded back,
// the editor's recipe exported to a JSON file and a JSON file imported into the editor.
// Writes replace the old file only when they succeed; a failure is told in a message box and
// never reported as done.
#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/commands_parts.h"
#include "app/datapack_view.h"
#include "app/dialogs.h"
#include "app/editor_install.h"
#include "app/undo_history.h"
#include "core/identifier.h"
#include "editor/editor_state.h"
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "library/recipe_file.h"
#include "widgets/slot_canvas.h"

#include <QLineEdit>

namespace {

const QString kZipFilter = QStringLiteral("zip|*.zip|all|*.*");
const QString kJsonFilter = QStringLiteral("java|*.json|all|*.*");

}  // namespace

void SaveDatapackCommand(AppState& state) {
  const Datapack& datapack = state.workspace.datapack;
  const QString nameSpace = datapack.nameSpace();
  const QString path = state.dialogs->saveFile(QStringLiteral("Tessaline - Save DataPack"),
                                               nameSpace + QStringLiteral(".zip"), kZipFilter);
  if (path.isEmpty()) return;
  const FileSaveResult saved = SaveDatapack(path, nameSpace, datapack.title(), datapack.recipes());
  if (!saved.ok) {
    state.dialogs->messageBox(kMessageTitle,
                              QStringLiteral("The DataPack could not be saved.\n") + saved.error);
    return;
  }
  state.workspace.datapackPath = path;
  state.workspace.datapack.MarkSaved();
  ShowWindowTitle(state);
  ShowStatus(state, QStringLiteral("DataPack saved."));
}

bool ConfirmLosingChanges(AppState& state) {
  if (!state.workspace.datapack.isModified()) return true;
  switch (state.dialogs->askSaveChanges(
      kMessageTitle, QStringLiteral("The DataPack has unsaved changes. Save them first?"))) {
    case SaveChoice::Save:
      SaveDatapackCommand(state);
      // A save that was cancelled or failed keeps everything as it was.
      return !state.workspace.datapack.isModified();
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      return false;
  }
  return false;
}

void NewDatapackCommand(AppState& state) {
  if (!ConfirmLosingChanges(state)) return;
  Datapack& datapack = state.workspace.datapack;
  Datapack::State fresh;
  fresh.nameSpace = datapack.nameSpace();
  fresh.title = QStringLiteral("created with tessaline");
  fresh.target = datapack.target();
  datapack.Replace(QStringLiteral("New DataPack"), std::move(fresh));
  state.workspace.datapackPath.clear();
  datapack.MarkSaved();
  ShowWindowTitle(state);
  ShowStatus(state, QStringLiteral("New DataPack."));
}

void LoadDatapackCommand(AppState& state) {
  if (!ConfirmLosingChanges(state)) return;
  const QString path =
      state.dialogs->openFile(QStringLiteral("Tessaline - Load DataPack"), QString(), kZipFilter);
  if (path.isEmpty()) return;
  // The library is replaced only by an archive that opened: a cancel or an unreadable file
  // keeps the user's recipes.
  std::optional<LoadedDatapack> loaded = LoadDatapack(state.workspace.archive, path);
  if (!loaded) return;
  Datapack& datapack = state.workspace.datapack;
  Datapack::State next = datapack.state();
  next.recipes = std::move(loaded->recipes);
  if (loaded->title) next.title = *loaded->title;
  // The namespace keeps to the field's character rule, as typed text does.
  if (loaded->nameSpace && !loaded->nameSpace->isEmpty()) {
    next.nameSpace = KeepIdentifierCharacters(*loaded->nameSpace);
  }
  datapack.Replace(QStringLiteral("Load DataPack"), std::move(next));
  state.workspace.datapackPath = path;
  datapack.MarkSaved();
  ShowWindowTitle(state);
  ShowStatus(state, QStringLiteral("Datapack loaded."));
}

void ExportRecipeCommand(AppState& state) {
  if (!IsEditorRecipeValid(state)) {
    state.dialogs->messageBox(kMessageTitle, QStringLiteral("Error in the recipe"));
    return;
  }
  const QString path =
      state.dialogs->saveFile(QStringLiteral("Tessaline - Export recipe"),
                              DefaultExportFileName(state.draft.result->id), kJsonFilter);
  if (path.isEmpty()) return;
  const Recipe recipe = TakeRecipeFromEditor(state);
  const FileSaveResult exported = ExportRecipeFile(path, recipe);
  if (!exported.ok) {
    state.dialogs->messageBox(
        kMessageTitle, QStringLiteral("The recipe could not be exported.\n") + exported.error);
    return;
  }
  ShowStatus(state, QStringLiteral("Recipe exported."));
}

void ImportRecipeCommand(AppState& state) {
  const QString path = state.dialogs->openFile(QStringLiteral("Tessaline - Import recipe"),
                                               QStringLiteral(".json"), kJsonFilter);
  if (path.isEmpty()) return;
  // A file that cannot be read or is no JSON changes nothing and says nothing.
  const std::optional<Recipe> recipe = ImportRecipeFile(path);
  if (!recipe) return;
  ShowRecipeInEditor(EditorOf(state), *recipe);
  RecordDraftChange(state, QStringLiteral("Import recipe"));
  ShowStatus(state, QStringLiteral("Recipe imported."));
}
