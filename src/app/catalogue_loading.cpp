#include "app/catalogue_loading.h"

#include "app/app_state.h"
#include "library/vanilla_recipes.h"

bool LoadCatalogue(AppState& state, const QString& archivePath) {
  if (!state.archive.OpenResourceArchive(archivePath)) return false;
  // Tags resolve against the items, and the recipes mark items and fill a category, so the
  // order matters.
  LoadItemRegistry(state.catalogue, state.archive, state.json);
  LoadItemTags(state.catalogue, state.archive, state.json);
  LoadLanguages(state.catalogue, state.archive, state.json);
  LoadVanillaRecipes(state.catalogue, state.vanillaRecipes, state.archive, state.json);
  state.archive.CloseResourceArchive();
  return true;
}
