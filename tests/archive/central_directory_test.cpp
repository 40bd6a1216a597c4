// The listing read straight from the central directory must be exactly libarchive's listing
// whenever it is given at all: reads go by index, so a name or an order that differed would hand
// one entry's bytes out under another's name. Likewise the direct read of an entry must hand out
// exactly what libarchive's reader does, or leave the entry to it.
#include "archive/zip_entry_reader.h"
#include "archive/zip_writer.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

using fixtures::RawZipItem;
using Listing = std::vector<ZipEntryReader::Listed>;

void PutLe(QByteArray& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// `zip` with its end record in zip64 form: a zip64 record and locator before a plain record
// whose counts and offsets all say "see zip64".
QByteArray WithZip64End(const QByteArray& zip) {
  const qsizetype eocd = zip.size() - 22;
  const auto* e = reinterpret_cast<const uchar*>(zip.constData() + eocd);
  const std::uint64_t count = e[10] | (e[11] << 8);
  const std::uint64_t size = qFromLittleEndian<quint32>(e + 12);
  const std::uint64_t offset = qFromLittleEndian<quint32>(e + 16);
  QByteArray out = zip.left(eocd);
  const auto record = static_cast<std::uint64_t>(out.size());
  PutLe(out, 0x06064b50, 4);
  PutLe(out, 44, 8);
  PutLe(out, 45, 2);
  PutLe(out, 45, 2);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  PutLe(out, count, 8);
  PutLe(out, count, 8);
  PutLe(out, size, 8);
  PutLe(out, offset, 8);
  PutLe(out, 0x07064b50, 4);
  PutLe(out, 0, 4);
  PutLe(out, record, 8);
  PutLe(out, 1, 4);
  PutLe(out, 0x06054b50, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0xFFFF, 2);
  PutLe(out, 0xFFFF, 2);
  PutLe(out, 0xFFFFFFFF, 4);
  PutLe(out, 0xFFFFFFFF, 4);
  PutLe(out, 0, 2);
  return out;
}

QByteArray Written(const std::vector<std::pair<QString, QByteArray>>& entries) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ZipWriter writer(buffer);
  for (const auto& [name, content] : entries) writer.addEntry(name, content);
  writer.close();
  return bytes;
}

QByteArray Replaced(QByteArray zip, const QByteArray& from, const QByteArray& to, int nth) {
  qsizetype at = -1;
  for (int i = 0; i <= nth; ++i) at = zip.indexOf(from, at + 1);
  return at < 0 ? QByteArray() : zip.replace(at, from.size(), to);
}

const QByteArray kRaw = fixtures::MakeRawZip(
    {{"data/a.json", "{\"a\": 1}", {}}, {"data/b.json", "bee", {}}, {"data/c.json", "", {}}});

struct Case {
  const char* what;
  std::function<QByteArray()> zip;
  bool direct;  // the central directory is read without libarchive
};

const Case kCases[] = {
    {"libarchive, deflated, folders, non-ASCII name",
     [] {
       return fixtures::MakeZip(
           {{"a/", {}}, {"a/b.json", "{}"}, {QString::fromUtf8("a/\xC3\xA9t\xC3\xA9.json"), "x"}});
     },
     true},
    {"libarchive, stored",
     [] {
       return fixtures::MakeZip({{"x", "1"}, {"y", "22"}}, fixtures::ZipMethod::Stored);
     },
     true},
    {"our own writer",
     [] {
       return Written({{"pack.mcmeta", "{}"}, {"data/r.json", "[]"}});
     },
     true},
    {"hand-made", [] { return kRaw; }, true},
    {"hand-made, sizes in data descriptors",
     [] {
       return fixtures::MakeRawZip({{"a", "one", {}}, {"b", "two", {}}}, true);
     },
     true},
    {"zip64 sizes",
     [] {
       return fixtures::MakeRawZip({{"big", "tiny", (std::uint64_t{1} << 32) + 5}});
     },
     true},
    {"zip64 end records", [] { return WithZip64End(kRaw); }, true},
    {"comment after the end record",
     [] { return Replaced(kRaw + "hi", QByteArray("\0\0", 2), QByteArray("\2\0", 2), 99); }, false},
    {"Latin-1 name without the UTF-8 flag",
     [] {
       return Replaced(Replaced(fixtures::MakeRawZip({{"caf_", "x", {}}}), "caf_", "caf\xE9", 0),
                       "caf_", "caf\xE9", 0);
     },
     false},
    {"local header names another entry",
     [] { return Replaced(kRaw, "data/b.json", "data/z.json", 0); }, false},
    {"entry count larger than the directory",
     [] {
       QByteArray zip = kRaw;
       zip[zip.size() - 12] = 4;
       zip[zip.size() - 14] = 4;
       return zip;
     },
     false},
    {"entry count smaller than the directory",
     [] {
       QByteArray zip = kRaw;
       zip[zip.size() - 12] = 2;
       zip[zip.size() - 14] = 2;
       return zip;
     },
     false},
    {"directory offset off by one",
     [] {
       QByteArray zip = kRaw;
       zip[zip.size() - 6] = static_cast<char>(zip[zip.size() - 6] + 1);
       return zip;
     },
     false},
    {"cut off before the end record", [] { return kRaw.left(kRaw.size() - 5); }, false},
    {"only the end record", [] { return kRaw.right(22); }, false},
};

class CentralDirectoryTest : public ::testing::TestWithParam<Case> {};

void ExpectSame(const Listing& a, const Listing& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name) << i;
    EXPECT_EQ(a[i].size, b[i].size) << i;
    EXPECT_EQ(a[i].readable, b[i].readable) << i;
  }
}

