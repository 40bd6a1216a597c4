/*
 * Splits pack entry paths of the form data/<namespace>/<folder>/<rest> into a DataPath and joins
 * them back. SplitDataPath finds the namespace by position and asks FolderAtStart for one of the
 * version table's folders in either spelling; otherwise it falls back to the first segment.
 * DataPathFor chains the split and the join to respell a known folder for another row.
 */
#include "format/data_path.h"

namespace {

// The table's folder `below` (the path after data/<ns>/) starts with, and whether in the plural.
const DataFolder* FolderAtStart(QStringView below, bool& plural) {
  // A folder matches only when a '/' follows it and at least one character follows that, so
  // "recipe" does not match "recipes/x" and "recipe/" alone is no match.
  auto starts = [&](const QString& folder) {
    return !folder.isEmpty() && below.size() > folder.size() + 1 && below.startsWith(folder) &&
           below[folder.size()] == u'/';
  };
  // Singular is tried before plural for each folder, and the first folder in table order that
  // matches wins.
  for (const DataFolder& folder : DataFolders()) {
    if (starts(folder.singular)) {
      plural = false;
      return &folder;
    }
    if (starts(folder.plural)) {
      plural = true;
      return &folder;
    }
  }
  return nullptr;
}

}  // namespace

QString DataPath::id() const {
  return nameSpace + u':' + (rest.endsWith(QLatin1String(".json")) ? rest.chopped(5) : rest);
}

std::optional<DataPath> SplitDataPath(QStringView path) {
  // Read by positions: a pack has thousands of entries.
  if (!path.startsWith(QLatin1String("data/"))) return std::nullopt;
  const qsizetype nsEnd = path.indexOf(u'/', 5);
  if (nsEnd < 0) return std::nullopt;
  const QStringView below = path.mid(nsEnd + 1);
  DataPath at;
  at.nameSpace = path.mid(5, nsEnd - 5).toString();
  at.known = FolderAtStart(below, at.plural);
  qsizetype folderSize = 0;
  if (at.known != nullptr) {
    folderSize = (at.plural ? at.known->plural : at.known->singular).size();
  } else {
    // An unknown folder is the first segment, so data/ns/pack.json, which has no slash below the
    // namespace, fails.
    folderSize = below.indexOf(u'/');
    if (folderSize < 0) return std::nullopt;
  }
  at.folder = below.left(folderSize).toString();
  at.rest = below.mid(folderSize + 1).toString();
  // Catches an unknown folder with nothing after it, e.g. data/ns/worldgen/.
  if (at.rest.isEmpty()) return std::nullopt;
  return at;
}

QString JoinDataPath(const QString& nameSpace, const QString& folder, const QString& rest) {
  return QStringLiteral("data/") + nameSpace + u'/' + folder + u'/' + rest;
}

QString JoinDataPath(const FormatRow& row, DataFolderKind kind, const QString& nameSpace,
                     const QString& rest) {
  const QString folder = row.folder(kind);
  return folder.isEmpty() ? QString() : JoinDataPath(nameSpace, folder, rest);
}

QString DataPathFor(const QString& path, const FormatRow& row) {
  const std::optional<DataPath> at = SplitDataPath(path);
  if (!at || at->known == nullptr) return path;
  const QString folder = row.folder(at->known->kind);
  // Kept as is when the row has no folder of this kind or already spells it the same way.
  if (folder.isEmpty() || folder == at->folder) return path;
  return JoinDataPath(at->nameSpace, folder, at->rest);
}
