/*
 * Reads the overlay entries and the declared format range of pack.mcmeta, and works out which
 * version-table rows read which data files. Small helpers turn JSON numbers, pairs,
 * {"min_inclusive", "max_inclusive"} objects and [major, minor] arrays into ints and
 * PackFormatNumber values, which NotAbove compares. ReadOverlays feeds PackOverlay::AppliesTo,
 * which OverlayReleases and EntriesReadBy rely on, while RowsOfPackRange tests rows against the
 * pack's own range. Each public function parses the bytes itself, so no call depends on another
 * having run first.
 */
#include "format/pack_view.h"

#include "json/json_value.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const JsonValue* Member(const JsonValue& object, const char* name) {
  return object.isObject() ? object.asObject().find(QString::fromLatin1(name)) : nullptr;
}

// A double counts only when it is finite, whole and under 1e9 in magnitude, so the cast to int
// stays in range: 15.0 gives 15, while 15.5 gives nullopt.
std::optional<int> Whole(const JsonValue* value) {
  if (value == nullptr) return std::nullopt;
  if (value->isInteger()) return static_cast<int>(value->asInteger());
  if (value->isDouble() && std::isfinite(value->asDouble()) && std::fabs(value->asDouble()) < 1e9 &&
      std::trunc(value->asDouble()) == value->asDouble()) {
    return static_cast<int>(value->asDouble());
  }
  return std::nullopt;
}

// Tries a bare number ({n, n}), then a two-element array, then an object. Member returns nullptr
// for non-objects, so an array of another size ends in nullopt. For example, [15, 18] gives {15,
// 18} and 18 gives {18, 18}.
std::optional<std::pair<int, int>> Formats(const JsonValue* value) {
  if (value == nullptr) return std::nullopt;
  if (const std::optional<int> one = Whole(value)) return std::pair{*one, *one};
  if (value->isArray() && value->asArray().size() == 2) {
    const std::optional<int> min = Whole(&value->asArray()[0]);
    const std::optional<int> max = Whole(&value->asArray()[1]);
    if (min && max) return std::pair{*min, *max};
  }
  const std::optional<int> min = Whole(Member(*value, "min_inclusive"));
  const std::optional<int> max = Whole(Member(*value, "max_inclusive"));
  if (min && max) return std::pair{*min, *max};
  return std::nullopt;
}

// A number, [major] or [major, minor]; `max` marks a bare maximum, which covers every minor.
std::optional<PackFormatNumber> Number(const JsonValue* value, bool max) {
  if (value == nullptr) return std::nullopt;
  // 1 << 30 lies above any real minor, so a bare maximum such as 65 becomes {65, 1 << 30}, and a
  // row at {65, 2} still passes NotAbove against it.
  const int anyMinor = max ? 1 << 30 : 0;
  if (const std::optional<int> major = Whole(value)) return PackFormatNumber{*major, anyMinor};
  if (value->isArray() && !value->asArray().empty() && value->asArray().size() <= 2) {
    const std::optional<int> major = Whole(&value->asArray()[0]);
    if (!major) return std::nullopt;
    if (value->asArray().size() == 1) return PackFormatNumber{*major, anyMinor};
    const std::optional<int> minor = Whole(&value->asArray()[1]);
    if (minor) return PackFormatNumber{*major, *minor};
  }
  return std::nullopt;
}

// Compares major first, then minor, and is true when a is at or below b.
bool NotAbove(PackFormatNumber a, PackFormatNumber b) {
  return a.major < b.major || (a.major == b.major && a.minor <= b.minor);
}

}  // namespace

bool PackOverlay::AppliesTo(const FormatRow& game) const {
  // Overlays arrived with 1.20.2, whose pack.mcmeta also gained supported_formats.
  if (game.packMeta == PackMetaForm::PackFormat) return false;
  // From 1.21.9 a game reads min_format and max_format; before, "formats".
  if (game.packMeta == PackMetaForm::MinMaxFormat && minFormat && maxFormat) {
    return NotAbove(*minFormat, game.format) && NotAbove(game.format, *maxFormat);
  }
  // An overlay with no readable "formats" here applies to no game.
  return formats && game.format.major >= formats->first && game.format.major <= formats->second;
}

