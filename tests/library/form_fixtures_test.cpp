// Small packs written by hand from ../shared/GAME-VERSIONS.md, one per distinct form: each
// loads to its version and its recipes, saves back byte-identical when nothing was edited,
// and an edited recipe is written again in the pack's own form.
#include "library/datapack_load.h"
#include "library/datapack_save.h"

#include "format/pack_meta.h"
#include "format/recipe_reader.h"
#include "library_fixtures.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// One hand-made pack per form. `target` is compared with the loaded `targetKey`, and `items` are
// zipped in order and later compared byte for byte. `editedPath` is matched against
// `LoadedRecipe::path`, so it must be an entry path inside `items`. Each `editedHas` string is a
// plain substring of the rewritten file, so spacing and CR LF inside it pin the exact layout the
// saver writes.
struct FormFixture {
  const char* name;
  const char* target;  // the row the pack must load as
  std::vector<fixtures::ZipItem> items;
  const char* editedPath;              // the recipe edited in the second half
  std::vector<const char*> editedHas;  // what its new text must hold (the pack's form)
};

// Splices the caller's members after the description, so `formats` must be JSON members with no
// leading or trailing comma; for example, `Meta("\"pack_format\": 4")` gives `{"pack":
// {"description": "fixture", "pack_format": 4}}`.
QByteArray Meta(const char* formats) {
  return QByteArray("{\"pack\": {\"description\": \"fixture\", ") + formats + "}}";
}

// An advancement that rewards `recipe` once both `has_item` and `has_the_recipe` hold. `predicate`
// is pasted verbatim into the `items` array, which lets each fixture use its own version's
// predicate spelling: an `item` object, an `items` list, or an `items` string.
QByteArray Unlock(const char* recipe, const char* predicate) {
  return QByteArray("{\"rewards\": {\"recipes\": [\"") + recipe +
         "\"]}, \"criteria\": {\"has_item\": {\"trigger\": \"minecraft:inventory_changed\", "
         "\"conditions\": {\"items\": [" +
         predicate +
         "]}}, \"has_the_recipe\": {\"trigger\": \"minecraft:recipe_unlocked\", \"conditions\": "
         "{\"recipe\": \"" +
         recipe + "\"}}}, \"requirements\": [[\"has_item\", \"has_the_recipe\"]]}";
}

