// The item browser's pop-up: the game's recipes that make the selected item ("Result") and
// those that use it ("Ingredient"). Choosing one at the top level shows it in the editor;
// under "Overwrite", offered while the editor's recipe may be stored, the editor's recipe is
// stored under that recipe's name. The two id ranges end where the next begins, so long lists
// are cut rather than spill into another command.
#pragma once

#include "app/dialogs.h"

#include <QStringList>

struct AppState;
struct Catalogue;
struct Item;
struct RecipeCollection;

// Names of the game's recipes whose result is `item`, in list order.
QStringList RecipesMaking(const RecipeCollection& vanilla, const Item& item);
// Names of the game's recipes with an ingredient or key entry naming `item`, directly or as a
// member of a named tag; each at most once, in list order.
QStringList RecipesUsing(const Catalogue& catalogue, const RecipeCollection& vanilla,
                         const Item& item);

// The pop-up for `item`; `offerOverwrite` adds the "Overwrite" sub-menu for a craftable or
// used item.
MenuSpec ItemRecipeMenu(const Catalogue& catalogue, const RecipeCollection& vanilla,
                        const Item& item, bool offerOverwrite);
// Right click in the item browser: the pop-up for the selected item; what the user chose
// (id -1 for nothing, or without a selected item).
MenuChoice ShowItemRecipeMenu(AppState& state);
