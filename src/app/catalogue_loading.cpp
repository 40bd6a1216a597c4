#include "app/catalogue_loading.h"

#include "app/app_state.h"
#include "check/game_reference.h"
#include "library/vanilla_recipes.h"

bool LoadCatalogue(AppState& state, const QString& archivePath) {
  if (!state.workspace.archive.OpenResourceArchive(archivePath)) return false;
  // Tags resolve against the items, and the recipes mark items and fill a category, so the
  // order matters.
  LoadItemRegistry(state.workspace.catalogue, state.workspace.archive, state.json);
  LoadItemTags(state.workspace.catalogue, state.workspace.archive, state.json);
  LoadLanguages(state.workspace.catalogue, state.workspace.archive, state.json);
  // The checker's view of the game's recipes: every kind the editor reads, and the ids of the
  // kinds it does not (the loader below closes the archive, so its listing is kept first).
  const std::vector<ArchiveEntry> entries = state.workspace.archive.entries();
  LoadVanillaRecipes(state.workspace.catalogue, state.workspace.vanillaRecipes,
                     state.workspace.archive, state.json);
  state.workspace.archive.CloseResourceArchive();
  state.workspace.gameRecipes =
      std::make_unique<GameRecipes>(GameRecipesOf(state.workspace.vanillaRecipes));
  AddGameRecipeIds(entries, *state.workspace.gameRecipes);
  return true;
}
