// Zips whose entries expand about a thousandfold: megabytes of zeros that deflate to kilobytes. The
// readers hold one entry at a time in a buffer bounded by that entry's listed size (itself
// capped), so the expansion costs time in proportion to the data, never memory without bound.
// An entry that expands past the size it lists is refused rather than followed.
#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "format/recipe_writer.h"
#include "library/datapack_load.h"
#include "library/vanilla_recipes.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fixtures::ZipItem;

constexpr qsizetype kExpanded = 4 * 1024 * 1024;  // each entry; about 4 KiB deflated

QByteArray Zeros() {
  return QByteArray(kExpanded, '\0');
}

// A document padded with white space up to the expanded size, so the whole entry must be read
// and parsed before the document inside it appears.
QByteArray Padded(const QByteArray& document) {
  return QByteArray(kExpanded - document.size(), ' ') + document;
}

QByteArray ShapedRecipeText() {
  Recipe recipe;
  recipe.type = kCraftingShaped;
  recipe.pattern = {QStringLiteral("A"), QString(), QString()};
  recipe.key = {KeyEntry{QStringLiteral("A"), {QStringLiteral("minecraft:stone")}}};
  recipe.result = {QStringLiteral("minecraft:stone_bricks"), 4};
  return *ComposeRecipeJson(recipe, OldestRow());
}

qint64 Expanded(const std::vector<ZipItem>& items) {
  qint64 total = 0;
  for (const ZipItem& item : items) total += item.bytes.size();
  return total;
}

void PutLe32(QByteArray& zip, qsizetype at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

class ThousandfoldExpansion : public testing::Test {
 protected:
  QString Write(const QByteArray& zip) {
    const QString path = dir.filePath(QStringLiteral("expanding.zip"));
    EXPECT_TRUE(fixtures::WriteFile(path, zip));
    return path;
  }

  QTemporaryDir dir;
  ResourceArchive archive;
  JsonCursor json;
};

TEST_F(ThousandfoldExpansion, EntriesAreHeldOneAtATimeInABoundedBuffer) {
  std::vector<ZipItem> items;
  for (int i = 0; i < 8; ++i) items.push_back({QStringLiteral("zeros/%1.bin").arg(i), Zeros()});
  const QByteArray zip = fixtures::MakeZip(items);
  ASSERT_GT(Expanded(items), 950 * qint64{zip.size()});  // deflate cannot pass 1032 to 1
  ASSERT_TRUE(archive.OpenResourceArchive(Write(zip)));
  for (const ZipItem& item : items) {
    const std::optional<EntryBytes> bytes = archive.ReadEntry(item.name);
    ASSERT_TRUE(bytes.has_value()) << item.name.toStdString();
    EXPECT_EQ(bytes->size, std::size_t(kExpanded));
    EXPECT_TRUE(std::all_of(bytes->data, bytes->data + bytes->size, [](char c) { return !c; }));
  }
  // One entry's worth and the slack, never the sum of the entries.
  EXPECT_EQ(archive.bufferCapacity(), kExpanded + 1024);
}

TEST_F(ThousandfoldExpansion, EntryExpandingPastItsListedSizeIsRefused) {
  QByteArray zip = fixtures::MakeZip({{"bomb.json", Zeros()}, {"ok.json", "[1]"}});
  // The first entry's local header, data descriptor and central directory record all claim
  // 1000 bytes, while its data inflates to 4 MiB.
  PutLe32(zip, 22, 1000);
  PutLe32(zip, zip.indexOf(QByteArray("PK\x07\x08", 4)) + 12, 1000);
  PutLe32(zip, zip.indexOf(QByteArray("PK\x01\x02", 4)) + 24, 1000);
  ASSERT_TRUE(archive.OpenResourceArchive(Write(zip)));
  ASSERT_EQ(archive.entries()[0].size, 1000);
  EXPECT_FALSE(archive.ReadEntry(QStringLiteral("bomb.json")).has_value());
  EXPECT_LE(archive.bufferCapacity(), 10240);
  const std::optional<EntryBytes> ok = archive.ReadEntry(QStringLiteral("ok.json"));
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(QByteArray(ok->data, qsizetype(ok->size)), "[1]");
}

TEST_F(ThousandfoldExpansion, DatapackLoadsThePaddedRecipesAndSkipsTheZeros) {
  const QByteArray recipe = ShapedRecipeText();
  std::vector<ZipItem> items = {{"pack.mcmeta", Padded(R"({"pack": {"description": "big"}})")}};
  for (int i = 0; i < 4; ++i)
    items.push_back({QStringLiteral("data/p/recipes/r%1.json").arg(i), Padded(recipe)});
  items.push_back({"data/p/recipes/zeros.json", Zeros()});
  items.push_back({"data/p/advancements/recipes/r0.json", Zeros()});
  const QByteArray zip = fixtures::MakeZip(items);
  ASSERT_GT(Expanded(items), 500 * qint64{zip.size()});

  const Result<DatapackContent> loaded = LoadDatapack(archive, Write(zip));
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->title, QStringLiteral("big"));
  ASSERT_EQ(loaded->recipes.entries.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(*ComposeRecipeJson(loaded->recipes.entries[i].recipe, OldestRow()), recipe) << i;
    EXPECT_TRUE(loaded->recipes.entries[i].recipe.trigger_item.isEmpty());
  }
  // The zeros are no recipe: listed as not editable, kept as they were.
  ASSERT_EQ(loaded->notEditable.size(), 1u);
  EXPECT_EQ(loaded->notEditable[0].path, QStringLiteral("data/p/recipes/zeros.json"));
}

