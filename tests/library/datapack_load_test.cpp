#include "library/datapack_load.h"
#include "library/datapack_save.h"

#include "library_fixtures.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using fixtures::ZipItem;
using libtest::Entry;

std::vector<QString> Names(const RecipeCollection& c) {
  std::vector<QString> names;
  for (const RecipeEntry& e : c.entries) names.push_back(e.name);
  return names;
}

QByteArray RecipeBytes() {
  return "{\"type\": \"smelting\", \"result\": \"minecraft:glass\"}";
}

QByteArray AdvancementBytes(const char* items) {
  return QByteArray("{\"criteria\": {\"has_item\": {\"conditions\": {\"items\": ") + items + "}}}}";
}

class DatapackLoad : public testing::Test {
 protected:
  std::optional<LoadedDatapack> load(const std::vector<ZipItem>& items) {
    const QString zip = dir.filePath(QStringLiteral("in.zip"));
    if (!fixtures::WriteZipFile(zip, items)) return std::nullopt;
    return LoadDatapack(archive, zip);
  }
  QTemporaryDir dir;
  ResourceArchive archive;
};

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
  const QString title = QStringLiteral("Pack \xC3\xBC \"quoted\"\ttab");
  ASSERT_TRUE(SaveDatapack(first, QStringLiteral("mypack"), title, library).ok);

  const std::optional<LoadedDatapack> loaded = LoadDatapack(archive, first);
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(archive.isOpen());
  EXPECT_EQ(loaded->title, title);
  EXPECT_EQ(loaded->nameSpace, QStringLiteral("mypack"));
  ASSERT_EQ(Names(loaded->recipes), Names(library));
  for (std::size_t i = 0; i < library.entries.size(); ++i) {
    EXPECT_EQ(loaded->recipes.entries[i].recipe, library.entries[i].recipe)
        << library.entries[i].name.toStdString();
  }

  ASSERT_TRUE(SaveDatapack(second, *loaded->nameSpace, *loaded->title, loaded->recipes).ok);
  EXPECT_EQ(fixtures::ReadFile(second), fixtures::ReadFile(first));
}

TEST_F(DatapackLoad, RecipesInSubFoldersLoadByFileNameAndSaveFlat) {
  const auto loaded = load({{"data/ns/recipes/sub/deeper/x.json", RecipeBytes()}});
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Names(loaded->recipes), std::vector<QString>{"x.json"});
  EXPECT_EQ(loaded->recipes.entries[0].recipe.result.item, QStringLiteral("minecraft:glass"));
  EXPECT_EQ(RecipeEntryPath(QStringLiteral("n"), loaded->recipes.entries[0].name),
            QStringLiteral("data/n/recipes/x.json"));
}

TEST_F(DatapackLoad, TwoNamespacesLoadWithoutPrefixAndTheLastOneWins) {
  const auto loaded = load({
      {"data/beta/recipes/same.json", RecipeBytes()},
      {"data/beta/recipes/b.json", RecipeBytes()},
      {"data/alpha/recipes/same.json", "{\"type\": \"crafting_shaped\"}"},
      {"data/Minecraft/recipes/cap.json", RecipeBytes()},
      {"data/gamma/functions/tick.mcfunction", "say hi"},  // no recipe, but a namespace
      {"data/minecraft/recipes/stone.json", RecipeBytes()},
  });
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Names(loaded->recipes),
            (std::vector<QString>{"b.json", "cap.json", "minecraft:stone.json", "same.json",
                                  "same.json"}));
  // Equal names keep archive order, so the first of them is the one from "beta".
  RecipeCollection recipes = loaded->recipes;
  ASSERT_TRUE(recipes.Find(QStringLiteral("same.json")));
  EXPECT_EQ(recipes.currentEntry()->recipe.type, QStringLiteral("smelting"));
  EXPECT_EQ(loaded->nameSpace, QStringLiteral("gamma"));
}

TEST_F(DatapackLoad, CapitalisedMinecraftIsAForeignNamespace) {
  const auto loaded = load({{"data/Minecraft/recipes/cap.json", RecipeBytes()}});
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Names(loaded->recipes), std::vector<QString>{"cap.json"});
  EXPECT_EQ(loaded->nameSpace, QStringLiteral("Minecraft"));
}

