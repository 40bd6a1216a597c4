/*
 * Checks Catalogue basics: the short-name rule of SecondIdField, the naming done by AddItem and
 * AddTag, and FindItem, which looks up "#" ids only among tags and all other ids only among items.
 * It also checks that a repeated id resolves to its first entry, and that ClearItems and ClearTags
 * remove every pointer to what they delete.
 */
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

namespace {

TEST(SecondIdField, TakesTheTextBetweenTheFirstAndSecondColon) {
  // An id with no colon gives "", and anything after a second colon is cut off.
  const std::pair<QString, QString> cases[] = {
      {"minecraft:oak_planks", "oak_planks"},
      {"stone", ""},
      {"a:b:c", "b"},
      {":x", "x"},
      {"a:", ""},
      {"", ""},
  };
  for (const auto& [id, expected] : cases)
    EXPECT_EQ(SecondIdField(id), expected) << id.toStdString();
}

TEST(FindItem, HashIdsSearchOnlyTagsAndOtherIdsOnlyItems) {
  Catalogue catalogue;
  Item* item = catalogue.AddItem("minecraft:planks");
  ItemTag* tag = catalogue.AddTag("#minecraft:planks");
  EXPECT_EQ(item->name, "planks");
  EXPECT_EQ(tag->name, "#planks");
  EXPECT_TRUE(tag->isTag);

  EXPECT_EQ(catalogue.FindItem("minecraft:planks"), item);
  EXPECT_EQ(catalogue.FindItem("#minecraft:planks"), tag);
  // Lookups are exact: a different case or a trailing blank finds nothing, and a bare "#" matches
  // no tag.
  EXPECT_EQ(catalogue.FindItem("Minecraft:planks"), nullptr);
  EXPECT_EQ(catalogue.FindItem("minecraft:planks "), nullptr);
  EXPECT_EQ(catalogue.FindItem(""), nullptr);
  EXPECT_EQ(catalogue.FindItem("#"), nullptr);
}

TEST(FindItem, FirstEntryWithAnIdWins) {
  Catalogue catalogue;
  Item* first = catalogue.AddItem("minecraft:stone");
  // AddItem accepts a repeated id and stores both entries, but lookups return the first.
  catalogue.AddItem("minecraft:stone");
  ItemTag* firstTag = catalogue.AddTag("#minecraft:logs");
  catalogue.AddTag("#minecraft:logs");
  EXPECT_EQ(catalogue.items.size(), 2u);
  EXPECT_EQ(catalogue.FindItem("minecraft:stone"), first);
  EXPECT_EQ(catalogue.FindItem("#minecraft:logs"), firstTag);
}

TEST(Catalogue, ClearingItemsLeavesNoPointerToThemBehind) {
  Catalogue catalogue;
  Item* stone = catalogue.AddItem("minecraft:stone");
  ItemTag* tag = catalogue.AddTag("#minecraft:rocks");
  tag->members = {stone, stone};
  catalogue.categories["all"] = {stone};
  catalogue.categories["#Tags"] = {tag};
  catalogue.categories["mixed"] = {stone, tag};

  // ClearItems drops the items and strips their pointers from every category and from tag member
  // lists, but leaves the tags themselves in place.
  catalogue.ClearItems();
  EXPECT_TRUE(catalogue.items.empty());
  EXPECT_EQ(catalogue.FindItem("minecraft:stone"), nullptr);
  EXPECT_TRUE(catalogue.categories["all"].empty());
  EXPECT_EQ(catalogue.categories["mixed"], std::vector<Item*>{tag});
  EXPECT_TRUE(tag->members.empty());

  catalogue.ClearTags();
  EXPECT_EQ(catalogue.FindItem("#minecraft:rocks"), nullptr);
  EXPECT_TRUE(catalogue.categories["#Tags"].empty());
  EXPECT_TRUE(catalogue.categories["mixed"].empty());
}

}  // namespace