QString OverlayReleases(const PackOverlay& overlay) {
  const FormatRow* first = nullptr;
  const FormatRow* last = nullptr;
  // Rows come in table order, so first and last are the oldest and newest matches; rows that do
  // not match between them are not shown in the span.
  for (const FormatRow& row : FormatRows()) {
    if (!overlay.AppliesTo(row)) continue;
    if (first == nullptr) first = &row;
    last = &row;
  }
  if (first == nullptr) return QString();
  // A single matching row shows its own label rather than a span of releases.
  if (first == last) return first->label;
  return first->releases.front() + QStringLiteral(" – ") + last->releases.back();
}

std::vector<PackOverlay> ReadOverlays(const QByteArray& packMcmeta) {
  std::vector<PackOverlay> overlays;
  const std::optional<JsonValue> document = ParseJson(packMcmeta);
  const JsonValue* overlaysMember = document ? Member(*document, "overlays") : nullptr;
  const JsonValue* entries = overlaysMember ? Member(*overlaysMember, "entries") : nullptr;
  // Unparsable bytes, or a missing or malformed "overlays" or "entries", give an empty list rather
  // than a failure.
  if (entries == nullptr || !entries->isArray()) return overlays;
  for (const JsonValue& entry : entries->asArray()) {
    const JsonValue* directory = Member(entry, "directory");
    if (directory == nullptr || !directory->isString() || directory->asString().isEmpty()) {
      continue;
    }
    // All three range forms are kept, so that AppliesTo can choose per game; a bare min_format
    // gets minor 0.
    overlays.push_back({directory->asString(), Formats(Member(entry, "formats")),
                        Number(Member(entry, "min_format"), false),
                        Number(Member(entry, "max_format"), true)});
  }
  return overlays;
}

std::vector<const FormatRow*> RowsOfPackRange(const QByteArray& packMcmeta) {
  std::vector<const FormatRow*> rows;
  const std::optional<JsonValue> document = ParseJson(packMcmeta);
  const JsonValue* pack = document ? Member(*document, "pack") : nullptr;
  if (pack == nullptr) return rows;
  std::optional<PackFormatNumber> min = Number(Member(*pack, "min_format"), false);
  std::optional<PackFormatNumber> max = Number(Member(*pack, "max_format"), true);
  // If either bound is missing, both are replaced: "supported_formats" first, then "pack_format".
  // For example, "pack_format": 48 yields every row whose major is 48.
  if (!min || !max) {
    std::optional<std::pair<int, int>> range = Formats(Member(*pack, "supported_formats"));
    if (!range) range = Formats(Member(*pack, "pack_format"));
    if (!range) return rows;
    min = PackFormatNumber{range->first, 0};
    max = PackFormatNumber{range->second, 1 << 30};
  }
  for (const FormatRow& row : FormatRows()) {
    if (NotAbove(*min, row.format) && NotAbove(row.format, *max)) rows.push_back(&row);
  }
  return rows;
}

std::vector<ReadEntry> EntriesReadBy(const FormatRow& game, const QStringList& zipPaths,
                                     const QByteArray& packMcmeta) {
  // Keyed by the path the game sees, so a later file with the same path replaces the earlier
  // entry, and the output comes out sorted.
  std::map<QString, ReadEntry> read;
  for (const QString& path : zipPaths) {
    // Entries ending in '/' are folders, not files, and are skipped.
    if (path.startsWith(QLatin1String("data/")) && !path.endsWith(u'/')) {
      read[path] = {path, path, QString(), &game};
    }
  }
  // Overlays run in list order, so a later overlay's file wins over an earlier one's.
  for (const PackOverlay& overlay : ReadOverlays(packMcmeta)) {
    if (!overlay.AppliesTo(game)) continue;
    const QString prefix = overlay.directory + QStringLiteral("/data/");
    for (const QString& path : zipPaths) {
      if (!path.startsWith(prefix) || path.endsWith(u'/')) continue;
      // Drops "<directory>/": with directory "ov", "ov/data/ns/a.json" becomes "data/ns/a.json".
      const QString seen = path.mid(overlay.directory.size() + 1);
      read[seen] = {seen, path, overlay.directory, &game};
    }
  }
  std::vector<ReadEntry> entries;
  entries.reserve(read.size());
  for (auto& [path, entry] : read) entries.push_back(std::move(entry));
  return entries;
}