TEST_F(DatapackLoad, MinecraftAsOwnNamespaceComesBackAsForeignRecipesWithoutTriggers) {
  RecipeCollection library;
  library.entries = {
      Entry(QStringLiteral("furnace.json"), libtest::ShapedRecipe(),
            QStringLiteral("minecraft:stone")),
      Entry(QStringLiteral("minecraft:furnace.json"), libtest::SmeltingRecipe()),
  };
  const QString zip = dir.filePath(QStringLiteral("mc.zip"));
  ASSERT_TRUE(SaveDatapack(zip, QStringLiteral("minecraft"), QString(), library).ok);
  EXPECT_EQ(libtest::EntryPaths(libtest::ReadZipEntries(zip)),
            (std::vector<QString>{"pack.mcmeta", "data/minecraft/advancements/recipes/root.json",
                                  "data/minecraft/recipes/furnace.json",
                                  "data/minecraft/advancements/recipes/furnace.json",
                                  "data/minecraft/recipes/furnace.json"}));
  const std::optional<LoadedDatapack> loaded = LoadDatapack(archive, zip);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Names(loaded->recipes),
            (std::vector<QString>{"minecraft:furnace.json", "minecraft:furnace.json"}));
  for (const RecipeEntry& e : loaded->recipes.entries) EXPECT_TRUE(e.recipe.trigger_item.isEmpty());
  EXPECT_FALSE(loaded->nameSpace.has_value());
}

TEST_F(DatapackLoad, DescriptionThatIsNoStringGivesEmptyTitle) {
  struct Case {
    QByteArray mcmeta;
    std::optional<QString> title;
  };
  const std::vector<Case> cases = {
      {"{\"pack\": {\"description\": \"Hi\", \"pack_format\": 1}}", QStringLiteral("Hi")},
      {"{\"pack\": {\"description\": {\"text\": \"Hi\"}}}", QString()},
      {"{\"pack\": {\"description\": [\"Hi\"]}}", QString()},
      {"{\"pack\": {}}", QString()},
      {"{\"pack\": \"Hi\"}", std::nullopt},
      {"not json", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto loaded = load({{"pack.mcmeta", c.mcmeta}});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->title, c.title) << c.mcmeta.toStdString();
  }
  const auto without = load({{"data/ns/recipes/x.json", RecipeBytes()}});
  ASSERT_TRUE(without);
  EXPECT_FALSE(without->title.has_value());
}

TEST_F(DatapackLoad, TriggersComeFromAdvancementsAfterTheirRecipes) {
  const auto loaded = load({
      {"data/ns/advancements/recipes/early.json",
       AdvancementBytes("[{\"item\": \"minecraft:a\"}]")},
      {"data/ns/recipes/early.json", RecipeBytes()},
      {"data/ns/recipes/last.json", RecipeBytes()},
      {"data/ns/recipes/tag.json", RecipeBytes()},
      {"data/ns/recipes/single.json", RecipeBytes()},
      {"data/ns/recipes/broken.json", RecipeBytes()},
      {"data/ns/recipes/vanilla.json", RecipeBytes()},
      {"data/ns/advancements/recipes/last.json",
       AdvancementBytes("[{\"item\": \"minecraft:a\"}, {\"item\": \"minecraft:b\"}]")},
      {"data/ns/advancements/recipes/tag.json",
       AdvancementBytes("[{\"item\": \"\", \"tag\": \"minecraft:logs\"}]")},
      {"data/ns/advancements/recipes/single.json", AdvancementBytes("{\"item\": \"minecraft:c\"}")},
      {"data/ns/advancements/recipes/broken.json", "{\"criteria\": {\"has_item\": {}}}"},
      {"data/minecraft/advancements/recipes/vanilla.json",
       AdvancementBytes("[{\"item\": \"minecraft:never\"}]")},
      {"data/ns/advancements/recipes/nobody.json",
       AdvancementBytes("[{\"item\": \"minecraft:x\"}]")},
  });
  ASSERT_TRUE(loaded);
  RecipeCollection recipes = loaded->recipes;
  const auto trigger = [&](const char* name) {
    return recipes.Find(QString::fromUtf8(name)) ? recipes.currentEntry()->recipe.trigger_item
                                                 : QStringLiteral("<missing>");
  };
  EXPECT_EQ(trigger("early.json"), QString());
  EXPECT_EQ(trigger("last.json"), QStringLiteral("minecraft:b"));
  EXPECT_EQ(trigger("tag.json"), QStringLiteral("#minecraft:logs"));
  EXPECT_EQ(trigger("single.json"), QStringLiteral("minecraft:c"));
  EXPECT_EQ(trigger("broken.json"), QString());
  EXPECT_EQ(trigger("vanilla.json"), QString());
  EXPECT_EQ(recipes.entries.size(), 6u);
}

