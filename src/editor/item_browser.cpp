#include "editor/item_browser.h"

#include "core/text_order.h"

#include "app/app_state.h"
#include "catalogue/item.h"
#include "widgets/icon_grid.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace {

const QString kCraftableSuffix = QStringLiteral("\u00AE");   // "®"
const QString kIngredientSuffix = QStringLiteral("\u2071");  // "ⁱ"
const QString kMinecraftHeading = QStringLiteral("-- minecraft --");
const QString kOwnHeading = QStringLiteral("-- own namespace --");

// One listed item while the grid is rebuilt; the icon and the tooltip are read from the item
// when the row is added.
struct BrowserEntry {
  QString text;
  Item* item;
};

void AddRecipeRow(AppState& state, const RecipeEntry& entry) {
  const Item* result = state.catalogue.FindItem(entry.recipe.result.item);
  state.recipeListGrid->AddGridItem(entry.name, result ? result->icon : QImage(), 0, QString(), 0);
}

}  // namespace

void FillCategorySelector(AppState& state) {
  QComboBox& combo = *state.categoryCombo;
  // The map's keys are already in UTF-16 order. Filling a list that is not drawn meanwhile
  // keeps a long category list from flickering.
  combo.setUpdatesEnabled(false);
  combo.clear();
  for (const auto& [name, items] : state.catalogue.categories) combo.addItem(name);
  combo.setUpdatesEnabled(true);
}

void RefreshItemBrowser(AppState& state) {
  const QString filter = state.searchField->text();
  const auto category = state.catalogue.categories.find(state.categoryCombo->currentText());
  if (category == state.catalogue.categories.end()) return;

  std::vector<BrowserEntry> entries;
  entries.reserve(category->second.size());
  for (Item* item : category->second) {
    // The name only: ids are not searched.
    if (!filter.isEmpty() && !item->name.contains(filter, Qt::CaseInsensitive)) continue;
    QString text = item->name;
    if (item->craftable) text += kCraftableSuffix;
    if (item->usedAsIngredient) text += kIngredientSuffix;
    entries.push_back({std::move(text), item});
  }
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const BrowserEntry& a, const BrowserEntry& b) { return Utf16Less(a.text, b.text); });

  IconGrid& grid = *state.itemBrowserGrid;
  grid.ClearGrid();
  for (const BrowserEntry& entry : entries) {
    // QImage is shared: the row refers to the item's decoded icon, no pixels are copied.
    grid.AddGridItem(entry.text, entry.item->icon, reinterpret_cast<quintptr>(entry.item),
                     entry.item->id, 0);
  }
  grid.RedrawGrid();
}

void RefreshRecipeList(AppState& state) {
  state.datapackRecipes.SortByName();
  IconGrid& grid = *state.recipeListGrid;
  grid.ClearGrid();
  grid.AddGridItem(kMinecraftHeading, QImage(), 0, QString(), kGridHeading);
  for (const RecipeEntry& entry : state.datapackRecipes.entries) {
    if (entry.name.count(u':') == 1) AddRecipeRow(state, entry);
  }
  grid.AddGridItem(kOwnHeading, QImage(), 0, QString(), kGridHeading);
  for (const RecipeEntry& entry : state.datapackRecipes.entries) {
    if (!entry.name.contains(u':')) AddRecipeRow(state, entry);
  }
  // Names with two or more ":" fit neither heading and are not listed.
  grid.RedrawGrid();
}

Item* SelectedBrowserItem(const AppState& state) {
  const IconGrid& grid = *state.itemBrowserGrid;
  return reinterpret_cast<Item*>(grid.GridItemData(grid.GridSelectedIndex()));
}
