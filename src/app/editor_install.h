// Plugs the editor (item browser, slot drawing and interactions, the draft's fields) and the
// recipe list into the program: fills the handlers that the window's events run. Called on a
// fresh AppState before StartUp, which then runs the handlers at their moments of start-up;
// the editor's controls are bound as soon as they exist.
#pragma once

#include "recipe/recipe.h"

struct AppState;

void InstallEditor(AppState& state);

// Whether the draft may be stored, and the recipe it stands for, are the draft's own
// (IsDraftValid, BuildRecipeFromDraft in draft/recipe_builder.h).
// The recipe a store command takes: a shaped draft's cells are put in their key's order
// first, and the grid shows that order.
Recipe TakeRecipeFromEditor(AppState& state);
