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
//       without one.
//
// Prints progress lines and a summary; exit code 0 on success, 1 on failure, 2 on bad usage.
#include "build_resources/builder_facts.h"
#include "build_resources/jar_build.h"
#include "build_resources/package_build.h"
#include "build_resources/resource_set.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void Print(FILE* stream, const QString& text) {
  std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
  std::fflush(stream);
}

int Usage() {
  Print(stderr,
        QStringLiteral(
            "usage: build_resources --data DIR --assets DIR [--textures DIR] [--version V] "
            "--out ZIP\n"
            "       build_resources --jar JAR [--assets-dir DIR --asset-index ID] [--version V] "
            "--out ZIP"));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString data, assets, textures, version, jar, assetsDir, assetIndex, out;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const QString& option = args[i];
    if (i + 1 >= args.size()) return Usage();
    const QString value = args[++i];
    if (option == QStringLiteral("--data"))
      data = value;
    else if (option == QStringLiteral("--assets"))
      assets = value;
    else if (option == QStringLiteral("--textures"))
      textures = value;
    else if (option == QStringLiteral("--version"))
      version = value;
    else if (option == QStringLiteral("--jar"))
      jar = value;
    else if (option == QStringLiteral("--assets-dir"))
      assetsDir = value;
    else if (option == QStringLiteral("--asset-index"))
      assetIndex = value;
    else if (option == QStringLiteral("--out"))
      out = value;
    else
      return Usage();
  }
  const bool fromPackages = !data.isEmpty() && !assets.isEmpty() && jar.isEmpty();
  const bool fromJar = !jar.isEmpty() && data.isEmpty() && assets.isEmpty() && textures.isEmpty() &&
                       assetsDir.isEmpty() == assetIndex.isEmpty();
  if (out.isEmpty() || fromPackages == fromJar) return Usage();

  const Progress progress = [](const QString& line) { Print(stdout, line); };
  QString error;
  std::optional<ResourceSet> set;
  if (fromPackages) {
    const std::optional<BuilderFacts> facts = LoadBuilderFacts(&error);
    if (facts) {
      set = BuildFromPackages({data, assets, version, textures}, *facts, progress, &error);
    }
  } else {
    set = BuildFromJar({jar, assetsDir, assetIndex, version}, progress, &error);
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
