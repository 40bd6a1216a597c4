// The items of the releases newer than minecraft-data's, from minecraft-textures. The package
// lists every item of each release; an item counts as new when the data does not have it and
// the package's own list for the data's release (or the newest one before it) does not either,
// so an entry only the package carries (it draws "frosted_ice", which the game has no item
// for) is not taken for a new item.
#pragma once

#include "build_resources/first_release.h"
#include "build_resources/texture_package.h"

#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <vector>

struct NewerReleases {
  QString newest;                       // the newest release read after the data's; "" for none
  std::vector<ReleaseItemList> lists;   // the item list of each release after the data's
  std::vector<TexturedItem> added;      // the new items, oldest arrival first, newest entry each
  std::map<QString, QByteArray> icons;  // the newest picture of every item, at the textures' size
};

// `dataItems` holds the names the data has for `dataRelease`. nullopt with `error` when a file
// of the package cannot be read.
std::optional<NewerReleases> ReadNewerReleases(const TexturePackage& package,
                                               const QString& dataRelease,
                                               const QSet<QString>& dataItems, QString* error);

// The game's textures are this many pixels on a side; the package's pictures are shrunk to it.
inline constexpr int kIconSide = 16;
