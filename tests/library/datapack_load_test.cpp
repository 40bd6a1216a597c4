/*
 * Drives LoadDatapack over zip archives built in a temporary directory and checks what it makes of
 * them: recipe ids with their namespace and sub-folder, the namespace for new recipes, unlock
 * triggers read from advancements, the title, the target row, item tags, and the files kept or
 * listed as not editable. Most tests then save the loaded content through SaveDatapack or
 * BuildDatapackEntries and read the zip back, so a load must keep enough to write untouched files
 * byte for byte at their own paths. The DatapackLoad fixture gives each test one ResourceArchive
 * that every load reuses, and several tests check that it is closed once LoadDatapack returns,
 * after a success as after a failure. RecipeBytes and Unlock produce input texts, while Find and
 * NoNameRepeats inspect what a save wrote.
 */
#include "library/datapack_load.h"
#include "library/datapack_save.h"

#include "format/recipe_reader.h"
#include "library_fixtures.h"
#include "support/fixtures.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using fixtures::ZipItem;
using libtest::Entry;

// Gives entry names in collection order. After a load they carry the namespace, e.g. "ns:x.json".
std::vector<QString> Names(const RecipeCollection& c) {
  std::vector<QString> names;
  for (const RecipeEntry& e : c.entries) names.push_back(e.name);
  return names;
}

// A smelting recipe in the older form, with an object ingredient and a string result. Tests
// compare saved bytes with it to show that a file was written back untouched.
QByteArray RecipeBytes(const char* result = "minecraft:glass") {
  return QByteArray(
             "{\"type\": \"smelting\", \"ingredient\": {\"item\": \"minecraft:sand\"}, "
             "\"result\": \"") +
         result + "\"}";
}

// The program's unlock advancement for `recipe` with a predicate of any form.
QByteArray Unlock(const char* recipe, const char* predicate) {
  // The predicate text is spliced raw into the "items" array of the inventory_changed criterion,
  // so callers pass a JSON object. The recipe id is named twice, in the rewards and in the
  // recipe_unlocked condition, and tests vary both.
  return QByteArray("{\"parent\": \"ns:recipes/root\", \"rewards\": {\"recipes\": [\"") + recipe +
         "\"]}, \"criteria\": {\"has_item\": {\"trigger\": \"minecraft:inventory_changed\", "
         "\"conditions\": {\"items\": [" +
         predicate +
         "]}}, \"has_the_recipe\": {\"trigger\": \"minecraft:recipe_unlocked\", \"conditions\": "
         "{\"recipe\": \"" +
         recipe + "\"}}}, \"requirements\": [[\"has_item\", \"has_the_recipe\"]]}";
}

// Each test gets its own temporary directory, and all loads in one test share one archive object.
class DatapackLoad : public testing::Test {
 protected:
  // Every call writes in.zip afresh. If the zip cannot be written, the call returns a failure and
  // never loads an older file.
  Result<DatapackContent> load(const std::vector<ZipItem>& items) {
    const QString zip = dir.filePath(QStringLiteral("in.zip"));
    if (!fixtures::WriteZipFile(zip, items)) return Result<DatapackContent>::Failure("no zip");
    return LoadDatapack(archive, zip);
  }
  // Saves `content` and reads the zip back.
  libtest::ZipContent save(const DatapackContent& content, Status* status = nullptr) {
    const QString zip = dir.filePath(QStringLiteral("out.zip"));
    // Removing the previous out.zip means a save that writes nothing cannot let an earlier call's
    // zip be read back.
    QFile::remove(zip);
    const Status saved = SaveDatapack(zip, content);
    // Callers that ask get the status, but a failed save is recorded as a test failure in any
    // case.
    if (status != nullptr) *status = saved;
    EXPECT_TRUE(saved.ok()) << saved.error().toStdString();
    return libtest::ReadZipEntries(zip);
  }
  QTemporaryDir dir;
  ResourceArchive archive;
};

// Returns the bytes of the first entry with that path, or "<missing>" when there is none. Since a
// repeated path would hide the later copy, tests also check NoNameRepeats.
QByteArray Find(const libtest::ZipContent& content, const char* path) {
  for (const auto& [name, bytes] : content) {
    if (name == QLatin1String(path)) return bytes;
  }
  return "<missing>";
}

