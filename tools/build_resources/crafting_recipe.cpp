/*
 * Converts a merged crafting recipe into a Recipe. ToCraftingRecipe sends shaped layouts to
 * Shaped, which trims the grid, assigns key letters and writes the pattern, and builds shapeless
 * ones itself. Both paths turn each slot's item ids into references through SlotReferences, which
 * prefers a tag from the TagTable over listing the ids.
 */
#include "build_resources/crafting_recipe.h"

#include <QSet>

#include <algorithm>

QStringList SlotReferences(const QStringList& ids, const TagTable& tags, bool toolResult) {
  // A single id is never replaced by a tag; with several, the ids go to Matching as a set, so
  // their order and duplicates do not matter there.
  if (ids.size() > 1) {
    const QString tag = tags.Matching(QSet<QString>(ids.begin(), ids.end()), toolResult);
    if (!tag.isEmpty()) return {QStringLiteral("#minecraft:") + tag};
  }
  QStringList sorted = ids;
  sorted.sort();
  return sorted;
}

namespace {

std::optional<Recipe> Shaped(const MergedCrafting& merged, const TagTable& tags, bool toolResult) {
  const int width = merged.width;
  // cellSlot holds, row by row, the slotItems index each cell uses, negative for an empty cell;
  // its size must be a whole number of rows.
  if (width <= 0 || merged.cellSlot.size() % width != 0) return std::nullopt;
  const int height = static_cast<int>(merged.cellSlot.size()) / width;
  auto slotAt = [&](int column, int row) { return merged.cellSlot[row * width + column]; };

  // The smallest rectangle holding every used cell; the listed grids are trimmed already,
  // but nothing is lost by making sure.
  int left = width, right = -1, top = height, bottom = -1;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if (slotAt(column, row) < 0) continue;
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  // Rejects a layout with no used cell (right stays -1) or whose used cells span more than three
  // columns or rows.
  if (right < 0 || right - left >= 3 || bottom - top >= 3) return std::nullopt;

  Recipe recipe;
  recipe.type = kCraftingShaped;
  recipe.result = {merged.result, merged.count};
  // Slots that accept the same references share one letter, as they would in the editor.
  std::vector<QStringList> references;
  for (const QStringList& ids : merged.slotItems) {
    references.push_back(SlotReferences(ids, tags, toolResult));
  }
  std::vector<QChar> letterOf(merged.slotItems.size());
  for (int column = left; column <= right; ++column) {
    for (int row = top; row <= bottom; ++row) {
      const int slot = slotAt(column, row);
      if (slot < 0 || !letterOf[slot].isNull()) continue;
      const auto same = std::find_if(recipe.key.begin(), recipe.key.end(), [&](const KeyEntry& e) {
        return e.items == references[slot];
      });
      if (same != recipe.key.end()) {
        letterOf[slot] = same->letter.front();
        continue;
      }
      // The letter is the cell's place in a 3-wide grid counted row by row from the box's corner:
      // one row down in the first column is 'D', one column right in the top row is 'B'. Cells are
      // visited column by column, so a slot filling several cells takes the letter of the topmost
      // cell in its leftmost column.
      letterOf[slot] = QChar(65 + 3 * (row - top) + (column - left));
      recipe.key.push_back({QString(letterOf[slot]), references[slot]});
    }
  }
  for (int row = top; row <= bottom; ++row) {
    QString line;
    for (int column = left; column <= right; ++column) {
      const int slot = slotAt(column, row);
      line += slot < 0 ? QChar(' ') : letterOf[slot];
    }
    recipe.pattern[row - top] = line;
  }
  // Keys were added in column order (A, D, B, E for a full 2 by 2 box); sorting puts them in
  // letter order.
  std::sort(recipe.key.begin(), recipe.key.end(),
            [](const KeyEntry& a, const KeyEntry& b) { return a.letter < b.letter; });
  return recipe;
}

}  // namespace

std::optional<Recipe> ToCraftingRecipe(const MergedCrafting& merged, const TagTable& tags,
                                       bool toolResult) {
  if (merged.shaped) return Shaped(merged, tags, toolResult);
  // A shapeless recipe adds one ingredient per used cell, so a slot filling two cells appears
  // twice.
  if (merged.cellSlot.empty() || merged.cellSlot.size() > 9) return std::nullopt;
  Recipe recipe;
  recipe.type = kCraftingShapeless;
  recipe.result = {merged.result, merged.count};
  for (int slot : merged.cellSlot) {
    if (slot < 0) continue;
    recipe.ingredients.push_back({SlotReferences(merged.slotItems[slot], tags, toolResult)});
  }
  if (recipe.ingredients.empty()) return std::nullopt;
  return recipe;
}
