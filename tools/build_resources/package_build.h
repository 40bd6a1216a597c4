// The default build: the archive from the public npm packages "minecraft-data" (items, blocks,
// foods, English names, crafting recipes) and "minecraft-assets" (textures) for one game
// version, completed with the builder's own facts (furnace recipes, item tags).
#pragma once

#include "build_resources/builder_facts.h"
#include "build_resources/resource_set.h"

#include <QString>

#include <optional>

struct PackageSources {
  QString dataRoot;    // the unpacked minecraft-data package (holds data/dataPaths.json)
  QString assetsRoot;  // the unpacked minecraft-assets package (holds data/<version>/)
  QString version;     // "1.20.2"
};

std::optional<ResourceSet> BuildFromPackages(const PackageSources& sources,
                                             const BuilderFacts& facts, const Progress& progress,
                                             QString* error);