// True when no path appears twice among the saved entries.
bool NoNameRepeats(const libtest::ZipContent& content) {
  QSet<QString> seen;
  for (const auto& entry : content) {
    if (seen.contains(entry.first)) return false;
    seen.insert(entry.first);
  }
  return true;
}

// Five recipes: one whose name already holds a namespace, one with a tag trigger, one with no
// trigger and a result count of 3.
TEST_F(DatapackLoad, SaveLoadSaveIsByteIdenticalAndRestoresEverything) {
  Recipe withTagResult = libtest::ShapedRecipe();
  withTagResult.result.count = 3;
  RecipeCollection library;
  library.entries = {
      Entry(QStringLiteral("cake.json"), libtest::ShapelessRecipe(),
            QStringLiteral("#minecraft:eggs")),
      Entry(QStringLiteral("diamond_block.json"), libtest::ShapedRecipe(),
            QStringLiteral("minecraft:diamond")),
      Entry(QStringLiteral("glass.json"), libtest::SmeltingRecipe(),
            QStringLiteral("minecraft:sand")),
      Entry(QStringLiteral("minecraft:furnace.json"), withTagResult),
      Entry(QStringLiteral("plain.json"), libtest::ShapedRecipe()),
  };
  const QString first = dir.filePath(QStringLiteral("first.zip"));
  const QString second = dir.filePath(QStringLiteral("second.zip"));
  // Non-ASCII bytes, quotes and a tab must survive being written into pack.mcmeta and read back.
  const QString title = QStringLiteral("Pack \xC3\xBC \"quoted\"\ttab");
  ASSERT_TRUE(libtest::SaveOldest(first, QStringLiteral("mypack"), title, library).ok());

  const Result<DatapackContent> loaded = LoadDatapack(archive, first);
  ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
  // LoadDatapack closes the archive before returning.
  EXPECT_FALSE(archive.isOpen());
  EXPECT_EQ(loaded->title, title);
  EXPECT_EQ(loaded->nameSpace, QStringLiteral("mypack"));
  EXPECT_EQ(loaded->targetKey, OldestRow().key);
  // Every loaded recipe carries its full id.
  EXPECT_EQ(Names(loaded->recipes),
            (std::vector<QString>{"minecraft:furnace.json", "mypack:cake.json",
                                  "mypack:diamond_block.json", "mypack:glass.json",
                                  "mypack:plain.json"}));
  // Names without a namespace gain "mypack:" before the lookup. Each recipe must come back equal
  // to the one saved.
  for (const RecipeEntry& entry : library.entries) {
    const QString full = entry.name.contains(u':') ? entry.name : "mypack:" + entry.name;
    const int at = loaded->recipes.IndexOf(full);
    ASSERT_GE(at, 0) << full.toStdString();
    EXPECT_EQ(loaded->recipes.entries[at].recipe, entry.recipe) << full.toStdString();
  }
  // Saving the loaded content must reproduce the first zip byte for byte, entry order included.
  ASSERT_TRUE(SaveDatapack(second, *loaded).ok());
  EXPECT_EQ(fixtures::ReadFile(second), fixtures::ReadFile(first));
}

// Recipes in sub-folders once kept their file name only, so their in-game id
// changed and two of them collapsed into one name.
TEST_F(DatapackLoad, RecipesInSubFoldersKeepTheirIdAndPath) {
  // Two files share the name bread.json in different folders, and both must keep distinct ids.
  const auto loaded = load({
      {"data/recipeplus/recipes/smelting/bread.json", RecipeBytes("minecraft:bread")},
      {"data/recipeplus/recipes/bread.json", RecipeBytes("minecraft:cake")},
  });
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(Names(loaded->recipes),
            (std::vector<QString>{"recipeplus:bread.json", "recipeplus:smelting/bread.json"}));
  DatapackContent edited = *loaded;
  // Index 1 is smelting/bread.json, in the order Names gave above.
  edited.recipes.entries[1].recipe.experience = 3;  // edited: written anew, at the same path
  const libtest::ZipContent saved = save(edited);
  EXPECT_TRUE(NoNameRepeats(saved));
  // The unedited recipe is written back with its original bytes.
  EXPECT_EQ(Find(saved, "data/recipeplus/recipes/bread.json"), RecipeBytes("minecraft:cake"));
  // The edited one is read back through the recipe reader, to check its own result and the new
  // experience.
  const Result<Recipe> bread =
      ReadRecipeBytes(Find(saved, "data/recipeplus/recipes/smelting/bread.json"));
  ASSERT_TRUE(bread.ok());
  EXPECT_EQ(bread->result.item, "minecraft:bread");
  EXPECT_EQ(bread->experience, 3);
}

