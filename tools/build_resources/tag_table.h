// TagTable: the item tags the builder knows, each with its raw values (item ids and "#" tag
// references, as a tag file holds them) and its members resolved to item ids. Merging recipe
// variants asks it which tag, if any, stands for exactly a set of items.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TagDefinition {
  QString path;           // "planks" for #minecraft:planks
  QStringList values;     // "minecraft:oak_planks", "#minecraft:oak_logs", ...
  bool forTools = false;  // preferred for results that wear out, when two tags fit
};

class TagTable {
 public:
  // Reads {"tags": [{"name", "values", "tools"?}, ...]}; nullopt with `error` on a bad file,
  // a tag defined twice, a reference to an unknown tag, or a tag that includes itself.
  static std::optional<TagTable> FromJson(const QByteArray& bytes, QString* error);

  const std::vector<TagDefinition>& tags() const { return tags_; }
  // The item ids a tag stands for, depth first, each once; empty for an unknown path.
  QStringList Members(const QString& path) const;
  // The path of the tag whose members are exactly `ids`, or "" when none is. Tags are tried in
  // table order; a tag marked for tools wins for a tool result and is passed over otherwise.
  QString Matching(const QSet<QString>& ids, bool toolResult) const;

 private:
  std::vector<TagDefinition> tags_;
  std::vector<QStringList> members_;  // parallel to tags_
  std::vector<QSet<QString>> memberSets_;
};
