/*
 * Tests the table of format rows, which maps game releases to pack format numbers, folder names
 * and the JSON forms each row writes. It also tests the data path helpers that move folders
 * between their plural and singular spellings. Rows are looked up by key, by exact format, by
 * release, by a snapshot's format, and by FormEvidence collected from a loaded pack, which
 * RowConsistentWith turns into the oldest fitting row. Item ids renamed between releases are
 * checked through ItemIdIn for each row.
 */
#include "format/version_table.h"

#include "format/data_path.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(VersionTable, RowsRunFrom113To263WithTheFactsFormatNumbers) {
  const std::vector<FormatRow>& rows = FormatRows();
  std::vector<std::pair<QString, PackFormatNumber>> seen;
  // The pairs are gathered in table order, so the comparison checks the order of the rows as well
  // as their contents.
  for (const FormatRow& row : rows) seen.push_back({row.label, row.format});
  const std::vector<std::pair<QString, PackFormatNumber>> expected = {
      {"1.13 \u2013 1.14.4", {4, 0}},
      {"1.15 \u2013 1.16.1", {5, 0}},
      {"1.16.2 \u2013 1.16.5", {6, 0}},
      {"1.17 \u2013 1.17.1", {7, 0}},
      {"1.18 \u2013 1.18.1", {8, 0}},
      {"1.18.2", {9, 0}},
      {"1.19 \u2013 1.19.3", {10, 0}},
      {"1.19.4", {12, 0}},
      {"1.20 \u2013 1.20.1", {15, 0}},
      {"1.20.2", {18, 0}},
      {"1.20.3 \u2013 1.20.4", {26, 0}},
      {"1.20.5 \u2013 1.20.6", {41, 0}},
      {"1.21 \u2013 1.21.1", {48, 0}},
      {"1.21.2 \u2013 1.21.3", {57, 0}},
      {"1.21.4", {61, 0}},
      {"1.21.5", {71, 0}},
      {"1.21.6", {80, 0}},
      {"1.21.7 \u2013 1.21.8", {81, 0}},
      {"1.21.9 \u2013 1.21.10", {88, 0}},
      {"1.21.11", {94, 1}},
      {"26.1 \u2013 26.1.2", {101, 1}},
      {"26.2", {107, 1}},
      {"26.3", {121, 0}},
  };
  EXPECT_EQ(seen, expected);
  // A row's key is its first release (see below), so the oldest row's key is "1.13", not its
  // label.
  EXPECT_EQ(OldestRow().key, QStringLiteral("1.13"));
  EXPECT_EQ(NewestRow().key, QStringLiteral("26.3"));
}

TEST(VersionTable, KeysAreUniqueAndLookUpTheirRow) {
  std::set<QString> keys;
  for (const FormatRow& row : FormatRows()) {
    EXPECT_TRUE(keys.insert(row.key).second) << row.key.toStdString();
    // Every row must be found again by its key, by its own format and by each of its releases, and
    // its key must equal its first release.
    EXPECT_EQ(RowByKey(row.key), &row);
    EXPECT_EQ(RowForFormat(row.format), &row);
    EXPECT_EQ(row.key, row.releases.front());
    for (const QString& release : row.releases) EXPECT_EQ(RowOfRelease(release), &row);
  }
  // "1.14" is a release inside the 1.13 row, so RowOfRelease finds that row, but RowByKey does
  // not.
  EXPECT_EQ(RowByKey(QStringLiteral("1.14")), nullptr);  // a release, not a row's key
  // An unknown key falls back to the newest row instead of returning null.
  EXPECT_EQ(RowByKeyOrNewest(QStringLiteral("nonsense")).key, NewestRow().key);
  // RowForFormat gives null for numbers no row holds. RowReadingFormat, tested further down,
  // instead maps such numbers to a later row.
  EXPECT_EQ(RowForFormat({1, 0}), nullptr);   // the number written before: no release used it
  EXPECT_EQ(RowForFormat({58, 0}), nullptr);  // a snapshot's
  // {94, 0} still finds the 1.21.11 row, although that row's own format is {94, 1}.
  EXPECT_EQ(RowForFormat({94, 0})->key, QStringLiteral("1.21.11"));
  EXPECT_EQ(RowOfRelease(QStringLiteral("1.14.4"))->key, QStringLiteral("1.13"));
  EXPECT_EQ(RowOfRelease(QStringLiteral("1.12")), nullptr);
}

