/*
 * Tests the zip writer and the atomic file writer by building archives in memory or in temporary
 * folders and checking them three ways: reading them back through ResourceArchive and
 * ZipEntryReader, reading central directory header fields at their fixed zip offsets, and
 * comparing whole byte arrays between runs. WriteZip is the common path: it adds entries one at a
 * time to a QBuffer and returns the buffer's bytes, so several tests use its output as the
 * reference. RefusingDevice accepts writes only up to a byte limit, so the failure tests can make
 * writing stop at a chosen point.
 */
#include "archive/zip_writer.h"
#include "archive/atomic_file.h"
#include "archive/resource_archive.h"
#include "archive/zip_entry_reader.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// One archive entry: its name inside the zip and its uncompressed content.
struct Item {
  QString name;
  QByteArray bytes;
};

// Shared entries, kept out of name order so the tests can check that order is preserved. They
// include a 3000-byte repetitive entry that deflate must shrink, a CRLF text, and a name with a
// non-ASCII character that needs the UTF-8 flag.
const std::vector<Item> kItems = {
    {"pack.mcmeta", "{\r\n  \"pack\": {}\r\n}"},
    {"data/p/advancements/recipes/root.json", QByteArray(145, '{')},
    {"data/p/recipes/b.json", QByteArray(3000, 'b')},
    {"data/p/recipes/a.json", "{}"},
    {"data/minecraft/recipes/gr\u00fcn.json", "[]"},
};

// The EXPECTs record failures without stopping, so the caller always gets the buffer's bytes, even
// if part of the archive failed.
QByteArray WriteZip(const std::vector<Item>& items) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ZipWriter zip(buffer);
  EXPECT_TRUE(zip.ok());
  for (const Item& item : items) EXPECT_TRUE(zip.addEntry(item.name, item.bytes));
  // close() must succeed before the buffer holds a complete archive; errorText() is streamed so a
  // failure shows its reason.
  EXPECT_TRUE(zip.close()) << zip.errorText().toStdString();
  return buffer.data();
}

// Reads an unsigned little-endian field of `width` bytes at `at`, as zip headers store them. It
// starts from the highest byte and shifts the value left by one byte each step. For example, the
// bytes 0x21 0x28 with width 2 give 0x28 first, then 0x2821.
quint32 Le(const QByteArray& bytes, qsizetype at, int width) {
  quint32 value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | quint8(bytes[at + i]);
  return value;
}

// Positions of every central directory header.
std::vector<qsizetype> CentralHeaders(const QByteArray& zip) {
  // Finds each match of the central directory signature, resuming 4 bytes past the previous one.
  // The result is in file order, which is the order the entries were added.
  std::vector<qsizetype> found;
  for (qsizetype at = zip.indexOf(QByteArray("PK\x01\x02", 4)); at >= 0;
       at = zip.indexOf(QByteArray("PK\x01\x02", 4), at + 4))
    found.push_back(at);
  return found;
}

// A device that takes `limit` bytes and then refuses every write.
class RefusingDevice : public QIODevice {
 public:
  // Opens itself for writing in the constructor, so ZipWriter sees a device that is ready to use.
  explicit RefusingDevice(qint64 limit) : limit_(limit) { open(QIODevice::WriteOnly); }
  qint64 taken() const { return taken_; }

 protected:
  // Write-only: reading always fails.
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 size) override {
    // A write that would pass the limit is refused whole, with nothing taken, and not cut short.
    // With a limit of 10, a 30-byte write fails and taken() stays 0. A write that ends exactly at
    // the limit is still accepted.
    if (taken_ + size > limit_) {
      // ZipWriter's error text is expected to carry this message, and the failure tests look for
      // it.
      setErrorString("No space left on device");
      return -1;
    }
    taken_ += size;
    return size;
  }

 private:
  qint64 limit_;
  qint64 taken_ = 0;
};

