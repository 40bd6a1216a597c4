// The same library written for every game-version row: each file is checked against the row's
// forms (folders, pack.mcmeta members, ingredients, results, advancement predicate), then the
// pack is loaded back to the same recipes and triggers.
#include "library/datapack_load.h"
#include "library/datapack_save.h"

#include "format/pack_meta.h"
#include "library_fixtures.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using libtest::Entry;

// Walks object members by name. Any missing step or non-object gives a shared null value, so
// lookups chain without checks and the returned reference never dangles.
const JsonValue& At(const JsonValue& value, std::initializer_list<const char*> path) {
  static const JsonValue missing;
  const JsonValue* at = &value;
  for (const char* step : path) {
    const JsonValue* next =
        at->isObject() ? at->asObject().find(QString::fromLatin1(step)) : nullptr;
    if (next == nullptr) return missing;
    at = next;
  }
  return *at;
}

// Three recipes with triggers: an item for the pickaxe and the glass, a tag for the cake.
RecipeCollection Library() {
  Recipe shaped = libtest::ShapedRecipe();        // an item and a tag as alternatives
  Recipe shapeless = libtest::ShapelessRecipe();  // the same in a list of ingredients
  Recipe smelting = libtest::SmeltingRecipe();
  RecipeCollection library;
  library.entries = {Entry("pickaxe.json", shaped, "minecraft:cobblestone"),
                     Entry("cake.json", shapeless, "#minecraft:eggs"),
                     Entry("glass.json", smelting, "minecraft:sand")};
  return library;
}

// A tag resolver that knows two tags and answers nullopt for any other, meaning that tag's items
// are unknown.
std::optional<QStringList> Eggs(const QString& tag) {
  if (tag == QStringLiteral("#minecraft:eggs")) {
    return QStringList{"minecraft:egg", "minecraft:blue_egg"};
  }
  if (tag == QStringLiteral("#minecraft:stone_tool_materials")) {
    return QStringList{"minecraft:cobblestone", "minecraft:blackstone"};
  }
  return std::nullopt;
}

// Knows only the stone tag, so the eggs tag among the cake's alternatives cannot be expanded.
std::optional<QStringList> StoneOnly(const QString& tag) {
  return tag == QStringLiteral("#minecraft:eggs") ? std::nullopt : Eggs(tag);
}