TEST(VersionTable, FormsChangeWhereTheFactsSay) {
  struct Case {
    const char* key;
    const char* recipeFolder;
    IngredientForm ingredient;
    CraftingResultForm crafting;
    CookingResultForm cooking;
    PredicateForm predicate;
    PackMetaForm meta;
  };
  // The cases sit on both sides of each change: 1.17 first lists predicate items, 1.20.2 first
  // writes supported formats, 1.20.5 first writes id results, 1.21 first uses the singular recipe
  // folder, 1.21.2 first writes string ingredients, and 1.21.9 first writes min and max formats.
  const Case cases[] = {
      {"1.13", "recipes", IngredientForm::Object, CraftingResultForm::ItemObject,
       CookingResultForm::String, PredicateForm::ItemField, PackMetaForm::PackFormat},
      {"1.16.2", "recipes", IngredientForm::Object, CraftingResultForm::ItemObject,
       CookingResultForm::String, PredicateForm::ItemField, PackMetaForm::PackFormat},
      {"1.17", "recipes", IngredientForm::Object, CraftingResultForm::ItemObject,
       CookingResultForm::String, PredicateForm::ItemsList, PackMetaForm::PackFormat},
      {"1.20.2", "recipes", IngredientForm::Object, CraftingResultForm::ItemObject,
       CookingResultForm::String, PredicateForm::ItemsList, PackMetaForm::SupportedFormats},
      {"1.20.5", "recipes", IngredientForm::Object, CraftingResultForm::IdObject,
       CookingResultForm::IdObject, PredicateForm::ItemsString, PackMetaForm::SupportedFormats},
      {"1.21", "recipe", IngredientForm::Object, CraftingResultForm::IdObject,
       CookingResultForm::IdObject, PredicateForm::ItemsString, PackMetaForm::SupportedFormats},
      {"1.21.2", "recipe", IngredientForm::String, CraftingResultForm::IdObject,
       CookingResultForm::IdObject, PredicateForm::ItemsString, PackMetaForm::SupportedFormats},
      {"1.21.9", "recipe", IngredientForm::String, CraftingResultForm::IdObject,
       CookingResultForm::IdObject, PredicateForm::ItemsString, PackMetaForm::MinMaxFormat},
      {"26.3", "recipe", IngredientForm::String, CraftingResultForm::IdObject,
       CookingResultForm::IdObject, PredicateForm::ItemsString, PackMetaForm::MinMaxFormat},
  };
  for (const Case& c : cases) {
    const FormatRow* row = RowByKey(QString::fromLatin1(c.key));
    ASSERT_NE(row, nullptr) << c.key;
    EXPECT_EQ(row->recipeFolder, QString::fromLatin1(c.recipeFolder)) << c.key;
    EXPECT_EQ(row->ingredient, c.ingredient) << c.key;
    EXPECT_EQ(row->craftingResult, c.crafting) << c.key;
    EXPECT_EQ(row->cookingResult, c.cooking) << c.key;
    EXPECT_EQ(row->predicate, c.predicate) << c.key;
    EXPECT_EQ(row->packMeta, c.meta) << c.key;
  }
  // 1.20.5 is the last row with plural advancement and item tag folders, and 1.21 is the first
  // with singular ones.
  EXPECT_EQ(RowByKey("1.20.5")->advancementFolder, QStringLiteral("advancements"));
  EXPECT_EQ(RowByKey("1.21")->advancementFolder, QStringLiteral("advancement"));
  EXPECT_EQ(RowByKey("1.20.5")->itemTagFolder, QStringLiteral("tags/items"));
  EXPECT_EQ(RowByKey("1.21")->itemTagFolder, QStringLiteral("tags/item"));
}

