#include "archive/zip_writer.h"

#include <QSaveFile>

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Every entry carries this time stamp (2000-01-01 00:00:00, in the DOS form zip stores) and no
// owner, so saving the same library twice gives byte-identical archives.
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
// Made by Unix (so the mode below is read), version 2.0; regular file, mode 0644.
constexpr std::uint16_t kMadeBy = (3 << 8) | 20;
constexpr std::uint16_t kNeeded = 20;
constexpr std::uint16_t kNeededZip64 = 45;
constexpr std::uint32_t kAttributes = 0100644u << 16;
// Names are UTF-8 whatever the process locale; the flag tells other tools so.
constexpr std::uint16_t kUtf8Flag = 0x0800;
constexpr std::uint16_t kDeflate = 8;
constexpr std::uint64_t kWide = 0xFFFFFFFF;

void Put16(QByteArray& out, std::uint16_t v) {
  const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
  out.append(bytes, 2);
}
void Put32(QByteArray& out, std::uint32_t v) {
  const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                         char(v >> 24)};
  out.append(bytes, 4);
}
void Put64(QByteArray& out, std::uint64_t v) {
  Put32(out, std::uint32_t(v & kWide));
  Put32(out, std::uint32_t(v >> 32));
}

// The fields local header and central directory header share, from the version needed to
// extract up to the name's length.
void PutEntryFields(QByteArray& out, std::uint16_t needed, std::uint32_t crc,
                    std::uint64_t compressed, std::uint64_t size, qsizetype nameLength) {
  Put16(out, needed);
  Put16(out, kUtf8Flag);
  Put16(out, kDeflate);
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, crc);
  Put32(out, static_cast<std::uint32_t>(compressed));
  Put32(out, static_cast<std::uint32_t>(size));
  Put16(out, static_cast<std::uint16_t>(nameLength));
}

struct Written {
  QByteArray name;
  std::uint32_t crc;
  std::uint64_t compressed;
  std::uint64_t size;
  std::uint64_t offset;
};

// Raw deflate (zip adds its own framing) at the highest level, 32 KiB window, zlib's default
// memory level.
bool StartDeflate(z_stream& stream) {
  return deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

// One entry's local header and deflated data, ready to write; `stream` is reset, not rebuilt.
struct Record {
  QByteArray bytes;
  std::uint32_t crc = 0;
  std::uint64_t compressed = 0;
  bool ok = false;
};

void MakeRecord(z_stream& stream, const QByteArray& name, const QByteArray& bytes, Record& out) {
  out.ok = false;
  out.crc = libdeflate_crc32(0, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (deflateReset(&stream) != Z_OK) return;
  const uLong bound = deflateBound(&stream, static_cast<uLong>(bytes.size()));
  // The header goes first; its sizes are patched in once the data is deflated.
  QByteArray& record = out.bytes;
  record.clear();
  record.reserve(30 + name.size() + static_cast<qsizetype>(bound));
  Put32(record, 0x04034b50);
  const qsizetype sizesAt = record.size() + 14;
  PutEntryFields(record, kNeeded, out.crc, 0, 0, name.size());
  Put16(record, 0);  // extra field
  record.append(name);
  const qsizetype dataAt = record.size();
  record.resize(dataAt + static_cast<qsizetype>(bound));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(record.data() + dataAt);
  stream.avail_out = static_cast<uInt>(bound);
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) return;
  out.compressed = stream.total_out;
  record.resize(dataAt + static_cast<qsizetype>(out.compressed));
  // Entries are whole QByteArrays, below 2 GiB, so their sizes always fit 32 bits; only the
  // offset of a very late entry may need the zip64 field (in the central directory).
  const auto size = static_cast<std::uint64_t>(bytes.size());
  for (int i = 0; i < 4; ++i) {
    record[sizesAt + i] = char((out.compressed >> (8 * i)) & 0xFF);
    record[sizesAt + 4 + i] = char((size >> (8 * i)) & 0xFF);
  }
  out.ok = true;
}

}  // namespace