// Direct listing, when given, equals libarchive's; list() always answers as libarchive does.
void ExpectAgreement(const QString& path, std::optional<bool> direct) {
  ZipEntryReader reader(path);
  const auto fast = ZipEntryReader::listCentralDirectory(path);
  const auto slow = reader.listWithLibarchive();
  if (direct) {
    EXPECT_EQ(fast.has_value(), *direct);
  }
  if (fast) {
    ASSERT_TRUE(slow.has_value());
    ExpectSame(*fast, *slow);
  }
  const auto listed = reader.list();
  ASSERT_EQ(listed.has_value(), slow.has_value());
  if (listed) ExpectSame(*listed, *slow);
}

TEST_P(CentralDirectoryTest, AgreesWithLibarchive) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.zip");
  const QByteArray zip = GetParam().zip();
  ASSERT_FALSE(zip.isEmpty());
  ASSERT_TRUE(fixtures::WriteFile(path, zip));
  ExpectAgreement(path, GetParam().direct);
}

INSTANTIATE_TEST_SUITE_P(Cases, CentralDirectoryTest, ::testing::ValuesIn(kCases));

TEST(CentralDirectoryTest, ZipSixtyFourSizeIsListed) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.zip");
  ASSERT_TRUE(fixtures::WriteFile(
      path, fixtures::MakeRawZip({{"big", "tiny", (std::uint64_t{1} << 32) + 5}})));
  const auto listed = ZipEntryReader::listCentralDirectory(path);
  ASSERT_TRUE(listed.has_value());
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_EQ(listed->front().size, (std::int64_t{1} << 32) + 5);
}

// Writes every truncation of `zip` and every variant with one damaged byte to `path`, running
// `check` on each.
void ForEachCutAndDamagedByte(const QByteArray& zip, const QString& path,
                              const std::function<void()>& check) {
  for (qsizetype cut = 0; cut <= zip.size(); ++cut) {
    ASSERT_TRUE(fixtures::WriteFile(path, zip.left(cut)));
    SCOPED_TRACE(cut);
    check();
  }
  for (qsizetype at = 0; at < zip.size(); ++at) {
    for (const char value : {'\x00', '\xFF', static_cast<char>(zip[at] ^ 0x01)}) {
      QByteArray damaged = zip;
      damaged[at] = value;
      ASSERT_TRUE(fixtures::WriteFile(path, damaged));
      SCOPED_TRACE(QStringLiteral("byte %1 = %2").arg(at).arg(int(uchar(value))).toStdString());
      check();
    }
  }
}

// Every truncation and every single damaged byte of a small archive, with and without zip64
// end records: never a listing different from libarchive's.
TEST(CentralDirectoryTest, CutOffAndDamagedArchivesNeverDisagree) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.zip");
  for (const QByteArray& zip : {kRaw, WithZip64End(kRaw)})
    ForEachCutAndDamagedByte(zip, path, [&] { ExpectAgreement(path, std::nullopt); });
}

// Each entry read through list() (direct where it can be) and through libarchive alone.
void ExpectSameReads(const QString& path) {
  ZipEntryReader direct(path);
  ZipEntryReader slow(path);
  const auto listed = direct.list();
  const auto slowListed = slow.listWithLibarchive();
  if (!listed || !slowListed || listed->size() != slowListed->size()) return;
  for (int i = 0; i < static_cast<int>(listed->size()); ++i) {
    const std::int64_t size = (*listed)[static_cast<std::size_t>(i)].size;
    if (size < 0 || size > 4096) continue;
    QByteArray a(size, 'a');
    QByteArray b(size, 'b');
    const std::int64_t gotA = direct.extract(i, a.data(), size);
    const std::int64_t gotB = slow.extract(i, b.data(), size);
    SCOPED_TRACE(i);
    ASSERT_EQ(gotA, gotB);
    if (gotA > 0) {
      EXPECT_EQ(a.left(gotA), b.left(gotB));
    }
  }
}

TEST(DirectReadTest, PlainArchivesAreReadWithoutLibarchive) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.zip");
  std::vector<std::pair<QString, QByteArray>> entries;
  for (int i = 0; i < 20; ++i)
    entries.emplace_back(QStringLiteral("e%1.json").arg(i), QByteArray(i * 100, char('a' + i)));
  ASSERT_TRUE(fixtures::WriteFile(path, Written(entries)));
  ZipEntryReader reader(path);
  ASSERT_TRUE(reader.list().has_value());
  QByteArray buffer(4096, '\0');
  for (int i : {5, 19, 0, 7, 7, 1}) {  // any order, entries read twice, an empty one
    const std::int64_t got = reader.extract(i, buffer.data(), buffer.size());
    EXPECT_EQ(buffer.left(qsizetype(got)), entries[static_cast<std::size_t>(i)].second) << i;
  }
  EXPECT_EQ(reader.opens(), 1);  // only the empty entry went to libarchive
  EXPECT_EQ(reader.directReads(), 5);
}

// Every truncation and every single damaged byte of small archives of each kind: direct reads
// never hand out anything libarchive's reader would not.
TEST(DirectReadTest, DamagedArchivesReadAsLibarchiveReadsThem) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.zip");
  const QByteArray zips[] = {
      kRaw,
      fixtures::MakeRawZip({{"a", "one", {}}, {"b", "two", {}}}, true),
      fixtures::MakeZip(
          {{"a.json", "{\"a\": [1, 2, 3, 4, 5, 6]}"}, {"b.json", "bbbbbbbbbbbbbbbb"}}),
      Written({{"pack.mcmeta", "{\"pack\": {}}"}, {"data/r.json", "[1, 1, 1, 1, 1]"}}),
  };
  for (const QByteArray& zip : zips) {
    SCOPED_TRACE(&zip - zips);
    ForEachCutAndDamagedByte(zip, path, [&] { ExpectSameReads(path); });
  }
}

}  // namespace
