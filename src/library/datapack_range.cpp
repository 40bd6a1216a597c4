/*
 * Each release row from oldest to newest gets its own copy of the loaded content, converted from
 * the load's row when it differs, and is built into that row's entries, with refused recipes,
 * unconverted kept files and left-out files gathered as problems and other remarks as notes that
 * appear once each. ComposeRangeEntries then takes the first row's entries as the base and
 * compares every later row's data/ files with it. Consecutive rows whose new or changed files are
 * identical share a run, and each run becomes one overlay folder. pack.mcmeta is rewritten to list
 * those overlays, so the rows must come oldest first.
 */
#include "library/datapack_range.h"

#include "format/data_path.h"
#include "format/pack_meta.h"
#include "format/pack_view.h"
#include "library/kept_conversion.h"

#include <QHash>

#include <map>

namespace {

using Files = std::map<QString, QByteArray>;  // data/… path -> bytes

// The overlay folder of the run of rows starting at `row`: "overlay_1_21_2".
QString OverlayDirectory(const FormatRow& row) {
  QString key = row.key;
  key.replace(u'.', u'_');
  return QStringLiteral("overlay_") + key;
}

// The lowest format of the games that read a row's forms: its snapshots' come right after the
// row before it (a minor step from 1.21.9 on, where minors count, a major step before).
PackFormatNumber LowestFormatOf(const FormatRow& row) {
  // The first row has no row before it and keeps its own format. For a row before at 48.0, a
  // pack_format row gives 49.0, while a min/max row at 88.0 gives 88.1.
  const int index = row.index();
  if (index == 0) return row.format;
  const FormatRow& before = FormatRows()[static_cast<std::size_t>(index - 1)];
  if (before.packMeta == PackMetaForm::MinMaxFormat) {
    return {before.format.major, before.format.minor + 1};
  }
  return {before.format.major + 1, 0};
}

// Rows first to last are neighbours in the table that need the same files beyond the base, and
// they are written as one overlay.
struct Run {
  const FormatRow* first = nullptr;
  const FormatRow* last = nullptr;
  Files files;
};

}  // namespace

std::vector<const FormatRow*> RowsFromTo(const FormatRow& oldest, const FormatRow& newest) {
  std::vector<const FormatRow*> rows;
  for (const FormatRow& row : FormatRows()) {
    if (row.index() >= oldest.index() && row.index() <= newest.index()) rows.push_back(&row);
  }
  return rows;
}

Result<RangeRows> ComposeRangeRows(const DatapackContent& loaded, const FormatRow& oldest,
                                   const FormatRow& newest, const SaveOptions& options) {
  // This is the row the kept entries were written in. Rows are compared by address, so conversion
  // runs only for the other rows.
  const FormatRow& from = RowByKeyOrNewest(loaded.loadedTargetKey);
  RangeRows range;
  auto note = [&range](const QString& line) {
    if (!range.notes.contains(line)) range.notes << line;
  };
  for (const FormatRow* row : RowsFromTo(oldest, newest)) {
    // Each row starts from a fresh copy, so one row's conversion never carries into the next.
    DatapackContent content = loaded;
    KeptConversion kept;
    if (&from != row) kept = ConvertKeptEntries(content, from, *row, options.resolveTag);
    content.targetKey = row->key;
    SaveOptions rowOptions = options;
    // A recipe this row's game refuses is left out of its pack instead of failing the build.
    // TakeRefused draws those remarks out of the diagnostics and records them as refused-recipe
    // problems.
    rowOptions.leaveOutRefused = true;
    Result<std::vector<DatapackEntry>> built = BuildDatapackEntries(content, rowOptions);
    if (!built) {
      Result<RangeRows> failed = Result<RangeRows>::Failure(
          QStringLiteral("Minecraft %1: %2").arg(row->label, built.error()));
      failed.diagnostics = std::move(built.diagnostics);
      return failed;
    }
    for (EntryDiagnostic& d : TakeRefused(built.diagnostics)) {
      range.problems.push_back({row, std::move(d), true});
    }
    for (EntryDiagnostic& d : kept.notConverted) range.problems.push_back({row, std::move(d)});
    for (const EntryDiagnostic& d : built.diagnostics) {
      // A kept file moved to the row's folders is converted above or named as not converted.
      if (d.reason.startsWith(QLatin1String("moved to"))) continue;
      if (d.reason.startsWith(QLatin1String("left out"))) {
        range.problems.push_back({row, d});
      } else if (d.reason.startsWith(QLatin1String("copied,"))) {
        note(d.reason);
      } else {
        note(QStringLiteral("note: %1: %2").arg(d.entry, d.reason));
      }
    }
    range.rows.push_back({row, std::move(*built)});
  }
  return range;
}

