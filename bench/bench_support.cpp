/*
 * Builds the inputs and reference work for the benchmark programs: it locates the resource
 * archive, reads and writes zips, generates scaled and many-language archives, and times floors
 * using libarchive, libpng and libdeflate on their own. Scaling parses each JSON entry, renames
 * ids through Renamed and Suffixed with a per-copy suffix from CopySuffix, and writes the copies
 * back out with WriteZip into WorkDir. Several helpers keep function-local statics: the work
 * folder, reused buffers, the level-9 compressor and the paths made per scale. The first call does
 * the costly work and later calls reuse it. Generated names come from one seeded Lcg, so the
 * output depends on the order of its draws.
 */
#include "bench_support.h"

#include "archive/zip_writer.h"
#include "json/json_value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

namespace bench {

namespace {

// Owns one libarchive read handle and frees it on destruction; open enables only the zip format
// and reads in 64 KiB blocks.
struct ArchiveReader {
  struct archive* a = archive_read_new();
  ~ArchiveReader() { archive_read_free(a); }
  bool open(const QString& path) {
    archive_read_support_format_zip(a);
    return archive_read_open_filename(a, QFile::encodeName(path).constData(), 1 << 16) ==
           ARCHIVE_OK;
  }
};

JsonValue ObjectOf(std::vector<JsonMember> members) {
  JsonValue value = JsonValue::MakeObject();
  value.asObject() = JsonObject::FromAddedOrder(std::move(members));
  return value;
}

// Computes the name hash once here; the value is moved into heap storage that the member owns.
JsonMember Member(const QString& name, JsonValue value) {
  return JsonMember{name, JsonNameHash(name), std::make_unique<JsonValue>(std::move(value))};
}

// Only ids in the "minecraft:" namespace, and tags written "#minecraft:", get the suffix: with
// "_c2", "minecraft:stone" becomes "minecraft:stone_c2" while "stone" stays unchanged.
QString Suffixed(const QString& text, const QString& suffix) {
  if (text.startsWith(QLatin1String("minecraft:")) || text.startsWith(QLatin1String("#minecraft:")))
    return text + suffix;
  return text;
}

// A copy of a document with every id renamed; recipe kinds ("type") stay as they are.
JsonValue Renamed(const JsonValue& value, const QString& suffix) {
  // Recurses through arrays and objects; numbers, booleans and other non-string values fall to the
  // default and are returned unchanged.
  switch (value.type()) {
    case JsonValue::Type::String:
      return JsonValue::String(Suffixed(value.asString(), suffix));
    case JsonValue::Type::Array: {
      JsonValue copy = JsonValue::MakeArray();
      for (const JsonValue& element : value.asArray())
        copy.asArray().push_back(Renamed(element, suffix));
      return copy;
    }
    case JsonValue::Type::Object: {
      std::vector<JsonMember> members;
      for (const JsonMember& m : value.asObject().members()) {
        // Member names that are ids are suffixed too, so maps keyed by id stay consistent; the
        // value under "type" is copied as is.
        members.push_back(Member(Suffixed(m.name, suffix), m.name == QLatin1String("type")
                                                               ? *m.value
                                                               : Renamed(*m.value, suffix)));
      }
      return ObjectOf(std::move(members));
    }
    default:
      return value;
  }
}

// Copy 0 is the original and keeps its names; any other copy index c gets "_c" followed by c + 1,
// so index 1 gives "_c2" and index 3 gives "_c4".
QString CopySuffix(int copy) {
  return copy == 0 ? QString() : QStringLiteral("_c%1").arg(copy + 1);
}

// The members of `object` in all `scale` copies, renamed.
std::vector<JsonMember> ScaledMembers(const JsonValue& object, int scale) {
  std::vector<JsonMember> members;
  // A root that is not an object yields no members, so the scaled catalogue becomes an empty
  // object.
  if (!object.isObject()) return members;
  // Copies follow one another: with scale 3 and ids a, b the order is a, b, a_c2, b_c2, a_c3,
  // b_c3.
  for (int c = 0; c < scale; ++c) {
    for (const JsonMember& m : object.asObject().members()) {
      members.push_back(Member(Suffixed(m.name, CopySuffix(c)), Renamed(*m.value, CopySuffix(c))));
    }
  }
  return members;
}

QByteArray ScaledCatalogue(const QByteArray& bytes, int scale) {
  const std::optional<JsonValue> root = ParseJson(bytes);
  // Text that fails to parse is returned unchanged, so that entry keeps its original size.
  if (!root) return bytes;
  return ComposeJson(ObjectOf(ScaledMembers(*root, scale)));
}

// "items" holds every copy; the language list stays as it is.
QByteArray ScaledLanguages(const QByteArray& bytes, int scale) {
  const std::optional<JsonValue> root = ParseJson(bytes);
  if (!root || !root->isObject()) return bytes;
  std::vector<JsonMember> members;
  for (const JsonMember& m : root->asObject().members()) {
    // Each copy of an item id needs its own names, which is why only this member grows with the
    // scale.
    members.push_back(Member(m.name, m.name == QLatin1String("items")
                                         ? ObjectOf(ScaledMembers(*m.value, scale))
                                         : *m.value));
  }
  return ComposeJson(ObjectOf(std::move(members)));
}

QString SuffixedEntryName(const QString& name, const QString& suffix) {
  // Expects a name ending in ".json", which the caller checks, and puts the suffix before it:
  // "recipes/stone.json" with "_c2" gives "recipes/stone_c2.json".
  return name.left(name.size() - 5) + suffix + QStringLiteral(".json");
}

// A small deterministic generator, so every run measures the same bytes.
struct Lcg {
  // Has no default value; callers brace-initialise it with the seed, as GenerateLanguageJson does
  // with 12345.
  std::uint32_t state;
  std::uint32_t next(std::uint32_t bound) {
    // Unsigned overflow wraps the state modulo 2^32, and the seed fixes every value that follows.
    state = state * 1664525u + 1013904223u;
    // The low bits of a power-of-two-modulus generator repeat with short periods, so they are
    // shifted out before the result is reduced to [0, bound).
    return (state >> 8) % bound;
  }
};

// One table row: the locale code used as a JSON key, the name and region written to the "id" list,
// and the letter range used for generated names.
struct LanguageInfo {
  const char* code;
  const char* name;
  const char* region;
  char16_t first;  // letters used for names: [first, first + count)
  // MakeName treats a count above 100 as an ideographic script.
  int count;
};

// Latin names get accented letters mixed in; the others use their own script.
constexpr std::array<LanguageInfo, 40> kLanguages{{
    {"af_za", "Afrikaans", "Suid-Afrika", u'a', 26},
    {"ar_sa", "العربية", "السعودية", 0x0627, 36},
    {"bg_bg", "Български", "България", 0x0430, 32},
    {"ca_es", "Català", "Catalunya", u'a', 26},
    {"cs_cz", "Čeština", "Česko", u'a', 26},
    {"da_dk", "Dansk", "Danmark", u'a', 26},
    {"de_at", "Deutsch", "Österreich", u'a', 26},
    {"de_ch", "Deutsch", "Schweiz", u'a', 26},
    {"de_de", "Deutsch", "Deutschland", u'a', 26},
    {"el_gr", "Ελληνικά", "Ελλάδα", 0x03B1, 25},
    {"en_au", "English", "Australia", u'a', 26},
    {"en_ca", "English", "Canada", u'a', 26},
    {"en_gb", "English", "United Kingdom", u'a', 26},
    {"en_us", "English", "United States", u'a', 26},
    {"es_es", "Español", "España", u'a', 26},
    {"es_mx", "Español", "México", u'a', 26},
    {"et_ee", "Eesti", "Eesti", u'a', 26},
    {"fi_fi", "Suomi", "Suomi", u'a', 26},
    {"fr_ca", "Français", "Canada", u'a', 26},
    {"fr_fr", "Français", "France", u'a', 26},
    {"he_il", "עברית", "ישראל", 0x05D0, 27},
    {"hu_hu", "Magyar", "Magyarország", u'a', 26},
    {"id_id", "Bahasa Indonesia", "Indonesia", u'a', 26},
    {"it_it", "Italiano", "Italia", u'a', 26},
    {"ja_jp", "日本語", "日本", 0x30A1, 86},
    {"ko_kr", "한국어", "대한민국", 0xAC00, 2000},
    {"lt_lt", "Lietuvių", "Lietuva", u'a', 26},
    {"nl_nl", "Nederlands", "Nederland", u'a', 26},
    {"no_no", "Norsk", "Norge", u'a', 26},
    {"pl_pl", "Polski", "Polska", u'a', 26},
    {"pt_br", "Português", "Brasil", u'a', 26},
    {"pt_pt", "Português", "Portugal", u'a', 26},
    {"ro_ro", "Română", "România", u'a', 26},
    {"ru_ru", "Русский", "Россия", 0x0430, 32},
    {"sk_sk", "Slovenčina", "Slovensko", u'a', 26},
    {"sv_se", "Svenska", "Sverige", u'a', 26},
    {"th_th", "ไทย", "ประเทศไทย", 0x0E01, 46},
    {"tr_tr", "Türkçe", "Türkiye", u'a', 26},
    {"uk_ua", "Українська", "Україна", 0x0430, 32},
    {"zh_cn", "简体中文", "中国", 0x4E00, 5000},
}};

// Sixteen substitute letters; MakeName draws an index below 16, so the terminating null is never
// picked.
constexpr char16_t kAccents[] = u"äöüßéèàçñåøłřšžő";

// Draws 1 to 3 words. Ideographic scripts get 1 to 3 letters per word with no spaces, and others
// get 3 to 9 letters per word separated by spaces.
QString MakeName(Lcg& random, const LanguageInfo& language) {
  const bool latin = language.first == u'a';
  const bool ideographic = language.count > 100;
  const int words = 1 + static_cast<int>(random.next(3));
  QString name;
  for (int w = 0; w < words; ++w) {
    if (w > 0 && !ideographic) name += QLatin1Char(' ');
    const int letters =
        ideographic ? 1 + static_cast<int>(random.next(3)) : 3 + static_cast<int>(random.next(7));
    for (int i = 0; i < letters; ++i) {
      char16_t unit = static_cast<char16_t>(language.first + random.next(language.count));
      // About one Latin letter in twelve is replaced by an accented one; the extra draws happen
      // only for Latin rows, so scripts consume the sequence differently.
      if (latin && random.next(12) == 0) unit = kAccents[random.next(16)];
      // Upper-casing comes after any accent substitution, so an "é" at the start of a word becomes
      // "É".
      if (latin && i == 0) unit = QChar(unit).toUpper().unicode();
      name += QChar(unit);
    }
  }
  return name;
}

}  // namespace

QString DefaultArchivePath() {
  // A set variable takes precedence outright: a path that does not exist gives an empty result
  // instead of falling back to the repository root.
  const QString fromEnvironment = qEnvironmentVariable("TESSALINE_BENCH_ARCHIVE");
  if (!fromEnvironment.isEmpty()) return QFileInfo::exists(fromEnvironment) ? fromEnvironment : "";
  const QString atRoot = QStringLiteral(TESSALINE_SOURCE_DIR "/minecraft_vanilla.zip");
  return QFileInfo::exists(atRoot) ? atRoot : QString();
}

bool RequireArchive(benchmark::State& state) {
  // Checks the environment and filesystem again on every call instead of caching the answer.
  if (!DefaultArchivePath().isEmpty()) return true;
  state.SkipWithError(kNoArchiveMessage);
  return false;
}

QString WorkDir() {
  // Created on the first call and removed with its contents when the static is destroyed at exit;
  // every generated archive shares this one folder.
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tessaline-bench-XXXXXX"));
  return dir.path();
}

std::vector<ZipFile> ReadZip(const QString& path) {
  std::vector<ZipFile> files;
  ArchiveReader reader;
  if (!reader.open(path)) return files;
  struct archive_entry* entry = nullptr;
  // The loop stops at the end of the archive or on a header error, and returns the entries read so
  // far.
  while (archive_read_next_header(reader.a, &entry) == ARCHIVE_OK) {
    ZipFile file;
    file.name = QString::fromUtf8(archive_entry_pathname_utf8(entry));
    std::array<char, 1 << 16> chunk;
    la_ssize_t n;
    while ((n = archive_read_data(reader.a, chunk.data(), chunk.size())) > 0)
      file.bytes.append(chunk.data(), static_cast<qsizetype>(n));
    // A data error inside an entry throws away all entries already read, unlike a header error.
    if (n < 0) return {};
    files.push_back(std::move(file));
  }
  return files;
}

bool WriteZip(const QString& path, const std::vector<ZipFile>& files) {
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  ZipWriter writer(out);
  for (const ZipFile& file : files) {
    // Stops at the first entry the writer refuses, leaving an unfinished file on disk.
    if (!writer.addEntry(file.name, file.bytes)) return false;
  }
  return writer.close();
}

long long ExtractEveryEntry(const QString& path) {
  // Reused by every call and only ever grown to the largest entry seen, so allocation stays out of
  // the timed loop after the first pass.
  static std::vector<char> buffer(1 << 20);
  ArchiveReader reader;
  if (!reader.open(path)) return -1;
  long long total = 0;
  struct archive_entry* entry = nullptr;
  while (archive_read_next_header(reader.a, &entry) == ARCHIVE_OK) {
    const auto size = static_cast<std::size_t>(archive_entry_size(entry));
    if (size > buffer.size()) buffer.resize(size);
    // Reads each entry in a single call of its declared size; the total counts what libarchive
    // returned.
    const la_ssize_t n = archive_read_data(reader.a, buffer.data(), size);
    if (n < 0) return -1;
    total += n;
  }
  return total;
}

bool DecodePngPlain(const QByteArray& png, std::vector<unsigned char>& pixels) {
  png_image image;
  // The simplified API needs a zeroed struct with only the version set before begin_read.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.constData(), std::size_t(png.size())))
    return false;
  // Set after the header is read, so every source format is converted to 8-bit RGBA and
  // PNG_IMAGE_SIZE gives width × height × 4.
  image.format = PNG_FORMAT_RGBA;
  pixels.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 lets libpng compute the stride from the width.
  const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return read;
}

std::vector<QByteArray> IconPngs(const QString& path) {
  std::vector<QByteArray> pngs;
  for (const ZipFile& file : ReadZip(path)) {
    if (file.name != QLatin1String("minecraft-ids.json")) continue;
    const std::optional<JsonValue> root = ParseJson(file.bytes);
    // A catalogue that does not parse to an object ends the scan with whatever has been collected.
    if (!root || !root->isObject()) break;
    for (const JsonMember& m : root->asObject().members()) {
      if (!m.value->isObject()) continue;
      const JsonValue* icon = m.value->asObject().find(QStringLiteral("icon"));
      if (icon == nullptr || !icon->isObject()) continue;
      const JsonValue* base64 = icon->asObject().find(QStringLiteral("base64"));
      // Members without an "icon" object or a string "base64" are skipped; Base64 text is ASCII,
      // so converting it to Latin-1 loses nothing.
      if (base64 != nullptr && base64->isString())
        pngs.push_back(QByteArray::fromBase64(base64->asString().toLatin1()));
    }
  }
  return pngs;
}

namespace {

libdeflate_compressor* Compressor() {
  // Allocated once at level 9 on first use and kept for the life of the program; both deflate
  // helpers share it.
  static libdeflate_compressor* compressor = libdeflate_alloc_compressor(9);
  return compressor;
}

}  // namespace

std::size_t DeflateLevel9(const QByteArray& bytes) {
  // Shared across calls and sized to libdeflate's worst-case bound, so compression never runs out
  // of room.
  static std::vector<unsigned char> out;
  const auto size = static_cast<std::size_t>(bytes.size());
  out.resize(libdeflate_deflate_compress_bound(Compressor(), size));
  return libdeflate_deflate_compress(Compressor(), bytes.constData(), size, out.data(), out.size());
}

QByteArray DeflatedLevel9(const QByteArray& bytes) {
  const auto size = static_cast<std::size_t>(bytes.size());
  // Allocated uninitialised at the bound, then shrunk to the bytes actually written.
  QByteArray out(static_cast<qsizetype>(libdeflate_deflate_compress_bound(Compressor(), size)),
                 Qt::Uninitialized);
  out.resize(static_cast<qsizetype>(
      libdeflate_deflate_compress(Compressor(), bytes.constData(), size, out.data(), out.size())));
  return out;
}

// sizes needs one entry for each buffer in deflated, and each entry must be the exact inflated
// size: with no actual-size pointer, libdeflate treats shorter output as a failure.
long long InflateEvery(const std::vector<QByteArray>& deflated, const std::vector<int>& sizes) {
  static libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  static std::vector<char> buffer;
  long long total = 0;
  for (std::size_t i = 0; i < deflated.size(); ++i) {
    const auto size = static_cast<std::size_t>(sizes[i]);
    if (size > buffer.size()) buffer.resize(size);
    if (libdeflate_deflate_decompress(decompressor, deflated[i].constData(),
                                      static_cast<std::size_t>(deflated[i].size()), buffer.data(),
                                      size, nullptr) != LIBDEFLATE_SUCCESS) {
      return -1;
    }
    total += sizes[i];
  }
  return total;
}

QString ScaledArchive(int scale) {
  // Stores each scale's path, including an empty one after a failure, so a failed build is not
  // retried within the run.
  static std::map<int, QString> made;
  if (auto found = made.find(scale); found != made.end()) return found->second;
  QString path;
  const std::vector<ZipFile> original = ReadZip(DefaultArchivePath());
  if (!original.empty()) {
    std::vector<ZipFile> files;
    for (const ZipFile& file : original) {
      if (file.name == QLatin1String("minecraft-ids.json")) {
        // At scale 1 the catalogue and language bytes are kept as they are and the loop below adds
        // no copies, so the result is the default archive rewritten by the program's writer.
        files.push_back({file.name, scale == 1 ? file.bytes : ScaledCatalogue(file.bytes, scale)});
      } else if (file.name == QLatin1String("language.json")) {
        files.push_back({file.name, scale == 1 ? file.bytes : ScaledLanguages(file.bytes, scale)});
      } else if ((file.name.startsWith(QLatin1String("tags/")) ||
                  file.name.startsWith(QLatin1String("recipes/"))) &&
                 file.name.endsWith(QLatin1String(".json"))) {
        // At scale 4, for example, each tag or recipe file is written as the original plus copies
        // with "_c2", "_c3" and "_c4".
        files.push_back(file);
        const std::optional<JsonValue> root = ParseJson(file.bytes);
        for (int c = 1; c < scale; ++c) {
          files.push_back({SuffixedEntryName(file.name, CopySuffix(c)),
                           root ? ComposeJson(Renamed(*root, CopySuffix(c))) : file.bytes});
        }
      } else {
        files.push_back(file);
      }
    }
    path = WorkDir() + QStringLiteral("/scaled_%1x.zip").arg(scale);
    if (!WriteZip(path, files)) path.clear();
  }
  made[scale] = path;
  return path;
}

QByteArray GenerateLanguageJson(const QStringList& itemIds, int languages) {
  // A request for more than 40 languages is clamped to the table size; zero or a negative number
  // gives empty lists.
  languages = std::min<int>(languages, int(kLanguages.size()));
  std::vector<JsonMember> list;
  for (int l = 0; l < languages; ++l) {
    std::vector<JsonMember> info;
    info.push_back(Member(QStringLiteral("name"), JsonValue::String(kLanguages[l].name)));
    info.push_back(Member(QStringLiteral("region"), JsonValue::String(kLanguages[l].region)));
    list.push_back(Member(QString::fromLatin1(kLanguages[l].code), ObjectOf(std::move(info))));
  }
  // The fixed seed and one generator for all items and languages make the output the same on every
  // run, but adding an item or a language changes every name drawn after it.
  Lcg random{12345};
  std::vector<JsonMember> items;
  for (const QString& id : itemIds) {
    std::vector<JsonMember> names;
    for (int l = 0; l < languages; ++l) {
      names.push_back(Member(QString::fromLatin1(kLanguages[l].code),
                             JsonValue::String(MakeName(random, kLanguages[l]))));
    }
    items.push_back(Member(id, ObjectOf(std::move(names))));
  }
  std::vector<JsonMember> root;
  // "id" maps each code to its name and region; "items" maps each id to one name per code.
  root.push_back(Member(QStringLiteral("id"), ObjectOf(std::move(list))));
  root.push_back(Member(QStringLiteral("items"), ObjectOf(std::move(items))));
  return ComposeJson(ObjectOf(std::move(root)));
}

QStringList ItemIdsOf(const QString& archivePath, int count) {
  QStringList ids;
  for (const ZipFile& file : ReadZip(archivePath)) {
    if (file.name != QLatin1String("minecraft-ids.json")) continue;
    const std::optional<JsonValue> root = ParseJson(file.bytes);
    if (!root || !root->isObject()) break;
    for (const JsonMember& m : root->asObject().members()) {
      // Keeps the first count member names of the catalogue, in the order they appear.
      if (ids.size() < count) ids.append(m.name);
    }
  }
  // Pads with numbered ids: if the catalogue gave 1,000 ids and count is 1,300,
  // "minecraft:generated_item_0" through "minecraft:generated_item_299" are added.
  for (int i = 0; ids.size() < count; ++i)
    ids.append(QStringLiteral("minecraft:generated_item_%1").arg(i));
  return ids;
}

QByteArray FortyLanguageJson() {
  // Computed once from whatever archive is found on the first call; later calls return the same
  // bytes.
  static const QByteArray bytes = GenerateLanguageJson(ItemIdsOf(DefaultArchivePath(), 1300), 40);
  return bytes;
}

QString FortyLanguageArchive() {
  // Built once; an unreadable archive or a failed write gives an empty path, which is kept for the
  // rest of the run.
  static const QString path = [] {
    std::vector<ZipFile> files = ReadZip(DefaultArchivePath());
    if (files.empty()) return QString();
    for (ZipFile& file : files) {
      // Only the "language.json" entry is replaced; an archive without one is written out
      // unchanged.
      if (file.name == QLatin1String("language.json")) file.bytes = FortyLanguageJson();
    }
    const QString made = WorkDir() + QStringLiteral("/forty_languages.zip");
    return WriteZip(made, files) ? made : QString();
  }();
  return path;
}

}  // namespace bench
