/*
 * Checks FirstSquareFrame, which takes PNG bytes and may return a PNG. A vertical strip of square
 * frames is expected to be cut to its top frame, a square or wider picture to come back unchanged,
 * and bytes that do not decode to give nothing.
 */
#include "build_resources/png_icon.h"
#include "support/fixtures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A strip of `frames` square frames of side 4, frame i filled with red = 10 * (i + 1).
QByteArray Strip(int frames) {
  QByteArray rgba;
  for (int frame = 0; frame < frames; ++frame) {
    for (int pixel = 0; pixel < 16; ++pixel) {
      rgba.append(static_cast<char>(10 * (frame + 1))).append('\x20').append('\x30').append('\xff');
    }
  }
  return fixtures::MakePng(4, 4 * frames, rgba);
}

}  // namespace

TEST(FirstSquareFrame, AnAnimatedStripIsCutToItsTopFrame) {
  const auto icon = FirstSquareFrame(Strip(3));
  ASSERT_TRUE(icon);
  const QImage image = QImage::fromData(*icon, "PNG");
  ASSERT_EQ(image.size(), QSize(4, 4));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.pixel(x, y), qRgba(10, 0x20, 0x30, 0xff));
  }
}

TEST(FirstSquareFrame, ASquareOrWideTextureIsKeptByteForByte) {
  for (const QByteArray& png : {Strip(1), fixtures::MakeSolidPng(8, 4, 1, 2, 3)}) {
    EXPECT_EQ(FirstSquareFrame(png), png);
  }
}

TEST(FirstSquareFrame, BytesThatAreNoPngGiveNothing) {
  EXPECT_FALSE(FirstSquareFrame(QByteArray()));
  EXPECT_FALSE(FirstSquareFrame(QByteArray("\x89PNG\r\n\x1a\n garbage")));
  // These 40 bytes hold the 8-byte signature and the 25-byte header chunk, but no complete image
  // data.
  EXPECT_FALSE(FirstSquareFrame(Strip(2).left(40)));
}
