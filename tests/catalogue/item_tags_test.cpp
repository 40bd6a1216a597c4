/*
 * Checks LoadItemTags, which runs after LoadItemRegistry so that tag values can resolve to the
 * loaded items. It reads ".json" entries under a leading "tags/" path, subfolders included, as
 * ItemTags with "#minecraft:" ids. Each tag keeps its raw values and expands them into member
 * pointers. TagCatalogue builds one zip holding the four items a to d plus the given tag entries,
 * then runs both loaders on a single catalogue. The last test shows that ResolveTag bounds how far
 * a tag can grow.
 */
#include "catalogue/archive_fixture.h"
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kItems = R"({"minecraft:a": {}, "minecraft:b": {}, "minecraft:c": {},
                              "minecraft:d": {}})";

struct TagCatalogue {
  Catalogue catalogue;

  // The ids entry goes first in the zip, followed by the tag entries in the order given.
  explicit TagCatalogue(std::initializer_list<fixtures::ZipItem> tagEntries) {
    std::vector<fixtures::ZipItem> entries{{"minecraft-ids.json", kItems}};
    entries.insert(entries.end(), tagEntries);
    OpenArchive resources(entries);
    LoadItemRegistry(catalogue, resources.archive, resources.json);
    LoadItemTags(catalogue, resources.archive, resources.json);
  }

  // Only called with "#" ids, which FindItem looks up among tags alone, so the cast lands on an
  // ItemTag.
  ItemTag* tag(const char* id) const { return static_cast<ItemTag*>(catalogue.FindItem(id)); }

  // Member ids of a tag, joined by blanks.
  QString members(const char* id) const {
    const ItemTag* found = tag(id);
    if (found == nullptr) return "<missing>";
    QStringList ids;
    // SecondIdField turns "minecraft:a" into "a".
    for (const Item* member : found->members) ids << SecondIdField(member->id);
    return ids.join(' ');
  }
};

TEST(LoadItemTags, IdsNamesAndTheTagsCategory) {
  const TagCatalogue tags({
      {"tags/planks.json", R"({"replace": true, "values": ["minecraft:a", "minecraft:b"]})"},
      {"tags/readme.txt", "not a tag"},
      {"tags/logs/oak.json", R"({"values": ["minecraft:c"]})"},
      {"other/tags/x.json", R"({"values": ["minecraft:c"]})"},
  });
  // The ".txt" entry and the path not starting with "tags/" are not loaded.
  ASSERT_EQ(tags.catalogue.tags.size(), 2u);
  ItemTag* planks = tags.tag("#minecraft:planks");
  ItemTag* oak = tags.tag("#minecraft:logs/oak");
  ASSERT_TRUE(planks && oak);
  // The name is "#" plus the path after the namespace, subfolders included.
  EXPECT_EQ(planks->name, "#planks");
  EXPECT_EQ(oak->name, "#logs/oak");
  EXPECT_TRUE(planks->isTag);
  EXPECT_TRUE(planks->replace);
  EXPECT_FALSE(oak->replace);
  EXPECT_TRUE(planks->icon.isNull());
  EXPECT_EQ(planks->values, QStringList({"minecraft:a", "minecraft:b"}));
  EXPECT_EQ(tags.members("#minecraft:planks"), "a b");
  // "#Tags" lists the tags in the order their entries were read.
  EXPECT_EQ(tags.catalogue.categories.at("#Tags"), (std::vector<Item*>{planks, oak}));
  // Tags are found only by "#" ids.
  EXPECT_EQ(tags.catalogue.FindItem("minecraft:planks"), nullptr);
}

