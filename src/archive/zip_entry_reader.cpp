#include "archive/zip_entry_reader.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>
#include <libdeflate.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr size_t kReadBlockSize = 64 * 1024;

QString EntryName(struct archive_entry* entry) {
  if (const char* utf8 = archive_entry_pathname_utf8(entry)) return QString::fromUtf8(utf8);
  // No UTF-8 form (a legacy name the locale cannot convert): take the stored bytes as they are.
  if (const char* raw = archive_entry_pathname(entry)) return QString::fromUtf8(raw);
  return {};
}

// libarchive converts entry names from the zip's UTF-8 into the character set of the current
// locale; under the plain "C" locale every non-ASCII name would fail to convert and come out
// empty. While a reader works on this thread it runs under a UTF-8 character type instead.
class Utf8NamesScope {
 public:
  Utf8NamesScope() {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (utf8) previous_ = uselocale(utf8);
  }
  ~Utf8NamesScope() {
    if (previous_) uselocale(previous_);
  }
  Utf8NamesScope(const Utf8NamesScope&) = delete;
  Utf8NamesScope& operator=(const Utf8NamesScope&) = delete;

 private:
  locale_t previous_ = locale_t(nullptr);
};

std::uint16_t Le16(const uchar* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Le32(const uchar* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
std::uint64_t Le64(const uchar* p) {
  return std::uint64_t{Le32(p)} | (std::uint64_t{Le32(p + 4)} << 32);
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) without NUL bytes:
// names of this kind come out of libarchive unchanged under a UTF-8 locale, whatever the
// archive's UTF-8 flag says. Anything else takes libarchive's own conversion.
bool PlainUtf8Name(const uchar* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    const uchar c = p[i];
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    std::uint32_t code = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (n - i <= static_cast<std::size_t>(more)) return false;
    for (int k = 1; k <= more; ++k) {
      const uchar next = p[i + static_cast<std::size_t>(k)];
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((more == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (more == 3 && (code < 0x10000 || code > 0x10FFFF)))
      return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// Sizes and offset of one central directory header, widened by its zip64 field.
struct DirectoryValues {
  std::uint64_t compressed;
  std::uint64_t uncompressed;
  std::uint64_t offset;
};

// Walks an extra field block by block. False when the blocks do not fill it exactly, when a
// zip64 field is too short for what it must hold or holds more than 63 bits, or when a block
// is present that makes libarchive rename the entry or change how it is read (Unicode path,
// extended attributes, AES encryption). The zip64 field widens the values still at 2^32 - 1.
bool WalkExtra(const uchar* p, std::size_t length, DirectoryValues* values) {
  constexpr std::uint32_t kWide = 0xFFFFFFFF;
  bool zip64Seen = false;
  while (length > 0) {
    if (length < 4) return false;
    const std::uint16_t id = Le16(p);
    const std::size_t size = Le16(p + 2);
    if (size > length - 4) return false;
    const uchar* field = p + 4;
    switch (id) {
      case 0x7075:  // Info-ZIP Unicode path
      case 0x6c78:  // Info-ZIP extended attributes
      case 0x9901:  // AES
        return false;
      case 0x0001:
        if (zip64Seen) return false;
        zip64Seen = true;
        if (values) {
          std::size_t at = 0;
          for (std::uint64_t* value :
               {&values->uncompressed, &values->compressed, &values->offset}) {
            if (*value != kWide) continue;
            if (size - at < 8) return false;
            *value = Le64(field + at);
            if (*value > static_cast<std::uint64_t>(INT64_MAX)) return false;
            at += 8;
          }
        }
        break;
      default:
        break;
    }
    p += 4 + size;
    length -= 4 + size;
  }
  return true;
}

// The names as the central directory stores them, in its order, walked leniently: whatever
// libarchive could list, this finds the names of, as far as the directory can be walked at all.
// Empty when it cannot be found.
std::vector<QByteArray> StoredNames(const QString& path) {
  std::vector<QByteArray> names;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return names;
  const qint64 fileSize = file.size();
  constexpr std::uint64_t kEocdSize = 22;
  constexpr std::uint64_t kHeaderSize = 46;
  if (fileSize < static_cast<qint64>(kEocdSize)) return names;
  const uchar* data = file.map(0, fileSize);  // unmapped when `file` closes
  if (!data) return names;
  const auto size = static_cast<std::uint64_t>(fileSize);
  // The record lies within the last 64 KiB and its comment.
  const std::uint64_t floor = size > 65557 ? size - 65557 : 0;
  std::uint64_t eocd = size - kEocdSize;
  while (std::memcmp(data + eocd, "PK\005\006", 4) != 0) {
    if (eocd == floor) return names;
    --eocd;
  }
  std::uint64_t total = Le16(data + eocd + 10);
  std::uint64_t cdSize = Le32(data + eocd + 12);
  std::uint64_t cdOffset = Le32(data + eocd + 16);
  std::uint64_t cdEnd = eocd;
  if (eocd >= 20 && std::memcmp(data + eocd - 20, "PK\006\007", 4) == 0) {
    const std::uint64_t at = Le64(data + eocd - 20 + 8);
    if (at <= eocd - 20 && eocd - 20 - at >= 56 && std::memcmp(data + at, "PK\006\006", 4) == 0) {
      total = Le64(data + at + 32);
      cdSize = Le64(data + at + 40);
      cdOffset = Le64(data + at + 48);
      cdEnd = at;
    }
  }
  // Data prepended to the zip moves the directory by as much as it is long.
  if (cdSize <= cdEnd && (cdOffset > cdEnd || std::memcmp(data + cdOffset, "PK\001\002", 4) != 0))
    cdOffset = cdEnd - cdSize;
  if (cdOffset > cdEnd) return names;
  names.reserve(static_cast<std::size_t>(std::min(total, (cdEnd - cdOffset) / kHeaderSize)));
  std::uint64_t pos = cdOffset;
  for (std::uint64_t i = 0; i < total && cdEnd - pos >= kHeaderSize; ++i) {
    const uchar* h = data + pos;
    if (std::memcmp(h, "PK\001\002", 4) != 0) break;
    const std::size_t nameLength = Le16(h + 28);
    const std::uint64_t length = kHeaderSize + nameLength + Le16(h + 30) + Le16(h + 32);
    if (cdEnd - pos < length) break;
    names.emplace_back(reinterpret_cast<const char*>(h + kHeaderSize),
                       static_cast<qsizetype>(nameLength));
    pos += length;
  }
  return names;
}

// libarchive turns every backslash of a zip's entry names into "/", so "data\x\recipe\a.json"
// would pass for the recipe data/x/recipe/a.json. The game reads no such name as folders;
// the listing gives it as stored, for the loader to name and keep as it came. Listed names
// are matched to stored ones by their rewritten form, each taking the next stored name of
// that form in directory order, so a true "data/x/recipe/a.json" beside it keeps its own.
void RestoreBackslashes(const QString& path, std::vector<ZipEntryReader::Listed>& entries) {
  const std::vector<QByteArray> names = StoredNames(path);
  if (std::none_of(names.begin(), names.end(),
                   [](const QByteArray& raw) { return raw.contains('\\'); }))
    return;
  QHash<QString, QStringList> stored;  // rewritten form -> stored names, directory order
  for (const QByteArray& raw : names) {
    const QString name = QString::fromUtf8(raw);
    stored[QString(name).replace(u'\\', u'/')].append(name);
  }
  for (ZipEntryReader::Listed& entry : entries) {
    const auto found = stored.find(entry.name);
    if (found == stored.end() || found->isEmpty()) continue;
    entry.name = found->takeFirst();
  }
}

// Header results after which the reader can go on to the next entry.
bool CanContinue(int result) {
  return result == ARCHIVE_OK || result == ARCHIVE_WARN || result == ARCHIVE_FAILED;
}

}  // namespace

// One whole-buffer decompressor for all entries: entries are read whole into a buffer of their
// listed size, so nothing needs to stream, and libdeflate inflates several times faster than
// zlib's streaming inflate.
struct ZipEntryReader::Inflater {
  Inflater() : decompressor(libdeflate_alloc_decompressor()) {}
  ~Inflater() {
    if (decompressor) libdeflate_free_decompressor(decompressor);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  libdeflate_decompressor* decompressor;
};

ZipEntryReader::ZipEntryReader(QString path) : path_(std::move(path)) {}

ZipEntryReader::~ZipEntryReader() {
  release();
}

void ZipEntryReader::release() {
  if (archive_) archive_read_free(archive_);
  archive_ = nullptr;
  header_ = -1;
  dataTaken_ = false;
}

bool ZipEntryReader::reopen() {
  release();
  archive_ = archive_read_new();
  if (!archive_) return false;
  // The seekable reader starts from the central directory: it lists the true sizes of entries
  // whose local headers defer them to a data descriptor, as our own writer produces.
  archive_read_support_format_zip_seekable(archive_);
  ++opens_;
  const QByteArray file = QFile::encodeName(path_);
  if (archive_read_open_filename(archive_, file.constData(), kReadBlockSize) != ARCHIVE_OK) {
    release();
    return false;
  }
  return true;
}

std::optional<std::vector<ZipEntryReader::Listed>> ZipEntryReader::list() {
  if (auto listed = listCentralDirectory(path_)) {
    direct_ = *listed;
    return listed;
  }
  return listWithLibarchive();
}

std::optional<std::vector<ZipEntryReader::Listed>> ZipEntryReader::listCentralDirectory(
    const QString& path) {
  // Every value below comes from the file and is checked against the file's bounds before use;
  // the only allocation is the listing, whose length is capped by the directory's own size.
  // Whatever is not plainly the way a well-made zip lays it out declines the fast listing, so
  // that libarchive's pass decides exactly as it always has.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const qint64 fileSize = file.size();
  constexpr std::uint64_t kEocdSize = 22;
  if (fileSize < static_cast<qint64>(kEocdSize)) return std::nullopt;
  const uchar* data = file.map(0, fileSize);  // unmapped when `file` closes
  if (!data) return std::nullopt;
  const auto size = static_cast<std::uint64_t>(fileSize);

  // The end-of-central-directory record: the last signature in the file's final 16 KiB, which
  // is how far libarchive's reader looks for it, with its comment running exactly to the end.
  const std::uint64_t searchFloor = size > 16 * 1024 ? size - 16 * 1024 : 0;
  std::uint64_t eocd = size - kEocdSize;
  for (;; --eocd) {
    if (std::memcmp(data + eocd, "PK\005\006", 4) == 0) break;
    if (eocd == searchFloor) return std::nullopt;
  }
  if (eocd == 0 || eocd == searchFloor || eocd + kEocdSize + Le16(data + eocd + 20) != size)
    return std::nullopt;
  const uchar* record = data + eocd;
  if (Le16(record + 4) != 0 || Le16(record + 6) != 0 || Le16(record + 8) != Le16(record + 10))
    return std::nullopt;
  std::uint64_t total = Le16(record + 10);
  std::uint64_t cdSize = Le32(record + 12);
  std::uint64_t cdOffset = Le32(record + 16);
  std::uint64_t cdEnd = eocd;

  // A zip64 locator right before it points at the zip64 record, which must sit right before
  // the locator; its counts and offsets replace the 16- and 32-bit ones.
  if (eocd >= 20 && std::memcmp(data + eocd - 20, "PK\006\007", 4) == 0) {
    const uchar* locator = data + eocd - 20;
    const std::uint64_t at = Le64(locator + 8);
    if (Le32(locator + 4) != 0 || Le32(locator + 16) != 1) return std::nullopt;
    if (at > eocd - 20 || eocd - 20 - at < 56) return std::nullopt;
    const uchar* zip64 = data + at;
    if (std::memcmp(zip64, "PK\006\006", 4) != 0) return std::nullopt;
    if (Le64(zip64 + 4) + 12 != eocd - 20 - at) return std::nullopt;
    if (Le32(zip64 + 16) != 0 || Le32(zip64 + 20) != 0 || Le64(zip64 + 24) != Le64(zip64 + 32))
      return std::nullopt;
    total = Le64(zip64 + 32);
    cdSize = Le64(zip64 + 40);
    cdOffset = Le64(zip64 + 48);
    cdEnd = at;
  }
  // The directory ends where the records begin: no data prepended to the zip, nothing between.
  constexpr std::uint64_t kHeaderSize = 46;
  if (total == 0 || cdOffset > cdEnd || cdEnd - cdOffset != cdSize || total > cdSize / kHeaderSize)
    return std::nullopt;

  std::vector<Listed> entries;
  entries.reserve(static_cast<std::size_t>(total));
  std::uint64_t pos = cdOffset;
  std::uint64_t nextLocal = 0;  // local headers must come in directory order, none shared
  for (std::uint64_t i = 0; i < total; ++i) {
    if (cdEnd - pos < kHeaderSize) return std::nullopt;
    const uchar* h = data + pos;
    if (std::memcmp(h, "PK\001\002", 4) != 0) return std::nullopt;
    const unsigned host = h[5];
    const std::uint16_t flags = Le16(h + 8);
    const std::uint16_t method = Le16(h + 10);
    const std::size_t nameLength = Le16(h + 28);
    const std::size_t extraLength = Le16(h + 30);
    const std::size_t commentLength = Le16(h + 32);
    const std::uint32_t attributes = Le32(h + 38);
    DirectoryValues values{Le32(h + 20), Le32(h + 24), Le32(h + 42)};
    if (cdEnd - pos - kHeaderSize < nameLength + extraLength + commentLength) return std::nullopt;
    const uchar* name = h + kHeaderSize;
    pos += kHeaderSize + nameLength + extraLength + commentLength;

    // Encrypted entries and methods other than stored and deflate are libarchive's to judge.
    if ((flags & 0x2041) != 0 || (method != 0 && method != 8)) return std::nullopt;
    if (!WalkExtra(name + nameLength, extraLength, &values)) return std::nullopt;
    // libarchive treats a size of exactly 2^32 - 1 as "see the zip64 field" again when it
    // reads the local header; leave such entries to it.
    if (values.compressed == 0xFFFFFFFF || values.uncompressed == 0xFFFFFFFF ||
        values.offset == 0xFFFFFFFF)
      return std::nullopt;
    // Names libarchive would rewrite: backslashes, resource forks, directories without their
    // "/", and anything that is not plain UTF-8.
    if (nameLength == 0 || !PlainUtf8Name(name, nameLength) ||
        std::memchr(name, '\\', nameLength) ||
        (nameLength >= 9 && std::memcmp(name, "__MACOSX/", 9) == 0))
      return std::nullopt;
    const bool slash = name[nameLength - 1] == '/';
    if (host == 3) {
      const std::uint32_t type = (attributes >> 16) & 0xF000;
      if (type != 0 && type != 0x8000 && !(type == 0x4000 && slash)) return std::nullopt;
    } else if ((attributes & 0x10) != 0 && !slash) {
      return std::nullopt;
    }
    if (slash && (values.uncompressed != 0 || values.compressed != 0)) return std::nullopt;

    // The local header is where libarchive takes the name from, and a size it states (not
    // deferred as 0) overrides the directory's: both must agree with the directory.
    const std::uint64_t local = values.offset;
    if (local < nextLocal || local > cdOffset || cdOffset - local < 30) return std::nullopt;
    const uchar* l = data + local;
    const std::size_t localName = Le16(l + 26);
    const std::size_t localExtra = Le16(l + 28);
    if (std::memcmp(l, "PK\003\004", 4) != 0 || (Le16(l + 6) & 0x2041) != 0 ||
        Le16(l + 8) != method || localName != nameLength ||
        cdOffset - local - 30 < localName + localExtra ||
        std::memcmp(l + 30, name, nameLength) != 0)
      return std::nullopt;
    DirectoryValues localValues{Le32(l + 18), Le32(l + 22), 0};
    if (!WalkExtra(l + 30 + localName, localExtra, &localValues)) return std::nullopt;
    if ((Le32(l + 18) != 0 && localValues.compressed != values.compressed) ||
        (Le32(l + 22) != 0 && localValues.uncompressed != values.uncompressed))
      return std::nullopt;
    nextLocal = local + 30 + localName + localExtra;

    Listed listed;
    listed.name =
        QString::fromUtf8(reinterpret_cast<const char*>(name), static_cast<qsizetype>(nameLength));
    listed.size = static_cast<std::int64_t>(values.uncompressed);
    // The data may be read directly when it lies whole before the directory and every copy of
    // its CRC agrees: the local header's (0 when deferred to a data descriptor) and the data
    // descriptor's, after the data and its optional signature.
    const std::uint32_t crc = Le32(h + 16);
    const bool deferred = (Le16(l + 6) & 0x0008) != 0;
    bool direct = values.compressed <= cdOffset - nextLocal &&
                  (Le32(l + 14) == crc || (deferred && Le32(l + 14) == 0)) &&
                  (method == 8 || values.compressed == values.uncompressed);
    if (direct && deferred) {
      std::uint64_t descriptor = nextLocal + values.compressed;
      if (cdOffset - descriptor >= 4 && std::memcmp(data + descriptor, "PK\007\010", 4) == 0)
        descriptor += 4;
      direct = cdOffset - descriptor >= 4 && Le32(data + descriptor) == crc;
    }
    if (direct) {
      listed.dataOffset = static_cast<std::int64_t>(nextLocal);
      listed.compressedSize = static_cast<std::int64_t>(values.compressed);
      listed.crc = crc;
      listed.method = method;
    }
    entries.push_back(std::move(listed));
  }
  if (pos != cdEnd) return std::nullopt;
  return entries;
}

std::optional<std::vector<ZipEntryReader::Listed>> ZipEntryReader::listWithLibarchive() {
  direct_.clear();
  Utf8NamesScope utf8;
  if (!reopen()) return std::nullopt;
  std::vector<Listed> entries;
  for (;;) {
    struct archive_entry* entry = nullptr;
    const int result = archive_read_next_header(archive_, &entry);
    if (!CanContinue(result) || !entry) break;
    Listed listed;
    listed.name = EntryName(entry);
    if (archive_entry_size_is_set(entry)) listed.size = archive_entry_size(entry);
    listed.readable = result != ARCHIVE_FAILED;
    entries.push_back(std::move(listed));
  }
  // The listing has run to the end; the first read starts afresh.
  release();
  RestoreBackslashes(path_, entries);
  return entries;
}

bool ZipEntryReader::advanceTo(int index) {
  Utf8NamesScope utf8;
  if (!archive_ || header_ > index || (header_ == index && dataTaken_)) {
    if (!reopen()) return false;
  }
  while (header_ < index) {
    struct archive_entry* entry = nullptr;
    const int result = archive_read_next_header(archive_, &entry);
    if (!CanContinue(result)) {
      release();
      return false;
    }
    ++header_;
    dataTaken_ = false;
    if (header_ == index && result == ARCHIVE_FAILED) return false;
  }
  return true;
}

std::int64_t ZipEntryReader::extract(int index, char* buffer, std::int64_t limit) {
  if (index < 0 || limit < 0) return -1;
  if (index < static_cast<int>(direct_.size())) {
    const std::int64_t got = extractDirect(index, buffer, limit);
    if (got >= 0) {
      ++directReads_;
      return got;
    }
  }
  return extractWithLibarchive(index, buffer, limit);
}

// The direct read hands out an entry only when everything about it is exactly as listed: the
// whole compressed data inflates to the listed size and its CRC matches. Anything else returns
// -1 and is left to libarchive, so that damaged entries are judged as they always have been.
std::int64_t ZipEntryReader::extractDirect(int index, char* buffer, std::int64_t limit) {
  const Listed& at = direct_[static_cast<std::size_t>(index)];
  // Deflate never grows data by more than a few bytes per block; a compressed size far beyond
  // that is a lie that must not size the scratch buffer.
  if (at.dataOffset < 0 || at.size <= 0 || at.size > limit ||
      at.compressedSize > at.size + at.size / 8 + 1024)
    return -1;
  if (!file_) {
    file_ = std::make_unique<QFile>(path_);
    if (!file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
      file_.reset();
      direct_.clear();
      return -1;
    }
  }
  const auto readAt = [&](char* into, std::int64_t length) {
    std::int64_t done = 0;
    while (done < length) {
      const ssize_t got = ::pread(file_->handle(), into + done, static_cast<size_t>(length - done),
                                  static_cast<off_t>(at.dataOffset + done));
      if (got <= 0) return false;
      done += got;
    }
    return true;
  };

  if (at.method == 0) {
    if (!readAt(buffer, at.size)) return -1;
  } else {
    if (static_cast<std::int64_t>(scratch_.size()) < at.compressedSize)
      scratch_.resize(static_cast<std::size_t>(at.compressedSize));
    if (!readAt(scratch_.data(), at.compressedSize)) return -1;
    if (!inflater_) inflater_ = std::make_unique<Inflater>();
    if (!inflater_->decompressor) return -1;
    // Without an output count asked for, success means the output filled the listed size
    // exactly; the input must also have been used up.
    std::size_t used = 0;
    if (libdeflate_deflate_decompress_ex(
            inflater_->decompressor, scratch_.data(), static_cast<std::size_t>(at.compressedSize),
            buffer, static_cast<std::size_t>(at.size), &used, nullptr) != LIBDEFLATE_SUCCESS ||
        used != static_cast<std::size_t>(at.compressedSize))
      return -1;
  }
  const std::uint32_t crc = libdeflate_crc32(0, buffer, static_cast<std::size_t>(at.size));
  if (crc != at.crc) return -1;
  return at.size;
}

std::int64_t ZipEntryReader::extractWithLibarchive(int index, char* buffer, std::int64_t limit) {
  if (!advanceTo(index)) return -1;
  dataTaken_ = true;
  std::int64_t filled = 0;
  for (;;) {
    const void* block = nullptr;
    size_t length = 0;
    la_int64_t offset = 0;
    const int result = archive_read_data_block(archive_, &block, &length, &offset);
    if (result == ARCHIVE_EOF) break;
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN) {
      release();
      return -1;
    }
    // Blocks must follow each other without gaps: a gap would leave bytes in the buffer that
    // this entry never wrote.
    if (length > 0 && offset != filled) {
      release();
      return -1;
    }
    const std::int64_t room = limit - filled;
    const auto take =
        static_cast<std::int64_t>(length) < room ? static_cast<std::int64_t>(length) : room;
    if (take > 0) std::memcpy(buffer + filled, block, static_cast<size_t>(take));
    filled += take;
    // More data than listed: the entry is refused at once, without inflating the rest of what
    // may be gigabytes of it.
    if (static_cast<std::int64_t>(length) > take) {
      release();
      return -1;
    }
    if (result == ARCHIVE_WARN) {
      // libarchive checks an entry's sizes and CRC when its data ends and warns after handing
      // out the last block. Data that stopped short of the listed size is handed out as far as
      // it goes (exactly the bytes extracted, never older buffer content); the reader of the
      // entry then judges it, as a parser rejects a cut-off document. Any other warning (a bad
      // CRC, more data than listed) means damaged bytes.
      if (filled >= limit) return -1;
      return filled;
    }
  }
  return filled;
}