Result<std::vector<DatapackEntry>> ComposeRangeEntries(const std::vector<RowEntries>& rows) {
  if (rows.empty())
    return Result<std::vector<DatapackEntry>>::Failure(QStringLiteral("no version"));
  const RowEntries& base = rows.front();
  // An ordered map is used so that two rows' differing sets compare equal whenever they hold the
  // same paths and bytes.
  Files baseFiles;
  QByteArray baseMeta;
  for (const DatapackEntry& entry : base.entries) {
    if (entry.path.startsWith(QLatin1String("data/"))) baseFiles[entry.path] = entry.bytes;
    if (entry.path == QLatin1String("pack.mcmeta")) baseMeta = entry.bytes;
  }
  std::vector<EntryDiagnostic> diagnostics;
  if (!ReadOverlays(baseMeta).empty()) {
    diagnostics.push_back({QStringLiteral("pack.mcmeta"),
                           QStringLiteral("the pack's own overlays are replaced by those of the "
                                          "range; their folders are kept as they were")});
  }
  QStringList basePaths;
  for (const auto& [path, bytes] : baseFiles) basePaths << path;

  std::vector<Run> runs;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const FormatRow& row = *rows[i].row;
    Files own;
    for (const DatapackEntry& entry : rows[i].entries) {
      if (entry.path.startsWith(QLatin1String("data/"))) own[entry.path] = entry.bytes;
    }
    Files differing;
    for (const auto& [path, bytes] : own) {
      const auto inBase = baseFiles.find(path);
      // Only files that are new or changed relative to the base land here. A base file missing
      // from this row cannot be taken away by an overlay, so it is reported below instead.
      if (inBase == baseFiles.end() || inBase->second != bytes) differing[path] = bytes;
    }
    // What the row's game reads of the base that its own pack does not hold stays read.
    for (const ReadEntry& read : EntriesReadBy(row, basePaths, QByteArray())) {
      // The path is read by this row as written, and this row's own pack lacks it.
      if (DataPathFor(read.path, row) == read.path && own.count(read.path) == 0) {
        diagnostics.push_back(
            {read.path, QStringLiteral("kept in the base for older versions, and Minecraft %1 "
                                       "reads it too, though its own pack leaves it out")
                            .arg(row.label)});
      }
    }
    if (differing.empty()) continue;
    if (row.packMeta == PackMetaForm::PackFormat) {
      return Result<std::vector<DatapackEntry>>::Failure(
          QStringLiteral("Minecraft %1 reads no overlays, and its files differ from those of "
                         "Minecraft %2: start the range at %1 or at 1.20.2")
              .arg(row.label, base.row->label));
    }
    // Merging needs adjacency. If row 4 matches the base, it hits the continue above, and row 5
    // then starts a new run even when its files equal row 3's.
    if (!runs.empty() && runs.back().last->index() + 1 == row.index() &&
        runs.back().files == differing) {
      runs.back().last = &row;
    } else {
      runs.push_back({&row, &row, std::move(differing)});
    }
  }

  std::vector<RangeOverlay> overlays;
  for (const Run& run : runs) {
    // Each overlay covers the games from the lowest format of its first row's forms up to its last
    // row's format.
    overlays.push_back(
        {OverlayDirectory(*run.first), LowestFormatOf(*run.first), run.last->format});
  }
  std::vector<DatapackEntry> entries;
  for (const DatapackEntry& entry : base.entries) {
    if (entry.path == QLatin1String("pack.mcmeta")) {
      entries.push_back(
          {entry.path, EditPackMcmetaForRange(baseMeta, *base.row, *rows.back().row, overlays)});
    } else {
      entries.push_back(entry);
    }
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    for (const auto& [path, bytes] : runs[i].files) {
      entries.push_back({overlays[i].directory + u'/' + path, bytes});
    }
  }
  Result<std::vector<DatapackEntry>> composed(std::move(entries));
  composed.diagnostics = std::move(diagnostics);
  return composed;
}
