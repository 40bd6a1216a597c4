// Test fixtures made on the fly: zip archives (through libarchive, or byte by byte when a test
// needs a deliberately broken header), small PNG images (through libpng) and files on disk.
// Every helper is deterministic: the same arguments always give the same bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QProcess;

#include <cstdint>
#include <optional>
#include <vector>

namespace fixtures {

// Expected texts are written with LF in the test sources; the program writes CR LF.
QByteArray Crlf(const char* text);

// What a program run to its end said: exit code (-1 when it crashed or did not end), standard
// output and standard error.
struct ProcessOutcome {
  int code = -1;
  QString out;
  QString err;
};
// Starts `program` in `process` (its environment and folder set by the caller) and waits up to
// a minute for it to end.
ProcessOutcome RunToEnd(QProcess& process, const QString& program, const QStringList& args);

// The bytes every writer gives for the stone pickaxe recipe (group "pickaxes", cobblestone
// and sticks), with LF: pinned once, compared by the JSON, format and document tests.
inline constexpr char kStonePickaxeJson[] = R"({
  "group"  : "pickaxes",
  "pattern": [
      "AAA",
      " E ",
      " E "
    ],
  "type"   : "crafting_shaped",
  "result" : {
      "item": "minecraft:stone_pickaxe"
    },
  "key"    : {
      "A": {
          "item": "minecraft:cobblestone"
        },
      "E": {
          "item": "minecraft:stick"
        }
    }
})";

// One entry of a zip fixture. A name ending in "/" becomes a directory entry (bytes ignored).
struct ZipItem {
  QString name;
  QByteArray bytes;
};

enum class ZipMethod { Stored, Deflate };

// A well-formed zip holding `items` in the given order, written by libarchive.
QByteArray MakeZip(const std::vector<ZipItem>& items, ZipMethod method = ZipMethod::Deflate);
// MakeZip written to `path`; false when the file could not be written.
bool WriteZipFile(const QString& path, const std::vector<ZipItem>& items,
                  ZipMethod method = ZipMethod::Deflate);

// One entry of a hand-made zip: stored (uncompressed), with the sizes in its headers
// overridable so a test can build archives that lie about their content.
struct RawZipItem {
  QString name;
  QByteArray bytes;
  // Uncompressed size claimed by the central directory (and the local header); the real
  // byte count when unset. Values of 2^32 - 1 and above are written as zip64 sizes.
  std::optional<std::uint64_t> listedSize;
};

// A stored zip built byte by byte, without libarchive, for headers libarchive would never
// write. With `dataDescriptor` set the local headers leave the sizes to the central directory.
// More than 65,535 items get zip64 end records. An item whose `deflatedZeros` count (by
// position) is above 0 is deflated and its data is that many zero bytes, its `bytes` ignored:
// a zip bomb of gigabytes takes about a thousandth of that on disk and is never held whole.
QByteArray MakeRawZip(const std::vector<RawZipItem>& items, bool dataDescriptor = false,
                      const std::vector<std::uint64_t>& deflatedZeros = {});

// A PNG of `width` x `height` pixels; `rgba` holds 4 bytes (R, G, B, A) per pixel, row by row.
QByteArray MakePng(int width, int height, const QByteArray& rgba);
// A PNG filled with one colour.
QByteArray MakeSolidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a = 255);

// Writes `bytes` to a new file at `path` (removing any old one); false on any failure.
bool WriteFile(const QString& path, const QByteArray& bytes);
// The whole content of the file at `path`; empty when it cannot be read.
QByteArray ReadFile(const QString& path);

}  // namespace fixtures
