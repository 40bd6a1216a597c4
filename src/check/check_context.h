// Inside the checker: the pack as the game will see it (its files, the recipe files of the
// target's folder read once) and the parts of the check, each adding its findings. Not part of
// the component's interface.
#pragma once

#include "check/datapack_check.h"
#include "format/data_path.h"
#include "format/recipe_writer.h"
#include "format/version_table.h"
#include "recipe/recipe.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace check {

struct PackFile {
  QString path;
  QByteArray bytes;
};

// One file of the target's recipe folder.
struct CheckedRecipe {
  QString id;    // "mypack:smelting/bread"
  QString name;  // the library entry's name, or "mypack:smelting/bread.json" for other files
  bool inLibrary = false;
  QString path;
  QString kind;  // un-namespaced ("blasting") for the game's kinds; "" when there is none
  // The ingredients and result, for the kinds that have them and a file the game reads; the
  // loaded record itself where the file is the one the pack was loaded with (not owned then:
  // the content outlives the check).
  std::shared_ptr<const Recipe> recipe;
  RecipeForms forms;
};

struct Context {
  const FormatRow* row = nullptr;
  const Catalogue* catalogue = nullptr;
  const GameRecipes* gameRecipes = nullptr;
  // Every file the target's game reads, at the path it reads it (an overlay's file at the path
  // it replaces), and the pack's files outside data/, pack.mcmeta included.
  std::vector<PackFile> files;
  // Every file of the pack where the zip holds it, when overlays give `files` another view.
  std::vector<PackFile> packFiles;
  // A file of `files` an overlay gave: its path -> where the zip holds it.
  QHash<QString, QString> storedAt;
  std::vector<CheckedRecipe> recipes;
  QHash<QString, int> recipeIndex;  // id -> position in recipes
  QSet<QString> packTags;           // "#mypack:gems"
  QSet<QString> ownNamespaces;      // the namespaces of data/ in the pack
  TagResolver resolveTag;
  QHash<QString, QString> libraryNames;  // entry path -> library entry name
  QHash<QString, QString> triggers;      // library entry name -> trigger item
  // The loaded recipes by the path they were loaded from, for files still holding their bytes.
  QHash<QString, const LoadedRecipe*> loadedAt;
  bool loadedWithoutPackMeta = false;  // a pack read from a zip that had no pack.mcmeta
};

// An item or tag reference with its namespace spelt out: "stone" -> "minecraft:stone",
// "#logs" -> "#minecraft:logs".
QString FullReference(const QString& reference);

// "minecraft:stone" for an id, "the tag #minecraft:logs" for a tag: for messages.
QString Spoken(const QString& reference);

void Add(std::vector<Finding>& findings, FindingLevel level, const QString& check,
         const QString& recipe, const QString& path, const QString& message);

// The parts, in the order they run.
void ReadRecipeFiles(Context& context, std::vector<Finding>& findings);
void CheckPackMeta(const Context& context, std::vector<Finding>& findings);
void CheckReferences(const Context& context, std::vector<Finding>& findings);
void CheckTagLoops(const Context& context, std::vector<Finding>& findings);
void CheckClashes(const Context& context, std::vector<Finding>& findings);
void CheckAdvancements(const Context& context, std::vector<Finding>& findings);
void CheckComponents(const Context& context, std::vector<Finding>& findings);
// The members of pack.mcmeta beside its formats, each of the type the game reads.
void CheckPackMetaTypes(const Context& context, std::vector<Finding>& findings);
// The files as the target's game reads them, overlays applied (a no-op without overlays for it).
void ApplyOverlays(Context& context);
// Each overlay's files as the games of the pack's range that apply it read them; overlay folders
// no entry names and entries no game applies. The findings the other parts made about an
// overlay's file for the target are named by where the zip holds it and joined with these.
void CheckOverlays(const Context& context, std::vector<Finding>& findings);
// Entries the load left out, and entries whose names point outside the pack.
void CheckEntries(const Context& context, const std::vector<SkippedEntry>& skipped,
                  std::vector<Finding>& findings);

// The clashes CheckClashes finds, as every pair, by comparing each recipe with every other.
std::vector<std::pair<QString, QString>> ClashingPairsComparingAll(const Context& context);

}  // namespace check
