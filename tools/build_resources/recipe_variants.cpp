/*
 * Folds listed recipe variants in two stages. Single turns each variant into a recipe with one
 * item per slot, and LayoutKey sorts these into groups that may merge. Within each group,
 * MergeAlong is run slot by slot until a full pass changes nothing. Groups come out in the order
 * their layouts first appear, each group's recipes in the order their first members arrived.
 */
#include "build_resources/recipe_variants.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace {

// Slots by first use: cells holding the same item share a slot.
MergedCrafting Single(const CraftingVariant& variant) {
  // Cells "a","b","a","" give cellSlot 0,1,0,-1 and slotItems [a],[b]. Equal items share a slot
  // because slots are numbered by first appearance.
  MergedCrafting merged;
  merged.shaped = variant.shaped;
  merged.width = variant.width;
  merged.result = variant.result;
  merged.count = variant.count;
  QHash<QString, int> slotOf;
  for (const QString& cell : variant.cells) {
    if (cell.isEmpty()) {
      merged.cellSlot.push_back(-1);
      continue;
    }
    auto found = slotOf.find(cell);
    if (found == slotOf.end()) {
      found = slotOf.insert(cell, static_cast<int>(merged.slotItems.size()));
      merged.slotItems.push_back(QStringList{cell});
    }
    merged.cellSlot.push_back(*found);
  }
  return merged;
}

// Everything that must agree before two recipes may merge at all.
QString LayoutKey(const MergedCrafting& recipe) {
  // The cellSlot sequence is part of the key, so only variants with the same pattern of shared
  // cells group together. Slot items are left out because they are what may differ.
  QString key = QStringLiteral("%1|%2|%3|%4|")
                    .arg(recipe.shaped)
                    .arg(recipe.width)
                    .arg(recipe.result)
                    .arg(recipe.count);
  for (int slot : recipe.cellSlot) key += QString::number(slot) + QLatin1Char(',');
  return key;
}

QString SlotsKeyWithout(const MergedCrafting& recipe, std::size_t skipped) {
  QString key;
  for (std::size_t i = 0; i < recipe.slotItems.size(); ++i) {
    // The skipped slot still contributes its '|', keeping the other slots at the same positions.
    // Slots [a],[b,c] without slot 0 give "|b c|".
    if (i != skipped) key += recipe.slotItems[i].join(QLatin1Char(' '));
    key += QLatin1Char('|');
  }
  return key;
}

// One pass over one slot: recipes equal in every other slot become one.
bool MergeAlong(std::vector<MergedCrafting>& group, std::size_t slot) {
  std::vector<MergedCrafting> out;
  std::map<QString, std::size_t> index;
  bool changed = false;
  for (MergedCrafting& recipe : group) {
    const QString key = SlotsKeyWithout(recipe, slot);
    auto found = index.find(key);
    if (found == index.end()) {
      index.emplace(key, out.size());
      out.push_back(std::move(recipe));
      continue;
    }
    // The first recipe with a given key becomes the target. Later matches add their items to its
    // slot and their variant counts to its own.
    MergedCrafting& target = out[found->second];
    for (const QString& item : recipe.slotItems[slot]) {
      if (!target.slotItems[slot].contains(item)) target.slotItems[slot].push_back(item);
    }
    // Sorting after each merge lets the joined items compare equal in later keys whatever order
    // they arrived in.
    std::sort(target.slotItems[slot].begin(), target.slotItems[slot].end());
    target.variants += recipe.variants;
    changed = true;
  }
  group = std::move(out);
  return changed;
}

}  // namespace

std::vector<MergedCrafting> MergeVariants(const std::vector<CraftingVariant>& variants) {
  std::vector<std::vector<MergedCrafting>> groups;
  std::map<QString, std::size_t> groupOf;
  for (const CraftingVariant& variant : variants) {
    MergedCrafting single = Single(variant);
    const QString key = LayoutKey(single);
    auto found = groupOf.find(key);
    if (found == groupOf.end()) {
      found = groupOf.emplace(key, groups.size()).first;
      groups.emplace_back();
    }
    groups[found->second].push_back(std::move(single));
  }

  std::vector<MergedCrafting> merged;
  for (std::vector<MergedCrafting>& group : groups) {
    // All members of a group share this slot count, because their common cellSlot sequence fixes
    // it. A group is never empty, since it is created only when a recipe goes into it.
    const std::size_t slotCount = group.front().slotItems.size();
    bool changed = true;
    // Merging along one slot can make recipes equal along another, so passes repeat. Take
    // (a,x),(a,y),(b,x),(b,y): the slot 0 pass leaves ({a,b},x) and ({a,b},y), each standing for 2
    // variants. The slot 1 pass then leaves one recipe ({a,b},{x,y}) standing for 4.
    while (changed && group.size() > 1) {
      changed = false;
      for (std::size_t slot = 0; slot < slotCount; ++slot) {
        if (MergeAlong(group, slot)) changed = true;
      }
    }
    for (MergedCrafting& recipe : group) merged.push_back(std::move(recipe));
  }
  return merged;
}
