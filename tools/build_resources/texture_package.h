// The minecraft-textures package: for every release from 1.12 on, each item's id, English name
// and icon (the picture the inventory shows, 32 by 32), in dist/textures/json/<release>.id.json
// as {"items": {"minecraft:stone": {"readable": "Stone", "texture": "data:image/png;base64,…"}}}.
// It has no recipes and no tags; the builder takes the items of releases newer than
// minecraft-data from it.
#pragma once

#include "build_resources/first_release.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TexturedItem {
  QString name;     // "poplar_planks": the id without "minecraft:"
  QString english;  // "Poplar Planks"
  QByteArray icon;  // PNG bytes; empty when the entry has none
};

class TexturePackage {
 public:
  // `root` holds dist/textures/json/.
  explicit TexturePackage(QString root) : root_(std::move(root)) {}

  // The releases with a file, oldest first.
  QStringList Releases() const;
  // The items of one release, in no particular order; nullopt with `error` when its file is
  // unreadable.
  std::optional<std::vector<TexturedItem>> Items(const QString& release, QString* error) const;

 private:
  QString root_;
};

// The names of `items`, as a list for FirstReleases.
ReleaseItemList NamesOf(const QString& release, const std::vector<TexturedItem>& items);
