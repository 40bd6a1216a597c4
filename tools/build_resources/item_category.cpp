/*
 * Sorts items into categories from their names and a few flags. CategoryOf runs fixed rules in
 * order and the first that matches wins, so a name caught by an earlier list never reaches a later
 * one. CategoryByKin is for names those rules leave in "miscellaneous": it falls back on the
 * categories already given to known items that share an ending with the name.
 */
#include "build_resources/item_category.h"

#include <QStringList>

#include <algorithm>

namespace {

// A plain suffix match, so an ending without a leading underscore also matches the whole name:
// "rail" matches rail and powered_rail.
bool EndsWithAny(const QString& name, const QStringList& endings) {
  for (const QString& ending : endings) {
    if (name.endsWith(ending)) return true;
  }
  return false;
}

const QStringList kToolEndings = {
    QStringLiteral("_sword"),      QStringLiteral("_pickaxe"),  QStringLiteral("_axe"),
    QStringLiteral("_shovel"),     QStringLiteral("_hoe"),      QStringLiteral("_helmet"),
    QStringLiteral("_chestplate"), QStringLiteral("_leggings"), QStringLiteral("_boots"),
    QStringLiteral("_on_a_stick"),
};
const QStringList kToolNames = {
    QStringLiteral("bow"),    QStringLiteral("crossbow"),        QStringLiteral("trident"),
    QStringLiteral("shield"), QStringLiteral("elytra"),          QStringLiteral("shears"),
    QStringLiteral("brush"),  QStringLiteral("flint_and_steel"), QStringLiteral("fishing_rod"),
};
// These endings lack an underscore where the word also stands alone: "arrow" catches arrow and
// spectral_arrow, "minecart" catches minecart and tnt_minecart.
const QStringList kCarriedEndings = {
    QStringLiteral("arrow"), QStringLiteral("bucket"),   QStringLiteral("_boat"),
    QStringLiteral("_raft"), QStringLiteral("minecart"), QStringLiteral("_horse_armor"),
};
const QStringList kCarriedNames = {
    QStringLiteral("compass"),
    QStringLiteral("recovery_compass"),
    QStringLiteral("clock"),
    QStringLiteral("spyglass"),
    QStringLiteral("lead"),
    QStringLiteral("name_tag"),
    QStringLiteral("saddle"),
    QStringLiteral("firework_rocket"),
    QStringLiteral("map"),
    QStringLiteral("filled_map"),
    QStringLiteral("ender_pearl"),
    QStringLiteral("ender_eye"),
    QStringLiteral("totem_of_undying"),
    QStringLiteral("bundle"),
    QStringLiteral("goat_horn"),
    QStringLiteral("wind_charge"),
    QStringLiteral("writable_book"),
    QStringLiteral("egg"),
    QStringLiteral("snowball"),
    QStringLiteral("fire_charge"),
};
const QStringList kRedstoneEndings = {
    QStringLiteral("_button"),
    QStringLiteral("_pressure_plate"),
    QStringLiteral("rail"),
    QStringLiteral("sculk_sensor"),
};
const QStringList kRedstoneNames = {
    QStringLiteral("redstone"),
    QStringLiteral("redstone_torch"),
    QStringLiteral("redstone_block"),
    QStringLiteral("repeater"),
    QStringLiteral("comparator"),
    QStringLiteral("piston"),
    QStringLiteral("sticky_piston"),
    QStringLiteral("observer"),
    QStringLiteral("hopper"),
    QStringLiteral("dropper"),
    QStringLiteral("dispenser"),
    QStringLiteral("lever"),
    QStringLiteral("daylight_detector"),
    QStringLiteral("tripwire_hook"),
    QStringLiteral("trapped_chest"),
    QStringLiteral("redstone_lamp"),
    QStringLiteral("tnt"),
    QStringLiteral("target"),
    QStringLiteral("note_block"),
    QStringLiteral("lightning_rod"),
    QStringLiteral("slime_block"),
    QStringLiteral("honey_block"),
    QStringLiteral("crafter"),
};
const QStringList kOperatorNames = {
    QStringLiteral("command_block"),
    QStringLiteral("chain_command_block"),
    QStringLiteral("repeating_command_block"),
    QStringLiteral("command_block_minecart"),
    QStringLiteral("structure_block"),
    QStringLiteral("structure_void"),
    QStringLiteral("jigsaw"),
    QStringLiteral("barrier"),
    QStringLiteral("light"),
    QStringLiteral("debug_stick"),
    QStringLiteral("knowledge_book"),
};
// Drinks count as food although they fill no hunger bar.
const QStringList kDrinkNames = {
    QStringLiteral("potion"),
    QStringLiteral("splash_potion"),
    QStringLiteral("lingering_potion"),
    QStringLiteral("milk_bucket"),
};
// Only consulted for blocks; "_table" also covers names such as smithing_table.
const QStringList kFunctionalEndings = {
    QStringLiteral("crafting_table"),
    QStringLiteral("furnace"),
    QStringLiteral("smoker"),
    QStringLiteral("chest"),
    QStringLiteral("barrel"),
    QStringLiteral("shulker_box"),
    QStringLiteral("anvil"),
    QStringLiteral("_table"),
    QStringLiteral("brewing_stand"),
    QStringLiteral("cauldron"),
    QStringLiteral("grindstone"),
    QStringLiteral("stonecutter"),
    QStringLiteral("loom"),
    QStringLiteral("composter"),
    QStringLiteral("beacon"),
    QStringLiteral("conduit"),
    QStringLiteral("lodestone"),
    QStringLiteral("respawn_anchor"),
    QStringLiteral("_bed"),
    QStringLiteral("jukebox"),
    QStringLiteral("bookshelf"),
    QStringLiteral("lectern"),
    QStringLiteral("campfire"),
    QStringLiteral("bell"),
    QStringLiteral("scaffolding"),
    QStringLiteral("ladder"),
    QStringLiteral("beehive"),
    QStringLiteral("bee_nest"),
    QStringLiteral("suspicious_sand"),
    QStringLiteral("suspicious_gravel"),
    QStringLiteral("decorated_pot"),
};
// Used twice: for non-blocks directly, and for blocks only after the functional endings fail.
const QStringList kOrnamentEndings = {
    QStringLiteral("_carpet"),    QStringLiteral("candle"),      QStringLiteral("_head"),
    QStringLiteral("_skull"),     QStringLiteral("_pane"),       QStringLiteral("flower_pot"),
    QStringLiteral("lantern"),    QStringLiteral("_banner"),     QStringLiteral("_sign"),
    QStringLiteral("chain"),      QStringLiteral("end_rod"),     QStringLiteral("iron_bars"),
    QStringLiteral("_leaves"),    QStringLiteral("cobweb"),      QStringLiteral("painting"),
    QStringLiteral("item_frame"), QStringLiteral("armor_stand"),
};

}  // namespace

