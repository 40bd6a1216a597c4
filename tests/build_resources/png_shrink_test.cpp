/*
 * Checks ShrinkIcon, which takes PNG bytes and a target side. A picture that divides into equal
 * square blocks is expected to be averaged block by block, any other picture to come back
 * unchanged, and bytes that are no PNG to give nothing.
 */
#include "build_resources/png_icon.h"
#include "support/fixtures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QByteArray Pixel(int r, int g, int b, int a) {
  QByteArray bytes;
  for (int value : {r, g, b, a}) bytes.append(static_cast<char>(value));
  return bytes;
}

}  // namespace

// Four 2 by 2 blocks: opaque red; two opaque blue pixels beside two transparent white ones;
// all transparent; two greys of 10 and 30.
TEST(ShrinkIcon, EachPixelIsItsBlocksAverageWeightedByOpacity) {
  const QByteArray red = Pixel(255, 0, 0, 255), blue = Pixel(0, 0, 255, 255),
                   clear = Pixel(255, 255, 255, 0), dark = Pixel(10, 10, 10, 255),
                   light = Pixel(30, 30, 30, 255);
  const QByteArray rgba = red + red + blue + clear +      //
                          red + red + clear + blue +      //
                          clear + clear + dark + light +  //
                          clear + clear + light + dark;
  const auto icon = ShrinkIcon(fixtures::MakePng(4, 4, rgba), 2);
  ASSERT_TRUE(icon);
  const QImage image = QImage::fromData(*icon, "PNG");
  ASSERT_EQ(image.size(), QSize(2, 2));
  EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, 255));
  // Two of the four pixels are opaque, so alpha is 255 * 2 / 4 = 127.5, rounded to 128. The colour
  // is averaged over the opaque blue alone.
  EXPECT_EQ(image.pixel(1, 0), qRgba(0, 0, 255, 128));  // no white bleeds into the edge
  EXPECT_EQ(qAlpha(image.pixel(0, 1)), 0);
  // (10 + 30 + 30 + 10) / 4 = 20.
  EXPECT_EQ(image.pixel(1, 1), qRgba(20, 20, 20, 255));
}

TEST(ShrinkIcon, PicturesItCannotShrinkEvenlyAreKeptByteForByte) {
  for (const QByteArray& png :
       {fixtures::MakeSolidPng(16, 16, 1, 2, 3), fixtures::MakeSolidPng(8, 8, 1, 2, 3),
        fixtures::MakeSolidPng(24, 24, 1, 2, 3), fixtures::MakeSolidPng(32, 16, 1, 2, 3)}) {
    // At side 16, 16 is already the size, 8 is smaller, 24 is no multiple of 16, and 32 by 16 is
    // not square.
    EXPECT_EQ(ShrinkIcon(png, 16), png);
  }
  EXPECT_FALSE(ShrinkIcon(QByteArray("not a png"), 16));
}
