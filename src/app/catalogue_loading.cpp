#include "app/catalogue_loading.h"

#include "app/app_state.h"
#include "library/vanilla_recipes.h"

bool LoadCatalogue(AppState& state, const QString& archivePath) {
  if (!state.workspace.archive.OpenResourceArchive(archivePath)) return false;
  // Tags resolve against the items, and the recipes mark items and fill a category, so the
  // order matters.
  LoadItemRegistry(state.workspace.catalogue, state.workspace.archive, state.json);
  LoadItemTags(state.workspace.catalogue, state.workspace.archive, state.json);
  LoadLanguages(state.workspace.catalogue, state.workspace.archive, state.json);
  LoadVanillaRecipes(state.workspace.catalogue, state.workspace.vanillaRecipes,
                     state.workspace.archive, state.json);
  state.workspace.archive.CloseResourceArchive();
  return true;
}
