/*
 * Builds a TagResolver closure that expands a tag id into item ids from the catalogue's tags and
 * the pack's own tags. The pack tags are moved into a shared Tags keyed by id, so every copy of
 * the resolver shares them. The catalogue pointer is only held, so the catalogue must outlive the
 * resolver.
 */
#include "library/tag_resolver.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace {

struct Tags {
  const Catalogue* catalogue = nullptr;
  QHash<QString, PackItemTag> pack;

  // Appends the items of `id`; false when neither the catalogue nor the pack knows it.
  bool expand(const QString& id, QStringList& items, QSet<QString>& visiting) const {
    if (visiting.contains(id)) return true;  // a cycle adds nothing more
    visiting.insert(id);
    bool known = false;
    const auto own = pack.constFind(id);
    // A pack tag with replace set hides the catalogue's tag of the same id. Otherwise the
    // catalogue's members come first, then the pack's values.
    const bool replaced = own != pack.constEnd() && own->replace;
    if (catalogue != nullptr && !replaced) {
      const Item* found = catalogue->FindItem(id);
      if (found != nullptr && found->isTag) {
        known = true;
        for (const Item* member : static_cast<const ItemTag*>(found)->members) {
          if (!items.contains(member->id)) items.append(member->id);
        }
      }
    }
    if (own != pack.constEnd()) {
      known = true;
      for (const QString& value : own->values) {
        if (value.startsWith(u'#')) {
          // A nested tag that neither source knows adds nothing and does not make the outer tag
          // unknown. Trace: #a holds ["#b","stone"] and #b holds ["#a"]; expanding #a meets #a
          // again inside #b, adds nothing there, and yields ["stone"].
          expand(value, items, visiting);
        } else if (!items.contains(value)) {
          items.append(value);
        }
      }
    }
    // Removing the id again lets a tag reached through two branches expand twice, while
    // items.contains keeps the result free of repeats.
    visiting.remove(id);
    return known;
  }
};

}  // namespace

TagResolver MakeTagResolver(const Catalogue* catalogue, std::vector<PackItemTag> packTags) {
  auto tags = std::make_shared<Tags>();
  tags->catalogue = catalogue;
  for (PackItemTag& tag : packTags) tags->pack.insert(tag.id, std::move(tag));
  return [tags](const QString& tagId) -> std::optional<QStringList> {
    QStringList items;
    QSet<QString> visiting;
    if (!tags->expand(tagId, items, visiting)) return std::nullopt;
    return items;
  };
}
