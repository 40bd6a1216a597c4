// The default build: the archive from the public npm packages "minecraft-data" (items, blocks,
// foods, English names, crafting recipes) and "minecraft-assets" (textures) for one game
// version, completed with the builder's own facts (furnace recipes, item tags). With
// "minecraft-textures" it adds the items of the releases after that version (their English
// names and icons; they have no recipes yet) and draws the items the textures lack.
//
// Each item records the release it arrived in: the first release from 1.13 on whose item list
// in minecraft-data (or, after the data's version, in minecraft-textures) holds it. The items of
// minecraft-data also record their stack size; minecraft-textures has none for the newer ones.
#pragma once

#include "build_resources/builder_facts.h"
#include "build_resources/resource_set.h"

#include <QString>

#include <optional>

struct PackageSources {
  QString dataRoot;      // the unpacked minecraft-data package (holds data/dataPaths.json)
  QString assetsRoot;    // the unpacked minecraft-assets package (holds data/<version>/)
  QString version;       // "26.1"; "" for the newest release minecraft-data maps
  QString texturesRoot;  // the unpacked minecraft-textures package (holds dist/), or ""
};

// The oldest release the first-release record goes back to: the item ids of older releases
// are not the ones recipes use.
inline constexpr const char* kOldestRelease = "1.13";

std::optional<ResourceSet> BuildFromPackages(const PackageSources& sources,
                                             const BuilderFacts& facts, const Progress& progress,
                                             QString* error);
