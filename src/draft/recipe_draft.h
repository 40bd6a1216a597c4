// RecipeDraft: the recipe under edit, as data. The editor's widgets show a draft and write
// every change the user makes into it; commands read the draft, never the widgets. It holds
// what the editor holds, in the editor's own terms (the texts of the fields as typed, the
// catalogue items in the slots), so an unfinished recipe can be kept, compared, undone or
// handed to a tool without a window. Turning it into a Recipe is recipe_builder.h.
#pragma once

#include "catalogue/item.h"
#include "recipe/recipe.h"

#include <QString>

#include <vector>

enum class RecipeKindOption { Shaped, Shapeless, Smelting };

struct RecipeDraft {
  RecipeKindOption kind = RecipeKindOption::Shaped;
  QString groupText;
  QString countText = QStringLiteral("1");
  QString experienceText = QStringLiteral("0.1");
  QString cookingTimeText = QStringLiteral("200");
  Item* result = nullptr;       // the item in the result slot, or none
  bool triggerChecked = false;  // the "Trigger item:" check box
  Item* trigger = nullptr;      // the item in the trigger slot, or none
  // The grid, [column][row], each cell an ordered list of alternatives in the order they
  // were placed.
  GridCellArray cells{};
  // What a right click picked up, until the next left click drops it or a right click ends
  // the carrying.
  std::vector<Item*> carriedItems;
  // The recipe the draft was opened from (empty for a new one): members the editor does not
  // show travel from it into the recipe built from the draft.
  Recipe origin;

  bool IsSmelting() const { return kind == RecipeKindOption::Smelting; }
  // Switches the kind; the cells are kept as they are.
  void SetKind(RecipeKindOption newKind) { kind = newKind; }
  // A shaped recipe's key holds each cell's alternatives in id order; storing the draft puts
  // the cells themselves in that order, so the grid shows what was stored. Other kinds keep
  // the order the alternatives were placed in.
  void OrderShapedCells();
  void ClearCells();
  bool AnyCellOccupied() const;
  // The empty editor: shaped, no cells, no slots, count 1, cooking time 200, experience 0.1.
  void Reset();
};

// Ordinal order of item ids on UTF-16 units: the order of a shaped cell's alternatives.
void SortAlternatives(GridCellList& cell);
