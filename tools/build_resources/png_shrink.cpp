// libpng's simplified API, as in png_frame.cpp: its errors stay inside libpng.
#include "build_resources/png_shrink.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace {

// Caps each side, keeping the RGBA buffer at most 8192 × 8192 × 4 bytes and the stride within
// png_int_32.
constexpr png_uint_32 kMaxSide = 8192;

// Frees libpng's state whichever way the function returns.
struct PngImageGuard {
  png_image& image;
  ~PngImageGuard() { png_image_free(&image); }
};

// Writes a square `side` × `side` RGBA picture. It first queries the size, then writes into
// exactly that buffer, and trims it if the second write comes out shorter.
std::optional<QByteArray> Encode(png_uint_32 side, const std::vector<png_byte>& pixels) {
  png_image out;
  std::memset(&out, 0, sizeof out);
  out.version = PNG_IMAGE_VERSION;
  out.width = side;
  out.height = side;
  out.format = PNG_FORMAT_RGBA;
  PngImageGuard guard{out};
  const auto stride = static_cast<png_int_32>(side * 4);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&out, nullptr, &size, 0, pixels.data(), stride, nullptr) ||
      size == 0) {
    return std::nullopt;
  }
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (!png_image_write_to_memory(&out, bytes.data(), &size, 0, pixels.data(), stride, nullptr)) {
    return std::nullopt;
  }
  bytes.truncate(static_cast<qsizetype>(size));
  return bytes;
}

}  // namespace

std::optional<QByteArray> ShrinkIcon(const QByteArray& png, int side) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  PngImageGuard guard{image};
  if (!png_image_begin_read_from_memory(&image, png.constData(), png.size())) return std::nullopt;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    return std::nullopt;
  }
  // A non-positive `side` becomes 0 and takes the unchanged path below.
  const png_uint_32 target = side > 0 ? static_cast<png_uint_32>(side) : 0;
  // Only a square larger than `side` that divides evenly into it is shrunk; anything else comes
  // back as the same bytes, undecoded.
  if (target == 0 || image.width != image.height || image.width <= target ||
      image.width % target != 0) {
    return png;
  }

  image.format = PNG_FORMAT_RGBA;
  const png_uint_32 width = image.width;
  const std::size_t stride = std::size_t{width} * 4;
  // The width is used for both dimensions because the picture is known to be square here.
  std::vector<png_byte> pixels(stride * width);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), static_cast<png_int_32>(stride),
                             nullptr)) {
    return std::nullopt;
  }

  // Example: 32 over 16 gives a factor of 2, so each output pixel averages a 2×2 block.
  const png_uint_32 factor = width / target;
  std::vector<png_byte> small(std::size_t{target} * target * 4);
  for (png_uint_32 y = 0; y < target; ++y) {
    for (png_uint_32 x = 0; x < target; ++x) {
      // uint64 accumulators, since the colour sums add alpha × channel for every pixel of the
      // block.
      std::uint64_t alpha = 0, colour[3] = {0, 0, 0};
      for (png_uint_32 dy = 0; dy < factor; ++dy) {
        const png_byte* row = pixels.data() + (std::size_t{y} * factor + dy) * stride;
        for (png_uint_32 dx = 0; dx < factor; ++dx) {
          const png_byte* pixel = row + (std::size_t{x} * factor + dx) * 4;
          alpha += pixel[3];
          for (int c = 0; c < 3; ++c) colour[c] += std::uint64_t{pixel[c]} * pixel[3];
        }
      }
      png_byte* out = small.data() + (std::size_t{y} * target + x) * 4;
      const std::uint64_t count = std::uint64_t{factor} * factor;
      for (int c = 0; c < 3; ++c) {
        // Alpha-weighted average, rounded to nearest, so clear pixels lend no colour. A block with
        // no opacity at all gets colour 0.
        out[c] = alpha == 0 ? 0 : static_cast<png_byte>((colour[c] + alpha / 2) / alpha);
      }
      // The output alpha is the block's mean opacity, rounded to nearest.
      out[3] = static_cast<png_byte>((alpha + count / 2) / count);
    }
  }
  // Sends the reduced picture to the local Encode above, which writes it as a `target` × `target`
  // RGBA PNG.
  return Encode(target, small);
}
