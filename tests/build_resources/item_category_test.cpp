/*
 * Tests how items are sorted into categories. CategoryOf works from an item's facts (name, block
 * or not, walk-through, food, wears out, used as an ingredient), and its rules are tried in a
 * fixed order. CategoryByKin gives an item known only by name the category of known items that
 * share the longest name ending with it.
 */
#include "build_resources/item_category.h"

#include <gtest/gtest.h>

TEST(ItemCategory, EachRuleInItsOrder) {
  struct Case {
    ItemFacts facts;
    const char* category;
  };
  // `item` sets only the name; `block` also marks the facts as a block and can mark it as
  // walk-through. Every other fact keeps its default.
  auto item = [](const char* name) { return ItemFacts{QString::fromLatin1(name)}; };
  auto block = [](const char* name, bool walkThrough = false) {
    ItemFacts facts{QString::fromLatin1(name)};
    facts.isBlock = true;
    facts.walkThrough = walkThrough;
    return facts;
  };
  ItemFacts apple = item("apple");
  apple.isFood = true;
  ItemFacts elytra = item("elytra");
  elytra.wearsOut = true;
  ItemFacts stick = item("stick");
  stick.usedAsIngredient = true;
  // The cases follow the rule order. Names decide spawn eggs, potions, tools, buckets and boats
  // even with no facts set. A walk-through block can be redstone (oak_button) or decoration
  // (poppy), depending on its name. stick is an ingredient only because usedAsIngredient is set,
  // and an item that matches no rule is miscellaneous.
  const std::vector<Case> cases = {
      {item("zombie_spawn_egg"), "spawn eggs"},
      {apple, "food"},
      {item("potion"), "food"},
      {elytra, "tools and combat"},
      {item("diamond_pickaxe"), "tools and combat"},  // a tool by its name alone
      {item("water_bucket"), "tools and combat"},
      {item("oak_chest_boat"), "tools and combat"},
      {item("repeater"), "redstone"},
      {block("oak_button", true), "redstone"},
      {block("command_block"), "operator"},
      {block("crafting_table"), "functional blocks"},
      {block("white_bed"), "functional blocks"},
      {block("poppy", true), "decoration"},
      {block("white_carpet"), "decoration"},
      {item("painting"), "decoration"},
      {block("ochre_froglight"), "building blocks"},
      {block("stone"), "building blocks"},
      {stick, "ingredients"},
      {item("music_disc_cat"), "miscellaneous"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CategoryOf(c.facts), QString::fromLatin1(c.category)) << c.facts.name.toStdString();
  }
}

TEST(ItemCategory, AnItemKnownByNameOnlyGoesWithItsKin) {
  // The known items also set up a vote: two of the three "_planks" items are building blocks, so a
  // new planks item goes with the majority.
  const std::map<QString, QString> known = {
      {"oak_fence_gate", "redstone"},  // made up, so the longest ending must win over "gate"
      {"iron_gate", "building blocks"},     {"oak_planks", "building blocks"},
      {"spruce_planks", "building blocks"}, {"birch_planks", "decoration"},  // outvoted
      {"red_mushroom", "decoration"},       {"bricks", "building blocks"},
  };
  struct Case {
    const char* name;
    const char* category;
  };
  // poplar_fence_gate takes "redstone" from the "fence_gate" ending, not "building blocks" from
  // "gate". red_cushion shares only a first word with red_mushroom, and that is no kin, so it is
  // miscellaneous.
  for (const Case& c : {
           Case{"poplar_fence_gate", "redstone"},
           Case{"poplar_planks", "building blocks"},
           Case{"shelf_mushroom", "decoration"},
           Case{"sulfur_bricks", "building blocks"},     // the whole name of a known item
           Case{"sulfur_cube_spawn_egg", "spawn eggs"},  // the name rules speak first
           Case{"sulfur_cube_bucket", "tools and combat"},
           Case{"red_cushion", "miscellaneous"},  // no kin at all
           Case{"sulfur", "miscellaneous"},
       }) {
    EXPECT_EQ(CategoryByKin(c.name, known), c.category) << c.name;
  }
}