TEST(VersionTable, KindsExistInTheirRowsOnly) {
  EXPECT_TRUE(OldestRow().HasKind(QStringLiteral("crafting_shaped")));
  EXPECT_TRUE(NewestRow().HasKind(QStringLiteral("smelting")));
  EXPECT_FALSE(OldestRow().HasKind(QStringLiteral("smithing")));
  // "smithing" exists in 1.19.4 but neither in the oldest row nor in 1.20, while
  // "smithing_transform" starts at 1.20. A kind can therefore leave the table as well as join it.
  EXPECT_TRUE(RowByKey("1.19.4")->HasKind(QStringLiteral("smithing")));
  EXPECT_FALSE(RowByKey("1.20")->HasKind(QStringLiteral("smithing")));
  EXPECT_FALSE(RowByKey("1.19.4")->HasKind(QStringLiteral("smithing_transform")));
  EXPECT_TRUE(RowByKey("1.20")->HasKind(QStringLiteral("smithing_transform")));
  EXPECT_FALSE(RowByKey("1.21")->HasKind(QStringLiteral("crafting_transmute")));
  EXPECT_TRUE(RowByKey("1.21.2")->HasKind(QStringLiteral("crafting_transmute")));
  // Namespaced kinds from outside the game are in no row.
  EXPECT_FALSE(NewestRow().HasKind(QStringLiteral("create:mixing")));
  EXPECT_EQ(FindRecipeKind(QStringLiteral("minecraft:smelting")), nullptr);  // un-namespaced only
}

TEST(VersionTable, OldestRowConsistentWithWhatWasSeen) {
  // With no evidence, the oldest row is the result.
  EXPECT_EQ(RowConsistentWith({}).key, QStringLiteral("1.13"));
  FormEvidence singular;
  singular.singularFoldersSeen = true;
  // Singular folders alone lead to 1.21, the first row that spells them that way. Adding string
  // ingredients moves the answer to 1.21.2, and a bare result moves it on to 26.1.
  EXPECT_EQ(RowConsistentWith(singular).key, QStringLiteral("1.21"));
  FormEvidence strings = singular;
  strings.stringIngredientSeen = true;
  EXPECT_EQ(RowConsistentWith(strings).key, QStringLiteral("1.21.2"));
  strings.bareResultSeen = true;
  EXPECT_EQ(RowConsistentWith(strings).key, QStringLiteral("26.1"));
  FormEvidence ids;
  ids.pluralFoldersSeen = true;
  ids.idResultSeen = true;
  // Plural folders together with id results can only mean 1.20.5, the one row that has both.
  EXPECT_EQ(RowConsistentWith(ids).key, QStringLiteral("1.20.5"));
  FormEvidence listPredicate;
  listPredicate.itemsListPredicateSeen = true;
  EXPECT_EQ(RowConsistentWith(listPredicate).key, QStringLiteral("1.17"));
  FormEvidence smithing;
  smithing.kinds = {QStringLiteral("smithing_trim")};
  // A kind counts as evidence: "smithing_trim" first exists in 1.20.
  EXPECT_EQ(RowConsistentWith(smithing).key, QStringLiteral("1.20"));
  FormEvidence minMax;
  minMax.minMaxFormatSeen = true;
  EXPECT_EQ(RowConsistentWith(minMax).key, QStringLiteral("1.21.9"));
  // Both folder spellings (a pack for old and new games): the oldest row contradicting least.
  FormEvidence both;
  // Both folder spellings together fit no row, so the other evidence decides, and string
  // ingredients give 1.21.2.
  both.pluralFoldersSeen = both.singularFoldersSeen = true;
  both.stringIngredientSeen = true;
  EXPECT_EQ(RowConsistentWith(both).key, QStringLiteral("1.21.2"));
}

}  // namespace

