// The pack's item tags as the game's tag loader sees them: a tag that includes itself, directly
// or through other tags, is refused by the game with every tag on the loop, and every recipe
// using one of them is skipped.
#include "check/check_context.h"
#include "format/data_path.h"

#include "json/json_value.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>

namespace check {
namespace {

// The "#" values of a tag file, required or not: the loader follows both.
QStringList NestedTags(const QByteArray& bytes, bool* replace) {
  QStringList nested;
  const std::optional<JsonValue> document = ParseJson(bytes);
  if (!document || !document->isObject()) return nested;
  const JsonValue* replaces = document->asObject().find(QStringLiteral("replace"));
  *replace = replaces != nullptr && replaces->isBool() && replaces->asBool();
  const JsonValue* values = document->asObject().find(QStringLiteral("values"));
  if (values == nullptr || !values->isArray()) return nested;
  for (const JsonValue& value : values->asArray()) {
    QString reference;
    if (value.isString()) {
      reference = value.asString();
    } else if (value.isObject()) {
      const JsonValue* id = value.asObject().find(QStringLiteral("id"));
      if (id != nullptr && id->isString()) reference = id->asString();
    }
    if (reference.startsWith(u'#')) nested.push_back(FullReference(reference));
  }
  return nested;
}

}  // namespace

void CheckTagLoops(const Context& context, std::vector<Finding>& findings) {
  // Each tag's nested tags: the pack's files, joined to the game's tag of the same id unless the
  // pack's replaces it.
  std::map<QString, QStringList> nested;  // ordered, so findings come in a stable order
  QHash<QString, QString> pathOf;
  const QString tagFolder = context.row->itemTagFolder;  // "tags/item"
  for (const PackFile& file : context.files) {
    const std::optional<DataPath> place = SplitDataPath(file.path);
    if (!place || place->folder != tagFolder || !place->rest.endsWith(QLatin1String(".json"))) {
      continue;
    }
    const QString id = u'#' + place->id();
    bool replace = false;
    nested[id] += NestedTags(file.bytes, &replace);
    pathOf.insert(id, file.path);
    if (!replace && context.catalogue != nullptr) {
      if (const Item* game = context.catalogue->FindItem(id); game != nullptr && game->isTag) {
        for (const QString& value : static_cast<const ItemTag*>(game)->values) {
          if (value.startsWith(u'#')) nested[id].push_back(FullReference(value));
        }
      }
    }
  }
  const auto next = [&](const QString& id) -> QStringList {
    if (const auto found = nested.find(id); found != nested.end()) return found->second;
    if (context.catalogue == nullptr) return {};
    const Item* game = context.catalogue->FindItem(id);
    if (game == nullptr || !game->isTag) return {};
    QStringList values;
    for (const QString& value : static_cast<const ItemTag*>(game)->values) {
      if (value.startsWith(u'#')) values.push_back(FullReference(value));
    }
    return values;
  };

  // Depth-first from each pack tag; a tag met again while on the path closes a loop. Each loop
  // is told once, starting at its first tag in order.
  QSet<QString> told;
  QSet<QString> done;
  for (const auto& [start, values] : nested) {
    if (done.contains(start)) continue;
    QStringList path{start};
    std::vector<std::pair<QStringList, qsizetype>> stack{{next(start), 0}};
    QSet<QString> onPath{start};
    while (!stack.empty()) {
      auto& [children, position] = stack.back();
      if (position >= children.size()) {
        done.insert(path.back());
        onPath.remove(path.back());
        path.removeLast();
        stack.pop_back();
        continue;
      }
      const QString child = children[position++];
      if (onPath.contains(child)) {
        QStringList loop = path.mid(path.indexOf(child));
        const auto first = std::min_element(loop.begin(), loop.end());
        std::rotate(loop.begin(), first, loop.end());
        const QString key = loop.join(u' ');
        if (told.contains(key)) continue;
        told.insert(key);
        loop.push_back(loop.front());
        const QString& id = loop.front();
        Add(findings, FindingLevel::Error, QStringLiteral("tag-loop"), QString(),
            pathOf.value(id, pathOf.value(path.front())),
            loop.size() == 2
                ? QStringLiteral("The item tag %1 includes itself: the game refuses to load it, "
                                 "and every recipe using it is skipped")
                      .arg(id)
                : QStringLiteral("The item tag %1 includes itself through other tags (%2): the "
                                 "game refuses to load every tag on that loop, and every recipe "
                                 "using one of them is skipped")
                      .arg(id, loop.join(QStringLiteral(" \u2192 "))));
        continue;
      }
      if (done.contains(child)) continue;
      path.push_back(child);
      onPath.insert(child);
      stack.emplace_back(next(child), 0);
    }
  }
}

}  // namespace check
