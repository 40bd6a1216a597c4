#include "editor/item_browser.h"

#include "core/text_order.h"

#include "catalogue/item.h"
#include "editor/editor.h"
#include "widgets/icon_grid.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace {

const QString kCraftableSuffix = QStringLiteral("\u00AE");   // "®"
const QString kIngredientSuffix = QStringLiteral("\u2071");  // "ⁱ"

// One listed item while the grid is rebuilt; the icon and the tooltip are read from the item
// when the row is added.
struct BrowserEntry {
  QString text;
  Item* item;
};

}  // namespace

void FillCategorySelector(const Editor& e) {
  QComboBox& combo = *e.w.categoryCombo;
  // The map's keys are already in UTF-16 order. Filling a list that is not drawn meanwhile
  // keeps a long category list from flickering.
  combo.setUpdatesEnabled(false);
  combo.clear();
  for (const auto& [name, items] : e.catalogue.categories) combo.addItem(name);
  combo.setUpdatesEnabled(true);
}

void RefreshItemBrowser(const Editor& e) {
  const QString filter = e.w.searchField->text();
  const auto category = e.catalogue.categories.find(e.w.categoryCombo->currentText());
  if (category == e.catalogue.categories.end()) return;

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

  IconGrid& grid = *e.w.itemBrowserGrid;
  grid.ClearGrid();
  for (const BrowserEntry& entry : entries) {
    // QImage is shared: the row refers to the item's decoded icon, no pixels are copied.
    grid.AddGridItem(entry.text, entry.item->icon, reinterpret_cast<quintptr>(entry.item),
                     entry.item->id, 0);
  }
  grid.RedrawGrid();
}

Item* SelectedBrowserItem(const Editor& e) {
  const IconGrid& grid = *e.w.itemBrowserGrid;
  return reinterpret_cast<Item*>(grid.GridItemData(grid.GridSelectedIndex()));
}

std::vector<Item*> SelectedBrowserItems(const Editor& e) {
  const IconGrid& grid = *e.w.itemBrowserGrid;
  std::vector<Item*> items;
  for (int row : grid.GridSelectedIndices()) {
    if (Item* item = reinterpret_cast<Item*>(grid.GridItemData(row))) items.push_back(item);
  }
  return items;
}
