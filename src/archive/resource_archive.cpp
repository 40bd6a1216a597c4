#include "archive/resource_archive.h"

#include "archive/zip_entry_reader.h"
#include "json/json_value.h"

#include <new>

namespace {

constexpr qint32 kInitialBufferSize = 10240;
constexpr qint32 kBufferSlack = 1024;

}  // namespace

struct ResourceArchive::Reader {
  explicit Reader(const QString& path) : zip(path) {}
  ZipEntryReader zip;
  std::vector<bool> readable;  // per entry: libarchive accepted its header
};

ResourceArchive::ResourceArchive() = default;

ResourceArchive::~ResourceArchive() = default;

bool ResourceArchive::OpenResourceArchive(const QString& path) {
  CloseResourceArchive();
  auto reader = std::make_unique<Reader>(path);
  auto listed = reader->zip.list();
  if (!listed) return false;
  entries_.reserve(listed->size());
  reader->readable.reserve(listed->size());
  for (ZipEntryReader::Listed& entry : *listed) {
    entries_.push_back(ArchiveEntry{std::move(entry.name), entry.size});
    reader->readable.push_back(entry.readable);
  }
  path_ = path;
  reader_ = std::move(reader);
  open_ = true;
  return true;
}

void ResourceArchive::CloseResourceArchive() {
  reader_.reset();
  open_ = false;
  path_.clear();
  entries_.clear();
  current_ = -1;
  releaseBuffer();
  prefix_.clear();
  firstPending_ = false;
}

bool ResourceArchive::isOpen() const {
  return open_;
}

bool ResourceArchive::FindEntry(const QString& name) {
  // Stay on the current entry when it already carries the name: inside a prefix scan a caller
  // may read the current entry by its full name, and with repeated names jumping back to the
  // first of them would make the scan visit the same entries again and again.
  if (current_ >= 0 && current_ < static_cast<int>(entries_.size()) &&
      entries_[current_].name == name)
    return true;
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    if (entries_[i].name == name) {
      current_ = i;
      return true;
    }
  }
  return false;
}

std::optional<EntryBytes> ResourceArchive::ReadEntry(const QString& name) {
  if (!open_) return std::nullopt;
  if (!name.isEmpty() && !FindEntry(name)) return std::nullopt;
  if (current_ < 0 || current_ >= static_cast<int>(entries_.size())) return std::nullopt;
  const std::int64_t size = entries_[current_].size;
  // The listed size comes from an untrusted header: refuse what is unknown or absurd before
  // any allocation is made from it.
  if (size < 0 || size > kMaxEntrySize || !reader_->readable[current_]) return std::nullopt;
  char* buffer = obtainBuffer(size);
  if (!buffer) return std::nullopt;
  const std::int64_t extracted = reader_->zip.extract(current_, buffer, size);
  if (extracted <= 0) return std::nullopt;
  return EntryBytes{buffer, static_cast<std::size_t>(extracted)};
}

std::optional<JsonValue> ResourceArchive::LoadJsonEntry(const QString& name) {
  const auto bytes = ReadEntry(name);
  if (!bytes) return std::nullopt;
  return ParseJson(bytes->data, bytes->size);
}

bool ResourceArchive::NextEntryWithPrefix(const QString& prefix) {
  if (!prefix.isEmpty()) {
    prefix_ = prefix;
    current_ = -1;
    firstPending_ = true;
  } else if (firstPending_) {
    firstPending_ = false;
    return current_ >= 0;
  }
  if (prefix_.isEmpty()) return false;
  for (int i = current_ + 1; i < static_cast<int>(entries_.size()); ++i) {
    if (entries_[i].name.startsWith(prefix_, Qt::CaseSensitive)) {
      current_ = i;
      return true;
    }
  }
  // The scan has run out: no entry is current, so a stray read cannot pick up the last one.
  current_ = -1;
  firstPending_ = false;
  return false;
}

QString ResourceArchive::CurrentEntryName() const {
  if (current_ < 0 || current_ >= static_cast<int>(entries_.size())) return {};
  return entries_[current_].name;
}

char* ResourceArchive::obtainBuffer(std::int64_t request) {
  if (request <= 0) {
    releaseBuffer();
    return nullptr;
  }
  if (!buffer_ || capacity_ == 0) {
    buffer_.reset(new (std::nothrow) char[kInitialBufferSize]);
    capacity_ = buffer_ ? kInitialBufferSize : 0;
  }
  if (buffer_ && request > capacity_) {
    const std::int64_t size = request + kBufferSlack;
    buffer_.reset();
    buffer_.reset(new (std::nothrow) char[size]);
    capacity_ = buffer_ ? static_cast<qint32>(size) : 0;
  }
  return buffer_.get();
}

void ResourceArchive::releaseBuffer() {
  buffer_.reset();
  capacity_ = 0;
}

bool JsonOpenEntry(JsonCursor& json, ResourceArchive& archive, const QString& name,
                   const JsonPrune* prune) {
  const auto bytes = archive.ReadEntry(name);
  if (!bytes) {
    // Opening replaces whatever document was open, also when the new one cannot be had.
    json.JsonCloseDocument();
    return false;
  }
  return json.JsonOpenBytes(bytes->data, bytes->size, prune);
}
