#include "library/datapack_save.h"

#include "archive/zip_writer.h"
#include "catalogue/item.h"
#include "json/json_cursor.h"
#include "library/new_recipe_name.h"
#include "recipe/recipe_writer.h"

namespace {

// The game wants a parent for the recipe advancements; this one can never be earned itself.
constexpr char kRootAdvancement[] =
    "{\n"
    "  \"criteria\": {\n"
    "    \"impossible\": {\n"
    "      \"trigger\": \"minecraft:impossible\"\n"
    "    }\n"
    "  },\n"
    "  \"requirements\": [\n"
    "    [\n"
    "      \"impossible\"\n"
    "    ]\n"
    "  ]\n"
    "}";

// Unlocks the recipe as soon as the player holds the trigger item. Filled by plain text
// replacement, so its own line ends and indentation are what the file gets.
constexpr char kRecipeAdvancement[] =
    "{\r\n"
    "  \"parent\": \"%%parent%%\",\r\n"
    "  \"rewards\": {\r\n"
    "    \"recipes\": [\r\n"
    "      \"%%recipe%%\"\r\n"
    "    ]\r\n"
    "  },\r\n"
    "  \"criteria\": {\r\n"
    "    \"has_item\": {\r\n"
    "      \"trigger\": \"minecraft:inventory_changed\",\r\n"
    "      \"conditions\": {\r\n"
    "        \"items\": [\r\n"
    "          {\r\n"
    "            \"%%itemtype%%\": \"%%item%%\"\r\n"
    "          }\r\n"
    "        ]\r\n"
    "      }\r\n"
    "    },\r\n"
    "    \"has_the_recipe\": {\r\n"
    "      \"trigger\": \"minecraft:recipe_unlocked\",\r\n"
    "      \"conditions\": {\r\n"
    "        \"recipe\": \"%%recipe%%\"\r\n"
    "      }\r\n"
    "    }\r\n"
    "  },\r\n"
    "  \"requirements\": [\r\n"
    "    [\r\n"
    "      \"has_item\",\r\n"
    "      \"has_the_recipe\"\r\n"
    "    ]\r\n"
    "  ]\r\n"
    "}";

QString AdvancementPath(const QString& nameSpace, const QString& file) {
  return QStringLiteral("data/") + nameSpace + QStringLiteral("/advancements/recipes/") + file;
}

}  // namespace

QByteArray RootAdvancementText() {
  return QByteArray(kRootAdvancement);
}

QByteArray ComposePackMcmeta(const QString& description) {
  JsonCursor json;
  if (!json.JsonNewDocument()) return {};
  if (json.JsonAddObject(QStringLiteral("pack"))) {
    json.JsonSetString(QStringLiteral("description"), description);
    json.JsonSetInteger(QStringLiteral("pack_format"), 1);
    json.JsonLeaveObject();
  }
  const std::optional<QByteArray> bytes = json.JsonExportBuffer();
  json.JsonCloseDocument();
  return bytes.value_or(QByteArray());
}

QByteArray FillRecipeAdvancement(const QString& nameSpace, const QString& name,
                                 const QString& triggerItem) {
  const bool isTag = triggerItem.startsWith(QLatin1Char('#'));
  // Filled as UTF-8 in one buffer: the placeholders are ASCII, so replacing them in the bytes
  // gives the same text as replacing them in UTF-16 and converting afterwards.
  // The order matters: "%%item%%" is a prefix of "%%itemtype%%".
  QByteArray text(kRecipeAdvancement);
  text.replace("%%parent%%", (nameSpace + QStringLiteral(":recipes/root")).toUtf8());
  text.replace("%%recipe%%", (nameSpace + QLatin1Char(':') + WithoutLastFive(name)).toUtf8());
  text.replace("%%itemtype%%", isTag ? QByteArrayView("tag") : QByteArrayView("item"));
  text.replace("%%item%%", (isTag ? triggerItem.mid(1) : triggerItem).toUtf8());
  return text;
}

QString RecipeEntryPath(const QString& nameSpace, const QString& name) {
  const qsizetype colon = name.indexOf(QLatin1Char(':'));
  if (colon < 0) return QStringLiteral("data/") + nameSpace + QStringLiteral("/recipes/") + name;
  return QStringLiteral("data/") + name.left(colon) + QStringLiteral("/recipes/") +
         SecondIdField(name);
}

DatapackEntries BuildDatapackEntries(const QString& nameSpace, const QString& description,
                                     const RecipeCollection& recipes) {
  DatapackEntries out;
  const QByteArray pack = ComposePackMcmeta(description);
  if (pack.isEmpty()) {
    out.error = QStringLiteral("The pack description could not be composed");
    return out;
  }
  out.entries.push_back({QStringLiteral("pack.mcmeta"), pack});
  out.entries.push_back(
      {AdvancementPath(nameSpace, QStringLiteral("root.json")), RootAdvancementText()});
  for (const RecipeEntry& entry : recipes.entries) {
    const std::optional<QByteArray> recipe = ComposeRecipeJson(entry.recipe);
    if (!recipe) {
      // Leaving it out would ship a datapack that silently lacks a recipe of the library.
      out.error = QStringLiteral("The recipe %1 could not be composed").arg(entry.name);
      return out;
    }
    out.entries.push_back({RecipeEntryPath(nameSpace, entry.name), *recipe});
    if (!entry.recipe.trigger_item.isEmpty() && !entry.name.contains(QLatin1Char(':'))) {
      out.entries.push_back(
          {AdvancementPath(nameSpace, entry.name),
           FillRecipeAdvancement(nameSpace, entry.name, entry.recipe.trigger_item)});
    }
  }
  return out;
}

FileSaveResult SaveDatapackInto(QSaveFile& file, const QString& nameSpace,
                                const QString& description, const RecipeCollection& recipes) {
  const DatapackEntries built = BuildDatapackEntries(nameSpace, description, recipes);
  if (!built.error.isEmpty()) return {false, built.error};
  if (!file.open(QIODevice::WriteOnly)) {
    return {false, QStringLiteral("The file %1 could not be created: %2")
                       .arg(file.fileName(), file.errorString())};
  }
  // Every early return leaves without commit(), which drops the temporary file and keeps the
  // old one.
  ZipWriter writer(file);
  std::vector<ZipWriter::Input> inputs;
  inputs.reserve(built.entries.size());
  for (const DatapackEntry& entry : built.entries) inputs.push_back({&entry.path, &entry.bytes});
  const bool written = writer.ok() && writer.addEntries(inputs);
  if (!written || !writer.close()) {
    file.cancelWriting();
    const QString why = writer.errorText();
    return {false, why.isEmpty() ? QStringLiteral("The zip archive could not be written") : why};
  }
  // commit() does not look at a failure of the bytes still in the buffer (a full disk) and
  // would rename the cut-off archive over the old one, so they are flushed and checked first.
  if (!file.flush()) {
    file.cancelWriting();
    return {false, QStringLiteral("The file %1 could not be written: %2")
                       .arg(file.fileName(), file.errorString())};
  }
  if (!file.commit()) {
    return {false, QStringLiteral("The file %1 could not be replaced: %2")
                       .arg(file.fileName(), file.errorString())};
  }
  return {true, QString()};
}

FileSaveResult SaveDatapack(const QString& path, const QString& nameSpace,
                            const QString& description, const RecipeCollection& recipes) {
  QSaveFile file(path);
  return SaveDatapackInto(file, nameSpace, description, recipes);
}
