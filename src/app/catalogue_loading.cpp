#include "app/catalogue_loading.h"

#include "app/app_state.h"
#include "check/game_reference.h"
#include "library/vanilla_recipes.h"

bool LoadCatalogue(Workspace& workspace, const QString& archivePath) {
  JsonCursor json;
  if (!workspace.archive.OpenResourceArchive(archivePath)) return false;
  // Tags resolve against the items, and the recipes mark items and fill a category, so the
  // order matters.
  LoadItemRegistry(workspace.catalogue, workspace.archive, json);
  LoadItemTags(workspace.catalogue, workspace.archive, json);
  LoadLanguages(workspace.catalogue, workspace.archive, json);
  // The checker's view of the game's recipes: every kind the editor reads, and the ids of the
  // kinds it does not (the loader below closes the archive, so its listing is kept first).
  const std::vector<ArchiveEntry> entries = workspace.archive.entries();
  LoadVanillaRecipes(workspace.catalogue, workspace.vanillaRecipes, workspace.archive, json);
  workspace.archive.CloseResourceArchive();
  workspace.gameRecipes = std::make_unique<GameRecipes>(GameRecipesOf(workspace.vanillaRecipes));
  AddGameRecipeIds(entries, *workspace.gameRecipes);
  return true;
}
