/*
 * Turns texture PNGs into icons. Decode reads a PNG's size and asks a predicate whether its pixels
 * are needed; when the answer is no, the returned picture has no pixels. Both public functions
 * take empty pixels as "return the original bytes", and otherwise re-encode through Encode. The
 * signal holds because any decoded picture has at least one pixel.
 */
#include "build_resources/png_icon.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Caps each side so that buffer sizes and the png_int_32 stride stay bounded.
constexpr png_uint_32 kMaxSide = 8192;

// Releases libpng's read or write state on every return.
struct PngImageGuard {
  png_image& image;
  ~PngImageGuard() { png_image_free(&image); }
};

// A picture as RGBA rows, four bytes a pixel.
struct Rgba {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<png_byte> pixels;
  // Bytes in one row; width ≤ 8192 keeps this within png_int_32.
  std::size_t stride() const { return std::size_t{width} * 4; }
};

// Reads the PNG's size; `keep` decides from it whether the pixels are needed at all (when not,
// the result holds the size only). nullopt for bytes libpng cannot read or a picture of no or
// absurd size.
template <typename Keep>
std::optional<Rgba> Decode(const QByteArray& png, const Keep& keep) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  PngImageGuard guard{image};
  if (!png_image_begin_read_from_memory(&image, png.constData(), png.size())) return std::nullopt;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    return std::nullopt;
  }
  Rgba rgba{image.width, image.height, {}};
  // A picture the predicate declines keeps its size and an empty `pixels`.
  if (!keep(rgba.width, rgba.height)) return rgba;
  image.format = PNG_FORMAT_RGBA;
  // Rows are packed with no padding, so the row offsets in ShrinkIcon are plain multiples of
  // `stride()`.
  rgba.pixels.resize(rgba.stride() * rgba.height);
  if (!png_image_finish_read(&image, nullptr, rgba.pixels.data(),
                             static_cast<png_int_32>(rgba.stride()), nullptr)) {
    return std::nullopt;
  }
  return rgba;
}

// The top `height` rows of the pixels as a PNG.
std::optional<QByteArray> Encode(png_uint_32 width, png_uint_32 height,
                                 const std::vector<png_byte>& pixels) {
  png_image out;
  std::memset(&out, 0, sizeof out);
  out.version = PNG_IMAGE_VERSION;
  out.width = width;
  out.height = height;
  out.format = PNG_FORMAT_RGBA;
  PngImageGuard guard{out};
  // `pixels` must hold at least `height` rows of `width` × 4 bytes; any rows past that are
  // ignored.
  const auto stride = static_cast<png_int_32>(width * 4);
  png_alloc_size_t size = 0;
  // First ask for the size, then write into a buffer of exactly that size.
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

std::optional<QByteArray> FirstSquareFrame(const QByteArray& png) {
  // Only strips taller than wide are decoded; a 16×64 strip becomes its top 16×16 square.
  const auto strip = [](png_uint_32 width, png_uint_32 height) { return height > width; };
  const std::optional<Rgba> image = Decode(png, strip);
  if (!image) return std::nullopt;
  if (image->pixels.empty()) return png;
  // Passing width as the height makes Encode read just the top square.
  return Encode(image->width, image->width, image->pixels);
}

std::optional<QByteArray> ShrinkIcon(const QByteArray& png, int side) {
  // A zero or negative `side` gives target 0, which the predicate rejects, so the PNG comes back
  // unchanged.
  const png_uint_32 target = side > 0 ? static_cast<png_uint_32>(side) : 0;
  const auto shrinks = [target](png_uint_32 width, png_uint_32 height) {
    // Example: a 32×32 picture with side 16 shrinks; 48×48 also shrinks (factor 3); 24×24 and
    // 16×16 do not.
    return target != 0 && width == height && width > target && width % target == 0;
  };
  const std::optional<Rgba> image = Decode(png, shrinks);
  if (!image) return std::nullopt;
  if (image->pixels.empty()) return png;

  // Each output pixel stands for a `factor` × `factor` block of the input.
  const png_uint_32 factor = image->width / target;
  const std::size_t stride = image->stride();
  std::vector<png_byte> small(std::size_t{target} * target * 4);
  for (png_uint_32 y = 0; y < target; ++y) {
    for (png_uint_32 x = 0; x < target; ++x) {
      std::uint64_t alpha = 0, colour[3] = {0, 0, 0};
      for (png_uint_32 dy = 0; dy < factor; ++dy) {
        const png_byte* row = image->pixels.data() + (std::size_t{y} * factor + dy) * stride;
        for (png_uint_32 dx = 0; dx < factor; ++dx) {
          const png_byte* pixel = row + (std::size_t{x} * factor + dx) * 4;
          alpha += pixel[3];
          // Colour sums are weighted by alpha. uint64 keeps them from overflowing, since each
          // pixel adds at most 255 × 255.
          for (int c = 0; c < 3; ++c) colour[c] += std::uint64_t{pixel[c]} * pixel[3];
        }
      }
      png_byte* out = small.data() + (std::size_t{y} * target + x) * 4;
      const std::uint64_t count = std::uint64_t{factor} * factor;
      for (int c = 0; c < 3; ++c) {
        // The division rounds to nearest. Example: two opaque red pixels and two clear ones give a
        // red sum of 130050 over an alpha sum of 510, so red is 255. A fully clear block gets
        // colour 0.
        out[c] = alpha == 0 ? 0 : static_cast<png_byte>((colour[c] + alpha / 2) / alpha);
      }
      // Alpha is the plain average over the block; the example above gives (510 + 2) / 4 = 128.
      out[3] = static_cast<png_byte>((alpha + count / 2) / count);
    }
  }
  return Encode(target, target, small);
}