TEST(LoadItemTags, NestedAndForwardReferencesExpandDepthFirstKeepingDuplicates) {
  const TagCatalogue tags({
      {"tags/planks.json", R"({"values": ["minecraft:a", "minecraft:b"]})"},
      {"tags/both.json", R"({"values": ["#minecraft:planks", "#minecraft:later", "minecraft:a"]})"},
      {"tags/later.json", R"({"values": ["minecraft:c", "#minecraft:planks"]})"},
  });
  // "both" expands planks (a b), then later (c, then planks again: a b), then a. That gives "a b c
  // a b a": duplicates are kept, and later can be used before its own entry is read.
  EXPECT_EQ(tags.members("#minecraft:both"), "a b c a b a");
  EXPECT_EQ(tags.members("#minecraft:later"), "c a b");
}

TEST(LoadItemTags, UnknownValuesAreSkipped) {
  // The number 7 is stored as "" in values, and index 3 shows it. All entries except "minecraft:d"
  // name nothing known, so they are dropped from the members.
  const TagCatalogue tags({
      {"tags/mixed.json",
       R"({"values": ["minecraft:nope", "#minecraft:nope", "minecraft:d", 7, "", "#",
                      "minecraft:A", "#minecraft:mixed2"]})"},
  });
  const ItemTag* mixed = tags.tag("#minecraft:mixed");
  ASSERT_NE(mixed, nullptr);
  EXPECT_EQ(mixed->values.size(), 8);
  EXPECT_EQ(mixed->values[3], "");
  EXPECT_EQ(tags.members("#minecraft:mixed"), "d");
}

TEST(LoadItemTags, CyclesEndAndKeepWhatWasReachedBefore) {
  const TagCatalogue tags({
      {"tags/self.json", R"({"values": ["minecraft:a", "#minecraft:self", "minecraft:b"]})"},
      {"tags/ring_a.json", R"({"values": ["minecraft:a", "#minecraft:ring_b", "minecraft:d"]})"},
      {"tags/ring_b.json", R"({"values": ["minecraft:b", "#minecraft:ring_a", "minecraft:c"]})"},
      {"tags/outer.json", R"({"values": ["#minecraft:ring_a", "#minecraft:ring_a"]})"},
  });
  // A tag already on the current expansion path is skipped. self therefore gives a, skips itself,
  // then gives b.
  EXPECT_EQ(tags.members("#minecraft:self"), "a b");
  // ring_a gives a, enters ring_b (b, skips ring_a, c), then gives d.
  EXPECT_EQ(tags.members("#minecraft:ring_a"), "a b c d");
  EXPECT_EQ(tags.members("#minecraft:ring_b"), "b a d c");
  // Only the current path counts: a tag used twice side by side is expanded both times.
  EXPECT_EQ(tags.members("#minecraft:outer"), "a b c d a b c d");
}

TEST(LoadItemTags, BrokenTagFilesGiveTagsWithoutMembers) {
  // Broken JSON, an empty entry, a root array and an object for "values" each still create a tag,
  // but one with no values or members.
  const TagCatalogue tags({
      {"tags/broken.json", "{\"values\": ["},
      {"tags/empty.json", ""},
      {"tags/list.json", R"(["minecraft:a"])"},
      {"tags/values_object.json", R"({"values": {"x": "minecraft:a"}})"},
  });
  ASSERT_EQ(tags.catalogue.tags.size(), 4u);
  for (const auto& tag : tags.catalogue.tags) {
    EXPECT_TRUE(tag->values.isEmpty()) << tag->id.toStdString();
    EXPECT_TRUE(tag->members.empty()) << tag->id.toStdString();
  }
}

TEST(LoadItemTags, WithoutTagEntriesTheCategoryExistsEmpty) {
  const TagCatalogue tags({});
  EXPECT_TRUE(tags.catalogue.tags.empty());
  // The "#Tags" category is created even when there is no tag to put in it.
  EXPECT_TRUE(tags.catalogue.categories.at("#Tags").empty());
}

// Tags that each name the next one twice would expand to 2^24 members without a bound.
TEST(ResolveTag, NestingThatDoublesAtEveryLevelIsBounded) {
  Catalogue catalogue;
  Item* leaf = catalogue.AddItem("minecraft:leaf");
  constexpr int kLevels = 24;
  for (int level = 0; level < kLevels; ++level) {
    // AddTag appends to catalogue.tags, so t0 ends up at the front.
    ItemTag* tag = catalogue.AddTag(QStringLiteral("#minecraft:t%1").arg(level));
    const QString next =
        level + 1 < kLevels ? QStringLiteral("#minecraft:t%1").arg(level + 1) : leaf->id;
    tag->values = {next, next};
  }
  ItemTag& top = *catalogue.tags.front();
  ResolveTag(catalogue, top, top);
  EXPECT_FALSE(top.members.empty());
  // Without a bound, 24 levels that each double would give 2^24 leaves. Expansion is depth first,
  // so the leaf is still reached first.
  EXPECT_LE(top.members.size(), static_cast<std::size_t>(kMaxTagExpansion));
  EXPECT_EQ(top.members.front(), leaf);
}

}  // namespace
