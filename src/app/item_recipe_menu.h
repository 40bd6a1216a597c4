// The item browser's pop-up: the game's recipes that make the selected item ("Result") and
// those that use it ("Ingredient"). Choosing one at the top level shows it in the editor;
// under "Overwrite", offered while the editor's recipe may be stored, the editor's recipe is
// stored under that recipe's name.
#pragma once

#include "app/dialogs.h"

#include <QStringList>

#include <functional>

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

// A game recipe was chosen from the pop-up: its name.
using RecipeChosen = std::function<void(const QString& name)>;

// The pop-up for `item`: its top-level recipe items run `show`, those under "Overwrite" (added
// by `offerOverwrite` for a craftable or used item) run `store`.
MenuSpec ItemRecipeMenu(const Catalogue& catalogue, const RecipeCollection& vanilla,
                        const Item& item, bool offerOverwrite, const RecipeChosen& show,
                        const RecipeChosen& store);
// Right click in the item browser: the pop-up for the selected item, and what the user chose
// done (nothing without a selected item).
void ShowItemRecipeMenu(AppState& state);
