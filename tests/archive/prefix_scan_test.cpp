/*
 * Tests the prefix scan of ResourceArchive. A starting call with a prefix reports whether any
 * entry matches, and each later call with an empty prefix moves the current entry to the next
 * match in archive order. The fixture archive mixes in non-matching entries, a name that differs
 * only in case, a folder entry and a nested path, so the expected lists show which of them a scan
 * visits. Reads made during a scan, by current entry or by name, must leave the cursor where it
 * is. A last test checks that reads through libarchive reopen the archive only when they have to
 * go back.
 */
#include "archive/entry_bytes.h"
#include "archive/resource_archive.h"
#include "archive/zip_entry_reader.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using fixtures::MakeZip;

namespace {

class PrefixScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath("scan.zip");
    ASSERT_TRUE(fixtures::WriteZipFile(path, {{"minecraft-ids.json", "{}"},
                                              {"recipes/a.json", "A"},
                                              {"tags/x.json", "X"},
                                              {"recipes/b.json", "B"},
                                              {"Recipes/c.json", "C"},
                                              {"recipes/", {}},
                                              {"recipes/sub/d.json", "D"}}));
    ASSERT_TRUE(archive.OpenResourceArchive(path));
  }

  // The callers' one pattern: start, then continue while it yields, reading each entry either
  // as the current entry or by its full name.
  QStringList Scan(const QString& prefix, bool readByName) {
    QStringList seen;
    // The starting call yields no entry of its own; the first match is reached by the loop's first
    // continuing call.
    if (!archive.NextEntryWithPrefix(prefix)) return seen;
    while (archive.NextEntryWithPrefix("")) {
      const QString name = archive.CurrentEntryName();
      const auto bytes = archive.ReadEntry(readByName ? name : QString());
      seen << name + "=" + (bytes ? Bytes(*bytes) : QByteArray("-"));
      // Reading, even by full name, must not move the scan's cursor.
      EXPECT_EQ(archive.CurrentEntryName(), name);
    }
    return seen;
  }

  QTemporaryDir dir;
  QString path;
  ResourceArchive archive;
};

TEST_F(PrefixScanTest, NoMatchingEntryEndsTheScanAtOnce) {
  EXPECT_FALSE(archive.NextEntryWithPrefix("data/"));
  EXPECT_EQ(archive.CurrentEntryName(), "");
  EXPECT_FALSE(archive.NextEntryWithPrefix(""));
  EXPECT_FALSE(archive.ReadEntry("").has_value());
}

TEST_F(PrefixScanTest, ContinuingWithoutAStartFindsNothing) {
  EXPECT_FALSE(archive.NextEntryWithPrefix(""));
}

TEST_F(PrefixScanTest, VisitsEveryMatchOnceInArchiveOrder) {
  // "Recipes/c.json" is left out because matching is case-sensitive. The folder entry is visited
  // but reads as "-", and "recipes/sub/d.json" shows that the prefix reaches nested paths.
  const QStringList expected = {"recipes/a.json=A", "recipes/b.json=B", "recipes/=-",
                                "recipes/sub/d.json=D"};
  EXPECT_EQ(Scan("recipes/", false), expected);
  EXPECT_EQ(Scan("recipes/", true), expected);
  EXPECT_EQ(Scan("tags/", false), QStringList({"tags/x.json=X"}));
  // A scan ends with no current entry.
  EXPECT_EQ(archive.CurrentEntryName(), "");
}

TEST_F(PrefixScanTest, ReadingOtherEntriesBeforeAScanDoesNotDisturbIt) {
  ASSERT_TRUE(archive.ReadEntry("recipes/sub/d.json").has_value());
  EXPECT_EQ(Scan("recipes/", false).size(), 4);
}

TEST(PrefixScanDuplicates, RepeatedNamesAreEachReadOnceByIndex) {
  QTemporaryDir dir;
  const QString path = dir.filePath("dup.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(
      path, {{"data/p/recipes/x.json", "first"}, {"data/p/recipes/x.json", "second"}}));
  ResourceArchive archive;
  ASSERT_TRUE(archive.OpenResourceArchive(path));
  QList<QByteArray> read;
  ASSERT_TRUE(archive.NextEntryWithPrefix("data/"));
  // The same name appears twice, so each read must go to the current entry and not to the first
  // entry of that name; the size limit ends the loop should the scan repeat.
  while (archive.NextEntryWithPrefix("") && read.size() < 10) {
    const auto bytes = archive.ReadEntry(archive.CurrentEntryName());
    read << (bytes ? Bytes(*bytes) : QByteArray("-"));
  }
  EXPECT_EQ(read, QList<QByteArray>({"first", "second"}));
}

// What the direct read cannot take goes through libarchive's reader, which must then move
// forward only: here every entry is left to it by listing with libarchive.
TEST(ZipEntryReaderTest, ReadingInArchiveOrderKeepsOneReaderOpen) {
  QTemporaryDir dir;
  const QString path = dir.filePath("many.zip");
  std::vector<fixtures::ZipItem> items;
  for (int i = 0; i < 50; ++i)
    items.push_back({QStringLiteral("recipes/r%1.json").arg(i), QByteArray::number(i)});
  ASSERT_TRUE(fixtures::WriteZipFile(path, items));

  ZipEntryReader reader(path);
  const auto listed = reader.listWithLibarchive();
  ASSERT_TRUE(listed.has_value());
  ASSERT_EQ(listed->size(), 50u);
  EXPECT_EQ(reader.opens(), 1);
  char buffer[16];
  // i runs 0, 2, 3, 5, 6, 8 and so on, skipping one entry after each multiple of 3. Entries 1, 4,
  // 7 and 49 are never read here, yet the reader only ever moves forward.
  for (int i = 0; i < 50; i += (i % 3 == 0 ? 2 : 1)) {  // forward, skipping some entries
    const std::int64_t got = reader.extract(i, buffer, sizeof buffer);
    ASSERT_EQ(QByteArray(buffer, qsizetype(got)), QByteArray::number(i));
  }
  EXPECT_EQ(reader.extract(49, buffer, sizeof buffer), 2);
  // One open served the listing and one served the whole forward pass, including entry 49, which
  // is read after the loop.
  EXPECT_EQ(reader.opens(), 2);
  // Only going back (or reading an entry twice) starts over.
  EXPECT_EQ(reader.extract(49, buffer, sizeof buffer), 2);
  EXPECT_EQ(reader.opens(), 3);
  EXPECT_EQ(reader.extract(7, buffer, sizeof buffer), 1);
  EXPECT_EQ(reader.opens(), 4);
  EXPECT_EQ(reader.directReads(), 0);
}

}  // namespace
