/*
 * Builds the item browser's right-click menu of the game's recipes for one item. RecipesMaking
 * matches recipe results against the item's id; RecipesUsing walks ingredient and key entries,
 * where a reference starting with '#' is looked up in the catalogue as a tag and searched for the
 * item. ItemRecipeMenu builds the "Result" and "Ingredient" submenus once for `show` and, when
 * overwriting is offered, once more under "Overwrite" for `store`. ShowItemRecipeMenu supplies the
 * selected item and callbacks that act on the application state.
 */
#include "app/item_recipe_menu.h"

#include "app/app_state.h"
#include "app/commands_parts.h"
#include "app/editor_install.h"
#include "draft/recipe_builder.h"
#include "editor/item_browser.h"

#include <algorithm>

namespace {

// An entry of a recipe names `item` itself, or a tag that has it among its members.
bool Names(const Catalogue& catalogue, const QString& reference, const Item& item) {
  // A plain reference must equal the id exactly, e.g. "minecraft:stick" matches only the item with
  // that id.
  if (!reference.startsWith(u'#')) return reference == item.id;
  const Item* found = catalogue.FindItem(reference);
  if (!found || !found->isTag) return false;
  // Members are compared by address, so `item` must be the very catalogue object the tag lists,
  // not an equal copy.
  const auto& members = static_cast<const ItemTag*>(found)->members;
  return std::find(members.begin(), members.end(), &item) != members.end();
}

// Works for any sequence whose elements carry an `items` list of references; it serves both the
// ingredients and the key.
template <typename Entries>
bool AnyNames(const Catalogue& catalogue, const Entries& entries, const Item& item) {
  for (const auto& entry : entries) {
    for (const QString& reference : entry.items) {
      // Returns at the first match, so a recipe naming the item in several entries is listed once.
      if (Names(catalogue, reference, item)) return true;
    }
  }
  return false;
}

// "Result" and "Ingredient", every recipe an item that runs `chosen` with its name.
void AddRecipeSubMenus(MenuSpec& menu, const Item& item, const QStringList& making,
                       const QStringList& using_, const RecipeChosen& chosen) {
  // Each action copies `chosen` and the name, so it still works after this function has returned
  // and the menu runs it later.
  const auto subMenu = [&chosen](const QStringList& names) {
    MenuSpec sub;
    for (const QString& name : names) sub.AddItem(name, [chosen, name] { chosen(name); });
    return sub;
  };
  // Whether a submenu appears follows the item's flags, not the list; a craftable item with no
  // matching recipe still gets an empty "Result".
  if (item.craftable) menu.AddSubMenu(QStringLiteral("Result"), subMenu(making));
  if (item.usedAsIngredient) menu.AddSubMenu(QStringLiteral("Ingredient"), subMenu(using_));
}

}  // namespace

QStringList RecipesMaking(const RecipeCollection& vanilla, const Item& item) {
  QStringList names;
  for (const RecipeEntry& entry : vanilla.entries) {
    if (entry.recipe.result.item == item.id) names << entry.name;
  }
  return names;
}

QStringList RecipesUsing(const Catalogue& catalogue, const RecipeCollection& vanilla,
                         const Item& item) {
  QStringList names;
  for (const RecipeEntry& entry : vanilla.entries) {
    if (AnyNames(catalogue, entry.recipe.ingredients, item) ||
        AnyNames(catalogue, entry.recipe.key, item)) {
      names << entry.name;
    }
  }
  return names;
}

MenuSpec ItemRecipeMenu(const Catalogue& catalogue, const RecipeCollection& vanilla,
                        const Item& item, bool offerOverwrite, const RecipeChosen& show,
                        const RecipeChosen& store) {
  // Each list is searched only when its flag asks for it, and the same lists feed both sets of
  // submenus.
  const QStringList making = item.craftable ? RecipesMaking(vanilla, item) : QStringList();
  const QStringList using_ =
      item.usedAsIngredient ? RecipesUsing(catalogue, vanilla, item) : QStringList();
  MenuSpec menu;
  // "Overwrite" is added first, so it sits above the top-level submenus.
  if ((item.craftable || item.usedAsIngredient) && offerOverwrite) {
    MenuSpec overwrite;
    AddRecipeSubMenus(overwrite, item, making, using_, store);
    menu.AddSubMenu(QStringLiteral("Overwrite"), std::move(overwrite));
  }
  AddRecipeSubMenus(menu, item, making, using_, show);
  return menu;
}

void ShowItemRecipeMenu(AppState& state) {
  const Item* item = SelectedBrowserItem(EditorOf(state));
  if (!item) return;
  // Storing under a game recipe's name is offered only while the editor's draft is valid.
  const bool offerOverwrite =
      (item->craftable || item->usedAsIngredient) && IsDraftValid(state.draft);
  // The callbacks keep a pointer to the state, which must outlive the menu's actions.
  AppState* s = &state;
  const MenuSpec menu = ItemRecipeMenu(
      state.workspace.catalogue, state.workspace.vanillaRecipes, *item, offerOverwrite,
      [s](const QString& name) { ShowVanillaRecipe(*s, name); },
      [s](const QString& name) { StoreUnderVanillaNameCommand(*s, name); });
  ShowPopupMenu(*state.dialogs, menu);
}
