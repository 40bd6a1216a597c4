// ZipEntryReader: reads the entries of one zip for ResourceArchive, addressed by their index in
// the listing, never by name, since names may repeat.
//
// A well-made zip (every entry plainly laid out, as the central directory check below accepts)
// is read directly: each entry's bytes are fetched from the offsets the directory gives and
// inflated in one call. Anything the direct read does not find exactly as listed (damaged data,
// a wrong size or CRC) and every zip the check declines go through libarchive's zip reader,
// kept open across reads: loaders read hundreds of small entries in archive order, so it only
// moves forward from entry to entry and is reopened only when an entry before its position is
// asked for.
#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct archive;

class ZipEntryReader {
 public:
  struct Listed {
    QString name;
    std::int64_t size = -1;  // -1 when the archive does not say
    bool readable = true;    // false when libarchive refused the entry's header
    // Where the entry's data lies, for the direct read; -1 when only libarchive may read it.
    std::int64_t dataOffset = -1;
    std::int64_t compressedSize = 0;
    std::uint32_t crc = 0;
    std::uint16_t method = 0;  // 0 stored, 8 deflate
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

  // How many entries were read directly, without libarchive.
  int directReads() const { return directReads_; }
  // How often libarchive's reader has been opened on the file (a listing by libarchive
  // included): reading in archive order must not reopen it.
  int opens() const { return opens_; }

 private:
  bool reopen();
  bool advanceTo(int index);
  void release();
  std::int64_t extractDirect(int index, char* buffer, std::int64_t limit);
  std::int64_t extractWithLibarchive(int index, char* buffer, std::int64_t limit);

  QString path_;
  struct archive* archive_ = nullptr;
  int header_ = -1;         // index of the entry whose header was read last
  bool dataTaken_ = false;  // the data of entry header_ has been consumed
  int opens_ = 0;
  int directReads_ = 0;
  // Direct reading: the listing with its data locations, the file, a scratch buffer for
  // compressed bytes and one decompressor for every entry.
  std::vector<Listed> direct_;
  std::unique_ptr<QFile> file_;
  std::vector<char> scratch_;
  struct Inflater;
  std::unique_ptr<Inflater> inflater_;
};
