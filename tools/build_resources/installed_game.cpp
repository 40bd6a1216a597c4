/*
 * Resolves a launcher's game folder and an optional version id into the jar path, asset location
 * and version the builder reads.
 */
#include "build_resources/installed_game.h"

std::optional<JarSources> InstalledSources(const QString& gameDir, const QString& version,
                                           QString* error) {
  std::optional<InstalledVersion> chosen;
  if (version.isEmpty()) {
    // With no version named, the newest release among those ListInstalled finds is used; a folder
    // with none fails.
    chosen = NewestRelease(ListInstalled(gameDir));
    if (!chosen) {
      if (error) *error = QStringLiteral("no installed game version found in %1").arg(gameDir);
      return std::nullopt;
    }
  } else {
    chosen = ReadInstalledVersion(gameDir, version);
    if (!chosen) {
      if (error) {
        *error = QStringLiteral(
                     "version %1 is not installed in %2 (no versions/%1/%1.jar and "
                     "readable %1.json)")
                     .arg(version, gameDir);
      }
      return std::nullopt;
    }
  }
  JarSources sources;
  sources.jar =
      gameDir + QStringLiteral("/versions/") + chosen->id + QLatin1Char('/') + chosen->id + ".jar";
  // Without an asset index, assetsDir and assetIndex keep their JarSources defaults.
  if (!chosen->assetIndex.isEmpty()) {
    sources.assetsDir = gameDir + QStringLiteral("/assets");
    sources.assetIndex = chosen->assetIndex;
  }
  // A jar without version.json (before 1.14) is of the version its folder names.
  sources.version = chosen->id;
  return sources;
}
