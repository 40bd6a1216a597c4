// The game as the player's launcher installed it: versions/<id>/<id>.jar beside
// versions/<id>/<id>.json, whose assetIndex.id names assets/indexes/<that id>.json, the index
// of the language files kept under assets/objects/. The builder reads a version from there, so
// a player need not hunt for a jar; nothing is copied out of the folder but what the archive
// holds.
#pragma once

#include "build_resources/jar_build.h"
#include "catalogue/installed_game.h"

#include <QString>

#include <optional>

// Where the builder reads `version` ("" = the newest release installed) of `gameDir` from;
// nullopt with `error` set when the folder has no such version.
std::optional<JarSources> InstalledSources(const QString& gameDir, const QString& version,
                                           QString* error);
