// What the checker compares a pack with: the catalogue (items, tags and the release each item
// arrived in) and the game's own recipes. The window passes what it loaded at start-up; the
// command-line program reads both from the resource archive with LoadGameReference.
#pragma once

#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "library/recipe_collection.h"

#include <QSet>
#include <QString>

struct GameRecipes {
  // The recipes of every kind with ingredients (crafting, cooking, stonecutting, smithing,
  // transmute), named as in the resource archive ("acacia_boat.json", standing for
  // minecraft:acacia_boat).
  std::vector<RecipeEntry> recipes;
  // The id ("minecraft:acacia_boat") of every recipe of the game, of any kind.
  QSet<QString> ids;
};

// The game's recipes of a collection such as the window's vanilla recipes.
GameRecipes GameRecipesOf(const RecipeCollection& vanilla);
// Adds the id of every "recipes/" entry of a resource archive's listing: the kinds without
// ingredients (the special crafting kinds) are not in a collection, yet a pack may name them.
void AddGameRecipeIds(const std::vector<ArchiveEntry>& archiveEntries, GameRecipes& game);

struct GameReference {
  Catalogue catalogue;
  GameRecipes recipes;
};

// Reads the items, tags and recipes of the resource archive at `path`; false (leaving
// `reference` empty) when it cannot be opened as a zip.
bool LoadGameReference(const QString& path, GameReference& reference);