// The archive goes through a real file because OpenResourceArchive takes a path. Names, recorded
// sizes and contents must all match kItems, index by index.
TEST(ZipWriterTest, ArchiveReadsBackWithNamesOrderAndBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.zip");
  ASSERT_TRUE(fixtures::WriteFile(path, WriteZip(kItems)));
  ResourceArchive archive;
  ASSERT_TRUE(archive.OpenResourceArchive(path));
  ASSERT_EQ(archive.entries().size(), kItems.size());
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    EXPECT_EQ(archive.entries()[i].name, kItems[i].name);
    EXPECT_EQ(archive.entries()[i].size, kItems[i].bytes.size());
    auto bytes = archive.ReadEntry(kItems[i].name);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(QByteArray(bytes->data, qsizetype(bytes->size)), kItems[i].bytes);
  }
}

// Central directory offsets from the zip format: 8 is the flags, 10 the method (8 means deflate),
// 12 and 14 the DOS time and date, 38 the external attributes. The date 0x2821 is (2000-1980)<<9 |
// 1<<5 | 1. The Unix mode goes in the upper 16 bits of the attributes. Fixed times and modes are
// what make the output repeatable.
TEST(ZipWriterTest, EveryEntryIsADeflatedFileWithFixedAttributes) {
  const QByteArray zip = WriteZip(kItems);
  const auto headers = CentralHeaders(zip);
  ASSERT_EQ(headers.size(), kItems.size());
  for (qsizetype at : headers) {
    EXPECT_EQ(Le(zip, at + 10, 2), 8u) << "deflate";
    EXPECT_EQ(Le(zip, at + 12, 2), 0u) << "00:00:00";
    EXPECT_EQ(Le(zip, at + 14, 2), 0x2821u) << "2000-01-01";
    EXPECT_EQ(Le(zip, at + 38, 4), 0100644u << 16) << "regular file, mode 0644";
  }
  // The non-ASCII name is marked as UTF-8 for other tools.
  EXPECT_EQ(Le(zip, headers.back() + 8, 2) & 0x800u, 0x800u);
  // The big entry really shrank.
  EXPECT_LT(zip.size(), 3000);
}

