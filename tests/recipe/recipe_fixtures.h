// Small fixtures shared by the recipe tests: catalogue items made on the spot, and expected
// JSON text written with "\n" and compared with the composer's CR LF.
#pragma once

#include "catalogue/item.h"
#include "recipe/recipe.h"
#include "support/fixtures.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <ostream>
#include <vector>

// Hands out one stable Item per id, as the registry would; ids beginning with "#" are tags.
class ItemPool {
 public:
  Item* get(const QString& id) {
    for (const auto& item : items_) {
      if (item->id == id) return item.get();
    }
    std::unique_ptr<Item> item =
        id.startsWith(u'#') ? std::make_unique<ItemTag>() : std::make_unique<Item>();
    item->id = id;
    item->name = id;
    item->isTag = id.startsWith(u'#');
    items_.push_back(std::move(item));
    return items_.back().get();
  }
  GridCellList cell(std::initializer_list<const char*> ids) {
    GridCellList list;
    for (const char* id : ids) list.push_back(get(QString::fromUtf8(id)));
    return list;
  }

 private:
  std::vector<std::unique_ptr<Item>> items_;
};

using fixtures::Crlf;

inline void PrintTo(const Recipe& recipe, std::ostream* out) {
  *out << "{type=" << recipe.type.toStdString() << " group=" << recipe.group.toStdString()
       << " pattern=[" << recipe.pattern[0].toStdString() << "|" << recipe.pattern[1].toStdString()
       << "|" << recipe.pattern[2].toStdString() << "] key=[";
  for (const KeyEntry& entry : recipe.key) {
    *out << entry.letter.toStdString() << ":" << entry.items.join(',').toStdString() << " ";
  }
  *out << "] ingredients=[";
  for (const IngredientEntry& entry : recipe.ingredients) {
    *out << "(" << entry.items.join(',').toStdString() << ")";
  }
  *out << "] result=" << recipe.result.item.toStdString() << " x" << recipe.result.count
       << " experience=" << recipe.experience << " cookingtime=" << recipe.cookingtime
       << " trigger=" << recipe.trigger_item.toStdString() << "}";
}
