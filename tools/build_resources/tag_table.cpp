/*
 * Reads tag definitions from a JSON list and flattens each into its full member list. FromJson
 * validates every definition, indexes them by path, and expands each with Expand, which resolves
 * "#minecraft:" references recursively. The flattened lists and their sets are stored parallel to
 * the definitions. Members and Matching answer lookups from those stored results by linear scan.
 */
#include "build_resources/tag_table.h"

#include "json/json_value.h"

#include <QHash>

namespace {

const QString kTagPrefix = QStringLiteral("#minecraft:");

// Expands `index` into `out`; `onPath` catches a tag that reaches itself again.
bool Expand(const std::vector<TagDefinition>& tags, const QHash<QString, int>& byPath, int index,
            QList<bool>& onPath, QStringList& out, QSet<QString>& seen, QString* error) {
  // Finding the tag already on the current path means a cycle, such as A naming B and B naming A,
  // and the whole table fails.
  if (onPath[index]) {
    if (error) *error = QStringLiteral("tag %1 includes itself").arg(tags[index].path);
    return false;
  }
  onPath[index] = true;
  for (const QString& value : tags[index].values) {
    // A value starting with '#' must be "#minecraft:" followed by a defined path. Any other
    // namespace counts as unknown.
    if (value.startsWith(QLatin1Char('#'))) {
      const int inner =
          value.startsWith(kTagPrefix) ? byPath.value(value.mid(kTagPrefix.size()), -1) : -1;
      if (inner < 0) {
        if (error)
          *error = QStringLiteral("tag %1 names unknown tag %2").arg(tags[index].path, value);
        return false;
      }
      if (!Expand(tags, byPath, inner, onPath, out, seen, error)) return false;
    } else if (!seen.contains(value)) {
      seen.insert(value);
      out.push_back(value);
    }
  }
  // Clearing the mark on the way out lets two branches reach the same tag without it counting as a
  // cycle.
  onPath[index] = false;
  return true;
}

}  // namespace

std::optional<TagTable> TagTable::FromJson(const QByteArray& bytes, QString* error) {
  const std::optional<JsonValue> root = ParseJson(bytes);
  // A parse failure and a root without a "tags" array give the same error.
  const JsonValue* list =
      root && root->isObject() ? root->asObject().find(QStringLiteral("tags")) : nullptr;
  if (list == nullptr || !list->isArray()) {
    if (error) *error = QStringLiteral("the tag list is not a JSON object with a \"tags\" array");
    return std::nullopt;
  }

  TagTable table;
  QHash<QString, int> byPath;
  for (const JsonValue& element : list->asArray()) {
    const JsonValue* name =
        element.isObject() ? element.asObject().find(QStringLiteral("name")) : nullptr;
    const JsonValue* values =
        element.isObject() ? element.asObject().find(QStringLiteral("values")) : nullptr;
    if (name == nullptr || !name->isString() || values == nullptr || !values->isArray()) {
      if (error) *error = QStringLiteral("a tag without a name or values");
      return std::nullopt;
    }
    TagDefinition tag;
    tag.path = name->asString();
    for (const JsonValue& value : values->asArray()) {
      if (!value.isString()) {
        if (error) *error = QStringLiteral("tag %1 has a value that is not a string").arg(tag.path);
        return std::nullopt;
      }
      tag.values.push_back(value.asString());
    }
    const JsonValue* tools = element.asObject().find(QStringLiteral("tools"));
    // Only a JSON true marks a tag for tools. A missing "tools" or a value of any other type
    // counts as false.
    tag.forTools = tools != nullptr && tools->isBool() && tools->asBool();
    // A path defined twice fails the whole table rather than letting one definition replace the
    // other.
    if (byPath.contains(tag.path)) {
      if (error) *error = QStringLiteral("tag %1 is defined twice").arg(tag.path);
      return std::nullopt;
    }
    byPath.insert(tag.path, static_cast<int>(table.tags_.size()));
    table.tags_.push_back(std::move(tag));
  }

  for (int i = 0; i < static_cast<int>(table.tags_.size()); ++i) {
    // Each tag starts with fresh path marks and a fresh seen set, so no members leak from one tag
    // into the next. A failure in any tag fails the table.
    QList<bool> onPath(table.tags_.size(), false);
    QStringList members;
    QSet<QString> seen;
    if (!Expand(table.tags_, byPath, i, onPath, members, seen, error)) return std::nullopt;
    table.members_.push_back(members);
    table.memberSets_.push_back(seen);
  }
  return table;
}

QStringList TagTable::Members(const QString& path) const {
  // An unknown path gives an empty list, the same as a tag with no members.
  for (std::size_t i = 0; i < tags_.size(); ++i) {
    if (tags_[i].path == path) return members_[i];
  }
  return {};
}

// Only tags whose member set equals ids exactly are considered. The first with a matching forTools
// wins. Otherwise the first with that set in definition order is returned, and "" when no tag
// matches.
QString TagTable::Matching(const QSet<QString>& ids, bool toolResult) const {
  QString fallback;
  for (std::size_t i = 0; i < tags_.size(); ++i) {
    if (memberSets_[i] != ids) continue;
    if (tags_[i].forTools == toolResult) return tags_[i].path;
    if (fallback.isEmpty()) fallback = tags_[i].path;
  }
  return fallback;
}
