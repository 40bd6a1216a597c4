// Archives that lie about their entries or are cut off or scrambled: reading never hands out
// bytes an entry did not deliver, never allocates from an untrusted size, never crashes.
#include "archive/entry_bytes.h"
#include "archive/resource_archive.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using fixtures::MakeRawZip;
using fixtures::MakeZip;
using fixtures::RawZipItem;

namespace {

void PutLe32(QByteArray& zip, qsizetype at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) zip[at + i] = char((value >> (8 * i)) & 0xff);
}

// Makes every header of the first entry of a libarchive-written deflate zip (local header,
// data descriptor, central directory) claim `size` uncompressed bytes.
QByteArray ClaimFirstEntrySize(QByteArray zip, std::uint32_t size) {
  PutLe32(zip, 22, size);
  PutLe32(zip, zip.indexOf(QByteArray("PK\x07\x08", 4)) + 12, size);
  PutLe32(zip, zip.indexOf(QByteArray("PK\x01\x02", 4)) + 24, size);
  return zip;
}

class DamagedArchiveTest : public ::testing::Test {
 protected:
  bool Open(const QByteArray& zip) {
    const QString path = dir.filePath("damaged.zip");
    return fixtures::WriteFile(path, zip) && archive.OpenResourceArchive(path);
  }

  QTemporaryDir dir;
  ResourceArchive archive;
};

TEST_F(DamagedArchiveTest, DataShorterThanListedGivesOnlyTheExtractedBytes) {
  // The first read leaves 4000 bytes of other content in the shared buffer.
  QByteArray filler = "[" + QByteArray(3998, ' ') + "]";
  ASSERT_TRUE(Open(
      ClaimFirstEntrySize(MakeZip({{"short.json", "[1, 2, 3]"}, {"filler.json", filler}}), 100)));
  ASSERT_EQ(archive.entries()[0].size, 100);
  ASSERT_TRUE(archive.ReadEntry("filler.json").has_value());

  auto bytes = archive.ReadEntry("short.json");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(Bytes(*bytes), "[1, 2, 3]");
  auto json = archive.LoadJsonEntry("short.json");
  ASSERT_TRUE(json.has_value());
  ASSERT_TRUE(json->isArray());
  EXPECT_EQ(json->asArray().size(), 3u);
}

TEST_F(DamagedArchiveTest, StoredEntryListedLongerThanItsDataIsUnreadable) {
  // libarchive takes the listed length from the file, running into the next headers; the CRC
  // then fails and the entry must not be handed out.
  ASSERT_TRUE(Open(MakeRawZip({{"a.json", "[1, 2, 3]", 100}, {"b.json", "{}", {}}})));
  EXPECT_FALSE(archive.ReadEntry("a.json").has_value());
  EXPECT_FALSE(archive.LoadJsonEntry("a.json").has_value());
  auto b = archive.ReadEntry("b.json");
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(Bytes(*b), "{}");
}

TEST_F(DamagedArchiveTest, AbsurdListedSizesAreRefusedWithoutAllocating) {
  const std::uint64_t cases[] = {
      std::uint64_t(kMaxEntrySize) + 1, std::uint64_t{300} << 20,
      (std::uint64_t{1} << 32) + 5,  // its low 32 bits alone would look harmless
  };
  for (std::uint64_t listed : cases) {
    SCOPED_TRACE(listed);
    ASSERT_TRUE(Open(MakeRawZip({{"ok.json", "[]", {}}, {"huge.json", "[1]", listed}})));
    ASSERT_TRUE(archive.ReadEntry("ok.json").has_value());
    ASSERT_EQ(archive.bufferCapacity(), 10240);
    EXPECT_FALSE(archive.ReadEntry("huge.json").has_value());
    EXPECT_FALSE(archive.LoadJsonEntry("huge.json").has_value());
    EXPECT_EQ(archive.bufferCapacity(), 10240);
    EXPECT_TRUE(archive.ReadEntry("ok.json").has_value());
  }
}

TEST_F(DamagedArchiveTest, SizeNegativeAsSignedMakesTheArchiveUnreadable) {
  // libarchive gives up on such a central directory altogether; nothing may be allocated.
  Open(MakeRawZip({{"ok.json", "[]", {}}, {"huge.json", "[1]", (std::uint64_t{1} << 63) + 16}}));
  EXPECT_FALSE(archive.ReadEntry("huge.json").has_value());
  EXPECT_EQ(archive.bufferCapacity(), 0);
}

TEST_F(DamagedArchiveTest, EntryWithDamagedDataIsUnreadableAndTheOthersStayReadable) {
  QByteArray zip = MakeRawZip({{"a.json", "[1, 2, 3]", {}}, {"b.json", "{}", {}}});
  const qsizetype data = zip.indexOf("[1, 2, 3]");
  zip[data + 1] = '7';  // still JSON, but no longer what the CRC says
  ASSERT_TRUE(Open(zip));
  EXPECT_FALSE(archive.ReadEntry("a.json").has_value());
  EXPECT_TRUE(archive.ReadEntry("b.json").has_value());
}

// Every cut and every scrambled byte of a small archive: opening may fail, reading may fail,
// nothing may crash or read out of bounds.
TEST_F(DamagedArchiveTest, TruncatedOrScrambledArchivesNeverCrash) {
  const QByteArray zip = MakeZip({{"a.json", "{\"k\": [1, 2]}"},
                                  {"dir/", {}},
                                  {"b.json", QByteArray(3000, ' ') + "[]"},
                                  {"c.txt", "tail"}});
  auto exercise = [&](const QByteArray& damaged) {
    if (!Open(damaged)) return;
    for (const ArchiveEntry& entry : archive.entries()) {
      if (auto bytes = archive.ReadEntry(entry.name)) {
        EXPECT_LE(bytes->size, std::size_t(entry.size));
      }
      archive.LoadJsonEntry(entry.name);
    }
    if (archive.NextEntryWithPrefix("b"))
      while (archive.NextEntryWithPrefix("")) archive.ReadEntry("");
  };
  for (qsizetype cut = 0; cut < zip.size(); ++cut) exercise(zip.left(cut));
  for (qsizetype at = 0; at < zip.size(); ++at) {
    QByteArray scrambled = zip;
    scrambled[at] = char(scrambled[at] ^ 0x5a);
    exercise(scrambled);
  }
}

}  // namespace
