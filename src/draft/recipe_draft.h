// RecipeDraft: the recipe under edit, as data. The editor's widgets show a draft and write
// every change the user makes into it; commands read the draft, never the widgets. It holds
// what the editor holds, in the editor's own terms (the texts of the fields as typed, the
// catalogue items in the slots), so an unfinished recipe can be kept, compared, undone or
// handed to a tool without a window. Turning it into a Recipe is recipe_builder.h.
#pragma once

#include "catalogue/item.h"
#include "format/item_components.h"
#include "format/version_table.h"
#include "recipe/recipe.h"

#include <QString>

#include <vector>

struct RecipeDraft {
  // The kind, un-namespaced, one of the kinds table's editable ones: "crafting_shaped".
  QString kind = kCraftingShaped;
  QString groupText;
  QString countText = QStringLiteral("1");
  QString experienceText = QStringLiteral("0.1");
  QString cookingTimeText = QStringLiteral("200");
  Item* result = nullptr;       // the item in the result slot, or none
  bool triggerChecked = false;  // the "Trigger item:" check box
  Item* trigger = nullptr;      // the item in the trigger slot, or none
  // The grid, [column][row], each cell an ordered list of alternatives in the order they
  // were placed. The grid kinds use all nine cells; the others use the top row, one cell per
  // slot of the kind in the table's order: (0,0) the ingredient of cooking and stonecutting;
  // template, base, addition in (0,0), (1,0), (2,0); input and material in (0,0), (1,0).
  GridCellArray cells{};
  // What a right click picked up, until the next left click drops it or a right click ends
  // the carrying.
  std::vector<Item*> carriedItems;
  // The recipe the draft was opened from (empty for a new one): members the editor does not
  // show travel from it into the recipe built from the draft.
  Recipe origin;
  // The item data of the result (its name, lore, enchantments, …): shown and edited with the
  // result, stored with it.
  ItemComponents resultComponents;

  // The kind's row of the kinds table; shaped for a kind the table does not have.
  const RecipeKind& Kind() const;
  // Shaped and shapeless: the nine cells. The other kinds: the slots of Kind().
  bool UsesGrid() const { return Kind().family == KindFamily::Crafting; }
  // Switches the kind; the cells are kept as they are. A cooking time still at some cooking
  // kind's default becomes the new kind's default for the target `row` (smelting 200, blasting
  // 100, blasting 200 from 26.3 on, …), so the field says what the game would do; a time the
  // user chose stays.
  void SetKind(const QString& newKind, const FormatRow& row = OldestRow());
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
