/*
 * Test helpers for the library tests. `ReadZipEntries` reads a saved zip with libarchive rather
 * than the program's reader, keeping archive order and repeated paths. The `Recipe` builders give
 * one filled sample per kind, `Entry` attaches a name and trigger, and `SaveOldest` saves a fresh
 * pack at the oldest row.
 */
#include "library_fixtures.h"

#include "library/datapack_save.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace libtest {
namespace {

// Lets `unique_ptr` call `archive_read_free` on every return path, including the early failures.
struct ArchiveReadDeleter {
  void operator()(struct archive* a) const { archive_read_free(a); }
};

}  // namespace

// The whole file is read into memory. Failing to open it, or libarchive refusing it as a zip,
// gives an empty result.
ZipContent ReadZipEntries(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray zip = file.readAll();
  std::unique_ptr<struct archive, ArchiveReadDeleter> a(archive_read_new());
  archive_read_support_format_zip(a.get());
  if (archive_read_open_memory(a.get(), zip.constData(), static_cast<size_t>(zip.size())) !=
      ARCHIVE_OK) {
    return {};
  }
  ZipContent content;
  struct archive_entry* entry = nullptr;
  // Stops at the first header that is not `ARCHIVE_OK`, at the end or on an error, so a damaged
  // zip yields the entries read before the damage.
  while (archive_read_next_header(a.get(), &entry) == ARCHIVE_OK) {
    QByteArray bytes;
    char block[4096];
    la_ssize_t got = 0;
    // A negative read ends the loop quietly, keeping whatever bytes came before it.
    while ((got = archive_read_data(a.get(), block, sizeof block)) > 0) {
      bytes.append(block, static_cast<qsizetype>(got));
    }
    // Repeated paths become separate pairs; nothing is merged here.
    content.emplace_back(QString::fromUtf8(archive_entry_pathname_utf8(entry)), bytes);
  }
  return content;
}

std::vector<QString> EntryPaths(const ZipContent& content) {
  std::vector<QString> paths;
  for (const auto& [path, bytes] : content) paths.push_back(path);
  return paths;
}

Recipe ShapedRecipe() {
  Recipe r;
  r.type = kCraftingShaped;
  r.group = QStringLiteral("pickaxes");
  r.pattern = {QStringLiteral("AAA"), QStringLiteral(" E "), QStringLiteral(" E ")};
  r.key = {KeyEntry{QStringLiteral("A"),
                    {QStringLiteral("minecraft:cobblestone"),
                     QStringLiteral("#minecraft:stone_tool_materials")}},
           KeyEntry{QStringLiteral("E"), {QStringLiteral("minecraft:stick")}}};
  r.result = {QStringLiteral("minecraft:stone_pickaxe"), 1};
  return r;
}

Recipe ShapelessRecipe() {
  Recipe r;
  r.type = kCraftingShapeless;
  r.ingredients = {
      IngredientEntry{{QStringLiteral("minecraft:sugar")}},
      IngredientEntry{{QStringLiteral("minecraft:egg"), QStringLiteral("#minecraft:eggs")}}};
  r.result = {QStringLiteral("minecraft:cake"), 2};
  return r;
}

Recipe SmeltingRecipe() {
  Recipe r;
  r.type = kSmelting;
  r.ingredients = {IngredientEntry{{QStringLiteral("minecraft:sand")}}};
  r.result = {QStringLiteral("minecraft:glass"), 0};
  r.experience = 0.1;
  r.cookingtime = 200;
  return r;
}

// `recipe` is taken by value, so the trigger is set on the copy; the default trigger is an empty
// string.
RecipeEntry Entry(const QString& name, Recipe recipe, const QString& trigger) {
  recipe.trigger_item = trigger;
  return RecipeEntry{name, std::move(recipe)};
}

Status SaveOldest(const QString& path, const QString& nameSpace, const QString& title,
                  const RecipeCollection& recipes) {
  return SaveDatapack(path, NewDatapackContent(nameSpace, title, OldestRow(), recipes));
}

}  // namespace libtest