// The namespace once came from the last entry of any kind.
TEST_F(DatapackLoad, NamespaceForNewRecipesIsTheOneHoldingMostRecipes) {
  // The minecraft namespace holds the most recipes (three) but is passed over, and zeta holds only
  // a tag, so beta with two recipes wins.
  const auto loaded = load({
      {"data/beta/recipes/a.json", RecipeBytes()},
      {"data/beta/recipes/b.json", RecipeBytes()},
      {"data/alpha/recipes/c.json", RecipeBytes()},
      {"data/minecraft/recipes/d.json", RecipeBytes()},
      {"data/minecraft/recipes/e.json", RecipeBytes()},
      {"data/minecraft/recipes/f.json", RecipeBytes()},
      {"data/zeta/tags/items/one.json", "{\"values\": []}"},
  });
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->nameSpace, QStringLiteral("beta"));
  // New recipes go there; the loaded ones stay where they were.
  DatapackContent content = *loaded;
  content.recipes.entries.push_back(Entry(QStringLiteral("new.json"), libtest::ShapedRecipe()));
  const libtest::ZipContent saved = save(content);
  EXPECT_NE(Find(saved, "data/beta/recipes/new.json"), "<missing>");
  // Loaded recipes in other namespaces keep their path and bytes.
  EXPECT_EQ(Find(saved, "data/alpha/recipes/c.json"), RecipeBytes());

  // With recipes only in the minecraft namespace, no namespace is chosen.
  const auto onlyGame = load({{"data/minecraft/recipes/d.json", RecipeBytes()}});
  ASSERT_TRUE(onlyGame.ok());
  EXPECT_EQ(onlyGame->nameSpace, QString());
}

TEST_F(DatapackLoad, TriggersComeFromTheProgramsAdvancementsInEveryForm) {
  // A trigger is taken only from the advancement at advancements/recipes/<name>.json whose rewards
  // and recipe_unlocked condition both name that recipe, with the predicate in one of the
  // program's forms.
  const auto loaded = load({
      {"data/ns/advancements/recipes/early.json",
       Unlock("ns:early", "{\"item\": \"minecraft:a\"}")},
      {"data/ns/recipes/early.json", RecipeBytes()},
      {"data/ns/recipes/list.json", RecipeBytes()},
      {"data/ns/recipes/tag.json", RecipeBytes()},
      {"data/ns/recipes/text.json", RecipeBytes()},
      {"data/ns/recipes/texttag.json", RecipeBytes()},
      {"data/ns/recipes/other.json", RecipeBytes()},
      {"data/ns/recipes/wrong.json", RecipeBytes()},
      {"data/ns/advancements/recipes/list.json",
       Unlock("ns:list", "{\"items\": [\"minecraft:b\"]}")},
      {"data/ns/advancements/recipes/tag.json", Unlock("ns:tag", "{\"tag\": \"minecraft:logs\"}")},
      {"data/ns/advancements/recipes/text.json", Unlock("ns:text", "{\"items\": \"minecraft:c\"}")},
      {"data/ns/advancements/recipes/texttag.json",
       Unlock("ns:texttag", "{\"items\": \"#minecraft:planks\"}")},
      // Not the program's shape: more than the item in the predicate; another recipe's.
      {"data/ns/advancements/recipes/other.json",
       Unlock("ns:other", "{\"items\": \"minecraft:d\", \"count\": 2}")},
      {"data/ns/advancements/recipes/wrong.json",
       Unlock("ns:early", "{\"item\": \"minecraft:e\"}")},
      {"data/ns/advancements/recipes/nobody.json",
       Unlock("ns:nobody", "{\"item\": \"minecraft:x\"}")},
  });
  ASSERT_TRUE(loaded.ok());
  RecipeCollection recipes = loaded->recipes;
  // A recipe that failed to load returns "<missing>", so it cannot pass as an empty trigger.
  const auto trigger = [&](const char* name) {
    const int index = recipes.IndexOf(QString::fromUtf8(name));
    return index >= 0 ? recipes.entries[index].recipe.trigger_item : QStringLiteral("<missing>");
  };
  // wrong.json also names ns:early, but early keeps minecraft:a, the item from its own file.
  EXPECT_EQ(trigger("ns:early.json"), QStringLiteral("minecraft:a"));
  EXPECT_EQ(trigger("ns:list.json"), QStringLiteral("minecraft:b"));
  // A tag predicate gives the tag id with "#" in front.
  EXPECT_EQ(trigger("ns:tag.json"), QStringLiteral("#minecraft:logs"));
  EXPECT_EQ(trigger("ns:text.json"), QStringLiteral("minecraft:c"));
  EXPECT_EQ(trigger("ns:texttag.json"), QStringLiteral("#minecraft:planks"));
  // The extra "count" makes this predicate none of the program's forms, so no trigger is set.
  EXPECT_EQ(trigger("ns:other.json"), QString());
  EXPECT_EQ(trigger("ns:wrong.json"), QString());
  // The advancements that are not the program's stay in the pack as they were.
  std::vector<QString> kept;
  // The advancements that gave a trigger are absent here, and the three that did not are kept in
  // zip order.
  for (const KeptEntry& entry : loaded->keptEntries) kept.push_back(entry.path);
  EXPECT_EQ(kept, (std::vector<QString>{"data/ns/advancements/recipes/other.json",
                                        "data/ns/advancements/recipes/wrong.json",
                                        "data/ns/advancements/recipes/nobody.json"}));
}

