// The commands, one group per file: the library commands (commands_library.cpp), the file
// commands (commands_files.cpp) and the game's recipes (commands_vanilla.cpp). Each menu item,
// pop-up item and shortcut is connected to one of them (commands.cpp); tests call them too.
#pragma once

#include "app/dialogs.h"
#include "check/finding.h"
#include "core/result.h"
#include "library/datapack_save.h"

#include <vector>

#include <QString>

struct AppState;

inline const QString kMessageTitle = QStringLiteral("Tessaline");

// New, Overwrite, Open and Delete; the last three act on the recipe list's selected row.
void NewRecipe(AppState& state);
void OverwriteRecipe(AppState& state);
void OpenRecipe(AppState& state);
void DeleteRecipe(AppState& state);

// "Save DataPack", "Load DataPack", "Export Recipe" and "Import Recipe".
void SaveDatapackCommand(AppState& state);
// "Save DataPack for Versions…": one pack for every game version from one chosen release to
// another (the base in the oldest's forms, overlays for the newer ones).
void SaveDatapackForVersionsCommand(AppState& state);
void LoadDatapackCommand(AppState& state);
// The same without the file dialog: a datapack zip at `path` loaded (after the question about
// unsaved changes, which the caller asks), a recipe file at `path` imported.
void LoadDatapackFrom(AppState& state, const QString& path);
void ImportRecipeFrom(AppState& state, const QString& path);
// A file handed from outside (the command line, a drop onto the window): a ".json" file is
// imported as a recipe, anything else loaded as a datapack.
void OpenFileFromOutside(AppState& state, const QString& path);
// "Check DataPack": the findings in a list; a chosen finding's recipe opens in the editor.
void CheckDatapackCommand(AppState& state);
// The checker's findings on the library as it would be saved, or on the entries a save just
// wrote.
std::vector<Finding> CheckLibrary(AppState& state,
                                  const std::vector<DatapackEntry>* saved = nullptr);
// The checker's findings on the datapack zip at `path`, read as `tessaline-pack check` reads
// it; fails when the zip cannot be read.
Result<std::vector<Finding>> CheckPackFile(AppState& state, const QString& path);
// "Check: 2 errors, 1 warning." for the status bar; "" when there is neither.
QString FindingCountText(const std::vector<Finding>& findings);
// The check of a pack just saved from the document as it stands, over the entries it wrote:
// on a thread of its own when background work is on (over a copy of the document, so edits
// go on meanwhile), else at once. The status bar then says `saidSaved` and the count.
void CheckSavedPack(AppState& state, std::vector<DatapackEntry> entries, const QString& saidSaved);
// Waits until no such check runs (their counts still come through the event loop): for what
// replaces the catalogue or the game's recipes they read.
void WaitForSaveChecks(AppState& state);
// File > Open Recent shows the remembered datapacks; choosing one loads it.
void RefreshRecentMenu(AppState& state);
// An empty library in place of the open one (the namespace and game version stay).
void NewDatapackCommand(AppState& state);
// Before the open library is replaced or the window closes: true when nothing unsaved would
// be lost, or the user saved or discarded it; false when the user cancelled (or a save did
// not complete), and everything stays as it was.
bool ConfirmLosingChanges(AppState& state);
void ExportRecipeCommand(AppState& state);
void ImportRecipeCommand(AppState& state);

// The game's recipe `name` in the editor; the editor's recipe stored as "minecraft:" + `name`;
// the library replaced by all of the game's recipes.
void ShowVanillaRecipe(AppState& state, const QString& name);
void StoreUnderVanillaNameCommand(AppState& state, const QString& name);
void ImportAllVanillaCommand(AppState& state);

// The recipe list's pop-up, built anew on every right click: "Open" and a separator for a
// selected row, "New" for a storable editor recipe, then "Overwrite" (storable recipe) and
// "Delete" for a selected row, each behind its single item "confirm".
MenuSpec RecipeListMenu(AppState& state, bool editorValid, bool rowSelected);
void ShowRecipeListMenu(AppState& state);
// Double click on a row: the library recipe of that name into the editor, without a message.
void OpenSelectedRecipe(AppState& state);
