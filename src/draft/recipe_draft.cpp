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

namespace {

// The game's cooking time of a recipe of the cooking kind that names none, in the row's numbers:
// the kinds table holds those of the games before 26.3 (every one even), which count smoking
// and blasting at twice the speed.
qint32 DefaultCookingTime(const RecipeKind& kind, const FormatRow& row) {
  return CookingTimeFor(kind.kind, kind.defaultCookingTime, OldestRow(), row)
      .value_or(kind.defaultCookingTime);
}

}  // namespace

void RecipeDraft::SetKind(const QString& newKind, const FormatRow& row) {
  kind = newKind;
  const RecipeKind& now = Kind();
  if (now.family != KindFamily::Cooking) return;
  const QString untouched = cookingTimeText.trimmed();
  // A default of either numbering counts as untouched: the draft may date from another target.
  for (const RecipeKind& other : RecipeKinds()) {
    if (other.family == KindFamily::Cooking &&
        (untouched == QString::number(other.defaultCookingTime) ||
         untouched == QString::number(DefaultCookingTime(other, row)))) {
      cookingTimeText = QString::number(DefaultCookingTime(now, row));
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
