// DatapackContent: everything a datapack holds, as one plain value. The loader returns it, the
// saver takes it, and the document class of the window wraps it. Besides the recipes the
// program edits it carries every other entry of the zip with its bytes, the recipe files the
// program does not edit (with the reason), the pack's own item tags, and what each loaded
// recipe and pack.mcmeta looked like, so that whatever was not edited is saved back
// byte-identical at its path.
#pragma once

#include "format/version_table.h"
#include "library/recipe_collection.h"
#include "recipe/recipe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A zip entry the program does not manage, written back as it came.
struct KeptEntry {
  QString path;
  QByteArray bytes;
  bool operator==(const KeptEntry&) const = default;
};

// A file in a recipe folder that is not an editable recipe. Its bytes are among the kept
// entries.
struct NotEditableRecipe {
  QString path;    // "data/mypack/recipe/fancy.json"
  QString reason;  // "the kind create:mixing belongs to a mod; …"
  bool operator==(const NotEditableRecipe&) const = default;
};

// An entry of the zip the load could not take in (unreadable, too large, a second entry of one
// name, past the pack's limits): it is not in the library and a save leaves it out.
struct SkippedEntry {
  QString path;
  QString reason;
  bool operator==(const SkippedEntry&) const = default;
};

// One item tag of the pack, for the catalogue to join while the pack is open.
struct PackItemTag {
  QString id;          // "#mypack:gems"
  QStringList values;  // item ids and "#" tag ids, as the file lists them
  bool replace = false;
  // Made or changed in the window: its files are no longer among the kept entries, and a save
  // writes it from these values into the target's tag folder (own_tags.h).
  bool own = false;
  // The file it was read from before it was first changed here, whose other members and
  // entry objects ({"id": …, "required": false}) a save keeps; empty for a tag made here.
  QByteArray original{};
  bool operator==(const PackItemTag&) const = default;
};

// A recipe as it was read from the pack, with its unlock advancement.
struct LoadedRecipe {
  QString name;  // the library entry's name: "mypack:smelting/bread.json"
  QString path;  // the zip entry it came from
  QByteArray bytes;
  Recipe recipe;            // as read, trigger item included
  RecipeForms forms;        // the forms its file is in, so a checker need not read it again
  QString advancementPath;  // its unlock advancement, "" when it had none
  QByteArray advancementBytes;
};

// pack.mcmeta as it was read.
struct LoadedPackMeta {
  QByteArray bytes;
  QString title;
};

struct DatapackContent {
  // Where new recipes (names without a namespace, "magic_wand.json") go.
  QString nameSpace;
  QString title;  // pack.mcmeta's description
  // The key of the game-version row the pack is written for (FormatRow::key).
  QString targetKey = NewestRow().key;
  // Loaded recipes are named "ns:path.json" (sub-folders included) and saved back there.
  RecipeCollection recipes;
  std::vector<KeptEntry> keptEntries;  // zip order
  std::vector<NotEditableRecipe> notEditable;
  std::vector<SkippedEntry> skippedEntries;  // zip order
  std::vector<PackItemTag> itemTags;

  // What the loaded zip held, for writing back what was not edited. Empty for a new library.
  std::vector<LoadedRecipe> loadedRecipes;
  std::optional<LoadedPackMeta> loadedPackMeta;
  QString loadedTargetKey;  // the target the pack was loaded with ("" for a new library)
  QStringList loadedOrder;  // the entry paths of the loaded zip, in zip order
};
