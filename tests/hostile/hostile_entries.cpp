/*
 * Runs five of the hostile-input entry points, plus the lookup of a target by name. Each entry
 * passes raw bytes to one reader: the JSON parser, the recipe reader, the datapack loader, the
 * resource-archive loaders or the PNG decoder. It returns false when a property that must hold for
 * every input fails, and true for input that is refused in an allowed way. The archive readers
 * take a path, so their entries first write the bytes through ScratchFile. ScratchFile reuses one
 * temporary folder for the whole process.
 */
#include "hostile/hostile_entries.h"

#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "format/recipe_reader.h"
#include "format/recipe_writer.h"
#include "json/json_cursor.h"
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "library/vanilla_recipes.h"

#include <QSet>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace hostile {
namespace {

// Wraps the buffer without copying it, so the view is valid only while `data` is.
QByteArrayView View(const std::uint8_t* data, std::size_t size) {
  return QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Visits every value of the open document through the cursor, reading each as every type.
void Walk(JsonCursor& json) {
  // Every getter is called on the current value whatever its type, and the results are discarded;
  // only reaching each value with each getter matters.
  json.JsonGetString(QString(), QString());
  json.JsonGetInteger(QString(), 0);
  json.JsonGetDouble(QString(), 0.0);
  json.JsonGetBoolean(QString(), false);
  QStringList strings;
  json.JsonGetStringList(QString(), strings);
  // An object is entered as members first; only when that fails is the value tried as a list.
  if (json.JsonEnterMembers(QString())) {
    while (json.JsonNextMember()) Walk(json);
    json.JsonLeaveMembers();
  } else if (json.JsonEnterList(QString())) {
    while (json.JsonNextElement()) Walk(json);
    json.JsonLeaveList();
  }
}

// A null image passes. The area cap is tighter than the side caps: 2000x2000 gives 4,000,000 and
// passes, while 4096x4096 gives 16,777,216 and fails. The product is taken in 64 bits so large
// sides cannot overflow int.
bool IsIconSized(const QImage& icon) {
  return icon.isNull() || (icon.width() <= 4096 && icon.height() <= 4096 &&
                           std::int64_t{icon.width()} * icon.height() <= 4'000'000 &&
                           icon.format() == QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// One file in a folder of this process, rewritten for every input.
QString ScratchFile(const std::uint8_t* data, std::size_t size) {
  // Static, so the folder is made on the first call and shared by every later input; it is
  // destroyed at process exit.
  static const auto dir = std::make_unique<QTemporaryDir>();
  const QString path = dir->filePath(QStringLiteral("input.zip"));
  QFile file(path);
  // Truncate keeps a shorter input from leaving the tail of the previous one in the file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
  const QByteArrayView bytes = View(data, size);
  // A short write returns "", which every caller treats as nothing to test.
  if (file.write(bytes.data(), bytes.size()) != bytes.size()) return QString();
  return path;
}

bool ParseAndComposeJson(const std::uint8_t* data, std::size_t size) {
  std::optional<JsonValue> value = ParseJson(reinterpret_cast<const char*>(data), size);
  // A parse pruned as applying a language prunes it gives the same verdict.
  static const JsonPrune prune{{QStringList{"items"}, QStringList(), QStringList{"de_de", "de"}}};
  if (ParseJson(reinterpret_cast<const char*>(data), size, &prune).has_value() != value.has_value())
    return false;
  if (!value) return true;
  const QByteArray composed = ComposeJson(*value);
  const std::optional<JsonValue> once = ParseJson(composed);
  if (!once) return false;
  const QByteArray recomposed = ComposeJson(*once);
  // The length check rejects a drift early, before the second reparse.
  if (recomposed.size() != composed.size()) return false;
  const std::optional<JsonValue> twice = ParseJson(recomposed);
  // The third composition is compared with the first, so a change that appears only after two
  // round trips is caught.
  if (!twice || ComposeJson(*twice) != composed) return false;

  // Every enter is matched by its leave, so the walk must end where it began.
  JsonCursor json;
  json.JsonOpenDocument(std::move(*value));
  Walk(json);
  // If enters and leaves did not pair up, the cursor would sit at some value other than the root.
  return json.JsonGetValue(QString()) == json.root();
}

bool ReadAndWriteRecipe(const std::uint8_t* data, std::size_t size) {
  const Result<Recipe> recipe =
      ReadRecipeBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  // A refusal must say why; whatever reads must write and read back unchanged, in the oldest
  // form and in the newest (which may refuse a tag among alternatives: it has no resolver).
  if (!recipe) return !recipe.error().isEmpty();
  for (const FormatRow* row : {&OldestRow(), &NewestRow()}) {
    const Result<QByteArray> written = ComposeRecipeJson(*recipe, *row);
    if (!written) {
      // A row may refuse only with a reason; a reasoned refusal skips just that row.
      if (written.error().isEmpty()) return false;
      continue;
    }
    const Result<Recipe> back = ReadRecipeBytes(*written);
    if (!back) return false;
    const Result<QByteArray> again = ComposeRecipeJson(*back, *row);
    // The check compares written bytes, not recipes, so any field lost in the round trip shows up
    // as a byte difference.
    if (!again || *again != *written) return false;
  }
  return true;
}

bool LoadDatapackBytes(const std::uint8_t* data, std::size_t size) {
  const QString path = ScratchFile(data, size);
  if (path.isEmpty()) return true;
  ResourceArchive archive;
  const Result<DatapackContent> loaded = LoadDatapack(archive, path);
  // The archive must be closed again whether or not the load succeeded.
  if (archive.isOpen()) return false;
  if (!loaded) return true;
  const auto& entries = loaded->recipes.entries;
  // Starting at 1 makes empty and one-entry lists pass; equal names are allowed, only descending
  // order fails.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].name < entries[i - 1].name) return false;
  }
  // Saved back unedited, every entry read comes back once, at its path.
  const Result<std::vector<DatapackEntry>> saved = BuildDatapackEntries(*loaded);
  if (!saved) return false;
  QSet<QString> names;
  for (const DatapackEntry& entry : *saved) {
    if (names.contains(entry.path)) return false;
    names.insert(entry.path);
  }
  // Each path the load read must appear among the saved entry paths.
  for (const QString& path : loaded->loadedOrder) {
    if (!names.contains(path)) return false;
  }
  return true;
}

bool LoadResourceArchiveBytes(const std::uint8_t* data, std::size_t size) {
  const QString path = ScratchFile(data, size);
  if (path.isEmpty()) return true;
  ResourceArchive archive;
  if (!archive.OpenResourceArchive(path)) return true;
  Catalogue catalogue;
  JsonCursor json;
  LoadItemRegistry(catalogue, archive, json);
  LoadItemTags(catalogue, archive, json);
  LoadLanguages(catalogue, archive, json);
  // An archive with no languages fails here, as does one whose first language code is anything
  // else.
  if (catalogue.languages.empty() || catalogue.languages.front().code != u"mine_mine") return false;
  // With a single language, front and back are the same entry.
  ApplyLanguage(catalogue, archive, json, catalogue.languages.back().code);
  RecipeCollection vanilla;
  LoadVanillaRecipes(catalogue, vanilla, archive, json);
  // Once every loader has run, neither the archive nor the cursor may still be holding anything.
  if (archive.isOpen() || json.hasDocument()) return false;

  for (const auto& item : catalogue.items) {
    if (item->isTag || !IsIconSized(item->icon)) return false;
  }
  for (const auto& tag : catalogue.tags) {
    if (!tag->isTag || !tag->icon.isNull()) return false;
    if (tag->members.size() > static_cast<std::size_t>(kMaxTagExpansion)) return false;
    for (const Item* member : tag->members) {
      if (member->isTag) return false;
    }
  }
  // operator[] inserts an empty list for a missing "all", which then fails unless there are no
  // items.
  if (catalogue.categories[QStringLiteral("all")].size() < catalogue.items.size()) return false;
  for (const RecipeEntry& entry : vanilla.entries) {
    const RecipeKind* kind = FindRecipeKind(entry.recipe.type);
    if (kind == nullptr || !kind->editable) return false;
  }
  return true;
}

bool DecodePngIconBytes(const std::uint8_t* data, std::size_t size) {
  const QImage icon = DecodePngIcon(reinterpret_cast<const char*>(data), size);
  if (icon.isNull()) return true;
  if (!IsIconSized(icon)) return false;
  for (int y = 0; y < icon.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
    for (int x = 0; x < icon.width(); ++x) {
      const QRgb p = line[x];
      const int a = qAlpha(p);
      // In premultiplied pixels no colour channel exceeds alpha: alpha 128 with red 200 fails.
      if (qRed(p) > a || qGreen(p) > a || qBlue(p) > a) return false;
    }
  }
  return true;
}

const Target* FindTarget(std::string_view name) {
  for (const Target& target : kTargets) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

}  // namespace hostile
