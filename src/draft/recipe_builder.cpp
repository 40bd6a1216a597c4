#include "draft/recipe_builder.h"

#include "recipe/number_text.h"

#include <algorithm>

namespace {

QStringList CellIds(const GridCellList& cell) {
  QStringList ids;
  ids.reserve(static_cast<qsizetype>(cell.size()));
  for (const Item* item : cell) ids.append(item->id);
  return ids;
}

bool IsBlankRow(const QString& row) {
  return std::all_of(row.begin(), row.end(), [](QChar c) { return c == u' '; });
}

// Cuts the pattern down to the smallest rectangle that holds every occupied cell: blank
// columns at either side, blank rows above, and unused rows below become "".
void TrimPattern(std::array<QString, 3>& rows) {
  auto allStartWithBlank = [&rows] {
    return std::all_of(rows.begin(), rows.end(),
                       [](const QString& row) { return !row.isEmpty() && row.front() == u' '; });
  };
  while (allStartWithBlank()) {
    for (QString& row : rows) row.remove(0, 1);
  }
  auto allEndWithBlank = [&rows] {
    return std::all_of(rows.begin(), rows.end(),
                       [](const QString& row) { return !row.isEmpty() && row.back() == u' '; });
  };
  while (allEndWithBlank()) {
    for (QString& row : rows) row.chop(1);
  }
  if (IsBlankRow(rows[0])) {
    rows[0] = rows[1];
    rows[1] = rows[2];
    rows[2].clear();
    if (IsBlankRow(rows[0])) {
      rows[0] = rows[1];
      rows[1].clear();
    }
  }
  if (IsBlankRow(rows[2])) {
    rows[2].clear();
    if (IsBlankRow(rows[1])) rows[1].clear();
  }
}

void BuildShaped(Recipe& recipe, const GridCellArray& cells) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      GridCellList cell = cells[c][r];
      QString letter(u' ');
      if (!cell.empty()) {
        SortAlternatives(cell);
        const QStringList ids = CellIds(cell);
        const auto found =
            std::find_if(recipe.key.begin(), recipe.key.end(),
                         [&ids](const KeyEntry& entry) { return entry.items == ids; });
        if (found != recipe.key.end()) {
          letter = found->letter;
        } else {
          // The letter names the cell that first used this set: "A" to "I" in reading order.
          letter = QChar(static_cast<char16_t>(u'A' + 3 * r + c));
          recipe.key.push_back(KeyEntry{letter, ids});
        }
      }
      recipe.pattern[r].append(letter);
    }
  }
  TrimPattern(recipe.pattern);
}

void BuildShapeless(Recipe& recipe, const GridCellArray& cells) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      if (!cells[c][r].empty()) recipe.ingredients.push_back(IngredientEntry{CellIds(cells[c][r])});
    }
  }
}

}  // namespace

Recipe BuildRecipeFromDraft(const RecipeDraft& draft) {
  const RecipeKind& kind = draft.Kind();
  Recipe recipe;
  recipe.type = kind.kind;
  recipe.group = draft.groupText;
  recipe.result.count = static_cast<qint32>(ParseNumberText(draft.countText));
  recipe.cookingtime = static_cast<qint32>(ParseNumberText(draft.cookingTimeText));
  recipe.experience = ParseDecimalText(draft.experienceText);
  if (draft.result != nullptr) recipe.result.item = draft.result->id;
  // A trim has no result: whatever the slot still shows from another kind is not part of it.
  if (kind.result == KindResult::None) recipe.result = {};
  if (kind.result != KindResult::None) SetResultComponents(recipe, draft.resultComponents);
  if (draft.triggerChecked && draft.trigger != nullptr) recipe.trigger_item = draft.trigger->id;

  if (recipe.type == kCraftingShaped) {
    BuildShaped(recipe, draft.cells);
  } else if (recipe.type == kCraftingShapeless) {
    BuildShapeless(recipe, draft.cells);
  } else {
    // One slot per cell of the top row: cooking's one ingredient in (0,0) with all of its
    // alternatives, smithing's template, base and addition side by side.
    for (qsizetype i = 0; i < kind.slotMembers.size() && i < 3; ++i) {
      const GridCellList& cell = draft.cells[i][0];
      // An empty slot the kind may leave out is left out.
      const bool absent = cell.empty() && kind.optionalSlots.contains(kind.slotMembers[i]);
      recipe.ingredients.push_back(IngredientEntry{CellIds(cell), absent});
    }
  }
  return recipe;
}

bool IsDraftValid(const RecipeDraft& draft) {
  const RecipeKind& kind = draft.Kind();
  if (draft.UsesGrid()) {
    if (!draft.AnyCellOccupied()) return false;
  } else {
    for (qsizetype i = 0; i < kind.slotMembers.size() && i < 3; ++i) {
      if (draft.cells[i][0].empty() && !kind.optionalSlots.contains(kind.slotMembers[i])) {
        return false;
      }
    }
  }
  if (kind.hasCount() && ParseNumberText(draft.countText) <= 0) return false;
  if (kind.result != KindResult::None && draft.result == nullptr) return false;
  if (draft.triggerChecked && draft.trigger == nullptr) return false;
  return true;
}
