// Small helpers for the builder tests: files in a temporary tree, and loading a built
// archive back through the program's own start-up loaders.
#pragma once

#include "build_resources/resource_set.h"
#include "catalogue/catalogue.h"
#include "library/recipe_collection.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace build_fixtures {

// Writes `bytes` to root + "/" + relative, creating the folders on the way.
bool Put(const QString& root, const QString& relative, const QByteArray& bytes);

// What the program's loaders make of an archive.
struct Loaded {
  std::unique_ptr<Catalogue> catalogue = std::make_unique<Catalogue>();
  RecipeCollection vanilla;
};
// Writes the set as an archive into `folder` and loads it as start-up would, then applies
// the language `code` (none when empty).
Loaded LoadBuilt(const ResourceSet& set, const QString& folder, const QString& code = {});

// A progress sink that keeps quiet.
inline void Quiet(const QString&) {}

}  // namespace build_fixtures
