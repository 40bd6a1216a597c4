/*
 * Looks up, appends and sorts named recipe entries. Only SortByName sets up the name order that
 * InLibrary's binary search needs.
 */
#include "library/recipe_collection.h"

#include "core/text_order.h"

#include <algorithm>
#include <numeric>

int RecipeCollection::IndexOf(const QString& name) const {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

RecipeEntry& RecipeCollection::Append(const QString& name) {
  // The returned reference holds only until entries next grows or is reordered.
  entries.push_back(RecipeEntry{name, Recipe{}});
  return entries.back();
}

void RecipeCollection::SortByName() {
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The indices are sorted and each entry is then moved once, so no recipe is copied while
  // sorting.
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return Utf16Less(entries[a].name, entries[b].name);
  });
  std::vector<RecipeEntry> sorted;
  sorted.reserve(entries.size());
  for (const std::size_t from : order) sorted.push_back(std::move(entries[from]));
  entries = std::move(sorted);
}