// Each fixture carries every form its version can read: objects versus bare strings for
// ingredients and results, `item` versus `id`, plural versus singular folders, and the
// `pack.mcmeta` range members. Extra files such as an advancement, a tag or an overlay copy must
// also survive the unedited save byte-identical.
std::vector<FormFixture> Fixtures() {
  return {
      {"1.13 objects, item results, string cooking result, item predicate",
       "1.13",
       {{"pack.mcmeta", Meta("\"pack_format\": 4")},
        {"data/f/recipes/wand.json",
         R"({"type": "crafting_shaped", "pattern": ["A", "B"], "key": {"A": {"item":
         "minecraft:diamond"}, "B": [{"item": "minecraft:stick"}, {"tag": "minecraft:logs"}]},
         "result": {"item": "minecraft:blaze_rod", "count": 2}})"},
        {"data/f/recipes/glass.json",
         R"({"type": "smelting", "ingredient": {"tag": "minecraft:sand"}, "result":
         "minecraft:glass", "experience": 0.1, "cookingtime": 200})"},
        {"data/f/advancements/recipes/wand.json",
         Unlock("f:wand", R"({"item": "minecraft:stick"})")}},
       "data/f/recipes/wand.json",
       {"\"item\"", "\"tag\": \"minecraft:logs\""}},
      {"1.17 items-list predicate",
       "1.17",
       {{"pack.mcmeta", Meta("\"pack_format\": 7")},
        {"data/f/recipes/cake.json",
         R"({"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "minecraft:egg"},
         [{"item": "minecraft:sugar"}, {"tag": "minecraft:sand"}]], "result": {"item":
         "minecraft:cake"}})"},
        {"data/f/advancements/recipes/cake.json",
         Unlock("f:cake", R"({"items": ["minecraft:egg"]})")}},
       "data/f/recipes/cake.json",
       {"\"minecraft:crafting_shapeless\"", "\"item\""}},
      {"1.20.2 supported_formats",
       "1.20.2",
       {{"pack.mcmeta", Meta("\"pack_format\": 18, \"supported_formats\": [15, 18]")},
        {"data/f/recipes/glass.json",
         R"({"type": "smelting", "category": "blocks", "ingredient": {"item": "minecraft:sand"},
         "result": "minecraft:glass"})"}},
       "data/f/recipes/glass.json",
       {"\"result\"     : \"minecraft:glass\"", "\"category\""}},
      {"1.20.5 id results, object cooking result, items-string predicate",
       "1.20.5",
       {{"pack.mcmeta", Meta("\"pack_format\": 41")},
        {"data/f/recipes/sword.json",
         R"({"type": "minecraft:crafting_shaped", "pattern": ["A", "A", "B"], "key": {"A":
         {"item": "minecraft:diamond"}, "B": {"item": "minecraft:stick"}}, "result": {"id":
         "minecraft:diamond_sword", "components": {"minecraft:rarity": "epic"}}})"},
        {"data/f/recipes/glass.json",
         R"({"type": "smelting", "ingredient": {"item": "minecraft:sand"}, "result": {"id":
         "minecraft:glass"}})"},
        {"data/f/advancements/recipes/sword.json",
         Unlock("f:sword", R"({"items": "#minecraft:logs"})")}},
       "data/f/recipes/sword.json",
       {"\"id\"", "\"minecraft:rarity\": \"epic\""}},
      {"1.21 singular folders, objects",
       "1.21",
       {{"pack.mcmeta", Meta("\"pack_format\": 48")},
        {"data/f/recipe/sub/bread.json",
         R"({"type": "minecraft:smelting", "ingredient": [{"item": "minecraft:wheat"},
         {"tag": "minecraft:logs"}], "result": {"id": "minecraft:bread"}, "cookingtime": 100})"},
        {"data/f/advancement/recipes/sub/bread.json",
         Unlock("f:sub/bread", R"({"items": "minecraft:wheat"})")},
        {"data/f/tags/item/grain.json", R"({"values": ["minecraft:wheat"]})"}},
       "data/f/recipe/sub/bread.json",
       {"\"tag\": \"minecraft:logs\"", "\"id\": \"minecraft:bread\""}},
      {"1.21.2 string ingredients",
       "1.21.2",
       {{"pack.mcmeta", Meta("\"pack_format\": 57")},
        {"data/f/recipe/planks.json",
         R"({"type": "minecraft:crafting_shapeless", "ingredients": ["#minecraft:logs"],
         "result": {"id": "minecraft:oak_planks", "count": 4}})"},
        {"data/f/recipe/torch.json",
         R"({"type": "minecraft:crafting_shaped", "pattern": ["C", "S"], "key": {"C":
         ["minecraft:coal", "minecraft:charcoal"], "S": "minecraft:stick"}, "result": {"id":
         "minecraft:torch", "count": 4}})"}},
       "data/f/recipe/torch.json",
       {"\"minecraft:charcoal\"\r\n", "\"S\": \"minecraft:stick\""}},
      {"1.21.9 min_format and max_format",
       "1.21.9",
       {{"pack.mcmeta", Meta("\"min_format\": 88, \"max_format\": 88")},
        {"data/f/recipe/torch.json",
         R"({"type": "crafting_shaped", "pattern": ["C", "S"], "key": {"C": "minecraft:coal",
         "S": "minecraft:stick"}, "result": {"id": "minecraft:torch", "count": 4}})"}},
       "data/f/recipe/torch.json",
       {"\"C\": \"minecraft:coal\""}},
      {"1.21.11 min and max as [major, minor], with overlays",
       "1.21.11",
       {{"pack.mcmeta", Meta("\"min_format\": [94, 1], \"max_format\": [94, 1], \"overlays\": "
                             "{\"entries\": [{\"formats\": [94, 101], \"directory\": \"o\"}]}")},
        {"data/f/recipe/torch.json",
         R"({"type": "crafting_shaped", "pattern": ["C"], "key": {"C": "minecraft:coal"},
         "result": {"id": "minecraft:torch"}})"},
        {"o/data/f/recipe/torch.json", R"({"type": "crafting_shaped"})"}},
       "data/f/recipe/torch.json",
       {"\"C\": \"minecraft:coal\""}},
      {"26.1 bare crafting result",
       "26.1",
       {{"pack.mcmeta", Meta("\"min_format\": [101, 1], \"max_format\": [101, 1]")},
        {"data/f/recipe/torch.json",
         R"({"type": "crafting_shapeless", "ingredients": ["minecraft:coal"], "result":
         "minecraft:torch"})"}},
       "data/f/recipe/torch.json",
       {"\"ingredients\": [\r\n      \"minecraft:coal\""}},
  };
}

