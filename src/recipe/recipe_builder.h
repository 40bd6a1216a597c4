// Turning the editor's content into a Recipe, and the test of whether that content may be
// stored at all. Every command that stores the editor's recipe asks IsEditorRecipeValid first
// and builds only when it holds.
#pragma once

#include "catalogue/item.h"
#include "recipe/editor_values.h"
#include "recipe/recipe.h"

// Resets `recipe` and fills it from the editor. For the shaped kind it sorts the alternatives
// of every occupied cell in place (by id, UTF-16 code units), so the grid shows the same order
// as the key it produced.
void BuildRecipeFromEditor(Recipe& recipe, const EditorValues& values, GridCellArray& cells);

// True when the editor holds a storable recipe: an ingredient (cell (0,0) for smelting, any
// cell and a count above 0 otherwise), a result, and a trigger item when the check box asks
// for one.
bool IsEditorRecipeValid(const EditorValues& values, const GridCellArray& cells);
