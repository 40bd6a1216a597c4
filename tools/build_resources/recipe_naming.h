// File names for the crafting recipes of the default build, following the game's own naming
// where the data lets us tell it: the main recipe of a result is named after the result, a
// recolouring recipe (one dye plus any of several other-coloured items) is "dye_<result>",
// and any further recipe is "<result>_from_<the ingredient that sets it apart>".
#pragma once

#include "recipe/recipe.h"

#include <QString>

#include <vector>

struct NamingInput {
  const Recipe* recipe = nullptr;
  int variants = 1;  // listed variants merged into it; the largest is the main recipe
};

// Names (without ".json") for the recipes of one result, parallel to `recipes`. The names
// may still collide with other results' names; MakeNamesUnique settles that.
std::vector<QString> NameCraftingRecipes(const QString& resultName,
                                         const std::vector<NamingInput>& recipes);

// Keeps the first of equal names and gives later ones "_2", "_3", ... (skipping names taken).
void MakeNamesUnique(std::vector<QString>& names);

// "stone" for "minecraft:stone", "planks" for "#minecraft:planks".
QString ShortName(const QString& reference);
