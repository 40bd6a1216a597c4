// ResourceSet: everything that goes into "minecraft_vanilla.zip", gathered by one of the two
// sources (the public data packages or a game jar) and written by WriteResourceArchive. The
// maps are ordered, so the same content always gives the same archive, byte for byte.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

struct ResourceItem {
  QString name;          // "stone": the id without its namespace
  QString category;      // the item browser's category
  QByteArray icon;       // PNG bytes; empty when the item has no icon
  QString firstRelease;  // the release the item arrived in ("1.13"); "" when not known
  int stackSize = 0;     // how many one stack holds (1 to 99); 0 when not known
};

// The game release each part of the archive was taken from ("26.3"); "" when not known.
struct ArchiveReleases {
  QString items;
  QString names;
  QString icons;
  QString recipes;
  QString tags;
};

struct LanguageInfo {
  QString name;    // "English"
  QString region;  // "United States"
};

struct ResourceSet {
  std::vector<ResourceItem> items;
  std::map<QString, LanguageInfo> languages;                // code -> name and region
  std::map<QString, std::map<QString, QString>> itemNames;  // item id -> code -> name
  std::map<QString, QStringList> tags;                      // path -> values
  std::map<QString, QByteArray> recipes;                    // file below "recipes/" -> JSON
  ArchiveReleases releases;
};

// One line of progress for the person waiting.
using Progress = std::function<void(const QString&)>;

struct ArchiveEntryBytes {
  QString name;
  QByteArray bytes;
};

// The archive's entries in the order they are written: "releases.json" ({"items": "26.3",
// "names": …, "icons": …, "recipes": …, "tags": …}, the parts whose release is known),
// "minecraft-ids.json" (each item's category, icon, "firstRelease" and "stackSize" where known),
// the tags,
// "language.json", then the recipes; tags and recipes ascending by name.
std::vector<ArchiveEntryBytes> ComposeResourceEntries(const ResourceSet& set);

// Writes the archive all-or-nothing; on failure the old file stays and `error` says why.
bool WriteResourceArchive(const QString& path, const ResourceSet& set, QString* error);

// "items: 1254, icons: 1254, names: 1254, first releases: 1254, recipes: 851, tags: 21,
// languages: 1" (names: items with an English name; first releases: items whose is known).
QString SummaryLine(const ResourceSet& set);
// "releases: items 26.3, names 26.3, icons 26.3, recipes 26.1, tags 26.1"; "?" for unknown.
QString ReleasesLine(const ArchiveReleases& releases);
