// ZipEntryReader: libarchive's zip reader kept open across reads, for ResourceArchive. Loaders
// read hundreds of small entries in archive order, so the reader only moves forward from entry
// to entry and is reopened only when an entry before its position is asked for. Entries are
// addressed by their index in the listing, never by name, since names may repeat.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct archive;

class ZipEntryReader {
 public:
  struct Listed {
    QString name;
    std::int64_t size = -1;  // -1 when the archive does not say
    bool readable = true;    // false when libarchive refused the entry's header
  };

  explicit ZipEntryReader(QString path);
  ~ZipEntryReader();
  ZipEntryReader(const ZipEntryReader&) = delete;
  ZipEntryReader& operator=(const ZipEntryReader&) = delete;

  // Every entry in archive order, from the central directory, so sizes are known even for
  // entries written with data descriptors. nullopt when the file is not a readable zip.
  // Read straight from the central directory when it is plain and consistent, else by
  // libarchive's header pass; both give the same listing.
  std::optional<std::vector<Listed>> list();

  // The listing from the central directory alone, without a pass over the local headers: the
  // names, order and sizes libarchive's reader reports for the same file. nullopt when anything
  // in the directory is damaged, inconsistent or unusual enough that the two might differ.
  static std::optional<std::vector<Listed>> listCentralDirectory(const QString& path);
  // The listing by libarchive's pass over every header.
  std::optional<std::vector<Listed>> listWithLibarchive();

  // Extracts entry `index` into `buffer`, which holds `limit` bytes. Returns the number of
  // bytes actually extracted, or -1 when the entry cannot be read or its data is damaged.
  std::int64_t extract(int index, char* buffer, std::int64_t limit);

  // How often libarchive's reader has been opened on the file (a listing by libarchive
  // included): reading in archive order must not reopen it.
  int opens() const { return opens_; }

 private:
  bool reopen();
  bool advanceTo(int index);
  void release();

  QString path_;
  struct archive* archive_ = nullptr;
  int header_ = -1;         // index of the entry whose header was read last
  bool dataTaken_ = false;  // the data of entry header_ has been consumed
  int opens_ = 0;
};
