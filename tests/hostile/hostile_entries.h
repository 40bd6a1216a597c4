// Entry points for hostile input, shared by the fuzz targets and the test that replays what the
// fuzzers found. Each takes arbitrary bytes, hands them to one reader of the program the way a
// real file would reach it, and returns false when a property that must hold for every input
// is broken. Crashes, hangs and memory errors are for the fuzzer and the sanitizers to catch.
#pragma once

#include <cstddef>
#include <cstdint>

#include <QString>
#include <string_view>

namespace hostile {

using Entry = bool (*)(const std::uint8_t* data, std::size_t size);

// Parses JSON; what parses must compose to text that parses back and composes the same again
// (twice, since a round trip reverses members that share a bucket).
bool ParseAndComposeJson(const std::uint8_t* data, std::size_t size);
// Reads a recipe from any JSON and writes it; what was written must read back to a recipe
// that writes the same bytes, so a recipe survives a save and a load unchanged.
bool ReadAndWriteRecipe(const std::uint8_t* data, std::size_t size);
// Loads the bytes as a datapack zip; the archive ends closed and whatever loaded can be saved.
bool LoadDatapackBytes(const std::uint8_t* data, std::size_t size);
// Loads the bytes as the resource archive through every loader in start-up order, then
// applies the last language; the catalogue must come out consistent.
bool LoadResourceArchiveBytes(const std::uint8_t* data, std::size_t size);
// Decodes the bytes as a PNG icon; an icon that comes out is within the size limits and
// properly premultiplied.
bool DecodePngIconBytes(const std::uint8_t* data, std::size_t size);
// Loads the bytes as a datapack zip and checks it: findings are well formed (a check name and
// a message each, errors before warnings before infos), and the same pack loaded and checked
// again gives the same findings in the same order.
bool CheckPackTwice(const std::uint8_t* data, std::size_t size);
// Reads a recipe, writes it for a version row picked by the input, reads that back and writes
// it for the row its own forms point to: each step gives the same recipe, or refuses with a
// reason; never a different recipe.
bool ConvertRecipeThereAndBack(const std::uint8_t* data, std::size_t size);
// Reads the bytes as pack.mcmeta; new numbers for a row name that row and keep the
// description, a new description keeps the numbers, and an edit made twice is made once.
bool ReadAndEditPackMeta(const std::uint8_t* data, std::size_t size);
// Reads the bytes as an unlock advancement; one that reads, written in a row's form, reads back
// as the same recipe and trigger in that row's predicate form.
bool ReadAndWriteAdvancement(const std::uint8_t* data, std::size_t size);
// Reads the bytes (one argument a line) as tessaline-pack's command line: the same answer
// twice, an answer on the right stream with the right exit code, and a command's arguments
// written out again read the same.
bool ParsePackCommandLine(const std::uint8_t* data, std::size_t size);

// The bytes as the one scratch file of this process (the archive readers take a path); ""
// when it cannot be written.
QString ScratchFile(const std::uint8_t* data, std::size_t size);

struct Target {
  std::string_view name;  // fuzz target fuzz_<name>, corpus and regressions folder <name>
  Entry entry;
};

inline constexpr Target kTargets[] = {
    {"json", ParseAndComposeJson},
    {"recipe", ReadAndWriteRecipe},
    {"datapack", LoadDatapackBytes},
    {"resource_archive", LoadResourceArchiveBytes},
    {"png_icon", DecodePngIconBytes},
    {"checker", CheckPackTwice},
    {"converter", ConvertRecipeThereAndBack},
    {"pack_meta", ReadAndEditPackMeta},
    {"advancement", ReadAndWriteAdvancement},
    {"arguments", ParsePackCommandLine},
};

// The target called `name`; nullptr when there is none.
const Target* FindTarget(std::string_view name);

}  // namespace hostile
