// A datapack with a recipe of every kind the game has, and a mod's kind beside them: stored with
// their unlock advancements, loaded, saved back, nothing lost.
#include "library/datapack_load.h"
#include "library/datapack_save.h"

#include "format/recipe_reader.h"
#include "library_fixtures.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// One file per kind of 1.21.5 on, in the form the game's own files have, plus a mod's kind and
// a special crafting kind the editor does not edit.
const std::vector<std::pair<const char*, const char*>> kFiles = {
    {"shaped",
     R"({"type": "minecraft:crafting_shaped", "category": "misc", "pattern": ["#", "#"],
         "key": {"#": "#minecraft:planks"}, "result": {"id": "minecraft:stick", "count": 4}})"},
    {"shapeless",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:coal",
         "minecraft:stick"], "result": {"id": "minecraft:torch", "count": 4}})"},
    {"smelting",
     R"({"type": "minecraft:smelting", "ingredient": "#minecraft:smelts_to_glass",
         "result": {"id": "minecraft:glass"}, "experience": 0.1, "cookingtime": 200})"},
    {"blasting",
     R"({"type": "minecraft:blasting", "category": "misc", "ingredient": "minecraft:iron_ore",
         "result": {"id": "minecraft:iron_ingot"}, "experience": 0.7, "cookingtime": 100})"},
    {"smoking",
     R"({"type": "minecraft:smoking", "category": "food", "ingredient": "minecraft:beef",
         "result": {"id": "minecraft:cooked_beef"}, "experience": 0.35, "cookingtime": 100})"},
    {"campfire",
     R"({"type": "minecraft:campfire_cooking", "ingredient": "minecraft:potato",
         "result": {"id": "minecraft:baked_potato"}, "experience": 0.35, "cookingtime": 600})"},
    {"stonecutting",
     R"({"type": "minecraft:stonecutting", "ingredient": "minecraft:stone",
         "result": {"id": "minecraft:stone_slab", "count": 2}})"},
    {"transform",
     R"({"type": "minecraft:smithing_transform",
         "template": "minecraft:netherite_upgrade_smithing_template",
         "base": "minecraft:diamond_axe", "addition": "#minecraft:netherite_tool_materials",
         "result": {"id": "minecraft:netherite_axe", "count": 1,
                    "components": {"minecraft:max_stack_size": 1}}})"},
    {"trim",
     R"({"type": "minecraft:smithing_trim", "template": "minecraft:bolt_armor_trim_smithing_template",
         "base": "#minecraft:trimmable_armor", "addition": "#minecraft:trim_materials",
         "pattern": "minecraft:bolt"})"},
    {"transmute",
     R"({"type": "minecraft:crafting_transmute", "category": "misc", "group": "shulker_box_dye",
         "input": "#minecraft:shulker_boxes", "material": "minecraft:blue_dye",
         "result": {"id": "minecraft:blue_shulker_box"}})"},
    {"mixing", R"({"type": "create:mixing", "ingredients": [{"item": "minecraft:sand"}],
                   "results": [{"item": "minecraft:glass"}]})"},
    {"pot", R"({"type": "minecraft:crafting_decorated_pot", "category": "misc"})"},
};

// Shares one archive between the loads of a test and keeps every zip in a temporary folder.
class RecipeKindsPack : public testing::Test {
 protected:
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir;
  ResourceArchive archive;
};

TEST_F(RecipeKindsPack, EveryKindAndAModsKindLoadAndSaveBackWithNothingLost) {
  std::vector<fixtures::ZipItem> items = {
      {"pack.mcmeta",
       R"({"pack": {"description": "kinds", "min_format": [71, 0], "max_format": [71, 0],
           "pack_format": 71}})"}};
  // Every kind is stored under the recipe folder of namespace kinds and named by its key in the
  // table.
  for (const auto& [name, json] : kFiles) {
    items.push_back({QStringLiteral("data/kinds/recipe/%1.json").arg(name), json});
  }
  ASSERT_TRUE(fixtures::WriteZipFile(path("in.zip"), items));
  const Result<DatapackContent> loaded = LoadDatapack(archive, path("in.zip"));
  ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
  // All kinds but two load as editable entries; those two are held aside unchanged.
  EXPECT_EQ(loaded->recipes.entries.size(), kFiles.size() - 2);
  ASSERT_EQ(loaded->notEditable.size(), 2u);  // the mod's kind and the decorated pot

  // Saved as loaded: every file as it was.
  ASSERT_TRUE(SaveDatapack(path("same.zip"), *loaded).ok());
  std::map<QString, QByteArray> saved;
  // Keyed by path, so the check does not depend on the order in which entries come out of the zip.
  for (const auto& [name, bytes] : libtest::ReadZipEntries(path("same.zip"))) saved[name] = bytes;
  for (const fixtures::ZipItem& item : items) {
    // A path missing from the saved zip reads as empty bytes here and fails the comparison.
    EXPECT_EQ(saved[item.name], item.bytes) << item.name.toStdString();
  }

  // Every recipe edited: written anew in the pack's form, each reads back as it was edited.
  DatapackContent edited = *loaded;
  // Changing the group of every editable recipe means none of them equals its file any more, so
  // each one is written anew.
  for (RecipeEntry& entry : edited.recipes.entries) entry.recipe.group += QStringLiteral("~");
  // The loaded copies change too, but differently from the entries, so no entry matches the copy
  // it was loaded from.
  for (LoadedRecipe& origin : edited.loadedRecipes) origin.recipe.group += QStringLiteral("!");
  const Status status = SaveDatapack(path("edited.zip"), edited);
  ASSERT_TRUE(status.ok()) << status.error().toStdString();
  // Written in the pack's own form, no kind needs an expansion or draws a warning.
  EXPECT_TRUE(status.diagnostics.empty());
  const Result<DatapackContent> again = LoadDatapack(archive, path("edited.zip"));
  ASSERT_TRUE(again.ok());
  ASSERT_EQ(again->recipes.entries.size(), edited.recipes.entries.size());
  // Compared by index, so this also requires the reload to return entries in the same order as the
  // edited content.
  for (std::size_t i = 0; i < again->recipes.entries.size(); ++i) {
    EXPECT_EQ(again->recipes.entries[i].recipe, edited.recipes.entries[i].recipe)
        << again->recipes.entries[i].name.toStdString();
  }
  std::map<QString, QByteArray> rewritten;
  for (const auto& [name, bytes] : libtest::ReadZipEntries(path("edited.zip"))) {
    rewritten[name] = bytes;
  }
  // The mod's kind and the decorated pot are copied byte for byte, even though every other file
  // was rewritten.
  EXPECT_EQ(rewritten["data/kinds/recipe/mixing.json"], QByteArray(kFiles[10].second));
  EXPECT_EQ(rewritten["data/kinds/recipe/pot.json"], QByteArray(kFiles[11].second));
  // Members the editor has no field for, the trim's pattern and the result's item data, survive
  // the rewrite.
  EXPECT_TRUE(rewritten["data/kinds/recipe/trim.json"].contains("\"minecraft:bolt\""));
  EXPECT_TRUE(rewritten["data/kinds/recipe/transform.json"].contains("max_stack_size"));
}

