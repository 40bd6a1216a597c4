/*
 * Shared helpers of the subcommands: writing lines to standard output and standard error, reading
 * values out of the parsed options, looking up a version by release or row key, and finding and
 * loading the game catalogue archive.
 */
#include "command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace pack {

void Out(const QString& text) {
  // A fresh QTextStream per call flushes when it is destroyed at the end of the call, so each line
  // is written out before the caller goes on.
  QTextStream out(stdout);
  out << text << '\n';
}

void Err(const QString& text) {
  QTextStream err(stderr);
  err << text << '\n';
}

std::optional<QString> Arguments::option(const QString& name) const {
  const auto found = options.find(name);
  // An option given several times yields its last value; all() returns every value.
  if (found == options.end() || found->second.isEmpty()) return std::nullopt;
  return found->second.back();
}

QStringList Arguments::all(const QString& name) const {
  const auto found = options.find(name);
  return found == options.end() ? QStringList() : found->second;
}

const FormatRow* RowOfVersion(const QString& version) {
  // A release is tried before a row key, so text that is both resolves as a release.
  if (const FormatRow* row = RowOfRelease(version)) return row;
  return RowByKey(version);
}

QString KnownVersions() {
  QStringList labels;
  for (const FormatRow& row : FormatRows()) labels.append(row.label);
  return QStringLiteral("Known game versions: ") + labels.join(QStringLiteral(", "));
}

std::optional<QString> LoadCatalogueOption(const std::optional<QString>& named,
                                           std::unique_ptr<GameReference>& reference) {
  QString path;
  if (named) {
    path = *named;
    if (!QFileInfo(path).isFile()) {
      return QStringLiteral("the catalogue %1 does not exist").arg(path);
    }
  } else {
    // The program's own archive first (beside it in a build, in the installed data folder
    // from any install prefix), then one in the working directory.
    const QString name = QStringLiteral("minecraft_vanilla.zip");
    const QDir program(QCoreApplication::applicationDirPath());
    // The first existing file wins: beside the executable, then ../share/tessaline next to it,
    // then the working directory.
    for (const QString& candidate :
         {program.filePath(name), program.filePath(QStringLiteral("../share/tessaline/") + name),
          name}) {
      if (QFileInfo(candidate).isFile()) {
        path = candidate;
        break;
      }
    }
    // Finding no catalogue is not an error; reference stays null and the caller runs without one.
    if (path.isEmpty()) return std::nullopt;
  }
  auto loaded = std::make_unique<GameReference>();
  if (!LoadGameReference(path, *loaded)) {
    return QStringLiteral("the catalogue %1 could not be opened as a zip archive").arg(path);
  }
  // reference is set only after the archive loads, so a failed load leaves it untouched.
  reference = std::move(loaded);
  return std::nullopt;
}

}  // namespace pack
