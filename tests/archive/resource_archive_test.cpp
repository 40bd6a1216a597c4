/*
 * Tests ResourceArchive over zips written into a temporary folder. Opening builds the entry list
 * in archive order, FindEntry and ReadEntry look entries up by exact name and make them current,
 * and an empty name means the current entry. Reads hand back a view into one shared buffer that
 * grows on demand and drops to no capacity after an empty entry, a close or a reopen.
 * LoadJsonEntry and JsonOpenEntry parse an entry's bytes into a JSON value or into a cursor's
 * document.
 */
#include "archive/resource_archive.h"
#include "archive/entry_bytes.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using fixtures::MakeZip;
using fixtures::ZipItem;
using fixtures::ZipMethod;

namespace {

class ResourceArchiveTest : public ::testing::Test {
 protected:
  // Writes `zip` into the temporary folder and opens it.
  bool Open(const QByteArray& zip, const QString& file = QStringLiteral("a.zip")) {
    // Each call writes the file anew and opens it, so one test can open several archives with the
    // same fixture.
    const QString path = dir.filePath(file);
    return fixtures::WriteFile(path, zip) && archive.OpenResourceArchive(path);
  }

  QStringList Names() const {
    QStringList names;
    for (const ArchiveEntry& e : archive.entries()) names << e.name;
    return names;
  }