// The archive is written by hand over zlib: one deflate state serves every entry (reset, not
// rebuilt, between entries), each entry is deflated whole from memory so its sizes and CRC go
// into the local header and no data descriptor is needed, and a refused write shows at the entry
// that caused it.
struct ZipWriter::Impl {
  explicit Impl(QIODevice& device) : out(device) {}
  ~Impl() {
    if (deflating) deflateEnd(&stream);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Writes `bytes` to the device; false once the device has refused anything.
  bool put(const QByteArray& bytes) {
    if (!deviceError.isEmpty()) return false;
    if (out.write(bytes) != bytes.size()) {
      deviceError = out.errorString();
      if (deviceError.isEmpty() || deviceError == QLatin1String("Unknown error"))
        deviceError = QStringLiteral("the file could not be written");
      return false;
    }
    position += static_cast<std::uint64_t>(bytes.size());
    return true;
  }

  QString failure(const QString& what) const {
    if (!deviceError.isEmpty()) return what + QStringLiteral(": ") + deviceError;
    return what;
  }

  QIODevice& out;
  z_stream stream{};
  bool deflating = false;
  std::vector<Written> entries;
  std::uint64_t position = 0;
  QString deviceError;
};

ZipWriter::ZipWriter(QIODevice& out) : impl_(std::make_unique<Impl>(out)) {
  if (!out.isOpen() || !out.isWritable()) {
    error_ = QStringLiteral("The output is not open for writing");
    return;
  }
  if (!StartDeflate(impl_->stream)) {
    error_ = QStringLiteral("The zip writer could not be set up: out of memory");
    return;
  }
  impl_->deflating = true;
  ok_ = true;
}

ZipWriter::~ZipWriter() = default;

bool ZipWriter::addEntry(const QString& name, const QByteArray& bytes) {
  return addEntries({Input{&name, &bytes}});
}

bool ZipWriter::addEntries(const std::vector<Input>& inputs) {
  if (!ok_ || closed_) return false;
  const std::size_t count = inputs.size();
  std::vector<QByteArray> names(count);
  for (std::size_t i = 0; i < count; ++i) names[i] = inputs[i].name->toUtf8();

  // Deflating is nearly all of the work and every entry is deflated on its own, so the entries
  // are shared out among a few threads, each with its own deflate state; the records are then
  // written in order, so the archive does not depend on how the work was shared.
  std::vector<Record> records(count);
  std::atomic<std::size_t> next{0};
  const auto work = [&](z_stream& stream) {
    for (std::size_t i = next++; i < count; i = next++) {
      if (!names[i].isEmpty() && names[i].size() <= 0xFFFF)
        MakeRecord(stream, names[i], *inputs[i].bytes, records[i]);
    }
  };
  std::vector<std::thread> helpers;
  std::vector<std::unique_ptr<z_stream>> helperStreams;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t wanted = std::min<std::size_t>({cores, 4, count / 32 + 1}) - 1;
  for (std::size_t t = 0; t < wanted; ++t) {
    auto stream = std::make_unique<z_stream>();
    if (!StartDeflate(*stream)) break;
    z_stream* own = stream.get();
    helperStreams.push_back(std::move(stream));
    try {
      helpers.emplace_back([&work, own] { work(*own); });
    } catch (const std::system_error&) {
      break;  // no thread to be had: the calling thread does the rest
    }
  }
  work(impl_->stream);
  for (std::thread& helper : helpers) helper.join();
  for (auto& stream : helperStreams) deflateEnd(stream.get());

  for (std::size_t i = 0; i < count; ++i) {
    const QString& name = *inputs[i].name;
    const Record& record = records[i];
    if (!record.ok || !impl_->put(record.bytes)) {
      ok_ = false;
      error_ = impl_->failure(QStringLiteral("The entry \"%1\" could not be written").arg(name));
      return false;
    }
    impl_->entries.push_back({std::move(names[i]), record.crc, record.compressed,
                              static_cast<std::uint64_t>(inputs[i].bytes->size()),
                              impl_->position - static_cast<std::uint64_t>(record.bytes.size())});
  }
  return true;
}

bool ZipWriter::close() {
  if (closed_) return ok_;
  closed_ = true;
  if (!ok_) return false;
  QByteArray directory;
  const std::uint64_t start = impl_->position;
  for (const Written& entry : impl_->entries) {
    const bool far = entry.offset >= kWide;
    Put32(directory, 0x02014b50);
    Put16(directory, kMadeBy);
    PutEntryFields(directory, far ? kNeededZip64 : kNeeded, entry.crc, entry.compressed, entry.size,
                   entry.name.size());
    Put16(directory, far ? 12 : 0);  // extra field
    Put16(directory, 0);             // comment
    Put16(directory, 0);             // disk
    Put16(directory, 0);             // internal attributes
    Put32(directory, kAttributes);
    Put32(directory, far ? std::uint32_t(kWide) : std::uint32_t(entry.offset));
    directory.append(entry.name);
    if (far) {
      Put16(directory, 0x0001);
      Put16(directory, 8);
      Put64(directory, entry.offset);
    }
  }
  const std::uint64_t count = impl_->entries.size();
  const auto size = static_cast<std::uint64_t>(directory.size());
  if (count >= 0xFFFF || start >= kWide || size >= kWide) {
    // Too many entries or too far into the file for the plain end record: a zip64 end record
    // and its locator come first, and the plain record's fields say "see zip64".
    const std::uint64_t record = start + size;
    Put32(directory, 0x06064b50);
    Put64(directory, 44);
    Put16(directory, kMadeBy);
    Put16(directory, kNeededZip64);
    Put32(directory, 0);
    Put32(directory, 0);
    Put64(directory, count);
    Put64(directory, count);
    Put64(directory, size);
    Put64(directory, start);
    Put32(directory, 0x07064b50);
    Put32(directory, 0);
    Put64(directory, record);
    Put32(directory, 1);
  }
  Put32(directory, 0x06054b50);
  Put16(directory, 0);
  Put16(directory, 0);
  Put16(directory, static_cast<std::uint16_t>(count >= 0xFFFF ? 0xFFFF : count));
  Put16(directory, static_cast<std::uint16_t>(count >= 0xFFFF ? 0xFFFF : count));
  Put32(directory, size >= kWide ? std::uint32_t(kWide) : std::uint32_t(size));
  Put32(directory, start >= kWide ? std::uint32_t(kWide) : std::uint32_t(start));
  Put16(directory, 0);
  if (!impl_->put(directory)) {
    ok_ = false;
    error_ = impl_->failure(QStringLiteral("The zip archive could not be completed"));
  }
  return ok_;
}
