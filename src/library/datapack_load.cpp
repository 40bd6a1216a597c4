#include "library/datapack_load.h"

#include "json/json_cursor.h"
#include "recipe/recipe_reader.h"

namespace {

QString FilePart(const QString& path) {
  const qsizetype cut =
      std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

// The second "/"-separated field: the namespace of data/{ns}/...
QString NamespaceOf(const QString& path) {
  return path.section(QLatin1Char('/'), 1, 1);
}

std::optional<QString> ReadTitle(ResourceArchive& archive, JsonCursor& json) {
  std::optional<QString> title;
  if (!JsonOpenEntry(json, archive, QStringLiteral("pack.mcmeta"))) return title;
  if (json.JsonEnterObject(QStringLiteral("pack"))) {
    title = json.JsonGetString(QStringLiteral("description"), QString());
    json.JsonLeaveObject();
  }
  json.JsonCloseDocument();
  return title;
}

// The current archive entry read as a recipe into a new library entry; an entry that does
// not parse keeps its name and an empty recipe.
void LoadRecipeEntry(ResourceArchive& archive, JsonCursor& json, RecipeCollection& recipes,
                     const QString& name) {
  RecipeEntry& entry = recipes.Append(name);
  if (!JsonOpenEntry(json, archive, QString())) return;
  ReadRecipeJson(json, entry.recipe);
  json.JsonCloseDocument();
}

// criteria.has_item.conditions.items of the current entry; the last element's item wins.
void LoadTrigger(ResourceArchive& archive, JsonCursor& json, RecipeEntry& entry) {
  if (!JsonOpenEntry(json, archive, QString())) return;
  if (json.JsonEnterObject(QStringLiteral("criteria"))) {
    if (json.JsonEnterObject(QStringLiteral("has_item"))) {
      if (json.JsonEnterObject(QStringLiteral("conditions"))) {
        if (json.JsonEnterList(QStringLiteral("items"))) {
          while (json.JsonNextElement()) entry.recipe.trigger_item = ReadItemRef(json);
          json.JsonLeaveList();
        }
        json.JsonLeaveObject();
      }
      json.JsonLeaveObject();
    }
    json.JsonLeaveObject();
  }
  json.JsonCloseDocument();
}

}  // namespace

std::optional<LoadedDatapack> LoadDatapack(ResourceArchive& archive, const QString& path) {
  if (!archive.OpenResourceArchive(path)) return std::nullopt;
  LoadedDatapack loaded;
  JsonCursor json;
  loaded.title = ReadTitle(archive, json);

  const QString minecraftRecipes = QStringLiteral("data/minecraft/recipes/");
  QString packNamespace;
  if (archive.NextEntryWithPrefix(QStringLiteral("data/"))) {
    while (archive.NextEntryWithPrefix(QString())) {
      const QString entryPath = archive.CurrentEntryName();
      const QString file = FilePart(entryPath);
      // A directory entry holds nothing to load and says nothing about the pack.
      if (file.isEmpty()) continue;
      const QString ns = NamespaceOf(entryPath);
      if (ns == QStringLiteral("minecraft")) {
        if (entryPath.startsWith(minecraftRecipes)) {
          LoadRecipeEntry(archive, json, loaded.recipes, QStringLiteral("minecraft:") + file);
        }
        continue;
      }
      packNamespace = ns;
      const QString base = QStringLiteral("data/") + ns;
      if (entryPath.startsWith(base + QStringLiteral("/recipes/"))) {
        LoadRecipeEntry(archive, json, loaded.recipes, file);
      } else if (entryPath.startsWith(base + QStringLiteral("/advancements/recipes/"))) {
        // Only recipes loaded before their advancement can take its trigger.
        if (loaded.recipes.Find(file)) LoadTrigger(archive, json, *loaded.recipes.currentEntry());
      }
    }
  }
  if (!packNamespace.isEmpty()) loaded.nameSpace = packNamespace;
  archive.CloseResourceArchive();

  loaded.recipes.SortByName();
  loaded.recipes.current = -1;
  return loaded;
}
