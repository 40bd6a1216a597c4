// What a game of one version reads from a pack: the base files under data/, and from 1.20.2 on
// the files of every overlay of pack.mcmeta whose range holds the game's format, applied in
// list order (a later overlay's file replaces an earlier one's and the base's; none removes a
// file). The checker, the converter and their tests all ask this one function.
#pragma once

#include "format/version_table.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One entry of pack.mcmeta's "overlays": its folder and the formats it is for.
struct PackOverlay {
  QString directory;
  // "formats" (1.20.2 on): a number, [min, max] or {"min_inclusive", "max_inclusive"}.
  std::optional<std::pair<int, int>> formats;
  // "min_format" and "max_format" (1.21.9 on): a number or [major, minor]; a bare max covers
  // every minor of its major.
  std::optional<PackFormatNumber> minFormat;
  std::optional<PackFormatNumber> maxFormat;

  // True when a game of the row applies the overlay.
  bool AppliesTo(const FormatRow& game) const;
};

// The releases whose games apply the overlay, "1.21.2 – 26.3" (the first release of the oldest
// such row to the last of the newest); "" when no release applies it.
QString OverlayReleases(const PackOverlay& overlay);

// The overlays pack.mcmeta lists, in order; entries without a usable directory are skipped.
std::vector<PackOverlay> ReadOverlays(const QByteArray& packMcmeta);

struct ReadEntry {
  QString path;      // as the game sees it: "data/ns/recipe/a.json"
  QString storedAt;  // where the zip holds it: the same, or "<overlay>/data/ns/recipe/a.json"
  QString overlay;   // the overlay it comes from, "" for the base
  const FormatRow* forms = nullptr;  // the forms it must be in to be read: the game's row
};

// The release rows the pack says it is for: every row whose format lies in the range its
// pack.mcmeta declares ("min_format" – "max_format", else "supported_formats", else the one
// "pack_format"), oldest first; empty when it names no range.
std::vector<const FormatRow*> RowsOfPackRange(const QByteArray& packMcmeta);

// Every data file a game of `game`'s row reads from a pack with these entry paths and this
// pack.mcmeta, sorted by path.
std::vector<ReadEntry> EntriesReadBy(const FormatRow& game, const QStringList& zipPaths,
                                     const QByteArray& packMcmeta);