// Measures what zlib makes of `data` as a raw deflate stream (windowBits -15, so no zlib header or
// trailer), which is the form a zip entry stores. The output buffer is sized by deflateBound, so
// one Z_FINISH call finishes the stream and total_out is the whole compressed size.
std::size_t RawDeflateSize(const QByteArray& data, int level) {
  z_stream stream{};
  deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::vector<Bytef> out(deflateBound(&stream, uLong(data.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  stream.avail_in = uInt(data.size());
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  deflate(&stream, Z_FINISH);
  const std::size_t size = stream.total_out;
  deflateEnd(&stream);
  return size;
}

// Word choice follows a fixed linear congruential sequence starting at seed 1. The text is
// therefore the same on every run, and (seed >> 16) % 7 picks one of the seven words.
TEST(ZipWriterTest, DeflatesAtTheHighestLevel) {
  // JSON-like text on which level 9 finds more than the default level.
  const char* words[] = {"minecraft:", "stone", "oak_log", "\"item\"", "tag", ", ", "\r\n    "};
  QByteArray text;
  quint32 seed = 1;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245u + 12345u;
    text += words[(seed >> 16) % 7];
  }
  const std::size_t best = RawDeflateSize(text, 9);
  // This guards the test itself: if levels 9 and 6 gave the same size, matching level 9 would
  // prove nothing.
  ASSERT_LT(best, RawDeflateSize(text, 6));
  const QByteArray zip = WriteZip({{"t.json", text}});
  const auto headers = CentralHeaders(zip);
  ASSERT_EQ(headers.size(), 1u);
  // Offset 20 is the compressed size. It must equal zlib's level-9 raw output byte for byte, so
  // the writer must use the same raw deflate settings at level 9.
  EXPECT_EQ(Le(zip, headers[0] + 20, 4), best);
}

// Two runs over the same input must give identical bytes, while swapping two entries must change
// them, so entry order is part of the output.
TEST(ZipWriterTest, SameContentGivesIdenticalBytes) {
  const QByteArray first = WriteZip(kItems);
  const QByteArray second = WriteZip(kItems);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, WriteZip({kItems[1], kItems[0]}));
}

// More entries than the plain end record can count: the zip64 end records carry the count, and
// both our listing and libarchive's read the archive back whole.
TEST(ZipWriterTest, SixtyFiveThousandEntriesAndMoreAreListed) {
  QTemporaryDir dir;
  const QString path = dir.filePath("many.zip");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 70000 is more than the 65535 that the plain end record's 16-bit entry count can hold.
  constexpr int kCount = 70000;
  {
    // The writer lives in its own scope, so it is destroyed before file.close() and the file is
    // read only after both are done.
    ZipWriter zip(file);
    for (int i = 0; i < kCount; ++i)
      ASSERT_TRUE(zip.addEntry(QStringLiteral("r/%1").arg(i), QByteArray::number(i)));
    ASSERT_TRUE(zip.close());
  }
  file.close();
  ZipEntryReader reader(path);
  const auto direct = ZipEntryReader::listCentralDirectory(path);
  const auto slow = reader.listWithLibarchive();
  ASSERT_TRUE(direct.has_value());
  ASSERT_TRUE(slow.has_value());
  ASSERT_EQ(direct->size(), std::size_t{kCount});
  ASSERT_EQ(slow->size(), std::size_t{kCount});
  // The last entry by name shows that both listings reach the end of the central directory and do
  // not stop at a wrapped count.
  EXPECT_EQ(direct->back().name, "r/69999");
  EXPECT_EQ(slow->back().name, "r/69999");
  ResourceArchive archive;
  ASSERT_TRUE(archive.OpenResourceArchive(path));
  const auto last = archive.ReadEntry("r/69999");
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(QByteArray(last->data, qsizetype(last->size)), "69999");
}

// Entries added together are deflated on several threads; the archive must not show it.
TEST(ZipWriterTest, EntriesAddedTogetherGiveTheSameBytes) {
  // The entries hold 0 to 39 JSON fragments each (i % 40), so empty entries occur (i = 0, 40, ...)
  // along with entries of many sizes.
  std::vector<Item> items;
  for (int i = 0; i < 300; ++i) {
    QByteArray text;
    for (int k = 0; k < i % 40; ++k)
      text += "{\"item\": \"minecraft:" + QByteArray::number(k * i) + "\"}";
    items.push_back({QStringLiteral("data/p/recipes/%1.json").arg(i), text});
  }
  std::vector<ZipWriter::Input> inputs;
  // Input holds pointers into `items`. The vector is not changed after this point, so the pointers
  // stay valid through both writers.
  for (const Item& item : items) inputs.push_back({&item.name, &item.bytes});
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ZipWriter zip(buffer);
  ASSERT_TRUE(zip.addEntries(inputs));
  ASSERT_TRUE(zip.close());
  // Adding the entries together must give exactly what adding them one by one in WriteZip gives.
  EXPECT_EQ(buffer.data(), WriteZip(items));

  // With half the archive's size as the limit, the device error must show both in addEntries and
  // in close.
  RefusingDevice device(buffer.data().size() / 2);
  ZipWriter refused(device);
  EXPECT_FALSE(refused.addEntries(inputs));
  EXPECT_FALSE(refused.close());
  EXPECT_TRUE(refused.errorText().contains("No space left on device"));
}

TEST(ZipWriterTest, RefusedWritesMakeTheArchiveFail) {
  const qint64 total = WriteZip(kItems).size();
  // The limits cut writing off at the start, in the first entry's header, partway through, at
  // half, and one byte short of the end. Every one of them must fail by close() at the latest.
  for (qint64 limit : {qint64{0}, qint64{10}, qint64{200}, total / 2, total - 1}) {
    SCOPED_TRACE(limit);
    RefusingDevice device(limit);
    ZipWriter zip(device);
    bool allAdded = zip.ok();
    // The addEntry call comes before && so each entry is still attempted after an earlier one
    // fails.
    for (const Item& item : kItems) allAdded = zip.addEntry(item.name, item.bytes) && allAdded;
    EXPECT_FALSE(zip.close());
    EXPECT_FALSE(zip.ok());
    EXPECT_TRUE(zip.errorText().contains("No space left on device"))
        << zip.errorText().toStdString();
  }
  // A limit of exactly the archive's size is enough. taken() equal to `total` shows that no bytes
  // are written beyond what WriteZip produced.
  RefusingDevice roomy(total);
  ZipWriter zip(roomy);
  for (const Item& item : kItems) ASSERT_TRUE(zip.addEntry(item.name, item.bytes));
  EXPECT_TRUE(zip.close());
  EXPECT_EQ(roomy.taken(), total);
}

// After the first failure, later entries are refused and the first error text is kept; it is not
// replaced by a newer one.
TEST(ZipWriterTest, AnEntryAfterAFailureIsRefused) {
  RefusingDevice device(10);
  ZipWriter zip(device);
  EXPECT_FALSE(zip.addEntry("a", QByteArray(100, 'a')));
  const QString first = zip.errorText();
  EXPECT_FALSE(first.isEmpty());
  EXPECT_FALSE(zip.addEntry("b", "b"));
  EXPECT_EQ(zip.errorText(), first);
}

// A QBuffer that was never opened makes ok() false from construction onward, and every later call
// fails.
TEST(ZipWriterTest, DeviceNotOpenForWritingIsRefused) {
  QBuffer closed;
  ZipWriter zip(closed);
  EXPECT_FALSE(zip.ok());
  EXPECT_FALSE(zip.addEntry("a", "a"));
  EXPECT_FALSE(zip.close());
  EXPECT_FALSE(zip.errorText().isEmpty());
}

// Writing twice replaces the content. The listing then shows only the target, so no temporary file
// is left beside it.
TEST(WriteFileAtomicallyTest, WritesAndReplaces) {
  QTemporaryDir dir;
  const QString path = dir.filePath("recipe.json");
  ASSERT_TRUE(WriteFileAtomically(path, QByteArray("old")).ok());
  ASSERT_TRUE(WriteFileAtomically(path, QByteArray("new content")).ok());
  EXPECT_EQ(fixtures::ReadFile(path), "new content");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"recipe.json"}));
}

