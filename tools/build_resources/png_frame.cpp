// libpng's simplified API keeps its setjmp/longjmp error handling inside libpng, so a broken
// texture can never unwind through our frames.
#include "build_resources/png_frame.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace {

// Caps each side, so the largest buffer is 8192 × 4 × 8192 = 268,435,456 bytes and the stride fits
// in png_int_32.
constexpr png_uint_32 kMaxSide = 8192;

// Frees libpng's state on every return path, whether the read succeeded or failed.
struct PngImageGuard {
  png_image& image;
  ~PngImageGuard() { png_image_free(&image); }
};

}  // namespace

std::optional<QByteArray> FirstSquareFrame(const QByteArray& png) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  PngImageGuard guard{image};
  if (!png_image_begin_read_from_memory(&image, png.constData(), png.size())) return std::nullopt;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    return std::nullopt;
  }
  // Nothing is decoded here; the caller gets its own bytes back.
  if (image.height <= image.width) return png;

  image.format = PNG_FORMAT_RGBA;
  const png_uint_32 width = image.width;
  const std::size_t stride = std::size_t{width} * 4;
  // The whole strip is decoded, because finish_read writes every row.
  std::vector<png_byte> pixels(stride * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), static_cast<png_int_32>(stride),
                             nullptr)) {
    return std::nullopt;
  }

  png_image frame;
  std::memset(&frame, 0, sizeof frame);
  frame.version = PNG_IMAGE_VERSION;
  frame.width = width;
  // With height set to width, the writer reads only the top `width` rows of the buffer. Example: a
  // 16×64 strip yields its top 16×16 frame.
  frame.height = width;
  frame.format = PNG_FORMAT_RGBA;
  PngImageGuard frameGuard{frame};
  png_alloc_size_t size = 0;
  // First ask for the size, then write into a buffer of exactly that size.
  if (!png_image_write_to_memory(&frame, nullptr, &size, 0, pixels.data(),
                                 static_cast<png_int_32>(stride), nullptr) ||
      size == 0) {
    return std::nullopt;
  }
  QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (!png_image_write_to_memory(&frame, out.data(), &size, 0, pixels.data(),
                                 static_cast<png_int_32>(stride), nullptr)) {
    return std::nullopt;
  }
  // Trims the buffer in case the second write reports fewer bytes than the query did.
  out.truncate(static_cast<qsizetype>(size));
  return out;
}
