// Fixtures of the library tests: sample recipes of every kind, a temporary folder, and the
// entries of a zip on disk read back with libarchive (independently of the program's reader,
// and keeping entries whose paths repeat).
#pragma once

#include "core/result.h"
#include "library/datapack_content.h"
#include "library/recipe_collection.h"
#include "recipe/recipe.h"
#include "support/fixtures.h"

#include <QByteArray>
#include <QString>

#include <ostream>
#include <utility>
#include <vector>

namespace libtest {

using ZipContent = std::vector<std::pair<QString, QByteArray>>;

// Every entry of the zip at `path`, in archive order; empty when it cannot be read.
ZipContent ReadZipEntries(const QString& path);
// Only the entry paths, for comparing layouts.
std::vector<QString> EntryPaths(const ZipContent& content);

// Expected text written with "\n" line ends, turned into the CR LF the program writes.
using fixtures::Crlf;

Recipe ShapedRecipe();     // pickaxe-like: group, three rows, a key entry with a tag alternative
Recipe ShapelessRecipe();  // an ingredient with two alternatives, result count 2
Recipe SmeltingRecipe();   // experience 0.1, cooking time 200

RecipeEntry Entry(const QString& name, Recipe recipe, const QString& trigger = QString());

// A new library saved as before the program knew of versions: the oldest row, whose bytes the
// older tests pin.
Status SaveOldest(const QString& path, const QString& nameSpace, const QString& title,
                  const RecipeCollection& recipes);

}  // namespace libtest

inline void PrintTo(const Recipe& recipe, std::ostream* out) {
  *out << "{type=" << recipe.type.toStdString() << " group=" << recipe.group.toStdString()
       << " result=" << recipe.result.item.toStdString() << " x" << recipe.result.count
       << " key=" << recipe.key.size() << " ingredients=" << recipe.ingredients.size()
       << " trigger=" << recipe.trigger_item.toStdString() << "}";
}
