// pack.mcmeta per game-version row: "pack_format" (up to 1.20.1), with "supported_formats"
// (1.20.2 on), or "min_format" and "max_format" (1.21.9 on). Reading finds the description and
// the format numbers; editing an existing file changes only the members asked for and keeps
// the rest (overlays, filter, features, comments).
#pragma once

#include "format/version_table.h"
#include "json/json_value.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct PackMeta {
  // The description as plain text (a text component's "text" parts joined); unset when
  // pack.mcmeta has no "pack" object.
  std::optional<QString> description;
  std::optional<PackFormatNumber> packFormat;
  std::optional<PackFormatNumber> minFormat;
  std::optional<PackFormatNumber> maxFormat;
  bool supportedFormats = false;  // "supported_formats" present
};

// nullopt when the bytes are not a JSON object.
std::optional<PackMeta> ReadPackMeta(const QByteArray& bytes);

// The row whose game reads the file's newest format ("max_format", then "min_format", then
// "pack_format"): a snapshot's number gives its release's row, a number above the newest
// release the newest row (see RowReadingFormat); nullptr when it names none from 1.13 on.
const FormatRow* RowNamedBy(const PackMeta& meta);
// Adds what the file's own form says to the evidence for a pack without a known number.
void AddPackMetaEvidence(const PackMeta& meta, FormEvidence& evidence);

// A new pack.mcmeta for `row`.
QByteArray ComposePackMcmeta(const FormatRow& row, const QString& description);
// `original` with the description and/or the format members of `row` replaced (nullptr / unset
// for what stays); every other member stays. A file that is not a JSON object is composed anew.
QByteArray EditPackMcmeta(const QByteArray& original, const FormatRow* row,
                          const std::optional<QString>& description);

// An overlay of a pack written for a range of versions: its folder and the lowest and highest
// format of the games that apply it.
struct RangeOverlay {
  QString directory;
  PackFormatNumber min;
  PackFormatNumber max;
};
// `original` (the oldest row's pack.mcmeta) with format members every game from `oldest` to
// `newest` accepts ("pack_format" the oldest's number, "supported_formats" from 1.20.2,
// "min_format" and "max_format" from 1.21.9, the old members kept while the range reaches below
// them) and these overlays as its "overlays", each in the members the range's games read. Every
// other member stays.
QByteArray EditPackMcmetaForRange(const QByteArray& original, const FormatRow& oldest,
                                  const FormatRow& newest,
                                  const std::vector<RangeOverlay>& overlays);
