// Item browser: the "Minecraft Vanilla" column, where the user finds an item by category and
// by a search text, and the recipe list of the datapack with its two headings. The item grid
// is rebuilt on every keystroke, so the refresh only filters, sorts and hands the grid the
// items' existing icons (shared, never copied or decoded).
#pragma once

struct AppState;
struct Item;

// The category drop-down list: every category name, in UTF-16 order ("#Tags" first).
void FillCategorySelector(AppState& state);
// The item grid: the selected category's items whose name contains the search text (any
// letter case), shown as name + "®" when craftable + "ⁱ" when used as an ingredient, sorted by
// that text. Leaves the grid alone when no known category is selected.
void RefreshItemBrowser(AppState& state);
// The recipe list: "-- minecraft --" over the recipes named "namespace:name", then
// "-- own namespace --" over those without a ":". Sorts the datapack collection by name.
void RefreshRecipeList(AppState& state);

// The item of the browser's selected row; null without a selection.
Item* SelectedBrowserItem(const AppState& state);
