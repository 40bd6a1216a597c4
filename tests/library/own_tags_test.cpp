// The pack's own tags edited as data: a loaded tag changed here leaves its files (both
// spellings of the folder) for one written in the target's folder, keeping what the window
// does not show; a rename carries the recipes and tags that name it; ids the game cannot read
// are refused.
#include "library/own_tags.h"
#include "archive/resource_archive.h"
#include "format/version_table.h"
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// On a failed load, this records a test failure and returns empty content, so the caller carries
// on instead of aborting.
DatapackContent Loaded(const QString& zip) {
  ResourceArchive archive;
  Result<DatapackContent> loaded = LoadDatapack(archive, zip);
  EXPECT_TRUE(loaded.ok()) << loaded.error().toStdString();
  return loaded.ok() ? std::move(*loaded) : DatapackContent();
}

QStringList Paths(const std::vector<DatapackEntry>& entries) {
  QStringList paths;
  for (const DatapackEntry& entry : entries) paths << entry.path;
  return paths;
}

// Returns the first entry with that path; an absent path and empty bytes both give an empty array.
QByteArray BytesAt(const std::vector<DatapackEntry>& entries, const QString& path) {
  for (const DatapackEntry& entry : entries) {
    if (entry.path == path) return entry.bytes;
  }
  return {};
}

// The same tag exists under both the plural and the singular folder. Index 0 shows they are loaded
// as one tag.
TEST(OwnTags, AnEditedTagOfBothFolderSpellingsIsWrittenOnceInTheTargetsFolder) {
  QTemporaryDir dir;
  const QString zip = dir.filePath("pack.zip");
  const QByteArray other = R"({"values": ["minecraft:stone"]})";
  ASSERT_TRUE(fixtures::WriteZipFile(
      zip, {{"pack.mcmeta", R"({"pack": {"description": "x", "pack_format": 48}})"},
            {"data/p/tags/items/gems.json", R"({"values": ["minecraft:coal"]})"},
            {"data/p/tags/item/gems.json",
             R"({"values": [{"id": "mod:ruby", "required": false}], "x": 1})"},
            {"data/p/tags/item/other.json", other}}));
  DatapackContent content = Loaded(zip);
  ASSERT_EQ(FindPackTag(content, "#p:gems"), 0);
  // The new values keep `mod:ruby`, which already appears in the singular file as an object entry
  // with `required`.
  ASSERT_TRUE(EditPackTag(content, "#p:gems", {"mod:ruby", "minecraft:diamond"}, false));
  const Result<std::vector<DatapackEntry>> saved = BuildDatapackEntries(content);
  ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
  // Built as entries without writing a zip. The plural-folder copy must be gone once the tag is
  // edited.
  EXPECT_FALSE(Paths(*saved).contains("data/p/tags/items/gems.json"));
  // The file the target reads is the one kept: its object entry and its own member.
  EXPECT_EQ(BytesAt(*saved, "data/p/tags/item/gems.json"),
            ComposeJson(*ParseJson(QByteArray(
                R"({"values": [{"id": "mod:ruby", "required": false}, "minecraft:diamond"],
                    "x": 1})"))));
  // An untouched tag keeps its exact bytes.
  EXPECT_EQ(BytesAt(*saved, "data/p/tags/item/other.json"), other);
}

TEST(OwnTags, ARenameCarriesTheRecipesAndTagsNamingItAndDeleteTakesItsFile) {
  DatapackContent content;
  ASSERT_TRUE(AddPackTag(content, "#p:gems", {"minecraft:diamond", "minecraft:diamond"}));
  ASSERT_TRUE(AddPackTag(content, "#p:all", {"#p:gems", "minecraft:stone"}));
  // The repeated diamond in the added values is stored once.
  EXPECT_EQ(content.itemTags[0].values, QStringList({"minecraft:diamond"}));
  RecipeEntry& entry = content.recipes.Append("wand.json");
  entry.recipe.type = "crafting_shapeless";
  entry.recipe.ingredients = {{{"#p:gems", "minecraft:stick"}}, {{"#minecraft:planks"}}};
  EXPECT_EQ(RecipesUsingTag(content, "#p:gems"), QStringList({"wand.json"}));

  ASSERT_TRUE(RenamePackTag(content, "#p:gems", "#p:jewels"));
  // The rename rewrites the reference inside the other tag and in the recipe's ingredient, keeping
  // the order of values.
  EXPECT_EQ(content.itemTags[1].values, QStringList({"#p:jewels", "minecraft:stone"}));
  EXPECT_EQ(content.recipes.entries[0].recipe.ingredients[0].items,
            QStringList({"#p:jewels", "minecraft:stick"}));
  // A rename onto an id already used by another tag is refused and changes nothing.
  EXPECT_FALSE(RenamePackTag(content, "#p:jewels", "#p:all"));  // taken
  EXPECT_TRUE(RecipesUsingTag(content, "#p:gems").isEmpty());

  // As a loaded tag: its file is kept until it changes.
  content.keptEntries.push_back({"data/p/tags/items/all.json", "{}"});
  content.itemTags[1].own = false;
  ASSERT_TRUE(DeletePackTag(content, "#p:all"));
  EXPECT_EQ(FindPackTag(content, "#p:all"), -1);
  EXPECT_TRUE(content.keptEntries.empty());
}

TEST(OwnTags, AFileOfTheNameTheProgramCannotReadIsNeverOverwritten) {
  DatapackContent content;
  // A kept, unparsable file sits exactly where `#p:gems` would be written. Both adding that id and
  // renaming onto it are refused, and the error names the path, while an unrelated id is accepted.
  content.keptEntries.push_back({"data/p/tags/item/gems.json", "not json"});
  ASSERT_TRUE(AddPackTag(content, "#p:other", {}));
  const Status made = AddPackTag(content, "#p:gems", {});
  EXPECT_FALSE(made);
  EXPECT_TRUE(made.error().contains("data/p/tags/item/gems.json"));
  EXPECT_FALSE(RenamePackTag(content, "#p:other", "#p:gems"));
}

TEST(OwnTags, IdsTheGameCannotReadAreRefused) {
  const struct {
    const char* id;
    bool ok;
  } cases[] = {{"#p:gems", true},   {"#p:ores/rare", true}, {"#my-mod:a.b", true},
               {"p:gems", false},   {"#gems", false},       {"#P:gems", false},
               {"#p:", false},      {"#:gems", false},      {"#p:a//b", false},
               {"#p:gems/", false}, {"#p:Gems", false},     {"#p/q:gems", false}};
  for (const auto& c : cases) {
    // Fresh content for each case, so an id added earlier never counts as taken.
    DatapackContent content;
    EXPECT_EQ(AddPackTag(content, c.id, {}).ok(), c.ok) << c.id;
  }
}

}  // namespace
