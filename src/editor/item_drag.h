// Dragging an item from the item browser onto a slot: the drag carries the item's id under
// the program's own type, so only drags of catalogue items are taken by the slots.
#pragma once

#include <QString>

class QMimeData;
struct Catalogue;
struct Item;

inline const QString kItemDragType = QStringLiteral("application/x-tessaline-item");

// A new drag payload for `item` (the caller or the drag owns it).
QMimeData* MakeItemDragData(const Item& item);
// The catalogue item a drag carries; null for any other drag.
Item* DraggedItem(const Catalogue& catalogue, const QMimeData& data);
