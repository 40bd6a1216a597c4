/*
 * Collects the game's recipe ids and comparable recipes from a loaded collection, an archive
 * listing, or the resource archive itself, which also supplies the catalogue's items and tags.
 */
#include "check/game_reference.h"

#include "format/recipe_reader.h"
#include "json/json_cursor.h"

namespace {

// Only a trailing ".json" is cut: "acacia_boat.json" gives "minecraft:acacia_boat"; any other name
// keeps its whole text.
QString RecipeId(const QString& name) {
  return QStringLiteral("minecraft:") +
         (name.endsWith(QLatin1String(".json")) ? name.chopped(5) : name);
}

}  // namespace

GameRecipes GameRecipesOf(const RecipeCollection& vanilla) {
  GameRecipes game;
  game.recipes = vanilla.entries;
  for (const RecipeEntry& entry : vanilla.entries) game.ids.insert(RecipeId(entry.name));
  return game;
}

void AddGameRecipeIds(const std::vector<ArchiveEntry>& archiveEntries, GameRecipes& game) {
  const QString prefix = QStringLiteral("recipes/");
  for (const ArchiveEntry& entry : archiveEntries) {
    if (entry.name.startsWith(prefix) && entry.name.endsWith(QLatin1String(".json"))) {
      // The prefix is cut first, so "recipes/acacia_boat.json" gives "minecraft:acacia_boat".
      game.ids.insert(RecipeId(entry.name.mid(prefix.size())));
    }
  }
}

bool LoadGameReference(const QString& path, GameReference& reference) {
  // Reset first, so a false return leaves `reference` empty rather than holding an earlier load.
  reference = GameReference();
  ResourceArchive archive;
  if (!archive.OpenResourceArchive(path)) return false;
  JsonCursor json;
  LoadItemRegistry(reference.catalogue, archive, json);
  LoadItemTags(reference.catalogue, archive, json);
  // Every kind counts for the ids (an advancement may reward a smithing recipe); the kinds with
  // ingredients the checker compares are kept whole.
  const QString prefix = QStringLiteral("recipes/");
  if (archive.NextEntryWithPrefix(prefix)) {
    while (archive.NextEntryWithPrefix(QString())) {
      const QString name = archive.CurrentEntryName().mid(prefix.size());
      if (!name.endsWith(QLatin1String(".json"))) continue;
      // The id is counted before the JSON is opened, so an entry that fails to open or read still
      // counts as the game's.
      reference.recipes.ids.insert(RecipeId(name));
      if (!JsonOpenEntry(json, archive, QString())) continue;
      const JsonValue* document = json.JsonGetValue(QString());
      // A missing document is treated as a failure and skipped, like a recipe the reader rejects.
      Result<Recipe> recipe = document != nullptr ? ReadAnyKindRecipeJson(*document)
                                                  : Result<Recipe>::Failure(QString());
      json.JsonCloseDocument();
      if (recipe) reference.recipes.recipes.push_back({name, std::move(*recipe)});
    }
  }
  archive.CloseResourceArchive();
  return true;
}