TEST_F(DatapackLoad, TitleIsTheDescriptionsText) {
  struct Case {
    QByteArray mcmeta;
    QString title;
  };
  // A plain string, a text component, and an array whose parts are joined. A pack without
  // description, a non-object pack or text that is not JSON gives an empty title, yet the load
  // still succeeds.
  const std::vector<Case> cases = {
      {"{\"pack\": {\"description\": \"Hi\", \"pack_format\": 1}}", QStringLiteral("Hi")},
      {"{\"pack\": {\"description\": {\"text\": \"Hi\"}}}", QStringLiteral("Hi")},
      {"{\"pack\": {\"description\": [\"Hi\", {\"text\": \" there\"}]}}",
       QStringLiteral("Hi there")},
      {"{\"pack\": {}}", QString()},
      {"{\"pack\": \"Hi\"}", QString()},
      {"not json", QString()},
  };
  for (const Case& c : cases) {
    const auto loaded = load({{"pack.mcmeta", c.mcmeta}});
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->title, c.title) << c.mcmeta.toStdString();
    // The pack.mcmeta bytes are held even when they do not parse.
    ASSERT_TRUE(loaded->loadedPackMeta.has_value());
    // Not edited: written back as it was, whatever it holds.
    EXPECT_EQ(Find(save(*loaded), "pack.mcmeta"), c.mcmeta);
  }
  // Without a pack.mcmeta entry, nothing is held for it.
  const auto without = load({{"data/ns/recipes/x.json", RecipeBytes()}});
  ASSERT_TRUE(without.ok());
  EXPECT_FALSE(without->loadedPackMeta.has_value());
}

TEST_F(DatapackLoad, DirectoryEntriesAddNothing) {
  // Entries ending in "/" with no bytes are directories. They add no recipe or kept entry, and the
  // empty minecraft/recipes/ does not affect the namespace.
  const auto loaded = load({
      {"data/", {}},
      {"data/ns/", {}},
      {"data/ns/recipes/", {}},
      {"data/ns/recipes/x.json", RecipeBytes()},
      {"data/other/", {}},
      {"data/minecraft/recipes/", {}},
  });
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(Names(loaded->recipes), std::vector<QString>{"ns:x.json"});
  EXPECT_EQ(loaded->nameSpace, QStringLiteral("ns"));
  EXPECT_TRUE(loaded->keptEntries.empty());
}

TEST_F(DatapackLoad, ArchiveThatCannotBeOpenedGivesTheReason) {
  const QString notZip = dir.filePath(QStringLiteral("not.zip"));
  ASSERT_TRUE(fixtures::WriteFile(notZip, "this is not a zip archive"));
  const Result<DatapackContent> loaded = LoadDatapack(archive, notZip);
  EXPECT_FALSE(loaded.ok());
  // The error names the file that could not be opened.
  EXPECT_TRUE(loaded.error().contains(notZip));
  EXPECT_FALSE(LoadDatapack(archive, dir.filePath(QStringLiteral("missing.zip"))).ok());
  // The archive is closed after a failed load as well.
  EXPECT_FALSE(archive.isOpen());
}

