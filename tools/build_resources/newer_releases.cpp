/*
 * Splits the package's releases at the data's release, then reads each later release's item list
 * in the package's order and keeps the names that neither the data nor the baseline list holds.
 * The last list read supplies the icons, and each new item then takes its icon from that map.
 */
#include "build_resources/newer_releases.h"

#include "build_resources/png_icon.h"
#include "build_resources/release_order.h"

std::optional<NewerReleases> ReadNewerReleases(const TexturePackage& package,
                                               const QString& dataRelease,
                                               const QSet<QString>& dataItems, QString* error) {
  QString baseline;
  QStringList newer;
  for (const QString& release : package.Releases()) {
    // Every release not after the data's overwrites `baseline`, so it ends as the last such
    // release in the package's order, or "" when there is none and only `dataItems` count as
    // known.
    if (ReleaseBefore(dataRelease, release)) {
      newer.push_back(release);
    } else {
      baseline = release;
    }
  }

  NewerReleases out;
  QSet<QString> known = dataItems;
  std::map<QString, std::size_t> addedAt;
  std::vector<TexturedItem> newestItems;
  if (!baseline.isEmpty()) {
    auto items = package.Items(baseline, error);
    if (!items) return std::nullopt;
    for (const TexturedItem& item : *items) known.insert(item.name);
    newestItems = std::move(*items);
  }
  for (const QString& release : newer) {
    auto items = package.Items(release, error);
    if (!items) return std::nullopt;
    out.lists.push_back(NamesOf(release, *items));
    for (const TexturedItem& item : *items) {
      if (known.contains(item.name)) {
        // An item first added by an earlier newer release keeps its slot in `added` but takes this
        // later entry. Releases A then B both listing "x" leave one "x" at A's position, holding
        // B's fields.
        if (const auto at = addedAt.find(item.name); at != addedAt.end()) {
          out.added[at->second] = item;
        }
        continue;
      }
      known.insert(item.name);
      addedAt.emplace(item.name, out.added.size());
      out.added.push_back(item);
    }
    out.newest = release;
    newestItems = std::move(*items);
  }

  // With no newer release this is the baseline's list; with neither, no icons are made.
  for (const TexturedItem& item : newestItems) {
    if (item.icon.isEmpty()) continue;
    if (const auto icon = ShrinkIcon(item.icon, kIconSide)) out.icons.emplace(item.name, *icon);
  }
  for (TexturedItem& item : out.added) {
    const auto icon = out.icons.find(item.name);
    // An added item that is absent from the newest list, or whose picture libpng could not read,
    // is left with an empty icon.
    item.icon = icon != out.icons.end() ? icon->second : QByteArray();
  }
  return out;
}
