// The game's own recipes as commands: one shown in the editor, the editor's recipe stored
// under the name of one (so the datapack replaces that game recipe), or all of them copied
// into the library.
#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/commands_parts.h"
#include "editor/editor_state.h"
#include "editor/item_browser.h"
#include "library/vanilla_import.h"

void ShowVanillaRecipe(AppState& state, const QString& name) {
  // Names can repeat; every match is shown in turn, so the last one stays in the editor.
  for (const RecipeEntry& entry : state.vanillaRecipes.entries) {
    if (entry.name == name) ShowRecipeInEditor(state, entry.recipe);
  }
  ShowStatus(state, QStringLiteral("Minecraft recipe imported."));
}

void StoreUnderVanillaNameCommand(AppState& state, const QString& name) {
  // The pop-up offers these items only while the editor's recipe may be stored.
  Recipe recipe;
  BuildRecipeFromEditor(state, recipe);
  StoreUnderVanillaName(state.datapackRecipes, name, recipe);
  RefreshRecipeList(state);
  ShowStatus(state, QStringLiteral("Minecraft recipe overwritten."));
}

void ImportAllVanillaCommand(AppState& state) {
  ImportAllVanilla(state.datapackRecipes, state.vanillaRecipes);
  RefreshRecipeList(state);
  ShowStatus(state, QStringLiteral("All minecraft vanilla recipes imported."));
}
