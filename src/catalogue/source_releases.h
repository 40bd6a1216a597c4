// SourceReleases: which game release each part of the resource archive was taken from, as its
// "releases.json" records it ({"items": "26.3", "names": …, "icons": …, "recipes": "26.1",
// "tags": …}). The default archive mixes releases (the public data has recipes only up to an
// older release than items), and the window says so at start.
#pragma once

#include <QString>

struct SourceReleases {
  QString items;  // "26.3"; "" where the archive does not say
  QString names;
  QString icons;
  QString recipes;
  QString tags;

  bool operator==(const SourceReleases&) const = default;
};

// One line for the status bar: "Items 26.3, recipes 26.1", or "Items and recipes 1.21.4" when
// they agree. Names and icons are named apart only where they differ from the items, tags
// where they differ from the recipes ("Items 26.3, icons 26.1, recipes 26.1" reads "Items
// 26.3, icons and recipes 26.1"). "" when the archive records no release.
QString SourceReleasesLine(const SourceReleases& releases);
