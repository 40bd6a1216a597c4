// Entries the resource archive does not hold: unknown ids a recipe names, and the item tags of
// the open datapack.
#include "catalogue/catalogue.h"

#include <algorithm>

Item* Catalogue::FindOrAddUnknown(const QString& id) {
  if (id.isEmpty()) return nullptr;
  if (Item* found = FindItem(id)) return found;
  if (Item* made = unknownIndex_.value(id, nullptr)) return made;
  std::unique_ptr<Item> item =
      id.startsWith(u'#') ? std::make_unique<ItemTag>() : std::make_unique<Item>();
  item->id = id;
  item->name = id;
  item->isTag = id.startsWith(u'#');
  item->unknown = true;
  Item* added = unknownItems_.emplace_back(std::move(item)).get();
  unknownIndex_.insert(id, added);
  return added;
}

void Catalogue::SetPackTags(const std::vector<PackTag>& packTags) {
  auto& tagCategory = categories[QStringLiteral("#Tags")];
  for (ItemTag* old : activePackTags_) {
    std::erase(tagCategory, old);
    if (tagIndex_.value(old->id) == old) tagIndex_.remove(old->id);
  }
  activePackTags_.clear();
  const bool gameTagsChanged = !changedGameTags_.empty();
  for (auto& [tag, own] : changedGameTags_) tag->values = std::move(own);
  changedGameTags_.clear();
  joinedPackTags_ = packTags;

  for (const auto& [id, values, replace] : packTags) {
    if (!id.startsWith(u'#')) continue;
    if (ItemTag* game = tagIndex_.value(id, nullptr)) {
      changedGameTags_.emplace_back(game, game->values);
      if (replace) game->values.clear();
      for (const QString& value : values) {
        if (!game->values.contains(value)) game->values.append(value);
      }
      continue;
    }
    // A tag of a pack opened before comes back as the same entry, so slots that held it see
    // its new values.
    ItemTag* tag = nullptr;
    for (const auto& stored : packTagStore_) {
      if (stored->id == id) tag = stored.get();
    }
    if (tag == nullptr) {
      auto made = std::make_unique<ItemTag>();
      made->id = id;
      made->name = id;
      made->isTag = true;
      tag = packTagStore_.emplace_back(std::move(made)).get();
    }
    tag->values = values;
    tagIndex_.insert(id, tag);
    activePackTags_.push_back(tag);
  }
  // Members after every tag is indexed: a pack tag may name another, and a game tag may name
  // one the pack changed.
  if (gameTagsChanged || !changedGameTags_.empty()) {
    for (const auto& tag : tags) {
      tag->members.clear();
      ResolveTag(*this, *tag, *tag);
    }
  }
  for (ItemTag* tag : activePackTags_) {
    tag->members.clear();
    ResolveTag(*this, *tag, *tag);
  }
  for (ItemTag* tag : activePackTags_) tagCategory.push_back(tag);
}
