/*
 * Builds the inputs of the checker tests. Recipe files and pack.mcmeta are assembled as JSON text,
 * and a pack's entries are written to a temporary zip and loaded through LoadDatapack. A Game's
 * catalogue items, tag and game recipes are filled in by hand. The game's recipes are parsed from
 * the same Shaped and Cooking text the tests put in packs, so both sides pass through
 * ReadAnyKindRecipeJson. Summary flattens findings into "level check subject" lines that the tests
 * compare as whole lists.
 */
#include "check_fixtures.h"

#include "format/recipe_reader.h"
#include "library/datapack_load.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace checktest {
namespace {

// Adds JSON string quotes only; the text goes in as it is, so callers pass ids and pattern rows.
QString Quoted(const QString& text) {
  return u'"' + text + u'"';
}

QByteArray Utf8(const QString& text) {
  return text.toUtf8();
}

}  // namespace

QByteArray Meta(int packFormat) {
  return Utf8(QStringLiteral("{\"pack\": {\"pack_format\": %1, \"description\": \"test\"}}")
                  .arg(packFormat));
}

// The key pairs are written in the order of the vector. For example, Shaped({"#"}, {{"#",
// "minecraft:stone"}}, "minecraft:glass") gives the pattern ["#"], the key {"#":"minecraft:stone"}
// and the result {"id": "minecraft:glass"}.
QByteArray Shaped(const QStringList& pattern, const std::vector<std::pair<QString, QString>>& key,
                  const QString& result) {
  QStringList rows;
  for (const QString& row : pattern) rows << Quoted(row);
  QStringList keys;
  for (const auto& [letter, item] : key) keys << Quoted(letter) + u':' + Quoted(item);
  // The three-argument arg fills %1 to %3 in one pass, so a % inside a row or an id is not
  // substituted again.
  return Utf8(QStringLiteral("{\"type\": \"minecraft:crafting_shaped\", \"pattern\": [%1], "
                             "\"key\": {%2}, \"result\": {\"id\": %3}}")
                  .arg(rows.join(u','), keys.join(u','), Quoted(result)));
}

QByteArray Shapeless(const QStringList& ingredients, const QString& result) {
  QStringList items;
  for (const QString& item : ingredients) items << Quoted(item);
  return Utf8(QStringLiteral("{\"type\": \"minecraft:crafting_shapeless\", \"ingredients\": "
                             "[%1], \"result\": {\"id\": %2}}")
                  .arg(items.join(u','), Quoted(result)));
}

// `kind` becomes the type after "minecraft:". Experience and cooking time are fixed at 0.1 and
// 100.
QByteArray Cooking(const QString& kind, const QString& ingredient, const QString& result) {
  return Utf8(QStringLiteral("{\"type\": \"minecraft:%1\", \"ingredient\": %2, \"result\": "
                             "{\"id\": %3}, \"experience\": 0.1, \"cookingtime\": 100}")
                  .arg(kind, Quoted(ingredient), Quoted(result)));
}

// The QTemporaryDir and the zip in it are removed when `dir` goes out of scope at the return.
DatapackContent LoadPack(const std::vector<fixtures::ZipItem>& entries) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pack.zip"));
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function returning a
  // value. The failure is still recorded against the calling test.
  EXPECT_TRUE(fixtures::WriteZipFile(path, entries));
  ResourceArchive archive;
  Result<DatapackContent> loaded = LoadDatapack(archive, path);
  EXPECT_TRUE(loaded.ok()) << loaded.error().toStdString();
  // On a failed load the caller gets an empty pack and goes on; the failure was already recorded
  // above.
  return loaded ? std::move(*loaded) : DatapackContent();
}

std::unique_ptr<Game> MakeGame() {
  auto game = std::make_unique<Game>();
  Catalogue& catalogue = game->reference.catalogue;
  // Only the items part of the release record is set; the other parts stay empty.
  catalogue.sourceReleases.items = QStringLiteral("26.3");
  // Eleven items, all first released in 1.13, including glass and barrier.
  for (const char* id : {"stone", "stick", "oak_planks", "birch_planks", "cobblestone", "iron_ore",
                         "iron_ingot", "diamond", "furnace", "glass", "barrier"}) {
    catalogue.AddItem(QStringLiteral("minecraft:") + QLatin1String(id))->firstRelease =
        QStringLiteral("1.13");
  }
  // Two items of later releases: the mace (1.21) and the iron chain (1.21.9), which the
  // item-too-new and renamed-item cases rely on.
  catalogue.AddItem(QStringLiteral("minecraft:mace"))->firstRelease = QStringLiteral("1.21");
  catalogue.AddItem(QStringLiteral("minecraft:iron_chain"))->firstRelease =
      QStringLiteral("1.21.9");
  ItemTag* planks = catalogue.AddTag(QStringLiteral("#minecraft:planks"));
  planks->values = {QStringLiteral("minecraft:oak_planks"),
                    QStringLiteral("minecraft:birch_planks")};
  ResolveTag(catalogue, *planks, *planks);

  // The JSON text is built here, so ParseJson's result is dereferenced without a check. A recipe
  // that fails to read is reported but still dereferenced.
  auto read = [](const QByteArray& bytes) {
    Result<Recipe> recipe = ReadAnyKindRecipeJson(*ParseJson(bytes));
    EXPECT_TRUE(recipe.ok());
    return *recipe;
  };
  GameRecipes& recipes = game->reference.recipes;
  const QString c = QStringLiteral("minecraft:cobblestone");
  recipes.recipes.push_back(
      {QStringLiteral("furnace.json"),
       read(Shaped({QStringLiteral("###"), QStringLiteral("# #"), QStringLiteral("###")},
                   {{QStringLiteral("#"), c}}, QStringLiteral("minecraft:furnace")))});
  recipes.recipes.push_back(
      {QStringLiteral("iron_ingot.json"),
       read(Cooking(QStringLiteral("smelting"), QStringLiteral("minecraft:iron_ore"),
                    QStringLiteral("minecraft:iron_ingot")))});
  // The game's recipe ids come from the file names. chopped(5) drops ".json", so "furnace.json"
  // gives "minecraft:furnace".
  for (const RecipeEntry& entry : recipes.recipes) {
    recipes.ids.insert(QStringLiteral("minecraft:") + entry.name.chopped(5));
  }
  // An id known to the game with no recipe entry behind it.
  recipes.ids.insert(QStringLiteral("minecraft:netherite_sword_smithing"));
  return game;
}

// Levels are compared as integers, and a finding is kept when its value is at most `level`'s.
QStringList Summary(const std::vector<Finding>& findings, FindingLevel level) {
  QStringList lines;
  for (const Finding& finding : findings) {
    if (static_cast<int>(finding.level) > static_cast<int>(level)) continue;
    lines << QStringLiteral("%1 %2 %3")
                 .arg(FindingLevelName(finding.level), finding.check,
                      finding.recipe.isEmpty() ? finding.path : finding.recipe);
  }
  return lines;
}

}  // namespace checktest