TEST(VersionRows, TheSameLibraryInEveryRowsForms) {
  QTemporaryDir dir;
  for (const FormatRow& row : FormatRows()) {
    SCOPED_TRACE(row.key.toStdString());
    const DatapackContent content = NewDatapackContent("ns", "Title", row, Library());
    // Eggs as resolver and no release lookup, so rows that cannot write tags expand them, and no
    // item is warned about.
    const SaveOptions options{Eggs, {}};
    const Result<std::vector<DatapackEntry>> built = BuildDatapackEntries(content, options);
    ASSERT_TRUE(built.ok()) << built.error().toStdString();
    std::map<QString, JsonValue> files;
    // Every built file must be JSON, since each one is parsed and dereferenced here.
    for (const DatapackEntry& entry : *built) files[entry.path] = *ParseJson(entry.bytes);

    // Folders.
    const QString recipes = "data/ns/" + row.recipeFolder + "/";
    const QString advancements = "data/ns/" + row.advancementFolder + "/recipes/";
    for (const char* name : {"pickaxe.json", "cake.json", "glass.json"}) {
      EXPECT_EQ(files.count(recipes + name), 1u) << name;
      EXPECT_EQ(files.count(advancements + name), 1u) << name;
    }
    EXPECT_EQ(files.count(advancements + "root.json"), 1u);
    // Eight files: three recipes, three unlock advancements, the root advancement and pack.mcmeta.
    EXPECT_EQ(files.size(), 8u);

    // pack.mcmeta.
    const JsonValue& pack = At(files["pack.mcmeta"], {"pack"});
    EXPECT_EQ(At(pack, {"description"}).asString(), QStringLiteral("Title"));
    // pack_format appears in every form except the min/max one; supported_formats and min_format
    // each appear in exactly one form.
    const bool plain = !At(pack, {"pack_format"}).isNull();
    EXPECT_EQ(plain, row.packMeta != PackMetaForm::MinMaxFormat);
    EXPECT_EQ(!At(pack, {"supported_formats"}).isNull(),
              row.packMeta == PackMetaForm::SupportedFormats);
    EXPECT_EQ(!At(pack, {"min_format"}).isNull(), row.packMeta == PackMetaForm::MinMaxFormat);
    if (plain) {
      EXPECT_EQ(At(pack, {"pack_format"}).asInteger(), row.format.major);
    }

    // Ingredients.
    const JsonValue& pickaxe = files[recipes + "pickaxe.json"];
    // Key E of the shaped recipe holds the stick, written either as an object with an item member
    // or as a bare string.
    const JsonValue& stick = At(pickaxe, {"key", "E"});
    const JsonValue& cake = files[recipes + "cake.json"];
    const JsonValue& eggs = At(cake, {"ingredients"}).asArray()[1];
    ASSERT_TRUE(eggs.isArray());
    if (row.ingredient == IngredientForm::Object) {
      EXPECT_EQ(At(stick, {"item"}).asString(), QStringLiteral("minecraft:stick"));
      // In the object form the tag is written without its #, under a tag member.
      EXPECT_EQ(At(eggs.asArray()[1], {"tag"}).asString(), QStringLiteral("minecraft:eggs"));
    } else {
      EXPECT_EQ(stick.asString(), QStringLiteral("minecraft:stick"));
      // A list cannot hold a tag: its items stand there instead.
      ASSERT_EQ(eggs.asArray().size(), 2u);
      EXPECT_EQ(eggs.asArray()[1].asString(), QStringLiteral("minecraft:blue_egg"));
    }

    // Results.
    const char* idName = row.craftingResult == CraftingResultForm::ItemObject ? "item" : "id";
    EXPECT_EQ(At(cake, {"result", idName}).asString(), QStringLiteral("minecraft:cake"));
    EXPECT_EQ(At(cake, {"result", "count"}).asInteger(), 2);
    const JsonValue& glass = At(files[recipes + "glass.json"], {"result"});
    // Cooking results are a bare id string in some rows and an object with an id member in the
    // rest.
    if (row.cookingResult == CookingResultForm::String) {
      EXPECT_EQ(glass.asString(), QStringLiteral("minecraft:glass"));
    } else {
      EXPECT_EQ(At(glass, {"id"}).asString(), QStringLiteral("minecraft:glass"));
    }

    // Predicates.
    const JsonValue& stone =
        At(files[advancements + "pickaxe.json"], {"criteria", "has_item", "conditions", "items"})
            .asArray()[0];
    const JsonValue& eggTag =
        At(files[advancements + "cake.json"], {"criteria", "has_item", "conditions", "items"})
            .asArray()[0];
    // The same triggers are checked in each predicate form: an item or tag member, a list of items
    // beside a tag member, or one items string that carries a tag by its #.
    switch (row.predicate) {
      case PredicateForm::ItemField:
        EXPECT_EQ(At(stone, {"item"}).asString(), QStringLiteral("minecraft:cobblestone"));
        EXPECT_EQ(At(eggTag, {"tag"}).asString(), QStringLiteral("minecraft:eggs"));
        break;
      case PredicateForm::ItemsList:
        EXPECT_EQ(At(stone, {"items"}).asArray()[0].asString(),
                  QStringLiteral("minecraft:cobblestone"));
        EXPECT_EQ(At(eggTag, {"tag"}).asString(), QStringLiteral("minecraft:eggs"));
        break;
      case PredicateForm::ItemsString:
        EXPECT_EQ(At(stone, {"items"}).asString(), QStringLiteral("minecraft:cobblestone"));
        EXPECT_EQ(At(eggTag, {"items"}).asString(), QStringLiteral("#minecraft:eggs"));
        break;
    }

    // Loaded back: the same recipes and triggers, the same target.
    const QString zip = dir.filePath(row.key + ".zip");
    // Saved with the same options it was built with, so the files on disk match those checked
    // above.
    ASSERT_TRUE(SaveDatapack(zip, content, options).ok());
    ResourceArchive archive;
    const Result<DatapackContent> loaded = LoadDatapack(archive, zip);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->targetKey, row.key);
    EXPECT_EQ(loaded->title, QStringLiteral("Title"));
    EXPECT_EQ(loaded->nameSpace, QStringLiteral("ns"));
    EXPECT_TRUE(loaded->notEditable.empty());
    // Rows that write ingredients as strings replace tags with their members, so the expected
    // recipes hold the expanded items instead.
    for (RecipeEntry expected : Library().entries) {
      if (row.ingredient == IngredientForm::String && expected.name == "cake.json") {
        expected.recipe.ingredients[1].items = {"minecraft:egg", "minecraft:blue_egg"};
      }
      if (row.ingredient == IngredientForm::String && expected.name == "pickaxe.json") {
        expected.recipe.key[0].items = {"minecraft:cobblestone", "minecraft:blackstone"};
      }
      // Loaded entries are named with the namespace before the file name.
      const int at = loaded->recipes.IndexOf("ns:" + expected.name);
      ASSERT_GE(at, 0) << expected.name.toStdString();
      EXPECT_EQ(loaded->recipes.entries[at].recipe, expected.recipe) << expected.name.toStdString();
    }
  }
}

