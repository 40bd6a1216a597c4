/*
 * Packs an item's id into a drag payload under the program's own type, and looks that id up again.
 */
#include "editor/item_drag.h"

#include "catalogue/catalogue.h"

#include <QMimeData>

QMimeData* MakeItemDragData(const Item& item) {
  auto* data = new QMimeData;
  data->setData(kItemDragType, item.id.toUtf8());
  data->setText(item.id);
  return data;
}

Item* DraggedItem(const Catalogue& catalogue, const QMimeData& data) {
  if (!data.hasFormat(kItemDragType)) return nullptr;
  return catalogue.FindItem(QString::fromUtf8(data.data(kItemDragType)));
}
