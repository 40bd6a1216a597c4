// Catalogue: everything read from the resource archive at start-up: the item registry with
// icons and the release each item arrived in, the tags, the category map that the item browser
// filters by, the item-name languages, and the game releases the archive was built from.
// Owned by the application state for the whole run.
#pragma once

#include "archive/resource_archive.h"
#include "catalogue/item.h"
#include "catalogue/source_releases.h"
#include "json/json_cursor.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

struct Language {
  QString code;    // "de_de"; "mine_mine" for the pseudo-language
  QString base;    // first "_"-separated field of the code
  QString name;    // "Deutsch"; "Minecraft IDs"
  QString region;  // "Deutschland"; ""
};

// Category name -> items in the order they were added. Keys compare by UTF-16 units.
using CategoryMap = std::map<QString, std::vector<Item*>>;

struct Catalogue {
  std::vector<std::unique_ptr<Item>> items;    // registry order
  std::vector<std::unique_ptr<ItemTag>> tags;  // archive order
  CategoryMap categories;
  std::vector<Language> languages;  // pseudo-language first, then ascending by code
  int currentLanguage = -1;         // position of the language last selected, -1 for none
  SourceReleases sourceReleases;    // SourceReleasesLine(sourceReleases) for the status bar

  // Exact id lookup: "#..." searches the tags, anything else the items; first match wins.
  Item* FindItem(const QString& id) const;
  // The release an item arrived in ("1.13" for the items of the oldest release recorded);
  // "" for a tag, an unknown id, or an archive that does not record it.
  QString FirstRelease(const QString& itemId) const;

  // Keeps the lookup index in step with the lists; loaders call it after appending.
  void indexItem(Item* item);
  void indexTag(ItemTag* tag);

  // Append a new item (name = short id) or tag (name = "#" + short id) and index it.
  Item* AddItem(const QString& id);
  ItemTag* AddTag(const QString& id);
  // Empty the item or the tag list and drop every pointer to the dropped entries from the
  // index, the categories and the tag members, so nothing is left dangling.
  void ClearItems();
  void ClearTags();

  // The entry for `id`, or else an unknown entry made for it once (name = the id, no icon),
  // kept for the whole run so slots may point at it. nullptr only for an empty id.
  Item* FindOrAddUnknown(const QString& id);

  // The item tags of the open datapack ("#ns:path" and their values), joined to the catalogue
  // while it is open: listed under "#Tags", usable in slots, their members resolved like the
  // game's. Calling it again replaces the previous pack's tags. A pack tag that has the id of
  // a game tag changes the game's tag as the game does while the pack is loaded: its values
  // join the game's, or replace them (`replace`); the game's come back when the pack goes.
  // Entries stay alive for the run (slots and undo steps may still point at a tag of a pack
  // closed since); only their listing goes.
  struct PackTag {
    QString id;
    QStringList values;
    bool replace = false;
    bool operator==(const PackTag&) const = default;
  };
  void SetPackTags(const std::vector<PackTag>& packTags);
  const std::vector<ItemTag*>& activePackTags() const { return activePackTags_; }
  // What SetPackTags was given last.
  const std::vector<PackTag>& joinedPackTags() const { return joinedPackTags_; }

 private:
  std::vector<std::unique_ptr<Item>> unknownItems_;
  QHash<QString, Item*> unknownIndex_;
  std::vector<std::unique_ptr<ItemTag>> packTagStore_;
  std::vector<ItemTag*> activePackTags_;
  std::vector<PackTag> joinedPackTags_;
  // The game's tags a pack tag changed, with their own values.
  std::vector<std::pair<ItemTag*, QStringList>> changedGameTags_;
  QHash<QString, Item*> itemIndex_;
  QHash<QString, ItemTag*> tagIndex_;
};

// Loaders, run in this order while the resource archive is open.
void LoadItemRegistry(Catalogue& catalogue, ResourceArchive& archive, JsonCursor& json);
void LoadItemTags(Catalogue& catalogue, ResourceArchive& archive, JsonCursor& json);
void LoadLanguages(Catalogue& catalogue, ResourceArchive& archive, JsonCursor& json);
// Reads "releases.json" into sourceReleases; LoadItemRegistry calls it first, since the record
// tells where the items come from (the archive lists it first for that reason).
void LoadSourceReleases(Catalogue& catalogue, ResourceArchive& archive, JsonCursor& json);
// Rewrites item names from "language.json" of the open archive.
void ApplyLanguage(Catalogue& catalogue, ResourceArchive& archive, JsonCursor& json,
                   const QString& code);
// Appends to target.members the items that source's values stand for, depth first. Values
// naming nothing known are skipped; a tag already being expanded on the current path is not
// expanded again, so cycles end; at most kMaxTagExpansion values are visited, so tags that
// nest each other many times over cannot blow up exponentially.
void ResolveTag(const Catalogue& catalogue, const ItemTag& source, ItemTag& target);
inline constexpr int kMaxTagExpansion = 1 << 18;

// Decodes a PNG into a premultiplied ARGB image; null for anything libpng rejects or an image
// too large to be an icon (a side over 4096 pixels or more than 4 million pixels).
QImage DecodePngIcon(const char* data, std::size_t size);
