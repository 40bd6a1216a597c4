// Icons are decoded with libpng's simplified reading API: it keeps libpng's setjmp/longjmp
// error handling inside libpng, so a corrupt file can never unwind through our own frames.
#include "catalogue/catalogue.h"

#include <QRgb>
#include <QtEndian>

#include <png.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr png_uint_32 kMaxIconSide = 4096;
constexpr std::uint64_t kMaxIconPixels = 4'000'000;

// Releases libpng's read state on every path out of DecodePngIcon.
struct PngImageGuard {
  png_image& image;
  ~PngImageGuard() { png_image_free(&image); }
};

// libpng allocates a chunk's buffer from the length in the chunk's header before it reads the
// data, so a few bytes claiming 2 GiB make it ask for 2 GiB. The whole file is in memory: a
// chunk longer than the bytes that follow it can only be a lie (or a cut-off file), and such
// a file is refused before libpng sees it. Bytes after IEND are never read and do not count.
bool ChunksFitTheData(const unsigned char* data, std::size_t size) {
  constexpr std::size_t kSignature = 8;
  constexpr std::size_t kChunkFrame = 12;  // length, type, CRC
  std::size_t at = kSignature;
  while (at < size) {
    if (size - at < kChunkFrame) return false;
    const std::uint32_t length = qFromBigEndian<quint32>(data + at);
    if (length > size - at - kChunkFrame) return false;
    const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
    at += kChunkFrame + length;
    if (end) break;
  }
  return true;
}

}  // namespace

QImage DecodePngIcon(const char* data, std::size_t size) {
  if (data == nullptr || size == 0) return QImage();
  if (!ChunksFitTheData(reinterpret_cast<const unsigned char*>(data), size)) return QImage();

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  PngImageGuard guard{image};
  if (!png_image_begin_read_from_memory(&image, data, size)) return QImage();

  // The header is untrusted: refuse sizes no icon has before anything is allocated for them.
  if (image.width == 0 || image.height == 0 || image.width > kMaxIconSide ||
      image.height > kMaxIconSide ||
      std::uint64_t{image.width} * std::uint64_t{image.height} > kMaxIconPixels) {
    return QImage();
  }

  // QImage's 32-bit formats hold 0xAARRGGBB in native byte order.
  image.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage icon(static_cast<int>(image.width), static_cast<int>(image.height),
              QImage::Format_ARGB32_Premultiplied);
  if (icon.isNull()) return QImage();
  if (!png_image_finish_read(&image, nullptr, icon.bits(),
                             static_cast<png_int_32>(icon.bytesPerLine()), nullptr)) {
    return QImage();
  }

  // libpng hands out straight alpha; the painter draws premultiplied pixels fastest. The
  // lines are walked through one pointer: QImage's accessors are calls that cannot be hoisted.
  const int width = icon.width();
  const int height = icon.height();
  const qsizetype stride = icon.bytesPerLine();
  uchar* bits = icon.bits();
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = line[x];
      const int alpha = qAlpha(pixel);
      if (alpha == 0) {
        line[x] = 0;
      } else if (alpha != 255) {
        line[x] = qPremultiply(pixel);
      }
    }
  }
  return icon;
}
