// Icons that lie: a header claiming 100,000 x 100,000 pixels reaches the registry through its
// Base64 text and gives an item without icon; a chunk claiming more bytes than the file holds
// is refused unread; a PNG cut anywhere gives no icon at all rather than a half-decoded one.
#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// `png` with its header rewritten to claim `width` x `height` pixels, CRC fixed so only the
// size is wrong.
QByteArray Claiming(QByteArray png, quint32 width, quint32 height) {
  const qsizetype ihdr = png.indexOf("IHDR") + 4;
  for (int i = 0; i < 4; ++i) {
    png[ihdr + i] = static_cast<char>(width >> (24 - 8 * i));
    png[ihdr + 4 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.constData() + ihdr - 4), 17);
  for (int i = 0; i < 4; ++i) png[ihdr + 13 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

QByteArray IconMember(const QByteArray& png) {
  return "{\"icon\": {\"size\": " + QByteArray::number(png.size()) + ", \"base64\": \"" +
         png.toBase64() + "\"}}";
}

TEST(HostileIcons, HugeClaimInTheRegistryGivesAnItemWithoutIcon) {
  const QByteArray real = fixtures::MakeSolidPng(16, 16, 200, 10, 10);
  const QByteArray ids = "{\"minecraft:huge\": " + IconMember(Claiming(real, 100000, 100000)) +
                         ", \"minecraft:real\": " + IconMember(real) + "}";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("minecraft_vanilla.zip"));
  ASSERT_TRUE(fixtures::WriteZipFile(path, {{"minecraft-ids.json", ids}}));
  ResourceArchive archive;
  ASSERT_TRUE(archive.OpenResourceArchive(path));
  Catalogue catalogue;
  JsonCursor json;
  LoadItemRegistry(catalogue, archive, json);

  const Item* huge = catalogue.FindItem(QStringLiteral("minecraft:huge"));
  const Item* real16 = catalogue.FindItem(QStringLiteral("minecraft:real"));
  ASSERT_NE(huge, nullptr);
  ASSERT_NE(real16, nullptr);
  EXPECT_TRUE(huge->icon.isNull());
  EXPECT_EQ(real16->icon.size(), QSize(16, 16));
}

// `png` with a chunk of `type` inserted after the header, its length field saying `length`
// while `data` follows.
QByteArray WithChunk(const QByteArray& png, const char* type, quint32 length,
                     const QByteArray& data) {
  QByteArray chunk;
  for (int i = 0; i < 4; ++i) chunk.append(static_cast<char>(length >> (24 - 8 * i)));
  chunk.append(type, 4).append(data);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.constData() + 4),
                          static_cast<uInt>(chunk.size() - 4));
  for (int i = 0; i < 4; ++i) chunk.append(static_cast<char>(crc >> (24 - 8 * i)));
  const qsizetype afterHeader = png.indexOf("IHDR") + 4 + 13 + 4;
  return QByteArray(png).insert(afterHeader, chunk);
}

// libpng sizes a chunk's buffer from its length field before reading it; a chunk claiming
// more than the file holds must be refused before that (the sanitizer run fails any single
// allocation over 1 GiB), while honest extra chunks and bytes after the end do no harm.
TEST(HostileIcons, ChunkClaimingMoreThanTheFileHoldsGivesNoIcon) {
  const QByteArray png = fixtures::MakeSolidPng(4, 4, 1, 2, 3);
  const QByteArray text = QByteArray("Comment\0", 8) + "an honest note";
  const QByteArray honest = WithChunk(png, "tEXt", quint32(text.size()), text);
  ASSERT_EQ(DecodePngIcon(honest.constData(), std::size_t(honest.size())).size(), QSize(4, 4));
  const QByteArray trailing = png + "bytes after the end";
  EXPECT_EQ(DecodePngIcon(trailing.constData(), std::size_t(trailing.size())).size(), QSize(4, 4));

  for (const quint32 claim : {quint32{0x7FFFFFFF}, quint32{0x49444154}, quint32(png.size())}) {
    for (const char* type : {"zTXt", "tEXt", "iCCP", "abCd", "IDAT"}) {
      const QByteArray lying = WithChunk(png, type, claim, text);
      EXPECT_TRUE(DecodePngIcon(lying.constData(), std::size_t(lying.size())).isNull())
          << type << " claiming " << claim;
    }
  }
}

TEST(HostileIcons, EveryCutGivesNoIconOrTheWholeOne) {
  QByteArray rgba;
  for (int i = 0; i < 12 * 10; ++i) rgba.append(static_cast<char>(i)).append("\x40\x80\xC0", 3);
  for (const QByteArray& png :
       {fixtures::MakePng(12, 10, rgba), fixtures::MakeSolidPng(5, 3, 1, 2, 3, 128)}) {
    const QImage whole = DecodePngIcon(png.constData(), std::size_t(png.size()));
    ASSERT_FALSE(whole.isNull());
    for (qsizetype cut = 0; cut < png.size(); ++cut) {
      const QImage icon = DecodePngIcon(png.constData(), std::size_t(cut));
      if (!icon.isNull()) {
        EXPECT_EQ(icon, whole) << "cut at " << cut;
      }
    }
  }
}

}  // namespace
