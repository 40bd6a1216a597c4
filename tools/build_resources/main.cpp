// build_resources: makes the resource archive "minecraft_vanilla.zip" that Tessaline reads its
// item catalogue, tags, item names and game recipes from.
//
//   build_resources --data <minecraft-data> --assets <minecraft-assets>
//                   [--textures <minecraft-textures>] [--version 26.1] --out <zip>
//       from the unpacked npm packages (scripts/build-resources fetches them); without
//       --version, the newest release minecraft-data holds;
//   build_resources --jar <client.jar> [--assets-dir <launcher assets> --asset-index <id>]
//                   [--version 1.21.4] --out <zip>
//       from a game jar the user owns; the launcher's assets add the other languages. The
//       release recorded is the one the jar's version.json names, or --version for a jar
//       without one;
//   build_resources [--game-dir <launcher folder>] [--version 26.1] --out <zip>
//       from the game the player's launcher installed (by default in the platform's launcher
//       folder): that version's jar and every language of its asset index; without
//       --version, the newest release installed;
//   build_resources [--game-dir <launcher folder>] --list-installed
//       prints the versions installed there, newest first.
//
// Prints progress lines and a summary; exit code 0 on success, 1 on failure, 2 on bad usage.
#include "build_resources/builder_facts.h"
#include "build_resources/installed_game.h"
#include "build_resources/jar_build.h"
#include "build_resources/package_build.h"
#include "build_resources/resource_set.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void Print(FILE* stream, const QString& text) {
  std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
  std::fflush(stream);
}

int Usage(const QString& problem) {
  Print(stderr,
        QStringLiteral("build_resources: %1\n"
                       "usage: build_resources --data DIR --assets DIR [--textures DIR] "
                       "[--version V] --out ZIP\n"
                       "       build_resources --jar JAR [--assets-dir DIR --asset-index ID] "
                       "[--version V] --out ZIP\n"
                       "       build_resources [--game-dir DIR] [--version V] --out ZIP\n"
                       "       build_resources [--game-dir DIR] --list-installed\n"
                       "build_resources --help tells more.")
            .arg(problem));
  return 2;
}

int ListInstalledVersions(const QString& gameDir) {
  const std::vector<InstalledVersion> versions = ListInstalled(gameDir);
  if (versions.empty()) {
    Print(stderr,
          QStringLiteral("build_resources: no installed game version found in %1").arg(gameDir));
    return 1;
  }
  for (const InstalledVersion& version : versions) {
    Print(stdout, version.type.isEmpty() ? version.id
                                         : QStringLiteral("%1 (%2)").arg(version.id, version.type));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Builds the resource archive Tessaline reads its items, tags, names and "
                     "game recipes from."));
  parser.addHelpOption();
  const auto option = [&parser](const char* name, const char* description, const char* value) {
    QCommandLineOption made(QString::fromLatin1(name), QString::fromLatin1(description),
                            QString::fromLatin1(value));
    parser.addOption(made);
    return made;
  };
  const QCommandLineOption dataOption =
      option("data", "the unpacked minecraft-data package", "dir");
  const QCommandLineOption assetsOption =
      option("assets", "the unpacked minecraft-assets package", "dir");
  const QCommandLineOption texturesOption =
      option("textures", "the unpacked minecraft-textures package", "dir");
  const QCommandLineOption jarOption = option("jar", "a game client jar", "jar");
  const QCommandLineOption assetsDirOption =
      option("assets-dir", "the launcher's assets folder, for the jar's languages", "dir");
  const QCommandLineOption assetIndexOption =
      option("asset-index", "the asset index id naming the jar's languages", "id");
  const QCommandLineOption gameDirOption = option(
      "game-dir", "the launcher's game folder (default: the platform's launcher folder)", "dir");
  const QCommandLineOption versionOption =
      option("version", "the game release to build from (default: the newest)", "version");
  const QCommandLineOption listOption(QStringLiteral("list-installed"),
                                      QStringLiteral("prints the versions installed"));
  parser.addOption(listOption);
  const QCommandLineOption outOption = option("out", "the archive to write", "zip");
  if (!parser.parse(app.arguments())) return Usage(parser.errorText());
  if (!parser.positionalArguments().isEmpty()) {
    return Usage(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments()[0]));
  }
  if (parser.isSet(QStringLiteral("help"))) {
    Print(stdout, parser.helpText());
    return 0;
  }
  const QString data = parser.value(dataOption), assets = parser.value(assetsOption),
                textures = parser.value(texturesOption), version = parser.value(versionOption),
                jar = parser.value(jarOption), assetsDir = parser.value(assetsDirOption),
                assetIndex = parser.value(assetIndexOption), out = parser.value(outOption);
  const bool gameDirSet = parser.isSet(gameDirOption);
  const QString gameDir = gameDirSet ? parser.value(gameDirOption) : DefaultGameDir();

  const bool fromPackages = !data.isEmpty() || !assets.isEmpty() || !textures.isEmpty();
  const bool fromJar = !jar.isEmpty() || !assetsDir.isEmpty() || !assetIndex.isEmpty();
  if (parser.isSet(listOption)) {
    if (fromPackages || fromJar || !out.isEmpty() || !version.isEmpty()) {
      return Usage(QStringLiteral("--list-installed goes with --game-dir only"));
    }
    return ListInstalledVersions(gameDir);
  }
  if (out.isEmpty()) return Usage(QStringLiteral("--out is missing"));
  if (fromPackages && fromJar) return Usage(QStringLiteral("packages and a jar do not mix"));
  if (gameDirSet && (fromPackages || fromJar)) {
    return Usage(QStringLiteral("--game-dir does not mix with --data or --jar"));
  }
  if (fromPackages && (data.isEmpty() || assets.isEmpty())) {
    return Usage(QStringLiteral("--data and --assets go together"));
  }
  if (fromJar && (jar.isEmpty() || assetsDir.isEmpty() != assetIndex.isEmpty())) {
    return Usage(QStringLiteral("--jar is needed, and --assets-dir goes with --asset-index"));
  }

  const Progress progress = [](const QString& line) { Print(stdout, line); };
  QString error;
  std::optional<ResourceSet> set;
  if (fromPackages) {
    const std::optional<BuilderFacts> facts = LoadBuilderFacts(&error);
    if (facts) {
      set = BuildFromPackages({data, assets, version, textures}, *facts, progress, &error);
    }
  } else if (fromJar) {
    set = BuildFromJar({jar, assetsDir, assetIndex, version}, progress, &error);
  } else if (const auto sources = InstalledSources(gameDir, version, &error)) {
    progress(QStringLiteral("installed game: %1").arg(sources->jar));
    set = BuildFromJar(*sources, progress, &error);
  }
  if (!set) {
    Print(stderr, QStringLiteral("build_resources: %1").arg(error));
    return 1;
  }
  progress(QStringLiteral("writing %1").arg(out));
  if (!WriteResourceArchive(out, *set, &error)) {
    Print(stderr, QStringLiteral("build_resources: cannot write %1: %2").arg(out, error));
    return 1;
  }
  progress(SummaryLine(*set));
  progress(ReleasesLine(set->releases));
  return 0;
}
