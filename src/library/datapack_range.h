// One pack for a range of game versions, put together from the packs composed for each release
// row of the range: the oldest row's files are the base; every later row whose game would read
// other files gets them in an overlay (neighbouring rows that differ from the base alike share
// one); pack.mcmeta names numbers every game of the range accepts and the overlays in the
// members those games read. An overlay can add or replace a file, never take one away: a base
// file a row's game would read but the row's own pack lacks is named.
#pragma once

#include "core/result.h"
#include "format/version_table.h"
#include "library/datapack_save.h"

#include <vector>

struct RowEntries {
  const FormatRow* row = nullptr;
  std::vector<DatapackEntry> entries;  // the pack BuildDatapackEntries composed for the row
};

// The release rows from `oldest` to `newest`, both included; empty when `newest` is older.
std::vector<const FormatRow*> RowsFromTo(const FormatRow& oldest, const FormatRow& newest);

// The range pack of `rows` (oldest first, neighbours in the table). Fails when a row before
// 1.20.2, whose game reads no overlay, needs files other than the base's.
Result<std::vector<DatapackEntry>> ComposeRangeEntries(const std::vector<RowEntries>& rows);
