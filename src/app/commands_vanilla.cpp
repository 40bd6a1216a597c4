// The game's own recipes as commands: one shown in the editor, the editor's recipe stored
// under the name of one (so the datapack replaces that game recipe), or all of them copied
// into the library.
#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/commands_parts.h"
#include "app/editor_install.h"
#include "app/undo_history.h"
#include "editor/editor_state.h"
#include "library/vanilla_import.h"

void ShowVanillaRecipe(AppState& state, const QString& name) {
  // Names can repeat; every match is shown in turn, so the last one stays in the editor.
  for (const RecipeEntry& entry : state.workspace.vanillaRecipes.entries) {
    if (entry.name == name) ShowRecipeInEditor(EditorOf(state), entry.recipe);
  }
  RecordDraftChange(state, QStringLiteral("Show game recipe"));
  ShowStatus(state.widgets, QStringLiteral("Minecraft recipe imported."));
}

void StoreUnderVanillaNameCommand(AppState& state, const QString& name) {
  // The pop-up offers these items only while the editor's recipe may be stored.
  const Recipe recipe = TakeRecipeFromEditor(state);
  state.workspace.datapack.EditRecipes(
      QStringLiteral("Overwrite game recipe"),
      [&](RecipeCollection& recipes) { StoreUnderVanillaName(recipes, name, recipe); });
  ShowStatus(state.widgets, QStringLiteral("Minecraft recipe overwritten."));
}

void ImportAllVanillaCommand(AppState& state) {
  state.workspace.datapack.EditRecipes(QStringLiteral("Import all game recipes"),
                                       [&state](RecipeCollection& recipes) {
                                         ImportAllVanilla(recipes, state.workspace.vanillaRecipes);
                                       });
  ShowStatus(state.widgets, QStringLiteral("All minecraft vanilla recipes imported."));
}
