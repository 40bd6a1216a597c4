// The datapack checker: looks at a pack as the game will see it and lists what makes recipes
// fail silently or fight each other: files the game cannot read, recipes breaking one of the
// game's rules (a ragged pattern, a symbol missing from the key, …), two recipes the game cannot
// tell apart (also against the game's own recipes), items, tags and kinds the target game does
// not know, unlock advancements naming no recipe or matching any item, and a pack.mcmeta that
// does not fit the folders and forms inside. It checks the library as it would be saved, so
// the window can run it on unsaved edits; a loaded pack that was not edited is checked as the
// bytes it holds.
#pragma once

#include "catalogue/catalogue.h"
#include "check/finding.h"
#include "check/game_reference.h"
#include "library/datapack_content.h"
#include "library/datapack_save.h"

#include <QString>

#include <vector>

struct CheckOptions {
  // Items, tags and first releases; without it those checks are skipped (an info says so).
  const Catalogue* catalogue = nullptr;
  // The game's own recipes; without them clashes with them are not looked for.
  const GameRecipes* gameRecipes = nullptr;
  // The game version to check for (a row key); "" for the content's own target.
  QString targetKey;
  // The entries a save just composed from the content, checked as they are instead of being
  // composed a second time.
  const std::vector<DatapackEntry>* savedEntries = nullptr;
};

// Errors first, then warnings, then infos; within a level in the order of the pack.
std::vector<Finding> CheckDatapack(const DatapackContent& content,
                                   const CheckOptions& options = {});

// How many findings have `level`.
int CountFindings(const std::vector<Finding>& findings, FindingLevel level);
