// Writes the seed corpora of the fuzz targets: small valid files of each kind, made by the
// program's own writers wherever it has one, so the fuzzers start from what real files look
// like. Zips come twice, deflated (as saved) and stored (so mutations reach the JSON inside).
//   fuzz_make_seeds <corpus folder>   writes <corpus folder>/<target>/<seed>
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

bool Write(const QString& folder, const QString& name, const QByteArray& bytes) {
  if (!QDir().mkpath(folder)) return false;
  QFile file(folder + QLatin1Char('/') + name);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray Deflated(const Entries& entries) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ZipWriter zip(buffer);
  for (const auto& [name, bytes] : entries) zip.addEntry(name, bytes);
  zip.close();
  return buffer.data();
}

la_ssize_t AppendTo(struct archive*, void* client, const void* data, size_t size) {
  static_cast<QByteArray*>(client)->append(static_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
  return static_cast<la_ssize_t>(size);
}

QByteArray Stored(const Entries& entries) {
  QByteArray out;
  struct archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  archive_write_set_format_option(a, "zip", "compression", "store");
  archive_write_set_bytes_per_block(a, 0);
  archive_write_open2(a, &out, nullptr, AppendTo, nullptr, nullptr);
  for (const auto& [name, bytes] : entries) {
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname_utf8(entry, name.toUtf8().constData());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  bool ok = true;
  auto put = [&](const char* target, const char* name, const QByteArray& bytes) {
    ok = Write(root + QLatin1Char('/') + QLatin1String(target), QLatin1String(name), bytes) && ok;
  };

  const QByteArray shaped = *ComposeRecipeJson(Shaped(), OldestRow());
  const QByteArray shapeless = *ComposeRecipeJson(Shapeless(), OldestRow());
  const QByteArray smelting = *ComposeRecipeJson(Smelting(), OldestRow());

  // --- icons -----------------------------------------------------------------------------
  const QByteArray iconArgb = Png(Gradient(3, 2, QImage::Format_ARGB32));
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
  library.entries = {RecipeEntry{QStringLiteral("pickaxe.json"), Shaped()},
                     RecipeEntry{QStringLiteral("cake.json"), Shapeless()},
                     RecipeEntry{QStringLiteral("minecraft:glass.json"), Smelting()}};
  library.entries[0].recipe.trigger_item = QStringLiteral("minecraft:cobblestone");
  library.entries[1].recipe.trigger_item = QStringLiteral("#minecraft:eggs");
  library.SortByName();
  const Result<std::vector<DatapackEntry>> pack = BuildDatapackEntries(NewDatapackContent(
      QStringLiteral("pack"), QStringLiteral("Seed pack"), OldestRow(), library));
  Entries packEntries;
  if (pack) {
    for (const DatapackEntry& e : *pack) packEntries.emplace_back(e.path, e.bytes);
  }
  ok = ok && pack.ok();
  put("datapack", "saved.zip", Deflated(packEntries));
  put("datapack", "stored.zip", Stored(packEntries));

  // --- resource archive --------------------------------------------------------------------
  auto icon = [](const QByteArray& png) {
    return QStringLiteral("{\"icon\": {\"size\": %1, \"base64\": \"%2\"}")
        .arg(png.size())
        .arg(QString::fromLatin1(png.toBase64()));
  };
  const QString ids = QStringLiteral(
                          "{\"minecraft:stone\": %1, \"category\": \"building\"},"
                          " \"minecraft:stick\": %2, \"category\": \"all\"},"
                          " \"minecraft:sand\": {}}")
                          .arg(icon(iconArgb), icon(iconOpaque));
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
  return ok ? 0 : 1;
}