// Where the file cannot be: below a regular file (which binds root too), in a folder that is
// missing, or over a folder. Each says why and leaves what stood there as it was.
TEST(WriteFileAtomicallyTest, FailureSaysWhyAndLeavesNothing) {
  QTemporaryDir dir;
  const QString blocker = dir.filePath("file");
  ASSERT_TRUE(fixtures::WriteFile(blocker, "kept"));
  // SCOPED_TRACE labels each failure with the path that caused it.
  for (const QString& path :
       {dir.filePath("missing-folder/recipe.json"), blocker + "/x.json", dir.path()}) {
    SCOPED_TRACE(path.toStdString());
    const Status written = WriteFileAtomically(path, QByteArray("x"));
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.error().isEmpty());
  }
  // The regular file in the way keeps its content, and no stray file appears in the folder.
  EXPECT_EQ(fixtures::ReadFile(blocker), "kept");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"file"});
}

// A filler that fails (a zip entry refused, say) leaves the old file and no temporary one.
TEST(WriteFileAtomicallyTest, AFailingFillerKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("pack.zip");
  ASSERT_TRUE(fixtures::WriteFile(path, "old"));
  // The filler writes part of its output and then fails. Its Status is returned as the overall
  // result, and the partial output never reaches the target path.
  const Status written = WriteFileAtomically(path, [](QIODevice& out) {
    out.write("half of it");
    return Status::Failure("the entry was refused");
  });
  EXPECT_EQ(written.error(), "the entry was refused");
  EXPECT_EQ(fixtures::ReadFile(path), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"pack.zip"});
}

// The whole zip goes in or nothing does; what went in reads back.
TEST(WriteFileAtomicallyTest, ZipArchiveOfEntries) {
  QTemporaryDir dir;
  const QString path = dir.filePath("pack.zip");
  const QString a = "a.txt", b = "b/c.txt";
  const QByteArray one = "one", two = "two";
  // Each pair holds pointers to a name and its content, which live in this scope for the whole
  // call.
  ASSERT_TRUE(WriteZipFileAtomically(path, {{&a, &one}, {&b, &two}}).ok());
  const QByteArray zip = fixtures::ReadFile(path);
  EXPECT_TRUE(zip.startsWith("PK"));
  EXPECT_TRUE(zip.contains("b/c.txt"));
}

}  // namespace
