#include "draft/recipe_draft.h"

#include "core/text_order.h"

#include <algorithm>

void SortAlternatives(GridCellList& cell) {
  std::stable_sort(cell.begin(), cell.end(),
                   [](const Item* a, const Item* b) { return Utf16Less(a->id, b->id); });
}

const RecipeKind& RecipeDraft::Kind() const {
  const RecipeKind* found = FindRecipeKind(kind);
  return found != nullptr ? *found : *FindRecipeKind(kCraftingShaped);
}

void RecipeDraft::SetKind(const QString& newKind) {
  kind = newKind;
  const RecipeKind& now = Kind();
  if (now.family != KindFamily::Cooking) return;
  const QString untouched = cookingTimeText.trimmed();
  for (const RecipeKind& other : RecipeKinds()) {
    if (other.family == KindFamily::Cooking &&
        untouched == QString::number(other.defaultCookingTime)) {
      cookingTimeText = QString::number(now.defaultCookingTime);
      return;
    }
  }
}

void RecipeDraft::OrderShapedCells() {
  if (kind != kCraftingShaped) return;
  for (auto& column : cells) {
    for (GridCellList& cell : column) SortAlternatives(cell);
  }
}

void RecipeDraft::ClearCells() {
  for (auto& column : cells) {
    for (GridCellList& cell : column) cell.clear();
  }
}

bool RecipeDraft::AnyCellOccupied() const {
  for (const auto& column : cells) {
    for (const GridCellList& cell : column) {
      if (!cell.empty()) return true;
    }
  }
  return false;
}

void RecipeDraft::Reset() {
  const std::vector<Item*> carried = std::move(carriedItems);
  *this = RecipeDraft();
  // What the hand holds is not part of the recipe: emptying the editor keeps it.
  carriedItems = carried;
}
