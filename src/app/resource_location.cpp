#include "app/resource_location.h"

#include "app/catalogue_loading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The archive's folder under a data folder. The generic data folders are used rather than the
// application's own, whose name follows the organisation and application names and would move
// when either is set.
const QString kDataSubfolder = QStringLiteral("tessaline");

}  // namespace

QStringList ResourceArchiveCandidates(const QString& workingDir, const QString& programDir) {
  const QString inData = kDataSubfolder + QLatin1Char('/') + kResourceArchiveName;
  const QDir program(programDir);
  QStringList candidates = {
      QDir(workingDir).absoluteFilePath(kResourceArchiveName),
      program.absoluteFilePath(kResourceArchiveName),
      program.absoluteFilePath(QStringLiteral("../share/") + inData),
  };
  for (const QString& data :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    candidates << QDir(data).absoluteFilePath(inData);
  }
  for (QString& path : candidates) path = QDir::cleanPath(path);
  candidates.removeDuplicates();
  return candidates;
}

QString FindResourceArchive(const QString& workingDir, const QString& programDir) {
  const QStringList candidates = ResourceArchiveCandidates(workingDir, programDir);
  for (const QString& path : candidates) {
    if (QFileInfo(path).isFile()) return path;
  }
  return candidates.front();
}

QString FindResourceArchive() {
  return FindResourceArchive(QDir::currentPath(), QCoreApplication::applicationDirPath());
}
