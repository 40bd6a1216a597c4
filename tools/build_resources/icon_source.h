// Choosing and reading an item's icon. An item shows its item texture; a block item its own
// block texture: "<name>", else "<name>_front", else "<name>_side" (a crafting table shows its
// front, a grass block its side); where the data names a texture for the item, that one is
// used unless it belongs to another block (the public data draws a crafting table with oak
// planks). Animated textures are cut to their first frame.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Reads one texture: folder "item", "block" or another texture folder, and the path below it
// without ".png". Empty bytes when there is none.
using TextureReader = std::function<QByteArray(const QString& folder, const QString& path)>;

// `mapped` is the texture the data names for the item ("minecraft:block/stone",
// "items/compass_16"), or "" when the data names none. Empty when no candidate is a PNG.
QByteArray ChooseIcon(const TextureReader& read, const QString& name, const QString& mapped,
                      bool isBlock);

// The textures of the minecraft-assets package: data/<version>/items/ and blocks/.
class PackageTextures {
 public:
  explicit PackageTextures(QString versionRoot) : root_(std::move(versionRoot)) {}
  QByteArray Icon(const QString& name, const QString& mapped, bool isBlock) const;

 private:
  QString root_;
};