  QTemporaryDir dir;
  ResourceArchive archive;
};

TEST_F(ResourceArchiveTest, ListsEntriesInArchiveOrderWithSizes) {
  // Both compression methods must list the same names and uncompressed sizes; the folder entry
  // "tags/" is listed with size 0.
  for (ZipMethod method : {ZipMethod::Stored, ZipMethod::Deflate}) {
    ASSERT_TRUE(
        Open(MakeZip({{"z.json", "{}"}, {"tags/", {}}, {"a.json", QByteArray(700, 'x')}}, method)));
    EXPECT_EQ(Names(), QStringList({"z.json", "tags/", "a.json"}));
    EXPECT_EQ(archive.entries()[0].size, 2);
    EXPECT_EQ(archive.entries()[1].size, 0);
    EXPECT_EQ(archive.entries()[2].size, 700);
  }
}

TEST_F(ResourceArchiveTest, MissingOrNonZipFileDoesNotOpen) {
  EXPECT_FALSE(archive.OpenResourceArchive(dir.filePath("missing.zip")));
  EXPECT_FALSE(archive.isOpen());
  EXPECT_FALSE(Open("this is not a zip archive at all"));
  EXPECT_FALSE(archive.isOpen());
  // After a failed open no entry can be read, not even by name.
  EXPECT_FALSE(archive.ReadEntry("x").has_value());
}

TEST_F(ResourceArchiveTest, NonAsciiNamesSurvive) {
  const QString name = QStringLiteral("recipes/gr\u00fcn_\u6728.json");
  ASSERT_TRUE(Open(MakeZip({{name, "[]"}})));
  ASSERT_EQ(Names(), QStringList({name}));
  ASSERT_TRUE(archive.ReadEntry(name).has_value());
}

TEST_F(ResourceArchiveTest, FindEntryIsExactAndCaseSensitive) {
  ASSERT_TRUE(Open(MakeZip({{"Language.json", "1"}, {"language.json", "2"}, {"dir/a.json", "3"}})));
  EXPECT_TRUE(archive.FindEntry("language.json"));
  EXPECT_EQ(archive.CurrentEntryName(), "language.json");
  EXPECT_FALSE(archive.FindEntry("LANGUAGE.JSON"));
  // "a.json" does not find "dir/a.json", since an entry is not found by its last path part, and a
  // trailing space makes a different name.
  EXPECT_FALSE(archive.FindEntry("a.json"));
  EXPECT_FALSE(archive.FindEntry("dir/"));
  EXPECT_FALSE(archive.FindEntry("language.json "));
}

TEST_F(ResourceArchiveTest, ReadEntryByNameAndByCurrent) {
  ASSERT_TRUE(Open(MakeZip({{"a.txt", "alpha"}, {"b.txt", "beta"}, {"c.txt", "gamma"}})));
  // Nothing is current right after opening.
  EXPECT_FALSE(archive.ReadEntry("").has_value());
  // Out of archive order on purpose: the reader must go back for "a.txt".
  auto c = archive.ReadEntry("c.txt");
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(Bytes(*c), "gamma");
  auto a = archive.ReadEntry("a.txt");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(Bytes(*a), "alpha");
  // An empty name rereads the current entry, which after the previous read is a.txt, not c.txt.
  auto again = archive.ReadEntry("");
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(Bytes(*again), "alpha");
  EXPECT_FALSE(archive.ReadEntry("d.txt").has_value());
}

TEST_F(ResourceArchiveTest, EmptyEntryIsUnreadableAndReleasesTheBuffer) {
  ASSERT_TRUE(Open(MakeZip({{"full.txt", "content"}, {"empty.txt", {}}})));
  ASSERT_TRUE(archive.ReadEntry("full.txt").has_value());
  EXPECT_EQ(archive.bufferCapacity(), 10240);
  EXPECT_FALSE(archive.ReadEntry("empty.txt").has_value());
  EXPECT_EQ(archive.bufferCapacity(), 0);
  // "tags/" is not in this archive, so the lookup fails.
  EXPECT_FALSE(archive.ReadEntry("tags/").has_value());
}

TEST_F(ResourceArchiveTest, SharedBufferGrowsByRequestPlus1024AndNeverShrinks) {
  ASSERT_TRUE(Open(MakeZip({{"5000", QByteArray(5000, 'a')},
                            {"20000", QByteArray(20000, 'b')},
                            {"15000", QByteArray(15000, 'c')}})));
  EXPECT_EQ(archive.bufferCapacity(), 0);
  auto small = archive.ReadEntry("5000");
  ASSERT_TRUE(small.has_value());
  // A first read of 5000 bytes leaves a capacity of 10240; the 20000-byte read then grows it to
  // 20000 + 1024 = 21024.
  EXPECT_EQ(archive.bufferCapacity(), 10240);
  auto big = archive.ReadEntry("20000");
  ASSERT_TRUE(big.has_value());
  EXPECT_EQ(archive.bufferCapacity(), 21024);
  const char* grown = big->data;
  auto middle = archive.ReadEntry("15000");
  ASSERT_TRUE(middle.has_value());
  EXPECT_EQ(archive.bufferCapacity(), 21024);
  // The 15000-byte read fits in 21024, so it reuses the same memory, and a later read overwrites
  // what an earlier result points to.
  EXPECT_EQ(middle->data, grown);
  EXPECT_EQ(Bytes(*middle), QByteArray(15000, 'c'));
  archive.CloseResourceArchive();
  EXPECT_EQ(archive.bufferCapacity(), 0);
  EXPECT_TRUE(archive.entries().empty());
}

TEST_F(ResourceArchiveTest, ReopeningRebuildsTheListFromScratch) {
  ASSERT_TRUE(Open(MakeZip({{"one", "1"}, {"two", "2"}}), "first.zip"));
  ASSERT_TRUE(archive.ReadEntry("two").has_value());
  ASSERT_TRUE(Open(MakeZip({{"three", "3"}}), "second.zip"));
  EXPECT_EQ(Names(), QStringList({"three"}));
  // Reopening clears the current entry and the buffer, so nothing from first.zip can be read.
  EXPECT_EQ(archive.CurrentEntryName(), "");
  EXPECT_EQ(archive.bufferCapacity(), 0);
  EXPECT_FALSE(archive.ReadEntry("two").has_value());
  auto three = archive.ReadEntry("three");
  ASSERT_TRUE(three.has_value());
  EXPECT_EQ(Bytes(*three), "3");
  // The same file again: still one entry per zip entry.
  ASSERT_TRUE(archive.OpenResourceArchive(dir.filePath("second.zip")));
  EXPECT_EQ(Names(), QStringList({"three"}));
}

TEST_F(ResourceArchiveTest, LoadJsonEntryParsesOrFails) {
  ASSERT_TRUE(Open(MakeZip({{"good.json", "{\"a\": [1, 2.5]}"}, {"bad.json", "{\"a\": "}})));
  auto good = archive.LoadJsonEntry("good.json");
  ASSERT_TRUE(good.has_value());
  ASSERT_TRUE(good->isObject());
  const JsonValue* a = good->asObject().find("a");
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isArray());
  // 1 and 2.5 parse as an integer and a double respectively, kept apart rather than both becoming
  // doubles.
  EXPECT_TRUE(a->asArray()[0].isInteger());
  EXPECT_TRUE(a->asArray()[1].isDouble());
  // A truncated document fails to parse, just as a missing entry fails to load.
  EXPECT_FALSE(archive.LoadJsonEntry("bad.json").has_value());
  EXPECT_FALSE(archive.LoadJsonEntry("missing.json").has_value());
}

TEST_F(ResourceArchiveTest, JsonOpenEntryMakesTheEntryTheCursorsDocument) {
  ASSERT_TRUE(Open(MakeZip({{"pack.mcmeta", "{\"pack\": {\"description\": \"Hi\"}}"}})));
  JsonCursor json;
  ASSERT_TRUE(JsonOpenEntry(json, archive, "pack.mcmeta"));
  ASSERT_TRUE(json.JsonEnterObject("pack"));
  EXPECT_EQ(json.JsonGetString("description", ""), "Hi");
  json.JsonLeaveObject();
  // A failed open leaves no document behind, not the previous one.
  EXPECT_FALSE(JsonOpenEntry(json, archive, "missing"));
  EXPECT_FALSE(json.hasDocument());
  // "" is the current entry, still pack.mcmeta.
  EXPECT_TRUE(JsonOpenEntry(json, archive, ""));
  json.JsonCloseDocument();
}

}  // namespace