// The trigger item works for every kind: each recipe gets its unlock advancement and comes
// back with its trigger, in the oldest and the newest row that has the kind.
TEST_F(RecipeKindsPack, EveryKindIsStoredWithItsTriggerAndLoadsBack) {
  // Builds the smallest recipe each editable kind accepts: one item per ingredient slot, named
  // item_0, item_1 and so on.
  for (const RecipeKind* kind : EditableRecipeKinds()) {
    Recipe recipe;
    recipe.type = kind->kind;
    for (qsizetype i = 0; i < kind->slotMembers.size(); ++i) {
      recipe.ingredients.push_back({{QStringLiteral("minecraft:item_%1").arg(i)}});
    }
    // Crafting kinds take a single stick instead; the shaped kind uses key A in the first cell of
    // a pattern whose other rows are empty.
    if (kind->family == KindFamily::Crafting) {
      recipe.ingredients = {{{"minecraft:stick"}}};
      if (kind->kind == kCraftingShaped) {
        recipe.ingredients.clear();
        recipe.pattern = {"A", "", ""};
        recipe.key = {{"A", {"minecraft:stick"}}};
      }
    }
    if (kind->result != KindResult::None) recipe.result = {"minecraft:diamond", 1};
    // Kinds without a count store zero, so the recipe compares equal to what loading gives back.
    if (!kind->hasCount()) recipe.result.count = 0;
    if (kind->family == KindFamily::Cooking) recipe.cookingtime = kind->defaultCookingTime;
    // The trim's first slot holds a real trim template id in place of the placeholder.
    if (kind->kind == QStringLiteral("smithing_trim")) {
      recipe.ingredients[0].items = {"minecraft:eye_armor_trim_smithing_template"};
    }
    // The trigger need not be an ingredient: for the crafting kinds and the trim it names an item
    // the recipe does not use.
    recipe.trigger_item = QStringLiteral("minecraft:item_0");
    // A kind with no last row is still current, so its newest form is the newest row.
    const FormatRow& last = kind->lastRow.isEmpty() ? NewestRow() : *RowByKey(kind->lastRow);
    // Each kind is saved in the first row that has it and in its last one, which covers the oldest
    // and the newest form it is written in.
    for (const FormatRow* row : {&FirstRowOf(kind->kind), &last}) {
      SCOPED_TRACE(kind->kind.toStdString() + " " + row->key.toStdString());
      RecipeCollection recipes;
      recipes.entries = {libtest::Entry(QStringLiteral("it.json"), recipe, recipe.trigger_item)};
      const QString zip = path("trigger.zip");
      // The zip from the previous pass is removed so the save starts from nothing.
      QFile::remove(zip);
      const Status saved =
          SaveDatapack(zip, NewDatapackContent(QStringLiteral("ns"), "t", *row, recipes));
      ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
      bool advancement = false;
      for (const auto& [name, bytes] : libtest::ReadZipEntries(zip)) {
        // Matched by its ending, since the advancement folder is named differently across rows.
        advancement = advancement || name.endsWith(row->advancementFolder + "/recipes/it.json");
      }
      EXPECT_TRUE(advancement);
      const Result<DatapackContent> loaded = LoadDatapack(archive, zip);
      ASSERT_TRUE(loaded.ok());
      // Only the one recipe comes back; the advancements written beside it are not loaded as
      // recipes.
      ASSERT_EQ(loaded->recipes.entries.size(), 1u);
      Recipe back = loaded->recipes.entries[0].recipe;
      back.keptMembers.clear();  // a trim's pattern from 1.21.5
      EXPECT_EQ(back, recipe);
    }
  }
}

}  // namespace