// ASSERT failures inside the loop return from the whole test, so a failing fixture also hides the
// fixtures after it; `SCOPED_TRACE` names the one that failed.
TEST(FormFixtures, EachFormLoadsRoundTripsAndStaysInItsForm) {
  // One folder for all fixtures: `in.zip`, `same.zip` and `changed.zip` are overwritten on each
  // pass.
  QTemporaryDir dir;
  for (const FormFixture& fixture : Fixtures()) {
    SCOPED_TRACE(fixture.name);
    const QString in = dir.filePath("in.zip");
    ASSERT_TRUE(fixtures::WriteZipFile(in, fixture.items));
    ResourceArchive archive;
    // The same `ResourceArchive` serves all three loads of a pass.
    const Result<DatapackContent> loaded = LoadDatapack(archive, in);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->targetKey, QString::fromLatin1(fixture.target));
    // Every recipe of each fixture must be readable in its own form; on failure, the count of
    // refused files is printed.
    EXPECT_TRUE(loaded->notEditable.empty()) << loaded->notEditable.size();

    // Nothing edited: every entry comes back as it was.
    const QString same = dir.filePath("same.zip");
    ASSERT_TRUE(SaveDatapack(same, *loaded).ok());
    std::map<QString, QByteArray> saved;
    // The map keeps only the last bytes of a repeated path, and a path missing from the zip reads
    // back as an empty array, so the comparison below fails for it.
    for (const auto& [path, bytes] : libtest::ReadZipEntries(same)) saved[path] = bytes;
    // Only the fixture's own entries are compared; anything extra the saver adds is not checked
    // here.
    for (const fixtures::ZipItem& item : fixture.items) {
      EXPECT_EQ(saved[item.name], item.bytes) << item.name.toStdString();
    }

    // Loaded again: the same recipes with their meaning.
    const Result<DatapackContent> again = LoadDatapack(archive, same);
    ASSERT_TRUE(again.ok());
    // Recipes are compared by position, so this relies on both loads yielding recipes in the same
    // order.
    ASSERT_EQ(again->recipes.entries.size(), loaded->recipes.entries.size());
    for (std::size_t i = 0; i < loaded->recipes.entries.size(); ++i) {
      EXPECT_EQ(again->recipes.entries[i].recipe, loaded->recipes.entries[i].recipe);
    }

    // One recipe edited: written in the pack's own form, the rest of the pack untouched.
    DatapackContent content = *loaded;
    const QString edited = QString::fromLatin1(fixture.editedPath);
    // Marks a recipe as edited by changing its group, for the entry whose name matches the loaded
    // recipe at `editedPath`. If no loaded recipe has that path, nothing changes and the
    // `"edited"` check below fails.
    for (RecipeEntry& entry : content.recipes.entries) {
      for (const LoadedRecipe& origin : content.loadedRecipes) {
        if (origin.name == entry.name && origin.path == edited) entry.recipe.group = "edited";
      }
    }
    const QString changed = dir.filePath("changed.zip");
    ASSERT_TRUE(SaveDatapack(changed, content).ok());
    std::map<QString, QByteArray> after;
    for (const auto& [path, bytes] : libtest::ReadZipEntries(changed)) after[path] = bytes;
    // An empty array when the edited path was not written.
    const QByteArray text = after[edited];
    EXPECT_TRUE(text.contains("\"edited\"")) << text.constData();
    for (const char* part : fixture.editedHas) {
      EXPECT_TRUE(text.contains(part)) << part << "\n" << text.constData();
    }
    // Editing one recipe must leave the pack metadata exactly as the unedited save wrote it.
    EXPECT_EQ(after["pack.mcmeta"], saved["pack.mcmeta"]);
    const Result<DatapackContent> reloaded = LoadDatapack(archive, changed);
    ASSERT_TRUE(reloaded.ok());
    // The edited pack must still be detected as the same version row.
    EXPECT_EQ(reloaded->targetKey, QString::fromLatin1(fixture.target));
  }
}

}  // namespace
