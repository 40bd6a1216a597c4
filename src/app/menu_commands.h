// The command numbers of every menu: the menu bar, the recipe list's pop-up, the item
// browser's pop-up and the language menu all reach HandleMenuCommand with one of these.
#pragma once

enum MenuCommand : int {
  // Menu bar, "File".
  kSaveDatapackCommand = 0,
  kLoadDatapackCommand = 1,
  kImportAllVanillaCommand = 2,
  // The recipe list's pop-up.
  kNewRecipeCommand = 3,
  kOverwriteRecipeCommand = 4,
  kOpenRecipeCommand = 5,
  kDeleteRecipeCommand = 6,
  // Menu bar, "File".
  kExportRecipeCommand = 7,
  kImportRecipeCommand = 8,
  kNewDatapackCommand = 12,
  kCheckDatapackCommand = 13,
  // The item browser's pop-up: show a game recipe, or store the editor's recipe under its
  // name. The recipe's name comes with the choice.
  kShowVanillaCommand = 10,
  kStoreVanillaCommand = 111,
  // Menu bar, "Item Language": the language's code comes with the choice.
  kSelectLanguageCommand = 212,
};
