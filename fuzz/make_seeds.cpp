// Writes the seed corpora of the fuzz targets: small valid files of each kind, made by the
// program's own writers wherever it has one, so the fuzzers start from what real files look
// like. Zips come twice, deflated (as saved) and stored (so mutations reach the JSON inside).
//   fuzz_make_seeds <corpus folder>   writes <corpus folder>/<target>/<seed>
//   fuzz_make_seeds --from-packs <datapack folder> <seed folder>
//       writes the pack.mcmeta and advancement files of every datapack zip in the folder to
//       <seed folder>/pack_meta/ and <seed folder>/advancement/, for the targets that read
//       those files alone
#include "archive/zip_writer.h"
#include "format/advancement.h"
#include "format/pack_meta.h"
#include "format/recipe_writer.h"
#include "json/json_cursor.h"
#include "library/datapack_save.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<QString, QByteArray>>;

// Makes the folder and any missing parents first. The file is truncated, and success means every
// byte was written.
bool Write(const QString& folder, const QString& name, const QByteArray& bytes) {
  if (!QDir().mkpath(folder)) return false;
  QFile file(folder + QLatin1Char('/') + name);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Zips the entries with the program's own writer into memory. The buffer is read only after close,
// so the bytes hold everything the writer produced.
QByteArray Deflated(const Entries& entries) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ZipWriter zip(buffer);
  for (const auto& [name, bytes] : entries) zip.addEntry(name, bytes);
  zip.close();
  return buffer.data();
}

// libarchive's write callback: appends each block to the QByteArray passed as client data and
// reports the whole size as taken.
la_ssize_t AppendTo(struct archive*, void* client, const void* data, size_t size) {
  static_cast<QByteArray*>(client)->append(static_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
  return static_cast<la_ssize_t>(size);
}

// Zips the entries with libarchive, each stored uncompressed, so the JSON inside lies as plain
// bytes for mutations to reach.
QByteArray Stored(const Entries& entries) {
  QByteArray out;
  struct archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  archive_write_set_format_option(a, "zip", "compression", "store");
  // Zero bytes per block turns off libarchive's blocking, so the output is not padded to a block
  // size and ends with the zip itself.
  archive_write_set_bytes_per_block(a, 0);
  archive_write_open2(a, &out, nullptr, AppendTo, nullptr, nullptr);
  for (const auto& [name, bytes] : entries) {
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname_utf8(entry, name.toUtf8().constData());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    // A fixed modification time rather than the clock, so an entry's time does not vary between
    // runs.
    archive_entry_set_mtime(entry, 946684800, 0);
    archive_entry_set_size(entry, bytes.size());
    archive_write_header(a, entry);
    archive_write_data(a, bytes.constData(), static_cast<size_t>(bytes.size()));
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

QByteArray Png(const QImage& image) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

// The image is always drawn in ARGB32 and converted to `format` only at the end. For 3x2, pixel
// (0,0) gets alpha 128, (1,0) gets 255 because x+y is odd, and (2,0) gets 128-80 = 48.
QImage Gradient(int width, int height, QImage::Format format) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, qRgba(40 * x, 60 * y, 200, (x + y) % 2 ? 255 : 128 - 40 * x));
    }
  }
  return image.convertToFormat(format);
}

Recipe Shaped() {
  Recipe r;
  r.type = kCraftingShaped;
  r.group = QStringLiteral("pickaxes");
  r.pattern = {QStringLiteral("AAA"), QStringLiteral(" E "), QStringLiteral(" E ")};
  r.key = {KeyEntry{QStringLiteral("A"),
                    {QStringLiteral("minecraft:cobblestone"), QStringLiteral("#minecraft:logs")}},
           KeyEntry{QStringLiteral("E"), {QStringLiteral("minecraft:stick")}}};
  r.result = {QStringLiteral("minecraft:stone_pickaxe"), 1};
  return r;
}

Recipe Shapeless() {
  Recipe r;
  r.type = kCraftingShapeless;
  r.ingredients = {IngredientEntry{{QStringLiteral("minecraft:sugar")}},
                   IngredientEntry{{QStringLiteral("minecraft:egg"), QStringLiteral("#eggs")}}};
  r.result = {QStringLiteral("minecraft:cake"), 2};
  return r;
}

Recipe Smelting() {
  Recipe r;
  r.type = kSmelting;
  r.ingredients = {IngredientEntry{{QStringLiteral("minecraft:sand")}}};
  r.result.item = QStringLiteral("minecraft:glass");
  r.experience = 0.1;
  r.cookingtime = 200;
  return r;
}

