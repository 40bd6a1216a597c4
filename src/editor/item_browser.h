// Item browser: the "Minecraft Vanilla" column, where the user finds an item by category and
// by a search text. The item grid
// is rebuilt on every keystroke, so the refresh only filters, sorts and hands the grid the
// items' existing icons (shared, never copied or decoded).
#pragma once

#include <vector>

struct Editor;
struct Item;

// The category drop-down list: every category name, in UTF-16 order ("#Tags" first).
void FillCategorySelector(const Editor& e);
// The item grid: the selected category's items whose name contains the search text (any
// letter case), shown as name + "®" when craftable + "ⁱ" when used as an ingredient, sorted by
// that text. Leaves the grid alone when no known category is selected.
void RefreshItemBrowser(const Editor& e);
// The item of the browser's selected row; null without a selection.
Item* SelectedBrowserItem(const Editor& e);
// The items (and tags) of every selected row, in the browser's order: several rows are
// selected with Ctrl and Shift clicks.
std::vector<Item*> SelectedBrowserItems(const Editor& e);
