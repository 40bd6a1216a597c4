/*
 * Checks DecodePngIcon, which turns raw PNG bytes into a premultiplied ARGB32 QImage and gives a
 * null image for empty, corrupt, truncated or oversized input. The helpers build PNGs through the
 * fixtures and patch single bytes or header fields, so one fault is tested at a time.
 */
#include "catalogue/catalogue.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

QImage Decode(const QByteArray& png) {
  return DecodePngIcon(png.constData(), static_cast<std::size_t>(png.size()));
}

QRgb RawPixel(const QImage& image, int x, int y) {
  // This reads the stored 32-bit value directly, without QImage::pixel's conversion, so the
  // premultiplied channels are compared as stored.
  return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// Offset of the first byte of the data of the first chunk of type `type`.
qsizetype ChunkData(const QByteArray& png, const char* type) {
  // The first match of the type text is taken, and the chunk data starts right after its 4 bytes.
  return png.indexOf(type) + 4;
}

TEST(DecodePngIcon, DecodesSizeAndPremultipliedAlpha) {
  // Three pixels side by side on two rows: opaque, half transparent, fully transparent.
  QByteArray rgba;
  for (int row = 0; row < 2; ++row) {
    rgba.append("\xC8\x64\x32\xFF", 4);
    rgba.append("\xC8\x64\x32\x80", 4);
    rgba.append("\xC8\x64\x32\x00", 4);
  }
  const QImage icon = Decode(fixtures::MakePng(3, 2, rgba));
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(3, 2));
  EXPECT_EQ(icon.format(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(RawPixel(icon, 0, y), qRgba(200, 100, 50, 255));
    // Alpha 128 scales each channel by 128/255: 200 gives 100, 100 gives 50, 50 gives 25. Alpha 0
    // gives all zeros.
    EXPECT_EQ(RawPixel(icon, 1, y), qRgba(100, 50, 25, 128));
    EXPECT_EQ(RawPixel(icon, 2, y), qRgba(0, 0, 0, 0));
  }
}

TEST(DecodePngIcon, RejectedDataGivesNoIcon) {
  const QByteArray good = fixtures::MakeSolidPng(8, 8, 10, 20, 30);
  ASSERT_FALSE(Decode(good).isNull());

  QByteArray badCrc = good;
  // Flipping one bit of the IDAT data without updating its checksum must be caught by the CRC
  // check.
  badCrc[ChunkData(good, "IDAT")] = static_cast<char>(badCrc[ChunkData(good, "IDAT")] ^ 0x01);
  QByteArray badSignature = good;
  badSignature[1] = 'Q';
  const std::pair<const char*, QByteArray> cases[] = {
      {"empty", QByteArray()},
      {"not a png", QByteArray("GIF89a and then some more bytes")},
      {"signature only", good.left(8)},
      {"truncated header", good.left(20)},
      {"truncated image data", good.left(ChunkData(good, "IDAT") + 4)},
      {"bad crc", badCrc},
      {"bad signature", badSignature},
  };
  for (const auto& [what, bytes] : cases) EXPECT_TRUE(Decode(bytes).isNull()) << what;
  // A null pointer with a non-zero length also gives a null image.
  EXPECT_TRUE(DecodePngIcon(nullptr, 10).isNull());
}

// A header claiming a huge picture must be refused from the header alone, whatever follows.
TEST(DecodePngIcon, RefusesHugeHeadersBeforeDecoding) {
  QByteArray png = fixtures::MakeSolidPng(1, 1, 0, 0, 0);
  const qsizetype ihdr = ChunkData(png, "IHDR");
  // claim writes width and height big-endian into the first 8 IHDR data bytes. It then recomputes
  // the CRC over the 17 bytes of type plus 13 data bytes and stores it after them, so only the
  // dimensions are false.
  auto claim = [&](quint32 width, quint32 height) {
    QByteArray patched = png;
    for (int i = 0; i < 4; ++i) {
      patched[ihdr + i] = static_cast<char>(width >> (24 - 8 * i));
      patched[ihdr + 4 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(patched.constData() + ihdr - 4), 17);
    for (int i = 0; i < 4; ++i) patched[ihdr + 13 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return patched;
  };
  // claim(1, 1) rewrites the true header, so it must still decode.
  EXPECT_FALSE(Decode(claim(1, 1)).isNull());
  // The image data stays 1x1, so the claim can only be refused from the header.
  EXPECT_TRUE(Decode(claim(100000, 100000)).isNull());
  EXPECT_TRUE(Decode(claim(0x7FFFFFFF, 1)).isNull());
}

TEST(DecodePngIcon, SideAndPixelLimits) {
  struct Case {
    int width, height;
    bool decoded;
  };
  // A side of 4096 passes and 4097 on either side fails. 2000 by 2001 keeps both sides under 4096
  // yet fails, so the total pixel count (4,002,000 here) is limited as well.
  const Case cases[] = {
      {4096, 1, true},
      {4097, 1, false},
      {1, 4097, false},
      {2000, 2001, false},
  };
  for (const Case& c : cases) {
    const QImage icon = Decode(fixtures::MakeSolidPng(c.width, c.height, 1, 2, 3));
    EXPECT_EQ(!icon.isNull(), c.decoded) << c.width << "x" << c.height;
    if (c.decoded) {
      EXPECT_EQ(icon.size(), QSize(c.width, c.height));
    }
  }
}

}  // namespace
