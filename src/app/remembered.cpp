/*
 * Reads and writes the program's QSettings keys, one per remembered thing, with the datapack and
 * recipe folders kept apart. Every function returns the given name, an empty value or nothing at
 * all when the settings pointer is null.
 */
#include "app/remembered.h"

#include "format/version_table.h"
#include "library/datapack.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QSettings>

namespace {

// Any kind other than Datapack uses the recipe key.
QString FolderKey(FileKind kind) {
  return kind == FileKind::Datapack ? QStringLiteral("folders/datapack")
                                    : QStringLiteral("folders/recipe");
}

}  // namespace

QString InLastFolder(const QSettings* settings, FileKind kind, const QString& name) {
  if (!settings) return name;
  const QString folder = settings->value(FolderKey(kind)).toString();
  // A remembered folder that no longer exists is ignored, so the dialog starts from the bare name.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return name;
  return folder + u'/' + name;
}

void RememberFolder(QSettings* settings, FileKind kind, const QString& path) {
  if (!settings || path.isEmpty()) return;
  // Stores the folder of the chosen file: "/a/b/x.zip" stores "/a/b". A relative path is resolved
  // against the current directory.
  settings->setValue(FolderKey(kind), QFileInfo(path).absolutePath());
}

QStringList RecentDatapacks(const QSettings* settings) {
  if (!settings) return {};
  return settings->value(QStringLiteral("recent/datapacks")).toStringList();
}

void RememberDatapack(QSettings* settings, const QString& path) {
  if (!settings || path.isEmpty()) return;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList recent = RecentDatapacks(settings);
  // Paths are compared as absolute paths, so one file is listed once. Example: with [A, B, C],
  // remembering B gives [B, A, C]. A ninth distinct path pushes out the oldest.
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kMaxRecent) recent.removeLast();
  settings->setValue(QStringLiteral("recent/datapacks"), recent);
}

void ApplyRememberedSettings(const QSettings* remembered, Datapack& datapack, QMainWindow* window) {
  if (!remembered) return;
  const QSettings& settings = *remembered;
  const QString target = settings.value(QStringLiteral("newLibrary/target")).toString();
  // Only a key that the version table knows is applied. An empty or unknown key leaves the
  // datapack's target as it was.
  if (RowByKey(target) != nullptr) {
    Datapack::State start = datapack.state();
    start.targetKey = target;
    datapack.Reset(std::move(start));
  }
  // The width is the layout's; the place and the height are the user's.
  if (window) {
    const QPoint place = settings.value(QStringLiteral("window/position")).toPoint();
    const int height = settings.value(QStringLiteral("window/height"), 0).toInt();
    if (settings.contains(QStringLiteral("window/position"))) window->move(place);
    // The stored height is used only when it is above the minimum, and the default of 0 never is.
    // resize keeps the width the window already has.
    if (height > window->minimumHeight()) window->resize(window->width(), height);
  }
}

QString RememberedLanguage(const QSettings* settings) {
  return settings ? settings->value(QStringLiteral("items/language")).toString() : QString();
}

void RememberLanguage(QSettings* settings, const QString& code) {
  if (settings) settings->setValue(QStringLiteral("items/language"), code);
}

void RememberTarget(QSettings* settings, const QString& key) {
  if (settings) settings->setValue(QStringLiteral("newLibrary/target"), key);
}

void RememberWindow(QSettings* settings, const QMainWindow* window) {
  if (!settings || !window) return;
  settings->setValue(QStringLiteral("window/position"), window->pos());
  settings->setValue(QStringLiteral("window/height"), window->height());
}
