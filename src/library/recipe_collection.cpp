#include "library/recipe_collection.h"

#include "core/text_order.h"

#include <algorithm>
#include <numeric>

bool RecipeCollection::Find(const QString& name) {
  current = IndexOf(name);
  return current >= 0;
}

int RecipeCollection::IndexOf(const QString& name) const {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

RecipeEntry& RecipeCollection::Append(const QString& name) {
  entries.push_back(RecipeEntry{name, Recipe{}});
  current = static_cast<int>(entries.size()) - 1;
  return entries.back();
}

void RecipeCollection::RemoveCurrent() {
  if (current < 0 || current >= static_cast<int>(entries.size())) return;
  entries.erase(entries.begin() + current);
  current = -1;
}

void RecipeCollection::SortByName() {
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return Utf16Less(entries[a].name, entries[b].name);
  });
  std::vector<RecipeEntry> sorted;
  sorted.reserve(entries.size());
  int newCurrent = -1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (static_cast<int>(order[i]) == current) newCurrent = static_cast<int>(i);
    sorted.push_back(std::move(entries[order[i]]));
  }
  entries = std::move(sorted);
  current = newCurrent;  // the current entry stays the same entry, at its new place
}
