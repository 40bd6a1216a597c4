// The one place that takes an entry path of a pack apart as data/<namespace>/<folder>/<path>
// and puts it together again. The folder is one of the version table's data folders (in either
// spelling, "tags/item" counting as one folder) when the path is in one, else the path's first
// segment below the namespace ("worldgen", "dimension").
#pragma once

#include "format/version_table.h"

#include <QString>
#include <QStringView>

#include <optional>

struct DataPath {
  QString nameSpace;  // "mypack"
  QString folder;     // "recipe", "tags/items", "worldgen"
  QString rest;       // below the folder: "smelting/bread.json"; never empty
  // The version table's folder this is, nullptr for a folder the table does not name.
  const DataFolder* known = nullptr;
  bool plural = false;  // spelt the way releases up to 1.20.6 read it

  // The id the file stands for: "mypack:smelting/bread" (without ".json").
  QString id() const;
};

// nullopt for a path outside data/<namespace>/<folder>/ or one that ends at a folder.
std::optional<DataPath> SplitDataPath(QStringView path);
// data/<nameSpace>/<folder>/<rest>.
QString JoinDataPath(const QString& nameSpace, const QString& folder, const QString& rest);
// The entry of `kind` for the row's game: data/<nameSpace>/<row's folder>/<rest>; "" when the
// row's game reads no such folder.
QString JoinDataPath(const FormatRow& row, DataFolderKind kind, const QString& nameSpace,
                     const QString& rest);
// Where a row's game reads the entry at `path`: a renamed folder in the row's spelling; the path
// itself for every other entry and for a folder the row's game has none of.
QString DataPathFor(const QString& path, const FormatRow& row);
