/*
 * Keeps the catalogue's item and tag lists in step with their id lookup indexes, and removes every
 * category listing and tag member pointing at entries that are about to be freed.
 */
#include "catalogue/catalogue.h"

#include <algorithm>

Item* Catalogue::FindItem(const QString& id) const {
  if (id.isEmpty()) return nullptr;
  // A leading '#' sends the lookup to the tag index only, so a tag id never matches an item.
  if (id.front() == QLatin1Char('#')) return tagIndex_.value(id, nullptr);
  return itemIndex_.value(id, nullptr);
}

QString Catalogue::FirstRelease(const QString& itemId) const {
  const Item* item = FindItem(itemId);
  return item != nullptr ? item->firstRelease : QString();
}

// The first entry with an id wins, as a scan of the list in order would find it.
void Catalogue::indexItem(Item* item) {
  if (!itemIndex_.contains(item->id)) itemIndex_.insert(item->id, item);
}

void Catalogue::indexTag(ItemTag* tag) {
  if (!tagIndex_.contains(tag->id)) tagIndex_.insert(tag->id, tag);
}

Item* Catalogue::AddItem(const QString& id) {
  auto item = std::make_unique<Item>();
  item->id = id;
  item->name = SecondIdField(id);
  Item* added = items.emplace_back(std::move(item)).get();
  indexItem(added);
  return added;
}

ItemTag* Catalogue::AddTag(const QString& id) {
  auto tag = std::make_unique<ItemTag>();
  tag->id = id;
  tag->name = QLatin1Char('#') + SecondIdField(id);
  tag->isTag = true;
  ItemTag* added = tags.emplace_back(std::move(tag)).get();
  indexTag(added);
  return added;
}

void Catalogue::ClearItems() {
  if (items.empty()) return;
  for (auto& [name, list] : categories) {
    // Pruning must come before items.clear(), since this test dereferences each pointer and the
    // entries it points at still have to be alive.
    std::erase_if(list, [](const Item* item) { return !item->isTag; });
  }
  // Tag members point at items, so they go too; the tags themselves stay listed.
  for (auto& tag : tags) tag->members.clear();
  itemIndex_.clear();
  items.clear();
}

void Catalogue::ClearTags() {
  if (tags.empty()) return;
  for (auto& [name, list] : categories) {
    std::erase_if(list, [](const Item* item) { return item->isTag; });
  }
  tagIndex_.clear();
  tags.clear();
}
