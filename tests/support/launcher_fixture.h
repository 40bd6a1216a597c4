// A launcher-shaped folder made by the tests, as the official launcher keeps an installed game:
// versions/<id>/<id>.jar and <id>.json, assets/indexes/<index>.json and the language files it
// names under assets/objects/. The jar is a tiny client: nine items with icons, recipes of every
// kind, item tags (nested, in a subfolder, naming a block tag) and English.
#pragma once

#include "support/fixtures.h"

#include <QString>

#include <vector>

namespace launcher {

// The tiny client jar of `release`; `plural` gives the folder names before 1.21 (recipes/,
// tags/items/).
std::vector<fixtures::ZipItem> ClientJar(const QString& release, bool plural);

// versions/<id>/<id>.jar and <id>.json under `game`, the file naming its type, release time
// and asset index.
void Install(const QString& game, const QString& id, const QString& type, const QString& time,
             const QString& assetIndex, bool plural);

// assets/indexes/<index>.json naming German and French by hash, stored under objects/.
void AddLanguages(const QString& game, const QString& index);

}  // namespace launcher
