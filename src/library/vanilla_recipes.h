// Vanilla recipes: the game's own recipes from the "recipes/" entries of the resource archive.
// They fill VanillaRecipes (shown in the editor, stored under their names, imported all at
// once) and mark in the catalogue which items some game recipe produces or consumes.
#pragma once

#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "json/json_cursor.h"
#include "library/recipe_collection.h"

// Reads every "recipes/" entry of the open archive into `vanilla` in any version's form, keeps
// the kinds the editor edits, sets the items' craftable and usedAsIngredient marks, fills the
// "smelting" category, and closes the archive: it is the last loader of start-up.
void LoadVanillaRecipes(Catalogue& catalogue, RecipeCollection& vanilla, ResourceArchive& archive,
                        JsonCursor& json);
