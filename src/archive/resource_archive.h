// ResourceArchive: the one zip that is open for reading at a time, either the resource
// archive "minecraft_vanilla.zip" or a datapack being loaded. It lists the entries in archive
// order, reads one entry whole into a shared buffer, parses entries as JSON and walks the
// entries under a path prefix. It knows nothing of what the entries mean.
#pragma once

#include "json/json_cursor.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct ArchiveEntry {
  QString name;       // full path inside the zip, "/" as separator
  std::int64_t size;  // uncompressed size as the archive lists it
};

// A view of the bytes actually extracted into the shared buffer; valid until the next read.
struct EntryBytes {
  const char* data = nullptr;
  std::size_t size = 0;
};

// Entries listed larger than this are refused unread: a header is untrusted input and must
// never decide an allocation on its own.
inline constexpr std::int64_t kMaxEntrySize = std::int64_t{256} * 1024 * 1024;

class ResourceArchive {
 public:
  ResourceArchive();
  ~ResourceArchive();
  ResourceArchive(const ResourceArchive&) = delete;
  ResourceArchive& operator=(const ResourceArchive&) = delete;

  // Closes any open archive, then opens the zip at `path` and lists its entries.
  bool OpenResourceArchive(const QString& path);
  void CloseResourceArchive();
  bool isOpen() const;

  bool FindEntry(const QString& name);
  // Reads the named entry ("" = the current one) into the shared buffer. nullopt when the
  // entry is missing, empty, unreadable, or listed with an absurd size.
  std::optional<EntryBytes> ReadEntry(const QString& name);
  // Reads and parses an entry ("" = the current one); nullopt when unreadable or not JSON.
  std::optional<JsonValue> LoadJsonEntry(const QString& name);
  // Prefix scan: a non-empty prefix starts it, "" continues it.
  bool NextEntryWithPrefix(const QString& prefix);
  QString CurrentEntryName() const;

  const std::vector<ArchiveEntry>& entries() const { return entries_; }
  // Capacity of the shared read buffer in bytes (0 when none).
  qint32 bufferCapacity() const { return capacity_; }

 private:
  struct Reader;
  char* obtainBuffer(std::int64_t request);
  void releaseBuffer();

  QString path_;
  std::unique_ptr<Reader> reader_;
  bool open_ = false;
  std::vector<ArchiveEntry> entries_;
  int current_ = -1;
  std::unique_ptr<char[]> buffer_;
  qint32 capacity_ = 0;
  QString prefix_;
  bool firstPending_ = false;
};

// Opens an archive entry as the cursor's document ("" = the archive's current entry).
// With `prune`, only the parts it names are kept (see JsonPrune).
bool JsonOpenEntry(JsonCursor& json, ResourceArchive& archive, const QString& name,
                   const JsonPrune* prune = nullptr);
