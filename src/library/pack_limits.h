// What a datapack may hold before the loader stops reading it, and which entry names no game
// reads. A pack is untrusted input: its headers may claim any size and any count, and its names
// may point anywhere. The loader reads at most kMaxEntrySize bytes per entry (a header listing
// more is refused unread), kMaxPackBytes for all entries together and kMaxPackEntries entries;
// whatever it leaves out is named, never dropped without a word.
#pragma once

#include "archive/resource_archive.h"

#include <QString>
#include <QStringView>

#include <cstdint>

inline constexpr std::int64_t kMaxPackBytes = std::int64_t{512} * 1024 * 1024;
inline constexpr int kMaxPackEntries = 100000;

// Why an entry name is not a path inside the pack ("" when it is one): an absolute path, a
// backslash, or an empty, "." or ".." segment. Such entries are kept as they came but never
// taken as recipes, advancements or tags.
QString EntryNameProblem(QStringView name);

// "1.5 GiB", "300 MiB", "12 KiB": a size for a message.
QString SpokenSize(std::int64_t bytes);
