// Turning a draft into a Recipe, and the test of whether a draft may be stored at all. Every
// command that stores the editor's recipe asks IsDraftValid first and builds only when it
// holds. Building reads the draft and changes nothing in it.
#pragma once

#include "draft/recipe_draft.h"
#include "recipe/recipe.h"

// The recipe the draft stands for. For the shaped kind every cell's alternatives go into the
// key in id order (UTF-16 code units), whatever order the draft holds them in.
Recipe BuildRecipeFromDraft(const RecipeDraft& draft);

// True when the draft holds a storable recipe: an ingredient (any cell for the grid kinds,
// every slot of the others but the optional ones), a count above 0 where the kind has one, a result
// where it has one, and a trigger item when the check box asks for one.
bool IsDraftValid(const RecipeDraft& draft);
