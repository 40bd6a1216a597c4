#include "archive/zip_entry_reader.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <clocale>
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

// Header results after which the reader can go on to the next entry.
bool CanContinue(int result) {
  return result == ARCHIVE_OK || result == ARCHIVE_WARN || result == ARCHIVE_FAILED;
}

}  // namespace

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
  if (index < 0 || limit < 0 || !advanceTo(index)) return -1;
  dataTaken_ = true;
  std::int64_t filled = 0;
  bool overflow = false;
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
    if (static_cast<std::int64_t>(length) > take) overflow = true;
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
  return overflow ? -1 : filled;
}