bool LooksLikeTool(const QString& name) {
  return EndsWithAny(name, kToolEndings) || kToolNames.contains(name);
}

QString CategoryOf(const ItemFacts& facts) {
  const QString& name = facts.name;
  if (name.endsWith(QStringLiteral("_spawn_egg"))) return QStringLiteral("spawn eggs");
  // Drinks are tested before the carried endings, so milk_bucket is food while water_bucket,
  // ending in "bucket", lands in tools and combat.
  if (facts.isFood || kDrinkNames.contains(name)) return QStringLiteral("food");
  // Any item flagged wearsOut lands here even when no list names it.
  if (facts.wearsOut || LooksLikeTool(name) || EndsWithAny(name, kCarriedEndings) ||
      kCarriedNames.contains(name)) {
    return QStringLiteral("tools and combat");
  }
  // trapped_chest is caught here, before the block rules, whose functional "chest" ending would
  // otherwise take it.
  if (EndsWithAny(name, kRedstoneEndings) || kRedstoneNames.contains(name)) {
    return QStringLiteral("redstone");
  }
  if (kOperatorNames.contains(name)) return QStringLiteral("operator");
  if (EndsWithAny(name, kOrnamentEndings) && !facts.isBlock) return QStringLiteral("decoration");
  if (facts.isBlock) {
    if (EndsWithAny(name, kFunctionalEndings)) return QStringLiteral("functional blocks");
    // Blocks with walkThrough set, or with an ornament ending, are decoration; every other block
    // is a building block.
    if (facts.walkThrough || EndsWithAny(name, kOrnamentEndings)) {
      return QStringLiteral("decoration");
    }
    return QStringLiteral("building blocks");
  }
  // Only non-blocks reach here; one flagged as used as an ingredient gets its own category, the
  // rest fall to miscellaneous.
  if (facts.usedAsIngredient) return QStringLiteral("ingredients");
  return QStringLiteral("miscellaneous");
}

QString CategoryByKin(const QString& name, const std::map<QString, QString>& known) {
  const QString misc = QStringLiteral("miscellaneous");
  // The name alone is judged first, with no flags passed; if any rule matches, that decides.
  const QString byName = CategoryOf(ItemFacts{name});
  if (byName != misc) return byName;
  const QStringList words = name.split(QLatin1Char('_'));
  // Leading words are dropped one at a time, longest remaining ending first, and the full name is
  // never tried: waxed_cut_copper tries cut_copper, then copper. A one-word name skips the loop.
  for (qsizetype first = 1; first < words.size(); ++first) {
    const QString ending = words.mid(first).join(QLatin1Char('_'));
    const QString withSeparator = QLatin1Char('_') + ending;
    std::map<QString, int> counts;
    for (const auto& [other, category] : known) {
      // A known item counts when it equals the ending or ends with it after an underscore, so
      // copper matches copper and cut_copper.
      if (other == ending || other.endsWith(withSeparator)) ++counts[category];
    }
    // The first ending any known item shares settles the answer, even on a single vote; a tie goes
    // to the category that sorts first, since the map is ordered and max_element keeps the first
    // maximum.
    const auto best =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    if (best != counts.end()) return best->first;
  }
  return misc;
}
