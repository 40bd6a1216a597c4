// One pack for a range of game versions, put together from the packs composed for each release
// row of the range: the oldest row's files are the base; every later row whose game would read
// other files gets them in an overlay (neighbouring rows that differ from the base alike share
// one); pack.mcmeta names numbers every game of the range accepts and the overlays in the
// members those games read. An overlay can add or replace a file, never take one away: a base
// file a row's game would read but the row's own pack lacks is named.
#pragma once

#include "core/result.h"
#include "format/version_table.h"
#include "library/datapack_content.h"
#include "library/datapack_save.h"

#include <QStringList>

#include <vector>

struct RowEntries {
  const FormatRow* row = nullptr;
  std::vector<DatapackEntry> entries;  // the pack BuildDatapackEntries composed for the row
};

// What one row's pack could not hold as the library has it: a recipe of the library its game
// cannot read (left out of that row's pack), or a file the program keeps that could not be
// converted or placed for it (kept as it was, or left out).
struct RowProblem {
  const FormatRow* row = nullptr;
  EntryDiagnostic diagnostic;  // the recipe or file, and why
  bool refusedRecipe = false;  // a library recipe refused, else a kept file
};

struct RangeRows {
  std::vector<RowEntries> rows;  // oldest first, for ComposeRangeEntries
  std::vector<RowProblem> problems;
  // What the rows' saves had to say besides (copied folders, tags written as items, …), each
  // line once: "copied, not converted: …" as it came, the others as "note: entry: reason".
  QStringList notes;
};

// The pack of every release row from `oldest` to `newest`, each composed as a conversion to
// that version alone writes it: the kept recipes and unlock advancements converted from the
// version the content was loaded for, the recipes the row's game cannot read left out and
// named. Fails, naming the row, when a row's pack cannot be composed at all (two files of one
// name).
Result<RangeRows> ComposeRangeRows(const DatapackContent& content, const FormatRow& oldest,
                                   const FormatRow& newest, const SaveOptions& options);

// The release rows from `oldest` to `newest`, both included; empty when `newest` is older.
std::vector<const FormatRow*> RowsFromTo(const FormatRow& oldest, const FormatRow& newest);

// The range pack of `rows` (oldest first, neighbours in the table). Fails when a row before
// 1.20.2, whose game reads no overlay, needs files other than the base's.
Result<std::vector<DatapackEntry>> ComposeRangeEntries(const std::vector<RowEntries>& rows);