TEST_F(DatapackLoad, DirectoryEntriesAddNothing) {
  const auto loaded = load({
      {"data/", {}},
      {"data/ns/", {}},
      {"data/ns/recipes/", {}},
      {"data/ns/recipes/x.json", RecipeBytes()},
      {"data/other/", {}},
      {"data/minecraft/recipes/", {}},
  });
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Names(loaded->recipes), std::vector<QString>{"x.json"});
  EXPECT_EQ(loaded->nameSpace, QStringLiteral("ns"));
}

// --- mended faults ------------------------------------------------------------------------

TEST_F(DatapackLoad, ArchiveThatCannotBeOpenedGivesNoResult) {
  const QString notZip = dir.filePath(QStringLiteral("not.zip"));
  ASSERT_TRUE(fixtures::WriteFile(notZip, "this is not a zip archive"));
  EXPECT_FALSE(LoadDatapack(archive, notZip).has_value());
  EXPECT_FALSE(LoadDatapack(archive, dir.filePath(QStringLiteral("missing.zip"))).has_value());
  EXPECT_FALSE(archive.isOpen());
}

TEST_F(DatapackLoad, BrokenAndAbsurdEntriesLoadWhatCanBeRead) {
  const QByteArray advancement = AdvancementBytes("[{\"item\": \"minecraft:a\"}]");
  const QByteArray zip = fixtures::MakeRawZip({
      {"pack.mcmeta", "{\"pack\": {\"description\": \"Hi\"}}", std::nullopt},
      {"data/ns/recipes/huge.json", RecipeBytes(), std::uint64_t{300} * 1024 * 1024},
      {"data/ns/recipes/broken.json", "{\"type\": \"smel", std::nullopt},
      {"data/ns/recipes/empty.json", "", std::nullopt},
      {"data/ns/recipes/good.json", RecipeBytes(), std::nullopt},
      {"data/ns/advancements/recipes/good.json", advancement, std::uint64_t{0xFFFFFFFFu} + 10},
      {"data/ns/advancements/recipes/broken.json", advancement, std::nullopt},
  });
  const QString path = dir.filePath(QStringLiteral("raw.zip"));
  ASSERT_TRUE(fixtures::WriteFile(path, zip));
  const std::optional<LoadedDatapack> loaded = LoadDatapack(archive, path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->title, QStringLiteral("Hi"));
  EXPECT_EQ(Names(loaded->recipes),
            (std::vector<QString>{"broken.json", "empty.json", "good.json", "huge.json"}));
  RecipeCollection recipes = loaded->recipes;
  ASSERT_TRUE(recipes.Find(QStringLiteral("good.json")));
  EXPECT_EQ(recipes.currentEntry()->recipe.result.item, QStringLiteral("minecraft:glass"));
  EXPECT_TRUE(recipes.currentEntry()->recipe.trigger_item.isEmpty());
  for (const char* empty : {"huge.json", "empty.json"}) {
    ASSERT_TRUE(recipes.Find(QString::fromUtf8(empty)));
    EXPECT_EQ(recipes.currentEntry()->recipe, Recipe{}) << empty;
  }
  ASSERT_TRUE(recipes.Find(QStringLiteral("broken.json")));
  Recipe brokenButTriggered;
  brokenButTriggered.trigger_item = QStringLiteral("minecraft:a");
  EXPECT_EQ(recipes.currentEntry()->recipe, brokenButTriggered);
  EXPECT_FALSE(archive.isOpen());
}

}  // namespace
