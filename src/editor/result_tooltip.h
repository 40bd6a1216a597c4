// What the result slot shows of the result's item data: its tooltip as the game draws one
// (the custom name in its colour, the enchantments, the lore, "Unbreakable"), and whether the
// item glints.
#pragma once

#include "format/item_components.h"

#include <QString>

struct Item;

// The tooltip as rich text; "" for no item.
QString ResultTooltip(const Item* item, const ItemComponents& components);
// The name the item data gives the result (custom name, else item name) as plain text; "" for
// none.
QString ResultCustomName(const ItemComponents& components);
// The result glints: enchanted, unless the data turns the glint off, or the glint forced on.
bool ResultGlints(const ItemComponents& components);
// "Sharpness V" for minecraft:sharpness at level 5.
QString EnchantmentLine(const ItemEnchantment& enchantment);