TEST_F(DatapackLoad, BrokenAndAbsurdEntriesLoadWhatCanBeRead) {
  // huge.json carries 300 MiB in the third field. The load must report it in a diagnostic while
  // listing it neither as a recipe nor as not editable.
  const QByteArray zip = fixtures::MakeRawZip({
      {"pack.mcmeta", "{\"pack\": {\"description\": \"Hi\"}}", std::nullopt},
      {"data/ns/recipes/huge.json", RecipeBytes(), std::uint64_t{300} * 1024 * 1024},
      {"data/ns/recipes/broken.json", "{\"type\": \"smel", std::nullopt},
      {"data/ns/recipes/empty.json", "", std::nullopt},
      {"data/ns/recipes/good.json", RecipeBytes(), std::nullopt},
  });
  const QString path = dir.filePath(QStringLiteral("raw.zip"));
  ASSERT_TRUE(fixtures::WriteFile(path, zip));
  const Result<DatapackContent> loaded = LoadDatapack(archive, path);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->title, QStringLiteral("Hi"));
  // Only the complete recipe loads. The truncated and empty files do not stop the load.
  EXPECT_EQ(Names(loaded->recipes), (std::vector<QString>{"ns:good.json"}));
  // Unreadable recipes are no recipes: listed with the reason, kept as they were.
  std::vector<QString> notEditable;
  for (const NotEditableRecipe& file : loaded->notEditable) notEditable.push_back(file.path);
  EXPECT_EQ(notEditable,
            (std::vector<QString>{"data/ns/recipes/broken.json", "data/ns/recipes/empty.json"}));
  bool hugeReported = false;
  for (const EntryDiagnostic& d : loaded.diagnostics) {
    hugeReported = hugeReported || d.entry == QLatin1String("data/ns/recipes/huge.json");
  }
  EXPECT_TRUE(hugeReported);
  EXPECT_FALSE(archive.isOpen());
}

// Loading then saving once dropped everything that was not a recipe of ours.
TEST_F(DatapackLoad, EveryOtherEntryIsSavedBackByteIdenticalAtItsPath) {
  // One entry of many kinds: binary bytes with embedded NULs (hence the explicit length of 10),
  // functions, advancements, tags, loot tables, a mod recipe, an overlay and a loose file.
  const std::vector<ZipItem> items = {
      {"pack.mcmeta",
       "{\"pack\": {\"pack_format\": 15, \"description\": \"d\"},"
       " \"filter\": {\"block\": []}}"},
      {"pack.png", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)},
      {"data/ns/functions/tick.mcfunction", "say hi\n"},
      {"data/ns/advancements/story/first.json", "{\"criteria\": {}}"},
      {"data/ns/tags/items/gems.json", "{\"values\": [\"minecraft:diamond\"]}"},
      {"data/ns/loot_tables/chests/x.json", "{\"pools\": []}"},
      {"data/other/recipes/mod.json", "{\"type\": \"create:mixing\"}"},
      {"data/ns/recipes/r.json", RecipeBytes()},
      {"overlay_1/data/ns/recipe/r.json", "{\"type\": \"smelting\"}"},
      {"README.md", "# readme"},
  };
  const auto loaded = load(items);
  ASSERT_TRUE(loaded.ok());
  // pack_format 15 in pack.mcmeta gives the 1.20 row.
  EXPECT_EQ(loaded->targetKey, QStringLiteral("1.20"));
  const libtest::ZipContent saved = save(*loaded);
  EXPECT_TRUE(NoNameRepeats(saved));
  // The paths are gathered in input order, so the check below also requires the save to keep the
  // entry order.
  std::vector<QString> paths;
  for (const ZipItem& item : items) {
    EXPECT_EQ(Find(saved, item.name.toUtf8().constData()), item.bytes) << item.name.toStdString();
    paths.push_back(item.name);
  }
  // Nothing more: no unlock advancement was written, so no root advancement either.
  EXPECT_EQ(libtest::EntryPaths(saved), paths);
}

