// EditorValues: what the recipe editor holds apart from the grid cells, as plain values, so
// turning the editor into a recipe (and testing whether it may be stored) needs no widgets.
// The editor fills one of these when a command asks for its recipe.
#pragma once

#include <QString>

struct Item;

enum class RecipeKindOption { Shaped, Shapeless, Smelting };

struct EditorValues {
  RecipeKindOption kind = RecipeKindOption::Shaped;
  QString groupText;
  QString countText;
  QString experienceText;
  QString cookingTimeText;
  const Item* result = nullptr;   // the item in the result slot, or none
  bool triggerChecked = false;    // the "Trigger item:" check box
  const Item* trigger = nullptr;  // the item in the trigger slot, or none
};
