// Merging crafting-recipe variants. The public data lists one variant per choice wherever the
// game accepts a tag or alternatives (eleven crafting tables, one per plank). Variants of one
// result that share their layout and differ in the items of one ingredient slot at a time are
// folded back into one recipe whose slot holds the set of those items.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One variant as listed: a shaped grid (rows top to bottom, "" for an empty cell) or a
// shapeless ingredient list.
struct CraftingVariant {
  bool shaped = false;
  int width = 0;               // shaped: cells per row; shapeless: unused
  std::vector<QString> cells;  // shaped: row by row; shapeless: the ingredients in order
  QString result;              // item id
  int count = 1;
};

// A merged recipe. Cells that held the same item in every variant form one slot; a slot
// accepts any of its items.
struct MergedCrafting {
  bool shaped = false;
  int width = 0;
  std::vector<int> cellSlot;           // slot of each cell; -1 for an empty cell
  std::vector<QStringList> slotItems;  // the items of each slot, ascending by id
  QString result;
  int count = 1;
  int variants = 1;  // how many listed variants it stands for
};

// Folds variants whose result, count, kind and cell layout agree and whose slots differ in one
// slot only, repeatedly, so independent slots (logs x coals) merge too. A merged recipe accepts
// exactly the union of its variants. Recipes come out in the order their layouts first appear.
std::vector<MergedCrafting> MergeVariants(const std::vector<CraftingVariant>& variants);
