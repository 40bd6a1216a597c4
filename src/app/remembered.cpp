#include "app/remembered.h"

#include "app/app_state.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QSettings>

namespace {

QString FolderKey(FileKind kind) {
  return kind == FileKind::Datapack ? QStringLiteral("folders/datapack")
                                    : QStringLiteral("folders/recipe");
}

}  // namespace

QString InLastFolder(const QSettings* settings, FileKind kind, const QString& name) {
  if (!settings) return name;
  const QString folder = settings->value(FolderKey(kind)).toString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return name;
  return folder + u'/' + name;
}

void RememberFolder(QSettings* settings, FileKind kind, const QString& path) {
  if (!settings || path.isEmpty()) return;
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
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kMaxRecent) recent.removeLast();
  settings->setValue(QStringLiteral("recent/datapacks"), recent);
}

void ApplyRememberedSettings(AppState& state) {
  if (!state.settings) return;
  QSettings& settings = *state.settings;
  const QString target = settings.value(QStringLiteral("newLibrary/target")).toString();
  if (RowByKey(target) != nullptr) {
    Datapack::State start = state.workspace.datapack.state();
    start.targetKey = target;
    state.workspace.datapack.Reset(std::move(start));
  }
  // The width is the layout's; the place and the height are the user's.
  if (QMainWindow* window = state.widgets.mainWindow.get()) {
    const QPoint place = settings.value(QStringLiteral("window/position")).toPoint();
    const int height = settings.value(QStringLiteral("window/height"), 0).toInt();
    if (settings.contains(QStringLiteral("window/position"))) window->move(place);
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

void RememberWindow(AppState& state) {
  if (!state.settings || !state.widgets.mainWindow) return;
  state.settings->setValue(QStringLiteral("window/position"), state.widgets.mainWindow->pos());
  state.settings->setValue(QStringLiteral("window/height"), state.widgets.mainWindow->height());
}
