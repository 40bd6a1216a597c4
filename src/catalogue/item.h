// Item and ItemTag: one entry of the item catalogue. Items and tags are created at start-up
// and never removed or moved, so slots, category lists and browser rows hold plain pointers.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

struct Item {
  virtual ~Item() = default;
  QString id;    // "minecraft:stone"; for a tag "#minecraft:" + path
  QImage icon;   // null when the item has no usable icon (tags never have one)
  QString name;  // display name: the short id until an item language is applied
  bool isTag = false;
  bool craftable = false;         // a vanilla recipe produces it (browser suffix "®")
  bool usedAsIngredient = false;  // a vanilla recipe consumes it (browser suffix "ⁱ")
  QString firstRelease;           // the release it arrived in ("1.13"); "" when not recorded
  // How many of it one stack holds (1 to 99, the game's default for the item); 0 when the
  // archive does not record it, and nothing may be judged by it then.
  int maxStackSize = 0;
  // Not in the catalogue: an id a recipe names (a mod's item, a newer game's, minecraft:air)
  // kept so a slot can show and keep it. Never listed in the item browser.
  bool unknown = false;
};

struct ItemTag : Item {
  bool replace = false;
  QStringList values;          // raw "values" of the tag file: item ids or "#" tag ids
  std::vector<Item*> members;  // resolved items, depth-first, duplicates kept
};

// The text after the first ":" of an id, up to a second ":" if any; "" without a ":".
QString SecondIdField(const QString& id);

// The cells of the crafting grid, indexed [column][row]; each an ordered list of
// alternatives (items or tags).
using GridCellList = std::vector<Item*>;
using GridCellArray = GridCellList[3][3];
