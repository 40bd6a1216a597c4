// Putting recipes into the open datapack document from a GUI test, the way the library
// commands do: through the document, so the recipe list redraws.
#pragma once

#include "app/app_state.h"
#include "app/datapack_view.h"
#include "app/editor_install.h"

inline void AddLibraryRecipe(AppState& state, const QString& name, const Recipe& recipe = {}) {
  state.workspace.datapack.EditRecipes(
      QString(), [&](RecipeCollection& recipes) { recipes.Append(name).recipe = recipe; });
}