// A text file in a recipe folder and a comment-only override once became
// recipes and were saved back as {"type": ""}.
TEST_F(DatapackLoad, FilesThatAreNoRecipesNeverBecomeRecipes) {
  const QByteArray comment = "{\"//\": \"empties the game's recipe\"}";
  // One file lacks ".json", one has no "type", and one has a type the program does not edit.
  const auto loaded = load({
      {"data/minecraft/recipes/0 README.txt", "Put recipes here."},
      {"data/minecraft/recipes/bread.json", comment},
      {"data/ns/recipes/special.json", "{\"type\": \"minecraft:crafting_special_armordye\"}"},
  });
  ASSERT_TRUE(loaded.ok());
  EXPECT_TRUE(loaded->recipes.entries.empty());
  // The reasons come in the same order as the files.
  ASSERT_EQ(loaded->notEditable.size(), 3u);
  EXPECT_TRUE(loaded->notEditable[0].reason.contains(".json"));
  EXPECT_TRUE(loaded->notEditable[1].reason.contains("no \"type\""));
  EXPECT_TRUE(loaded->notEditable[2].reason.contains("does not edit"));
  // Files that are not recipes are written back unchanged.
  const libtest::ZipContent saved = save(*loaded);
  EXPECT_EQ(Find(saved, "data/minecraft/recipes/0 README.txt"), "Put recipes here.");
  EXPECT_EQ(Find(saved, "data/minecraft/recipes/bread.json"), comment);
}

// The pack's own item tags are listed, so the catalogue can join them while the pack is open.
TEST_F(DatapackLoad, ThePacksItemTagsAreListed) {
  // The object form {"id", "required"} contributes only its id. A tag in a sub-folder keeps the
  // folder in its id, block tags are not item tags, and text that does not parse gives no tag.
  const auto loaded = load({
      {"data/ns/tags/items/panes.json",
       "{\"replace\": false, \"values\": [\"minecraft:glass_pane\", \"#ns:more\", "
       "{\"id\": \"mod:pane\", \"required\": false}]}"},
      {"data/ns/tags/items/sub/more.json", "{\"values\": []}"},
      {"data/ns/tags/blocks/panes.json", "{\"values\": []}"},
      {"data/ns/tags/items/broken.json", "{\"values\": "},
  });
  ASSERT_TRUE(loaded.ok());
  ASSERT_EQ(loaded->itemTags.size(), 2u);
  EXPECT_EQ(loaded->itemTags[0],
            (PackItemTag{"#ns:panes", {"minecraft:glass_pane", "#ns:more", "mod:pane"}, false}));
  EXPECT_EQ(loaded->itemTags[1].id, QStringLiteral("#ns:sub/more"));
  // Listing a tag does not remove it from the pack: all four files, the block tag and broken one
  // included, are kept.
  EXPECT_EQ(loaded->keptEntries.size(), 4u);  // all of them stay in the pack
}

// pack.mcmeta decides when it is present. Otherwise the folder name (recipe or recipes) and the
// recipe forms inside it decide, e.g. a plural folder with a result "id" gives 1.20.5.
TEST_F(DatapackLoad, TargetFromPackMcmetaOrFromTheFormsFound) {
  const struct {
    std::vector<ZipItem> items;
    const char* target;
  } cases[] = {
      {{{"pack.mcmeta", "{\"pack\": {\"pack_format\": 48, \"description\": \"\"}}"}}, "1.21"},
      {{{"pack.mcmeta",
         "{\"pack\": {\"description\": \"\", \"min_format\": [94, 1], "
         "\"max_format\": [94, 1]}}"}},
       "1.21.11"},
      {{{"pack.mcmeta", "{\"pack\": {\"pack_format\": 1, \"description\": \"\"}}"},
        {"data/ns/recipes/x.json", RecipeBytes()}},
       "1.13"},
      {{{"data/ns/recipe/x.json",
         "{\"type\": \"smelting\", \"ingredient\": \"minecraft:sand\", "
         "\"result\": {\"id\": \"minecraft:glass\"}}"}},
       "1.21.2"},
      {{{"data/ns/recipes/x.json",
         "{\"type\": \"crafting_shapeless\", \"ingredients\": "
         "[{\"item\": \"a\"}], \"result\": {\"id\": \"b\"}}"}},
       "1.20.5"},
      // Between 1.21.2 (57) and 1.21.4 (61): a pack for 1.21.4's snapshots.
      {{{"pack.mcmeta", "{\"pack\": {\"pack_format\": 58, \"description\": \"\"}}"},
        {"data/ns/recipe/x.json", RecipeBytes()}},
       "1.21.4"},
  };
  for (const auto& c : cases) {
    const auto loaded = load(c.items);
    ASSERT_TRUE(loaded.ok());
    // The message names the first item, to show which case failed.
    EXPECT_EQ(loaded->targetKey, QString::fromLatin1(c.target)) << c.items[0].name.toStdString();
  }
}

