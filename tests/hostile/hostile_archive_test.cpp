// Archives whose entries lie: sizes no entry has, documents nested 100,000 deep, zeros where
// JSON should be, text cut off half-way, invalid UTF-8. Every loader passes over such an entry
// as if it were absent and goes on with the rest; cut-off archives never crash a loader.
#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "hostile/hostile_entries.h"
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "library/vanilla_recipes.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using fixtures::RawZipItem;

QByteArray Deep(int depth) {
  QByteArray text;
  for (int i = 0; i < depth; ++i) text += "{\"type\": [";
  return text + "1" + QByteArray(depth, ']').replace("]", "]}");
}

// One way an entry can lie, applied to the document it should have held.
struct Lie {
  const char* what;
  std::function<RawZipItem(const QString& name, const QByteArray& document)> apply;
};

const Lie kLies[] = {
    {"claims 300 MiB",
     [](const QString& n, const QByteArray& d) {
       return RawZipItem{n, d, std::uint64_t{300} << 20};
     }},
    {"claims 4 GiB + 5, small in its low 32 bits",
     [](const QString& n, const QByteArray& d) {
       return RawZipItem{n, d, (std::uint64_t{1} << 32) + 5};
     }},
    {"nested 100,000 deep",
     [](const QString& n, const QByteArray&) {
       return RawZipItem{n, Deep(100000), {}};
     }},
    {"zeros",
     [](const QString& n, const QByteArray& d) {
       return RawZipItem{n, QByteArray(d.size(), '\0'), {}};
     }},
    {"cut off half-way",
     [](const QString& n, const QByteArray& d) {
       return RawZipItem{n, d.left(d.size() / 2), {}};
     }},
    {"invalid UTF-8",
     [](const QString& n, const QByteArray& d) {
       // An overlong "/" inside the first member name.
       return RawZipItem{n, QByteArray(d).insert(d.indexOf('"') + 1, "\xC0\xAF"), {}};
     }},
    {"byte-order mark",
     [](const QString& n, const QByteArray& d) {
       return RawZipItem{n, "\xEF\xBB\xBF" + d, {}};
     }},
};

class HostileArchive : public testing::Test {
 protected:
  QString Write(const std::vector<RawZipItem>& items) {
    const QString path = dir.filePath(QStringLiteral("lying.zip"));
    EXPECT_TRUE(fixtures::WriteFile(path, fixtures::MakeRawZip(items)));
    return path;
  }

  QTemporaryDir dir;
  ResourceArchive archive;
  JsonCursor json;
};

