/*
 * Picks the texture an item's icon comes from. ChooseIcon builds an ordered list of (folder, path)
 * candidates and asks a TextureReader for each in turn; PackageTextures supplies a reader over the
 * minecraft-assets folder layout and passes it to ChooseIcon.
 */
#include "build_resources/icon_source.h"

#include "build_resources/png_icon.h"

#include <QFile>

#include <utility>
#include <vector>

namespace {

// "minecraft:block/stone", "blocks/stone", "items/compass_16" -> {"block", "stone"}, ...
std::pair<QString, QString> SplitTexture(QString texture) {
  // Only the first slash splits, so "item/a/b" gives {"item", "a/b"}; a texture with no slash gets
  // an empty folder.
  if (texture.startsWith(QStringLiteral("minecraft:"))) texture = texture.mid(10);
  const qsizetype slash = texture.indexOf(QLatin1Char('/'));
  if (slash < 0) return {QString(), texture};
  QString folder = texture.left(slash);
  if (folder == QStringLiteral("blocks")) folder = QStringLiteral("block");
  if (folder == QStringLiteral("items")) folder = QStringLiteral("item");
  return {folder, texture.mid(slash + 1)};
}

}  // namespace

QByteArray ChooseIcon(const TextureReader& read, const QString& name, const QString& mapped,
                      bool isBlock) {
  const QString block = QStringLiteral("block");
  std::vector<std::pair<QString, QString>> candidates;
  const std::vector<std::pair<QString, QString>> ownBlock = {
      {block, name},
      {block, name + QStringLiteral("_front")},
      {block, name + QStringLiteral("_side")}};
  if (!mapped.isEmpty()) {
    const auto texture = SplitTexture(mapped);
    const QString base = texture.second.section(QLatin1Char('/'), -1);
    // A mapped texture whose last path part does not start with the item's name belongs elsewhere,
    // so the block's own textures come first: crafting_table mapped to block/oak_planks tries
    // crafting_table, crafting_table_front, crafting_table_side, then oak_planks.
    if (isBlock && !base.startsWith(name)) candidates = ownBlock;
    candidates.push_back(texture);
  } else {
    candidates.push_back({QStringLiteral("item"), name});
    if (isBlock) {
      candidates.insert(candidates.end(), ownBlock.begin(), ownBlock.end());
      candidates.push_back({block, name + QStringLiteral("_top")});
    }
  }
  for (const auto& [folder, path] : candidates) {
    const QByteArray bytes = read(folder, path);
    if (bytes.isEmpty()) continue;
    // A candidate whose bytes FirstSquareFrame rejects is passed over like a missing one.
    if (std::optional<QByteArray> icon = FirstSquareFrame(bytes)) return *icon;
  }
  return {};
}

QByteArray PackageTextures::Icon(const QString& name, const QString& mapped, bool isBlock) const {
  const TextureReader read = [this](const QString& folder, const QString& path) {
    QString dir = folder;
    // The package folders are plural, so the singular folder names ChooseIcon uses are turned back
    // here.
    if (folder == QStringLiteral("block")) dir = QStringLiteral("blocks");
    if (folder == QStringLiteral("item")) dir = QStringLiteral("items");
    QFile file(root_ + QLatin1Char('/') + dir + QLatin1Char('/') + path + QStringLiteral(".png"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  return ChooseIcon(read, name, mapped, isBlock);
}