// Changing the target converts every recipe and advancement on the next save; every renamed
// folder moves to the target's name (a function too: 1.21 ignores functions/), the pack's other
// files keep their bytes.
TEST(VersionRows, ChangingTheTargetConvertsOnSave) {
  QTemporaryDir dir;
  const QString first = dir.filePath("old.zip");
  DatapackContent old = NewDatapackContent("ns", "t", OldestRow(), Library());
  // Saved for the oldest row, so its folders carry the old names.
  ASSERT_TRUE(SaveDatapack(first, old).ok());
  // A tag of the pack and a function beside the recipes.
  libtest::ZipContent entries = libtest::ReadZipEntries(first);
  // Files the editor does not model, in the old plural folder names, must come through the
  // conversion.
  entries.push_back({"data/ns/tags/items/gems.json", "{\"values\": [\"minecraft:diamond\"]}"});
  entries.push_back({"data/ns/functions/load.mcfunction", "say loaded"});
  std::vector<fixtures::ZipItem> items;
  for (const auto& [path, bytes] : entries) items.push_back({path, bytes});
  // Rewrites the zip with the extra files added.
  ASSERT_TRUE(fixtures::WriteZipFile(first, items));

  ResourceArchive archive;
  Result<DatapackContent> loaded = LoadDatapack(archive, first);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->targetKey, OldestRow().key);
  DatapackContent content = *loaded;
  // Only the target changes; the recipes and the title stay as loaded.
  content.targetKey = NewestRow().key;
  const QString second = dir.filePath("new.zip");
  // Eggs lets the newest row expand the tags it cannot write among alternatives.
  const Status saved = SaveDatapack(second, content, {Eggs, {}});
  ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
  std::vector<QString> paths = libtest::EntryPaths(libtest::ReadZipEntries(second));
  std::sort(paths.begin(), paths.end());
  // Every folder takes the singular name of the newest row, for the recipes as well as for the
  // extra tag and function, and no path with an old name remains.
  EXPECT_EQ(paths, (std::vector<QString>{
                       "data/ns/advancement/recipes/cake.json",
                       "data/ns/advancement/recipes/glass.json",
                       "data/ns/advancement/recipes/pickaxe.json",
                       "data/ns/advancement/recipes/root.json",
                       "data/ns/function/load.mcfunction",
                       "data/ns/recipe/cake.json",
                       "data/ns/recipe/glass.json",
                       "data/ns/recipe/pickaxe.json",
                       "data/ns/tags/item/gems.json",
                       "pack.mcmeta",
                   }));
  const Result<DatapackContent> again = LoadDatapack(archive, second);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->targetKey, NewestRow().key);
  EXPECT_EQ(again->title, QStringLiteral("t"));
  EXPECT_EQ(again->recipes.entries.size(), 3u);
  // The pack's own item tag is loaded back as a tag, not lost.
  EXPECT_EQ(again->itemTags.size(), 1u);
}

TEST(VersionRows, WhatTheTargetCannotSayRefusesTheSave) {
  QTemporaryDir dir;
  const QString zip = dir.filePath("x.zip");
  // A tag among alternatives, and nobody knows its items.
  const Status unknownTag =
      SaveDatapack(zip, NewDatapackContent("ns", "", NewestRow(), Library()), {StoneOnly, {}});
  // The save is refused, naming the recipe and the slot counted from one, and no zip is written.
  EXPECT_FALSE(unknownTag.ok());
  EXPECT_TRUE(unknownTag.error().contains("cake.json")) << unknownTag.error().toStdString();
  EXPECT_TRUE(unknownTag.error().contains("ingredient 2")) << unknownTag.error().toStdString();
  EXPECT_FALSE(QFileInfo::exists(zip));

  // Every expansion is reported, naming recipe and slot.
  const Status expanded =
      SaveDatapack(zip, NewDatapackContent("ns", "", NewestRow(), Library()), {Eggs, {}});
  // With both tags known the save passes, with one report per expansion in library order: the
  // pickaxe's key A, then the cake's second ingredient.
  ASSERT_TRUE(expanded.ok());
  ASSERT_EQ(expanded.diagnostics.size(), 2u);
  EXPECT_EQ(expanded.diagnostics[0].entry, QStringLiteral("pickaxe.json"));
  EXPECT_TRUE(expanded.diagnostics[0].reason.contains("key \"A\""));
  EXPECT_EQ(expanded.diagnostics[1].entry, QStringLiteral("cake.json"));
  EXPECT_TRUE(expanded.diagnostics[1].reason.contains("ingredient 2"));
}