// A new recipe never replaces a file of the pack that the program does not edit.
TEST_F(DatapackLoad, NewRecipeOnAFileNotEditedHereIsRefused) {
  // A recipe type the program does not edit, so this file is kept rather than loaded as a recipe.
  const QByteArray mod = "{\"type\": \"create:mixing\"}";
  const auto loaded =
      load({{"data/ns/recipes/a.json", mod}, {"data/ns/recipes/b.json", RecipeBytes()}});
  ASSERT_TRUE(loaded.ok());
  DatapackContent content = *loaded;
  content.recipes.entries.push_back(Entry(QStringLiteral("a.json"), libtest::ShapedRecipe()));
  // On the oldest row the new a.json would be written to data/ns/recipes/a.json, the kept mod
  // file's path, which the error must name.
  content.targetKey = OldestRow().key;
  const Result<std::vector<DatapackEntry>> built = BuildDatapackEntries(content);
  ASSERT_FALSE(built.ok());
  EXPECT_TRUE(built.error().contains("data/ns/recipes/a.json")) << built.error().toStdString();
}

// A pack without pack.mcmeta takes the target its forms show; changing it converts on saving.
TEST_F(DatapackLoad, PackWithoutMcmetaConvertsWhenItsTargetChanges) {
  const auto loaded = load({{"data/ns/recipes/x.json", RecipeBytes()}});
  ASSERT_TRUE(loaded.ok());
  // With no pack.mcmeta, the plural folder and older forms give the oldest row.
  EXPECT_EQ(loaded->targetKey, OldestRow().key);
  DatapackContent content = *loaded;
  content.targetKey = NewestRow().key;
  const libtest::ZipContent saved = save(content);
  // A new pack.mcmeta is written first, and the recipe moves to the singular folder.
  EXPECT_EQ(libtest::EntryPaths(saved),
            (std::vector<QString>{"pack.mcmeta", "data/ns/recipe/x.json"}));
  EXPECT_TRUE(Find(saved, "pack.mcmeta").contains("\"min_format\""));
  // The newer form writes the ingredient as a plain string. The composer pads names so colons line
  // up, hence the space before the colon.
  EXPECT_TRUE(Find(saved, "data/ns/recipe/x.json").contains("\"ingredient\" : \"minecraft:sand\""))
      << Find(saved, "data/ns/recipe/x.json").constData();
}

// An edited recipe keeps the members the editor does not own; its type keeps its spelling.
TEST_F(DatapackLoad, EditedRecipeKeepsMembersItDoesNotOwn) {
  const auto loaded = load({
      {"pack.mcmeta", "{\"pack\": {\"pack_format\": 48, \"description\": \"\"}}"},
      {"data/ns/recipe/gem.json",
       "{\"type\": \"minecraft:crafting_shaped\", \"category\": \"misc\", "
       "\"show_notification\": false, \"pattern\": [\"A\"], \"key\": {\"A\": {\"item\": \"a\"}},"
       " \"result\": {\"id\": \"b\", \"components\": {\"minecraft:rarity\": \"epic\"}}}"},
  });
  ASSERT_TRUE(loaded.ok());
  DatapackContent content = *loaded;
  // Changing one owned field forces the recipe to be written anew instead of copied.
  content.recipes.entries[0].recipe.result.count = 2;
  const QByteArray written = Find(save(content), "data/ns/recipe/gem.json");
  const Result<Recipe> back = ReadRecipeBytes(written);
  ASSERT_TRUE(back.ok()) << written.constData();
  // The editor's own fields come back equal to the edited recipe.
  EXPECT_EQ(*back, content.recipes.entries[0].recipe);
  // Members and spellings the editor does not own must appear in the written text as they were
  // loaded.
  for (const char* part : {"\"minecraft:crafting_shaped\"", "\"category\"", "\"show_notification\"",
                           "\"minecraft:rarity\": \"epic\"", "\"count\"     : 2"}) {
    EXPECT_TRUE(written.contains(part)) << part << "\n" << written.constData();
  }
}

}  // namespace