// A recipe as the game's own files write it: alternatives as arrays, a tag, a count.
const char kGameStyleRecipe[] =
    R"({"type":"crafting_shaped","pattern":["#X","# "],"key":{"#":[{"item":"minecraft:stick"},)"
    R"({"tag":"minecraft:planks"}],"X":{"item":"minecraft:flint"}},)"
    R"("result":{"item":"minecraft:arrow","count":4}})";

// Every kind of token the parser knows, escapes and characters beyond the BMP included.
const char kMixedJson[] =
    "{\"s\":\"caf\xc3\xa9 \xf0\x9f\x98\x80 \\u0001\\t\\\"\\\\\\ud83d\\ude00\\/\",\"n\":[-0.0,1e-7,"
    "12345678901234567890,-9223372036854775808,2.5E+3,true,false,null],\"o\":{\"\":{},\"a\":[]}}";

// The pack.mcmeta and advancement entries of each zip in `packs`, one file each, named by
// the zip and the entry's place in it.
int SeedsFromPacks(const QString& packs, const QString& out) {
  int written = 0;
  const QDir dir(packs);
  // Zips are visited in name order, and one that libarchive cannot open is skipped.
  for (const QString& name : dir.entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name)) {
    struct archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_filename(a, dir.filePath(name).toLocal8Bit().constData(), 65536) !=
        ARCHIVE_OK) {
      archive_read_free(a);
      continue;
    }
    struct archive_entry* entry = nullptr;
    int index = 0;
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
      const QString path = QString::fromUtf8(archive_entry_pathname_utf8(entry));
      // Only the pack.mcmeta at the zip's root matches, while advancement files match by a path
      // segment and the .json ending.
      const bool meta = path == QLatin1String("pack.mcmeta");
      const bool advancement =
          path.contains(QLatin1String("/advancement")) && path.endsWith(QLatin1String(".json"));
      const la_int64_t size = archive_entry_size(entry);
      // Entries of unknown or zero size, or over 1 MiB (1 << 20 bytes), are skipped unread; the
      // next header call moves past their data.
      if ((!meta && !advancement) || size <= 0 || size > (1 << 20)) continue;
      QByteArray bytes(static_cast<qsizetype>(size), '\0');
      // A short read drops the entry without numbering it.
      if (archive_read_data(a, bytes.data(), static_cast<size_t>(size)) != size) continue;
      // The zip's name without ".zip" plus a counter shared by both kinds: the second entry kept
      // from "a.zip" becomes "a-2", whichever folder it goes to.
      const QString file = QStringLiteral("%1-%2").arg(name.chopped(4)).arg(++index);
      if (Write(out + (meta ? QStringLiteral("/pack_meta") : QStringLiteral("/advancement")), file,
                bytes)) {
        ++written;
      }
    }
    archive_read_free(a);
  }
  std::printf("%d seeds from the packs in %s\n", written, qPrintable(packs));
  // The exit status is 0 only if at least one seed was written.
  return written > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The pack mode needs exactly three arguments after the program name; every other count except
  // one gets the usage text and status 2.
  if (argc == 4 && QLatin1String(argv[1]) == QLatin1String("--from-packs")) {
    return SeedsFromPacks(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  }
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: %s <corpus folder>\n       %s --from-packs <datapack folder> "
                 "<seed folder>\n",
                 argv[0], argv[0]);
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  bool ok = true;
  auto put = [&](const char* target, const char* name, const QByteArray& bytes) {
    // Write stands left of `&& ok`, so every seed is still attempted after an earlier one failed,
    // and ok records any failure.
    ok = Write(root + QLatin1Char('/') + QLatin1String(target), QLatin1String(name), bytes) && ok;
  };

  // Each recipe is composed once for the oldest row and reused in the json, recipe, converter and
  // resource archive seeds.
  const QByteArray shaped = *ComposeRecipeJson(Shaped(), OldestRow());
  const QByteArray shapeless = *ComposeRecipeJson(Shapeless(), OldestRow());
  const QByteArray smelting = *ComposeRecipeJson(Smelting(), OldestRow());

  // --- icons -----------------------------------------------------------------------------
  const QByteArray iconArgb = Png(Gradient(3, 2, QImage::Format_ARGB32));
  // One icon per QImage format, so the PNG encoder is handed alpha, opaque, grey, 16-bit, paletted
  // and one-bit images.
  const QByteArray iconOpaque = Png(Gradient(4, 4, QImage::Format_RGB32));
  put("png_icon", "rgba_3x2.png", iconArgb);
  put("png_icon", "rgb_4x4.png", iconOpaque);
  put("png_icon", "gray_2x2.png", Png(Gradient(2, 2, QImage::Format_Grayscale8)));
  put("png_icon", "rgba16_2x2.png", Png(Gradient(2, 2, QImage::Format_RGBA64)));
  put("png_icon", "palette_4x3.png",
      Png(Gradient(4, 3, QImage::Format_ARGB32).convertToFormat(QImage::Format_Indexed8)));
  put("png_icon", "mono_8x1.png", Png(Gradient(8, 1, QImage::Format_Mono)));

  // --- JSON and recipes --------------------------------------------------------------------
  put("json", "shaped.json", shaped);
  put("json", "pack.mcmeta",
      ComposePackMcmeta(OldestRow(), QStringLiteral("A \"pack\" \u00e9 \U0001F600")));
  put("json", "advancement.json",
      FillRecipeAdvancement(OldestRow(), QStringLiteral("pack"), QStringLiteral("wand.json"),
                            QStringLiteral("#minecraft:logs")));
  put("json", "root_advancement.json", RootAdvancementText());
  put("json", "mixed.json", QByteArray(kMixedJson));
  put("json", "game_style.json", QByteArray(kGameStyleRecipe));

  put("recipe", "shaped.json", shaped);
  put("recipe", "shapeless.json", shapeless);
  put("recipe", "smelting.json", smelting);
  put("recipe", "game_style.json", QByteArray(kGameStyleRecipe));

  // --- datapack ----------------------------------------------------------------------------
  RecipeCollection library;
  // The third entry's name carries another namespace's colon. Two entries get a trigger, one by
  // item and one by tag.
  library.entries = {RecipeEntry{QStringLiteral("pickaxe.json"), Shaped()},
                     RecipeEntry{QStringLiteral("cake.json"), Shapeless()},
                     RecipeEntry{QStringLiteral("minecraft:glass.json"), Smelting()}};
  library.entries[0].recipe.trigger_item = QStringLiteral("minecraft:cobblestone");
  library.entries[1].recipe.trigger_item = QStringLiteral("#minecraft:eggs");
  // Sorted before building, as the library is kept in name order.
  library.SortByName();
  const Result<std::vector<DatapackEntry>> pack = BuildDatapackEntries(NewDatapackContent(
      QStringLiteral("pack"), QStringLiteral("Seed pack"), OldestRow(), library));
  Entries packEntries;
  // If building the pack fails, both zips are written empty, and ok turns false below.
  if (pack) {
    for (const DatapackEntry& e : *pack) packEntries.emplace_back(e.path, e.bytes);
  }
  ok = ok && pack.ok();
  put("datapack", "saved.zip", Deflated(packEntries));
  put("datapack", "stored.zip", Stored(packEntries));
  // The checker also gets a pack breaking the game's rules, and one clashing with itself.
  put("checker", "saved.zip", Deflated(packEntries));
  Entries faulty = packEntries;
  // Its pattern rows differ in length, its key holds a letter the pattern never uses, and its
  // result count is 0.
  faulty.emplace_back(QStringLiteral("data/pack/recipes/ragged.json"),
                      QByteArray(R"({"type":"minecraft:crafting_shaped","pattern":["SS","S"],)"
                                 R"("key":{"S":{"item":"minecraft:stick"},"X":{"item":"b"}},)"
                                 R"("result":{"item":"minecraft:ladder","count":0}})"));
  // A second file with the same recipe as the pack's pickaxe.
  faulty.emplace_back(QStringLiteral("data/pack/recipes/twin.json"), shaped);
  put("checker", "faulty_stored.zip", Stored(faulty));

  // --- conversion, version readers, command line -------------------------------------------
  put("converter", "shaped.json", shaped);
  put("converter", "shapeless.json", shapeless);
  put("converter", "smelting_newest.json", *ComposeRecipeJson(Smelting(), NewestRow()));
  put("converter", "game_style.json", QByteArray(kGameStyleRecipe));
  // The oldest row, the row keyed "1.20.2" when the table has one, and the newest row each give a
  // pack.mcmeta and an unlock advancement named by the row's key, such as "pack_1.20.2.mcmeta".
  for (const FormatRow* row : {&OldestRow(), RowByKey(QStringLiteral("1.20.2")), &NewestRow()}) {
    if (row == nullptr) continue;
    const QByteArray name = "pack_" + row->key.toLatin1() + ".mcmeta";
    put("pack_meta", name.constData(), ComposePackMcmeta(*row, QStringLiteral("Seed pack")));
    const QByteArray advancement = "unlock_" + row->key.toLatin1() + ".json";
    put("advancement", advancement.constData(),
        ComposeUnlockAdvancement(*row, QStringLiteral("pack"), QStringLiteral("pack:wand"),
                                 QStringLiteral("minecraft:stick")));
  }
  // Written by hand, with a supported-format range, a description given as a list of text parts,
  // and an overlays section.
  put("pack_meta", "overlays.mcmeta",
      QByteArray(R"({"pack":{"pack_format":48,"supported_formats":{"min_inclusive":41,)"
                 R"("max_inclusive":61},"description":[{"text":"A "},{"text":"pack"}]},)"
                 R"("overlays":{"entries":[{"formats":[48,61],"directory":"new"}]}})"));
  put("advancement", "unlock_tag.json",
      ComposeUnlockAdvancement(NewestRow(), QStringLiteral("pack"), QStringLiteral("pack:cake"),
                               QStringLiteral("#minecraft:eggs")));
  put("advancement", "root.json", RootAdvancementText());
  // Each argument seed holds one argument per line.
  put("arguments", "help.txt", "--help\n");
  put("arguments", "check.txt", "check\npack.zip\n--target\n1.21.4\n--format=json\n");
  put("arguments", "convert.txt", "convert\npack.zip\n--to=26.3\n-o\nout.zip\n--keep-going\n");
  put("arguments", "build.txt",
      "build\nrecipes\n--namespace\npack\n-o\nout.zip\n--trigger\ntools/pick=minecraft:stick\n"
      "--trigger=wand=#minecraft:logs\n--title\nA pack\n--catalogue\nvanilla.zip\n");
  put("arguments", "list_help.txt", "list\n-h\n");

  // --- resource archive --------------------------------------------------------------------
  auto icon = [](const QByteArray& png) {
    // A JSON fragment giving the PNG's byte size and base64 text; the caller's text supplies the
    // closing brace.
    return QStringLiteral("{\"icon\": {\"size\": %1, \"base64\": \"%2\"}")
        .arg(png.size())
        .arg(QString::fromLatin1(png.toBase64()));
  };
  // Two items with icons and categories, and one item given as an empty object.
  const QString ids = QStringLiteral(
                          "{\"minecraft:stone\": %1, \"category\": \"building\"},"
                          " \"minecraft:stick\": %2, \"category\": \"all\"},"
                          " \"minecraft:sand\": {}}")
                          .arg(icon(iconArgb), icon(iconOpaque));
  // The logs and planks tags list each other, which forms a cycle, and planks also lists an id no
  // file defines. The language file holds padded names and a tag among its items.
  const Entries resources = {
      {QStringLiteral("minecraft-ids.json"), ids.toUtf8()},
      {QStringLiteral("tags/logs.json"),
       QByteArray(R"({"replace": false, "values": ["minecraft:stick", "#minecraft:planks"]})")},
      {QStringLiteral("tags/planks.json"),
       QByteArray(R"({"values": ["minecraft:stone", "#minecraft:logs", "minecraft:none"]})")},
      {QStringLiteral("language.json"),
       QByteArray(R"({"id": {"de_de": {"name": "Deutsch", "region": "Deutschland"}, )"
                  R"("en_us": {"name": "English"}}, "items": {"minecraft:stone": )"
                  R"({"de": "Stein", "de_de": " Stein "}, "#minecraft:logs": {"de": "x"}}})")},
      {QStringLiteral("recipes/pickaxe.json"), shaped},
      {QStringLiteral("recipes/cake.json"), shapeless},
      {QStringLiteral("recipes/glass.json"), smelting},
      {QStringLiteral("recipes/arrow.json"), QByteArray(kGameStyleRecipe)},
  };
  put("resource_archive", "deflated.zip", Deflated(resources));
  put("resource_archive", "stored.zip", Stored(resources));

  if (!ok) std::fprintf(stderr, "some seeds could not be made\n");
  // Exits 1 if any seed could not be written or the datapack failed to build.
  return ok ? 0 : 1;
}