TEST(VersionRows, ItemsNewerThanTheTargetAreWarnedAboutAndStillSaved) {
  QTemporaryDir dir;
  const QString zip = dir.filePath("x.zip");
  RecipeCollection library = Library();
  library.entries[0].recipe.result.item = "minecraft:mace";           // 1.21
  library.entries[2].recipe.trigger_item = "minecraft:copper_ingot";  // 1.17
  // An empty release means the item is not checked; only the two ids below have a release to
  // compare with.
  const ItemReleaseLookup releases = [](const QString& id) {
    if (id == "minecraft:mace") return QStringLiteral("1.21");
    if (id == "minecraft:copper_ingot") return QStringLiteral("1.17");
    return QString();
  };
  const Status saved =
      SaveDatapack(zip, NewDatapackContent("ns", "", *RowByKey("1.20"), library), {Eggs, releases});
  ASSERT_TRUE(saved.ok());
  // Only the mace is newer than the 1.20 row; the copper ingot is not, so it draws no warning.
  ASSERT_EQ(saved.diagnostics.size(), 1u);
  EXPECT_EQ(saved.diagnostics[0].entry, QStringLiteral("pickaxe.json"));
  EXPECT_TRUE(saved.diagnostics[0].reason.contains("minecraft:mace"));
  EXPECT_TRUE(QFileInfo::exists(zip));
  const Status older =
      SaveDatapack(zip, NewDatapackContent("ns", "", OldestRow(), library), {Eggs, releases});
  ASSERT_TRUE(older.ok());
  // The oldest row precedes both releases, so both items are warned about.
  EXPECT_EQ(older.diagnostics.size(), 2u);
}

TEST(VersionRows, ARenamedItemIsWrittenByTheNameOfTheTargetsGame) {
  QTemporaryDir dir;
  RecipeCollection library = Library();
  library.entries[0].recipe.result.item = "minecraft:iron_chain";  // "chain" before 1.21.9
  library.entries[2].recipe.trigger_item = "minecraft:iron_chain";
  library.entries[2].recipe.ingredients = {{{"minecraft:short_grass"}}};  // "grass" before 1.20.3
  // The catalogue knows the newest names only, and the new name arrived with the rename.
  const ItemReleaseLookup releases = [](const QString& id) {
    if (id == "minecraft:iron_chain") return QStringLiteral("1.21.9");
    if (id == "minecraft:short_grass") return QStringLiteral("1.20.3");
    return QString();
  };
  struct Case {
    const char* row;
    const char* chain;
    const char* grass;
  };
  // Each row expects the names its game uses: both old names for 1.20, the new grass name with the
  // old chain name for 1.21.5, and both new names for 26.3.
  for (const Case& c : {Case{"1.20", "minecraft:chain", "minecraft:grass"},
                        Case{"1.21.5", "minecraft:chain", "minecraft:short_grass"},
                        Case{"26.3", "minecraft:iron_chain", "minecraft:short_grass"}}) {
    SCOPED_TRACE(c.row);
    const FormatRow& row = *RowByKey(c.row);
    const QString zip = dir.filePath(QStringLiteral("%1.zip").arg(c.row));
    const Status saved =
        SaveDatapack(zip, NewDatapackContent("ns", "", row, library), {Eggs, releases});
    ASSERT_TRUE(saved.ok());
    // Written by the old name, the item is no newer than the target.
    for (const EntryDiagnostic& d : saved.diagnostics) {
      EXPECT_FALSE(d.reason.contains(QLatin1String("arrived"))) << d.reason.toStdString();
    }
    ResourceArchive archive;
    const Result<DatapackContent> back = LoadDatapack(archive, zip);
    ASSERT_TRUE(back.ok());
    const int pickaxeAt = back->recipes.IndexOf("ns:pickaxe.json");
    const int glassAt = back->recipes.IndexOf("ns:glass.json");
    ASSERT_TRUE(pickaxeAt >= 0 && glassAt >= 0);
    const RecipeEntry* pickaxe = &back->recipes.entries[static_cast<std::size_t>(pickaxeAt)];
    const RecipeEntry* glass = &back->recipes.entries[static_cast<std::size_t>(glassAt)];
    // The name written for the row loads back as written and is not converted to the newest name.
    EXPECT_EQ(pickaxe->recipe.result.item, QLatin1String(c.chain));
    EXPECT_EQ(glass->recipe.trigger_item, QLatin1String(c.chain));
    EXPECT_EQ(glass->recipe.ingredients[0].items, QStringList{QLatin1String(c.grass)});
  }
}

}  // namespace
