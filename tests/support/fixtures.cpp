/*
 * Shared test helpers: running a child process to completion, turning LF text into CR LF, and
 * building ZIP archives, PNG images and files on disk. MakeZip lets libarchive write a well-formed
 * ZIP into memory. MakeRawZip lays out the ZIP records by hand, so a test can list sizes that
 * disagree with the data, or add entries that expand to huge runs of zeros, which DeflateZeros
 * builds cheaply. MakeSolidPng fills a pixel buffer that MakePng encodes through libpng.
 */
#include "support/fixtures.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>
#include <png.h>
#include <zlib.h>

#include <memory>

namespace fixtures {

// Waits up to 60 seconds. A crash or other abnormal exit is reported as code -1, and both output
// streams are decoded as UTF-8.
ProcessOutcome RunToEnd(QProcess& process, const QString& program, const QStringList& args) {
  process.start(program, args);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  ProcessOutcome run;
  run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// Every LF becomes CR LF, so text that already has CR LF would gain a second CR.
QByteArray Crlf(const char* text) {
  QByteArray bytes(text);
  bytes.replace("\n", "\r\n");
  return bytes;
}
namespace {

// This is the libarchive write callback, and the client pointer is the QByteArray passed to
// archive_write_open2. Returning the full size tells libarchive that every byte was taken.
la_ssize_t AppendToByteArray(struct archive*, void* client, const void* data, size_t size) {
  static_cast<QByteArray*>(client)->append(static_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
  return static_cast<la_ssize_t>(size);
}

// Frees the writer on every return, including the early return when opening fails.
struct ArchiveWriteDeleter {
  void operator()(struct archive* a) const { archive_write_free(a); }
};

// Writes little-endian, low byte first, so 0x1234 is written as 0x34 then 0x12. Bits above 16 are
// dropped.
void PutLe16(QByteArray& out, std::uint32_t v) {
  out.append(static_cast<char>(v & 0xff));
  out.append(static_cast<char>((v >> 8) & 0xff));
}

void PutLe32(QByteArray& out, std::uint32_t v) {
  PutLe16(out, v & 0xffff);
  PutLe16(out, v >> 16);
}

void PutLe64(QByteArray& out, std::uint64_t v) {
  PutLe32(out, static_cast<std::uint32_t>(v & 0xffffffffu));
  PutLe32(out, static_cast<std::uint32_t>(v >> 32));
}

// Bitwise CRC-32 with the reflected polynomial used by ZIP. The register starts at all ones and is
// inverted at the end, so empty input gives 0. The mask 0u - (crc & 1u) is all ones when the low
// bit is set, which applies the polynomial without a branch.
std::uint32_t Crc32(const QByteArray& bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// This is the libpng write callback, and the I/O pointer is the QByteArray given to
// png_set_write_fn.
void PngWrite(png_structp png, png_bytep data, png_size_t size) {
  static_cast<QByteArray*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// There is nothing to flush when writing to memory.
void PngFlush(png_structp) {}

}  // namespace

QByteArray MakeZip(const std::vector<ZipItem>& items, ZipMethod method) {
  QByteArray out;
  std::unique_ptr<struct archive, ArchiveWriteDeleter> a(archive_write_new());
  archive_write_set_format_zip(a.get());
  archive_write_set_format_option(a.get(), "zip", "compression",
                                  method == ZipMethod::Stored ? "store" : "deflate");
  archive_write_set_format_option(a.get(), "zip", "hdrcharset", "UTF-8");
  // Zero bytes per block stops libarchive from padding the output to a block size.
  archive_write_set_bytes_per_block(a.get(), 0);
  if (archive_write_open2(a.get(), &out, nullptr, AppendToByteArray, nullptr, nullptr) !=
      ARCHIVE_OK)
    return {};
  for (const ZipItem& item : items) {
    struct archive_entry* entry = archive_entry_new();
    const QByteArray name = item.name.toUtf8();
    archive_entry_set_pathname_utf8(entry, name.constData());
    // A fixed modification time keeps the archive bytes the same between runs.
    archive_entry_set_mtime(entry, 946684800, 0);
    // A name ending in "/" becomes a directory entry, with size 0 and no data.
    const bool dir = item.name.endsWith(QLatin1Char('/'));
    archive_entry_set_filetype(entry, dir ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry, dir ? 0755 : 0644);
    archive_entry_set_size(entry, dir ? 0 : item.bytes.size());
    archive_write_header(a.get(), entry);
    if (!dir) archive_write_data(a.get(), item.bytes.constData(), item.bytes.size());
    archive_entry_free(entry);
  }
  archive_write_close(a.get());
  return out;
}

bool WriteZipFile(const QString& path, const std::vector<ZipItem>& items, ZipMethod method) {
  return WriteFile(path, MakeZip(items, method));
}

// A raw deflate stream of `count` zero bytes and their CRC. One mebibyte of zeros is deflated
// once with a full flush, which leaves the stream byte-aligned with nothing referring back, so
// its bytes may be repeated; an empty final block ends the stream.
struct Deflated {
  QByteArray data;
  std::uint32_t crc = 0;
};
// The count is split into whole mebibytes and a rest. For 2.5 MiB, the chunk is appended twice,
// the remaining 512 KiB is deflated with its own full flush, and a finishing call adds the last
// block. Window bits of -15 make zlib write raw deflate with no header.
Deflated DeflateZeros(std::uint64_t count) {
  constexpr std::uint64_t kChunk = 1 << 20;
  const QByteArray zeros(static_cast<qsizetype>(kChunk), '\0');
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  const auto flushed = [&](uInt length, int flush) {
    // Room comes from deflateBound plus slack, so a single deflate call consumes all the input.
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, length) + 64), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    z.avail_in = length;
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, flush);
    out.truncate(out.size() - z.avail_out);
    return out;
  };
  const QByteArray chunk = flushed(kChunk, Z_FULL_FLUSH);
  const std::uint32_t chunkCrc =
      crc32(0, reinterpret_cast<const Bytef*>(zeros.constData()), kChunk);
  Deflated result;
  // The crc32 of nothing gives the starting value, which crc32_combine then extends chunk by
  // chunk.
  result.crc = crc32(0, nullptr, 0);
  for (std::uint64_t i = 0; i < count / kChunk; ++i) {
    result.data.append(chunk);
    result.crc = crc32_combine(result.crc, chunkCrc, kChunk);
  }
  const auto rest = static_cast<uInt>(count % kChunk);
  result.data.append(flushed(rest, Z_FULL_FLUSH));
  result.crc = crc32_combine(
      result.crc, crc32(0, reinterpret_cast<const Bytef*>(zeros.constData()), rest), rest);
  result.data.append(flushed(0, Z_FINISH));
  deflateEnd(&z);
  return result;
}

// Each item is stored as given unless deflatedZeros has a nonzero count at its index; then it is
// replaced by that many deflated zeros, with method 8. listedSize overrides the uncompressed size
// in the headers, and for a stored item the compressed size follows it too. With dataDescriptor,
// the local header carries zero CRC and sizes and no extra field, and a descriptor with the 32-bit
// values follows the data.
QByteArray MakeRawZip(const std::vector<RawZipItem>& items, bool dataDescriptor,
                      const std::vector<std::uint64_t>& deflatedZeros) {
  QByteArray out;
  QByteArray central;
  for (std::size_t index = 0; index < items.size(); ++index) {
    const RawZipItem& item = items[index];
    const QByteArray name = item.name.toUtf8();
    const std::uint64_t zeroCount = index < deflatedZeros.size() ? deflatedZeros[index] : 0;
    const bool deflated = zeroCount > 0;
    const Deflated zeros = deflated ? DeflateZeros(zeroCount) : Deflated{};
    const QByteArray& data = deflated ? zeros.data : item.bytes;
    const std::uint64_t listed =
        item.listedSize.value_or(deflated ? zeroCount : std::uint64_t(item.bytes.size()));
    // A listed size of 0xffffffff or more switches to ZIP64. Both 32-bit size fields become
    // 0xffffffff, and extra field id 1 carries the 64-bit sizes.
    const bool zip64 = listed >= 0xffffffffu;
    const std::uint32_t size32 = zip64 ? 0xffffffffu : static_cast<std::uint32_t>(listed);
    const std::uint64_t packed = deflated ? std::uint64_t(data.size()) : listed;
    const std::uint32_t packed32 = zip64 ? 0xffffffffu : static_cast<std::uint32_t>(packed);
    const std::uint32_t crc = deflated ? zeros.crc : Crc32(item.bytes);
    // 0x0800 marks the names as UTF-8, and 0x0008 announces a data descriptor.
    const std::uint32_t flags = 0x0800 | (dataDescriptor ? 0x0008 : 0);
    QByteArray extra;
    if (zip64) {
      PutLe16(extra, 0x0001);
      PutLe16(extra, 16);
      PutLe64(extra, listed);  // uncompressed
      PutLe64(extra, packed);  // compressed
    }
    // The local header's offset is what the central directory entry points back to.
    const auto offset = static_cast<std::uint32_t>(out.size());

    PutLe32(out, 0x04034b50);
    PutLe16(out, zip64 ? 45 : 20);
    PutLe16(out, flags);
    PutLe16(out, deflated ? 8 : 0);
    PutLe16(out, 0);       // time 00:00:00
    PutLe16(out, 0x2821);  // date 2000-01-01
    PutLe32(out, dataDescriptor ? 0 : crc);
    PutLe32(out, dataDescriptor ? 0 : packed32);
    PutLe32(out, dataDescriptor ? 0 : size32);
    PutLe16(out, static_cast<std::uint32_t>(name.size()));
    PutLe16(out, dataDescriptor ? 0 : static_cast<std::uint32_t>(extra.size()));
    out.append(name);
    if (!dataDescriptor) out.append(extra);
    out.append(data);
    if (dataDescriptor) {
      PutLe32(out, 0x08074b50);
      PutLe32(out, crc);
      PutLe32(out, packed32);
      PutLe32(out, size32);
    }

    PutLe32(central, 0x02014b50);
    PutLe16(central, 0x0300 | 45);  // made by Unix, version 4.5
    PutLe16(central, zip64 ? 45 : 20);
    PutLe16(central, flags);
    PutLe16(central, deflated ? 8 : 0);
    PutLe16(central, 0);
    PutLe16(central, 0x2821);
    PutLe32(central, crc);
    PutLe32(central, packed32);
    PutLe32(central, size32);
    PutLe16(central, static_cast<std::uint32_t>(name.size()));
    PutLe16(central, static_cast<std::uint32_t>(extra.size()));
    PutLe16(central, 0);  // comment
    PutLe16(central, 0);  // disk
    PutLe16(central, 0);  // internal attributes
    // External attributes hold the Unix mode, a regular file with permissions 0644, in the upper
    // 16 bits.
    PutLe32(central, 0100644u << 16);
    PutLe32(central, offset);
    central.append(name);
    central.append(extra);
  }
  const auto centralOffset = static_cast<std::uint32_t>(out.size());
  out.append(central);
  // More than 65535 entries do not fit the 16-bit counts. So a ZIP64 end record and its locator
  // are added, and the counts in the classic end record become 0xffff.
  const bool manyItems = items.size() > 0xffff;
  if (manyItems) {
    const auto record = static_cast<std::uint64_t>(out.size());
    PutLe32(out, 0x06064b50);
    // The record size excludes the signature and this size field.
    PutLe64(out, 44);
    PutLe16(out, 45);
    PutLe16(out, 45);
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe64(out, items.size());
    PutLe64(out, items.size());
    PutLe64(out, static_cast<std::uint64_t>(central.size()));
    PutLe64(out, centralOffset);
    PutLe32(out, 0x07064b50);
    PutLe32(out, 0);
    PutLe64(out, record);
    PutLe32(out, 1);
  }
  const std::uint32_t count16 = manyItems ? 0xffff : static_cast<std::uint32_t>(items.size());
  PutLe32(out, 0x06054b50);
  PutLe16(out, 0);
  PutLe16(out, 0);
  PutLe16(out, count16);
  PutLe16(out, count16);
  PutLe32(out, static_cast<std::uint32_t>(central.size()));
  PutLe32(out, centralOffset);
  PutLe16(out, 0);
  return out;
}

// The buffer must hold exactly width * height * 4 bytes, for example 24 for 2 by 3, or the result
// is empty. libpng reports errors by jumping back to the setjmp, which frees its structures and
// returns empty bytes.
QByteArray MakePng(int width, int height, const QByteArray& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != qsizetype{width} * height * 4) return {};
  QByteArray out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // libpng takes a non-const row pointer but does not write through it.
    auto* row = reinterpret_cast<png_bytep>(const_cast<char*>(rgba.constData())) +
                static_cast<std::size_t>(y) * width * 4;
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Repeats the same four bytes once per pixel, then hands the buffer to MakePng.
QByteArray MakeSolidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a) {
  if (width <= 0 || height <= 0) return {};
  QByteArray rgba;
  rgba.reserve(qsizetype{width} * height * 4);
  for (int i = 0; i < width * height; ++i) {
    rgba.append(static_cast<char>(r));
    rgba.append(static_cast<char>(g));
    rgba.append(static_cast<char>(b));
    rgba.append(static_cast<char>(a));
  }
  return MakePng(width, height, rgba);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  // Replace by removing first: truncating an existing file makes ext4 flush it on close, which
  // costs milliseconds per fixture.
  QFile::remove(path);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // Succeeds only if every byte was written and the flush worked.
  return file.write(bytes) == bytes.size() && file.flush();
}

// An unreadable file and an empty file both give empty bytes.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace fixtures