// Each start-up loader meets one lying entry of its own beside one good one.
TEST_F(HostileArchive, StartUpLoadersPassOverLyingEntries) {
  const QByteArray ids = R"({"minecraft:stone": {"category": "building"}})";
  const QByteArray tag = R"({"values": ["minecraft:stone", "#minecraft:good"]})";
  const QByteArray languages = R"({"id": {"de_de": {"name": "Deutsch"}}})";
  const QByteArray recipe =
      R"({"type": "smelting", "ingredient": {"item": "minecraft:stone"}, "result": "minecraft:stone"})";
  for (const Lie& lie : kLies) {
    SCOPED_TRACE(lie.what);
    const std::vector<RawZipItem> items = {
        lie.apply(QStringLiteral("minecraft-ids.json"), ids),
        lie.apply(QStringLiteral("tags/lying.json"), tag),
        {QStringLiteral("tags/good.json"), R"({"values": ["#minecraft:lying"]})", {}},
        lie.apply(QStringLiteral("language.json"), languages),
        lie.apply(QStringLiteral("recipes/lying.json"), recipe),
        {QStringLiteral("recipes/good.json"), recipe, {}},
    };
    qsizetype largest = 0;
    for (const RawZipItem& item : items) largest = std::max(largest, item.bytes.size());
    ASSERT_TRUE(archive.OpenResourceArchive(Write(items)));
    Catalogue catalogue;
    LoadItemRegistry(catalogue, archive, json);
    LoadItemTags(catalogue, archive, json);
    LoadLanguages(catalogue, archive, json);
    // The buffer grew for bytes that were there, never for a claimed size.
    EXPECT_LE(archive.bufferCapacity(), std::max<qsizetype>(10240, largest + 1024));
    RecipeCollection vanilla;
    LoadVanillaRecipes(catalogue, vanilla, archive, json);

    EXPECT_TRUE(catalogue.items.empty());
    ASSERT_EQ(catalogue.tags.size(), 2u);
    EXPECT_TRUE(catalogue.tags[0]->values.isEmpty());
    EXPECT_TRUE(catalogue.tags[1]->members.empty());
    ASSERT_EQ(catalogue.languages.size(), 1u);  // the pseudo-language alone
    ASSERT_EQ(vanilla.entries.size(), 1u);
    EXPECT_EQ(vanilla.entries[0].name, QStringLiteral("good.json"));
    EXPECT_FALSE(archive.isOpen());
    EXPECT_FALSE(json.hasDocument());
  }
}

// A datapack reports every lying entry and keeps every good recipe whole, triggers included.
TEST_F(HostileArchive, DatapackLoadKeepsTheGoodRecipesWhole) {
  const QByteArray recipe =
      R"({"type": "smelting", "ingredient": {"item": "minecraft:sand"}, "result": "minecraft:glass"})";
  const QByteArray advancement =
      R"({"rewards": {"recipes": ["p:good"]}, "criteria": {"has_item": {"trigger":
          "minecraft:inventory_changed", "conditions": {"items": [{"item": "minecraft:sand"}]}},
          "has_the_recipe": {"trigger": "minecraft:recipe_unlocked"}}})";
  for (const Lie& lie : kLies) {
    SCOPED_TRACE(lie.what);
    const Result<DatapackContent> loaded = LoadDatapack(
        archive,
        Write({
            lie.apply(QStringLiteral("pack.mcmeta"), R"({"pack": {"description": "lying"}})"),
            lie.apply(QStringLiteral("data/p/recipes/lying.json"), recipe),
            lie.apply(QStringLiteral("data/p/advancements/recipes/lying.json"), advancement),
            {QStringLiteral("data/p/recipes/good.json"), recipe, {}},
            {QStringLiteral("data/p/advancements/recipes/good.json"), advancement, {}},
        }));
    ASSERT_TRUE(loaded.ok());
    // The lying entries cannot be read: they are reported, never made into empty recipes.
    EXPECT_EQ(loaded->title, QString());
    EXPECT_FALSE(loaded.diagnostics.empty());
    ASSERT_EQ(loaded->recipes.entries.size(), 1u);
    const RecipeEntry& good = loaded->recipes.entries[0];
    EXPECT_EQ(good.name, QStringLiteral("p:good.json"));
    EXPECT_EQ(good.recipe.result.item, QStringLiteral("minecraft:glass"));
    EXPECT_EQ(good.recipe.trigger_item, QStringLiteral("minecraft:sand"));
  }
}

// Cuts of a saved datapack and of a resource archive, through the fuzz targets' entry
// points: opening may fail and entries may be lost, but nothing crashes or reads stale bytes.
TEST(TruncatedArchives, EveryCutLoadsWhatIsLeftOrNothing) {
  RecipeCollection library;
  Recipe smelting;
  smelting.type = kSmelting;
  smelting.ingredients = {IngredientEntry{{QStringLiteral("minecraft:sand")}}};
  smelting.result.item = QStringLiteral("minecraft:glass");
  library.entries = {RecipeEntry{QStringLiteral("glass.json"), smelting}};
  library.entries[0].recipe.trigger_item = QStringLiteral("minecraft:sand");
  const Result<std::vector<DatapackEntry>> pack = BuildDatapackEntries(
      NewDatapackContent(QStringLiteral("p"), QStringLiteral("t"), OldestRow(), library));
  ASSERT_TRUE(pack.ok());
  std::vector<fixtures::ZipItem> datapack;
  for (const DatapackEntry& e : *pack) datapack.push_back({e.path, e.bytes});
  const std::vector<fixtures::ZipItem> resources = {
      {"minecraft-ids.json", R"({"minecraft:sand": {}, "minecraft:glass": {}})"},
      {"tags/a.json", R"({"values": ["minecraft:sand", "#minecraft:a"]})"},
      {"language.json", R"({"id": {"de_de": {"name": "Deutsch"}}})"},
      {"recipes/glass.json", (*pack)[2].bytes},
  };
  const struct {
    const char* what;
    QByteArray zip;
    hostile::Entry entry;
  } cases[] = {
      {"datapack", fixtures::MakeZip(datapack), hostile::LoadDatapackBytes},
      {"resource archive", fixtures::MakeZip(resources), hostile::LoadResourceArchiveBytes},
  };
  for (const auto& c : cases) {
    // Every byte of the central directory at the end, every seventh before it.
    const qsizetype tail = c.zip.indexOf(QByteArray("PK\x01\x02", 4));
    for (qsizetype cut = 0; cut < c.zip.size(); cut += cut < tail ? 7 : 1) {
      const QByteArray part = c.zip.left(cut);
      EXPECT_TRUE(c.entry(reinterpret_cast<const std::uint8_t*>(part.constData()),
                          static_cast<std::size_t>(part.size())))
          << c.what << " cut at " << cut;
    }
  }
}

}  // namespace
