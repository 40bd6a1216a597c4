// LoadItemTags and ResolveTag: the tags of the "tags/" entries, resolved to their items.
#include "catalogue/catalogue.h"

#include <unordered_set>
#include <utility>

void ResolveTag(const Catalogue& catalogue, const ItemTag& source, ItemTag& target) {
  // Depth-first walk with an explicit stack, so a long chain of nested tags cannot exhaust
  // the call stack. `onPath` holds the tags being expanded right now: meeting one of them
  // again is a cycle and that value is skipped, while everything reached before stays.
  std::vector<std::pair<const ItemTag*, qsizetype>> stack{{&source, 0}};
  std::unordered_set<const ItemTag*> onPath{&source};
  int visits = 0;
  while (!stack.empty()) {
    const ItemTag* tag = stack.back().first;
    const qsizetype next = stack.back().second++;
    if (next >= tag->values.size()) {
      onPath.erase(tag);
      stack.pop_back();
      continue;
    }
    if (++visits > kMaxTagExpansion) break;
    Item* found = catalogue.FindItem(tag->values[next]);
    if (found == nullptr) continue;
    if (!found->isTag) {
      target.members.push_back(found);
      continue;
    }
    const auto* nested = static_cast<const ItemTag*>(found);
    if (onPath.insert(nested).second) stack.emplace_back(nested, 0);
  }
}

void LoadItemTags(Catalogue& catalogue, ResourceArchive& archive, JsonCursor& json) {
  auto& tagCategory = catalogue.categories[QStringLiteral("#Tags")];
  catalogue.ClearTags();
  const QString prefix = QStringLiteral("tags/");
  const QString suffix = QStringLiteral(".json");
  if (archive.NextEntryWithPrefix(prefix)) {
    while (archive.NextEntryWithPrefix(QString())) {
      const QString entry = archive.CurrentEntryName();
      if (entry.isEmpty()) break;
      if (!entry.endsWith(suffix)) continue;
      const QString path = entry.mid(prefix.size(), entry.size() - prefix.size() - suffix.size());
      ItemTag* tag = catalogue.AddTag(QStringLiteral("#minecraft:") + path);
      tagCategory.push_back(tag);
      // The current entry, not a lookup by name: that would scan the entry list once per tag.
      if (JsonOpenEntry(json, archive, QString())) {
        tag->replace = json.JsonGetBoolean(QStringLiteral("replace"), false);
        const JsonValue* values = json.JsonGetValue(QStringLiteral("values"));
        if (values != nullptr && values->isArray()) {
          json.JsonGetStringList(QStringLiteral("values"), tag->values);
        }
        json.JsonCloseDocument();
      }
    }
  }
  for (const auto& tag : catalogue.tags) ResolveTag(catalogue, *tag, *tag);
}
