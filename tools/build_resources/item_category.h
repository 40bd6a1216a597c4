// The item browser's category of each item, derived from what the data says about it.
// Categories are lower-case so they sort after "all", which the browser selects at start.
//
// The rule, first match wins:
//   1. "spawn eggs"        names ending in "_spawn_egg";
//   2. "food"              items the data lists as food (eaten for hunger points), and drinks;
//   3. "tools and combat"  items that wear out (tools, weapons, armour), and the other things
//                          one carries and uses: arrows, buckets, boats, minecarts, compass,
//                          clock, spyglass, lead, name tag, saddle, horse armour, fireworks...;
//   4. "redstone"          the redstone components: dust, torch, repeater, comparator,
//                          pistons, observer, hopper, dropper, dispenser, buttons, levers,
//                          pressure plates, rails, detectors, lamps, TNT, target...;
//   5. "operator"          things only commands hand out (command blocks, barrier, light,
//                          structure and jigsaw blocks, debug stick, knowledge book);
//   6. blocks: "functional blocks" for work stations and containers (crafting table,
//      furnaces, chests, anvils, beds, ...), "decoration" for blocks a player walks through
//      (plants, torches, signs, banners: the data gives them no collision box) and the
//      ornaments (carpets, candles, heads, panes, pots, lanterns), else "building blocks";
//   7. "ingredients"       remaining items that some recipe consumes (ingots, dyes, sticks);
//   8. "miscellaneous"     everything else (music discs, templates, banner patterns, ...).
#pragma once

#include <QString>

#include <map>

struct ItemFacts {
  QString name;              // "oak_planks"
  bool isBlock = false;      // the item places a block of the same name
  bool walkThrough = false;  // a block without collision box (flowers, torches, signs)
  bool isFood = false;
  bool wearsOut = false;  // has a durability
  bool usedAsIngredient = false;
};

QString CategoryOf(const ItemFacts& facts);

// Tools, weapons and armour, told by name where no durability data is at hand (a game jar).
bool LooksLikeTool(const QString& name);

// The category of an item known by its name only (an item newer than the data): the name rules
// above where one speaks (spawn eggs, tools, redstone, ...), else the most common category of
// the known items whose names share the longest "_"-separated ending with it
// ("poplar_fence_gate" goes with "oak_fence_gate"), else "miscellaneous". `known` maps item
// names to their categories.
QString CategoryByKin(const QString& name, const std::map<QString, QString>& known);