namespace {

TEST(DataPaths, SplitByTheTablesFolders) {
  struct Case {
    const char* path;
    bool split;
    const char* nameSpace;
    const char* folder;
    const char* rest;
    bool known;
    bool plural;
  };
  // A tag folder is known only for a renamed registry, so "tags/worldgen" splits at "tags". Paths
  // with nothing after the folder, with no folder, or outside "data/" do not split. "plural" is
  // true only for the plural spelling of a known folder.
  const Case cases[] = {
      {"data/ns/recipe/a/b.json", true, "ns", "recipe", "a/b.json", true, false},
      {"data/ns/recipes/b.json", true, "ns", "recipes", "b.json", true, true},
      {"data/ns/tags/items/gems.json", true, "ns", "tags/items", "gems.json", true, true},
      {"data/ns/tags/item/gems.json", true, "ns", "tags/item", "gems.json", true, false},
      {"data/ns/tags/recipe/x.json", true, "ns", "tags/recipe", "x.json", true, false},
      // A tag folder of a registry that was never renamed is no table folder.
      {"data/ns/tags/worldgen/biome/x.json", true, "ns", "tags", "worldgen/biome/x.json", false,
       false},
      {"data/ns/worldgen/biome/x.json", true, "ns", "worldgen", "biome/x.json", false, false},
      // "recipes_old" is not "recipes".
      {"data/ns/recipes_old/x.json", true, "ns", "recipes_old", "x.json", false, false},
      {"data/ns/recipe/", false, "", "", "", false, false},
      {"data/ns/file.json", false, "", "", "", false, false},
      {"assets/ns/recipe/x.json", false, "", "", "", false, false},
      {"pack.mcmeta", false, "", "", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<DataPath> at = SplitDataPath(QString::fromLatin1(c.path));
    ASSERT_EQ(at.has_value(), c.split);
    if (!at) continue;
    EXPECT_EQ(at->nameSpace, QString::fromLatin1(c.nameSpace));
    EXPECT_EQ(at->folder, QString::fromLatin1(c.folder));
    EXPECT_EQ(at->rest, QString::fromLatin1(c.rest));
    EXPECT_EQ(at->known != nullptr, c.known);
    EXPECT_EQ(at->plural, c.plural);
    // Each split path joins back into the same text, so splitting loses nothing.
    EXPECT_EQ(JoinDataPath(at->nameSpace, at->folder, at->rest), QString::fromLatin1(c.path));
  }
}

TEST(DataPaths, EachRowSpellsEveryRenamedFolder) {
  const FormatRow& last = *RowByKey("1.20.5");
  const FormatRow& first = *RowByKey("1.21");
  // The count fixes the size of the folder list, so a folder added or removed shows up here.
  ASSERT_EQ(DataFolders().size(), 14u);
  for (const DataFolder& folder : DataFolders()) {
    EXPECT_EQ(&DataFolderOf(folder.kind), &folder);
    // The recipe tag folder exists only in the newest row: it is empty in 1.20.5 and in 26.2, and
    // "tags/recipe" in 26.3.
    if (folder.kind == DataFolderKind::RecipeTag) {
      EXPECT_EQ(last.folder(folder.kind), QString());
      EXPECT_EQ(RowByKey("26.2")->folder(folder.kind), QString());
      EXPECT_EQ(NewestRow().folder(folder.kind), QStringLiteral("tags/recipe"));
      continue;
    }
    // Every other folder is plural in the oldest row and in 1.20.5, and singular in 1.21 and in
    // the newest row.
    EXPECT_EQ(OldestRow().folder(folder.kind), folder.plural);
    EXPECT_EQ(last.folder(folder.kind), folder.plural);
    EXPECT_EQ(first.folder(folder.kind), folder.singular);
    EXPECT_EQ(NewestRow().folder(folder.kind), folder.singular);
  }
  EXPECT_EQ(last.folder(DataFolderKind::Recipe), last.recipeFolder);
  EXPECT_EQ(first.folder(DataFolderKind::ItemTag), first.itemTagFolder);
  // DataPathFor rewrites a known folder into the target row's spelling. "tags/recipe" stays as it
  // is in 1.20.5, a row that has no spelling for it, and the unknown "dimension" folder is also
  // left unchanged.
  EXPECT_EQ(DataPathFor("data/ns/loot_tables/a.json", first), "data/ns/loot_table/a.json");
  EXPECT_EQ(DataPathFor("data/ns/tags/function/a.json", last), "data/ns/tags/functions/a.json");
  EXPECT_EQ(DataPathFor("data/ns/tags/recipe/a.json", last), "data/ns/tags/recipe/a.json");
  EXPECT_EQ(DataPathFor("data/ns/dimension/a.json", last), "data/ns/dimension/a.json");
}

}  // namespace

namespace {

// Numbers between two releases are the later release's snapshots; above the newest, newer.
TEST(VersionTable, SnapshotFormatsReadWithTheNextRelease) {
  struct Case {
    PackFormatNumber format;
    const char* row;  // "" for none
    const char* name;
  };
  // For example, 42 lies between 41 (1.20.5) and 48 (1.21), so it reads as a 1.21 snapshot. 95
  // lies above 94.1, so it belongs to 26.1, and 101.2 lies above 101.1, so it belongs to 26.2.
  // Numbers above 121 read with 26.3 as "newer than", and 3 reads with no row. The minor number is
  // shown only when it is not zero.
  const Case cases[] = {
      {{61, 0}, "1.21.4", "1.21.4, format 61"},
      {{94, 0}, "1.21.11", "1.21.11, format 94"},
      {{94, 1}, "1.21.11", "1.21.11, format 94.1"},
      {{42, 0}, "1.21", "1.21 snapshot, format 42"},
      {{47, 0}, "1.21", "1.21 snapshot, format 47"},
      {{95, 0}, "26.1", "26.1 snapshot, format 95"},
      {{101, 2}, "26.2", "26.2 snapshot, format 101.2"},
      {{115, 0}, "26.3", "26.3 snapshot, format 115"},
      {{120, 0}, "26.3", "26.3 snapshot, format 120"},
      {{121, 0}, "26.3", "26.3, format 121"},
      {{130, 0}, "26.3", "newer than 26.3, format 130"},
      {{3, 0}, "", "older than 1.13, format 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FormatRow* row = RowReadingFormat(c.format);
    EXPECT_EQ(row != nullptr ? row->key : QString(), QString::fromLatin1(c.row));
    EXPECT_EQ(FormatName(c.format), QString::fromUtf8(c.name));
  }
}

TEST(VersionTable, RenamedItemsAreNamedAsEachRowsGameKnowsThem) {
  struct Case {
    const char* id;
    const char* row;
    const char* named;
  };
  // Ids are renamed in both directions to match each row's game. An id with no namespace gains
  // "minecraft:". Both dye spellings are kept in the 1.13 row, and tags pass through unchanged.
  const Case cases[] = {
      {"minecraft:chain", "1.21.5", "minecraft:chain"},
      {"minecraft:chain", "1.21.9", "minecraft:iron_chain"},
      {"minecraft:iron_chain", "1.21.6", "minecraft:chain"},
      {"minecraft:iron_chain", "26.3", "minecraft:iron_chain"},
      {"chain", "26.3", "minecraft:iron_chain"},
      {"minecraft:grass", "1.20.3", "minecraft:short_grass"},
      {"minecraft:short_grass", "1.20", "minecraft:grass"},
      {"minecraft:grass_block", "1.20", "minecraft:grass_block"},
      // 1.14 renamed the dyes inside the row of 1.13 to 1.14.4: some game of it reads either.
      {"minecraft:rose_red", "1.13", "minecraft:rose_red"},
      {"minecraft:red_dye", "1.13", "minecraft:red_dye"},
      {"minecraft:rose_red", "1.15", "minecraft:red_dye"},
      {"#minecraft:logs", "1.13", "#minecraft:logs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " in " + c.row);
    const FormatRow* row = RowByKey(QLatin1String(c.row));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(ItemIdIn(QLatin1String(c.id), *row), QLatin1String(c.named));
  }
}

}  // namespace
