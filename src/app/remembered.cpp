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

QString InLastFolder(const AppState& state, FileKind kind, const QString& name) {
  if (!state.settings) return name;
  const QString folder = state.settings->value(FolderKey(kind)).toString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return name;
  return folder + u'/' + name;
}

void RememberFolder(AppState& state, FileKind kind, const QString& path) {
  if (!state.settings || path.isEmpty()) return;
  state.settings->setValue(FolderKey(kind), QFileInfo(path).absolutePath());
}

QStringList RecentDatapacks(const AppState& state) {
  if (!state.settings) return {};
  return state.settings->value(QStringLiteral("recent/datapacks")).toStringList();
}

void RememberDatapack(AppState& state, const QString& path) {
  if (!state.settings || path.isEmpty()) return;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList recent = RecentDatapacks(state);
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kMaxRecent) recent.removeLast();
  state.settings->setValue(QStringLiteral("recent/datapacks"), recent);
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

QString RememberedLanguage(const AppState& state) {
  return state.settings ? state.settings->value(QStringLiteral("items/language")).toString()
                        : QString();
}

void RememberLanguage(AppState& state, const QString& code) {
  if (state.settings) state.settings->setValue(QStringLiteral("items/language"), code);
}

void RememberTarget(AppState& state, const QString& key) {
  if (state.settings) state.settings->setValue(QStringLiteral("newLibrary/target"), key);
}

void RememberWindow(AppState& state) {
  if (!state.settings || !state.widgets.mainWindow) return;
  state.settings->setValue(QStringLiteral("window/position"), state.widgets.mainWindow->pos());
  state.settings->setValue(QStringLiteral("window/height"), state.widgets.mainWindow->height());
}