TEST_F(ThousandfoldExpansion, StartUpLoadersReadPaddedEntriesAndSkipTheZeros) {
  const std::vector<ZipItem> items = {
      {"minecraft-ids.json", Padded(R"({"minecraft:stone": {"category": "building"}})")},
      {"tags/zeros.json", Zeros()},
      {"tags/stones.json", Padded(R"({"values": ["minecraft:stone"]})")},
      {"language.json", Padded(R"({"id": {"de_de": {"name": "Deutsch"}}})")},
      {"recipes/zeros.json", Zeros()},
      {"recipes/bricks.json", Padded(ShapedRecipeText())},
  };
  const QByteArray zip = fixtures::MakeZip(items);
  ASSERT_GT(Expanded(items), 500 * qint64{zip.size()});
  ASSERT_TRUE(archive.OpenResourceArchive(Write(zip)));

  Catalogue catalogue;
  LoadItemRegistry(catalogue, archive, json);
  LoadItemTags(catalogue, archive, json);
  LoadLanguages(catalogue, archive, json);
  EXPECT_EQ(archive.bufferCapacity(), kExpanded + 1024);
  RecipeCollection vanilla;
  LoadVanillaRecipes(catalogue, vanilla, archive, json);

  ASSERT_EQ(catalogue.items.size(), 1u);
  EXPECT_EQ(catalogue.items[0]->id, QStringLiteral("minecraft:stone"));
  ASSERT_EQ(catalogue.tags.size(), 2u);
  EXPECT_TRUE(catalogue.tags[0]->members.empty());  // tags/zeros.json
  EXPECT_EQ(catalogue.tags[1]->members, std::vector<Item*>{catalogue.items[0].get()});
  ASSERT_EQ(catalogue.languages.size(), 2u);
  EXPECT_EQ(catalogue.languages[1].name, QStringLiteral("Deutsch"));
  ASSERT_EQ(vanilla.entries.size(), 1u);
  EXPECT_EQ(vanilla.entries[0].name, QStringLiteral("bricks.json"));
  EXPECT_TRUE(catalogue.items[0]->usedAsIngredient);
}

}  // namespace
