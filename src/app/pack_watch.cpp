#include "app/pack_watch.h"

#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/commands_parts.h"
#include "app/dialogs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace {

QString Spoken(const QString& path) {
  return QDir::toNativeSeparators(path);
}

// One file, however it is written: a path made absolute and clean, so "./a.zip" and "a.zip"
// are the same file.
QString SameFileKey(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// What was on disk a moment ago, without hashing again when size and time did not move.
FileStamp CurrentStamp(const QString& path, const FileStamp& known) {
  const QFileInfo info(path);
  if (!info.exists()) return {};
  if (known.exists && info.size() == known.size && info.lastModified() == known.modified) {
    return known;
  }
  return FileStamp::Of(path);
}

// Watches `path` and its folder: a program that replaces the file (a new file renamed over
// it, as every careful writer does, this one included) ends the watch on the old file, and
// the folder's change is where the new one is picked up again.
void Rewatch(AppState& state) {
  PackFileWatch& watch = state.packFile;
  if (!watch.watcher) {
    watch.watcher = std::make_unique<QFileSystemWatcher>();
    AppState* s = &state;
    QObject::connect(watch.watcher.get(), &QFileSystemWatcher::fileChanged, watch.watcher.get(),
                     [s] { OnPackFileChanged(*s); });
    QObject::connect(watch.watcher.get(), &QFileSystemWatcher::directoryChanged,
                     watch.watcher.get(), [s] { OnPackFileChanged(*s); });
  }
  QFileSystemWatcher& watcher = *watch.watcher;
  if (watch.path.isEmpty()) {
    if (!watcher.files().isEmpty()) watcher.removePaths(watcher.files());
    if (!watcher.directories().isEmpty()) watcher.removePaths(watcher.directories());
    return;
  }
  const QString folder = QFileInfo(watch.path).absolutePath();
  for (const QString& file : watcher.files()) {
    if (file != watch.path) watcher.removePath(file);
  }
  for (const QString& dir : watcher.directories()) {
    if (dir != folder) watcher.removePath(dir);
  }
  if (!watcher.directories().contains(folder) && QFileInfo(folder).isDir()) {
    watcher.addPath(folder);
  }
  if (!watcher.files().contains(watch.path) && QFileInfo::exists(watch.path)) {
    watcher.addPath(watch.path);
  }
}

// The file's present bytes become the ones the library is measured against.
void Acknowledge(PackFileWatch& watch) {
  watch.stamp = FileStamp::Of(watch.path);
}

void AskAboutChangedFile(AppState& state) {
  Datapack& datapack = state.workspace.datapack;
  const QString path = state.packFile.path;
  const bool unsaved = datapack.isModified();
  enum Answer { kReload, kKeep, kSaveElsewhere };
  const QString text =
      unsaved ? QStringLiteral(
                    "%1 was changed outside Tessaline, and the open DataPack has "
                    "unsaved changes. What should happen?")
                    .arg(Spoken(path))
              : QStringLiteral("%1 was changed outside Tessaline. Reload it?").arg(Spoken(path));
  QStringList lines = {unsaved ? QStringLiteral("Reload the file (your unsaved changes are lost)")
                               : QStringLiteral("Reload the file"),
                       unsaved ? QStringLiteral("Keep your changes (the next save overwrites the "
                                                "file)")
                               : QStringLiteral("Keep the DataPack as it is open (the next save "
                                                "overwrites the file)")};
  if (unsaved) lines << QStringLiteral("Save your changes under another name");
  const int answer = state.dialogs->chooseFromList(kMessageTitle, text, lines);
  switch (answer) {
    case kReload:
      // One undo step, like any load: the edits it replaces come back with Undo.
      LoadDatapackFrom(state, path);
      return;
    case kKeep:
      Acknowledge(state.packFile);
      // The file no longer holds what is open: a close asks, an autosave keeps it.
      if (!datapack.isModified()) datapack.MarkDiffersFromFile();
      ShowStatus(
          state.widgets,
          QStringLiteral("The open DataPack is kept; saving it overwrites %1.").arg(Spoken(path)));
      return;
    case kSaveElsewhere:
      SaveDatapackCommand(state);
      return;
    default:
      // Closed without an answer: nothing changes, and a save over the file still asks.
      return;
  }
}

}  // namespace

FileStamp FileStamp::Of(const QString& path) {
  FileStamp stamp;
  QFile file(path);
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists() || !file.open(QIODevice::ReadOnly)) return stamp;
  stamp.exists = true;
  stamp.size = info.size();
  stamp.modified = info.lastModified();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(&file);
  stamp.hash = hash.result();
  return stamp;
}

bool FileStamp::SameContent(const FileStamp& other) const {
  if (exists != other.exists) return false;
  return !exists || (size == other.size && hash == other.hash);
}

QJsonObject FileStamp::ToJson() const {
  QJsonObject json;
  json[QStringLiteral("exists")] = exists;
  if (!exists) return json;
  json[QStringLiteral("size")] = QString::number(size);
  json[QStringLiteral("modified")] = modified.toUTC().toString(Qt::ISODateWithMs);
  json[QStringLiteral("sha256")] = QString::fromLatin1(hash.toHex());
  return json;
}

FileStamp FileStamp::FromJson(const QJsonObject& json) {
  FileStamp stamp;
  stamp.exists = json.value(QStringLiteral("exists")).toBool();
  if (!stamp.exists) return stamp;
  stamp.size = json.value(QStringLiteral("size")).toString().toLongLong();
  stamp.modified =
      QDateTime::fromString(json.value(QStringLiteral("modified")).toString(), Qt::ISODateWithMs);
  stamp.hash = QByteArray::fromHex(json.value(QStringLiteral("sha256")).toString().toLatin1());
  return stamp;
}

PackFileWatch::PackFileWatch() = default;
PackFileWatch::~PackFileWatch() = default;

void WatchPackFile(AppState& state) {
  WatchPackFile(state, FileStamp::Of(state.workspace.datapack.path()));
}

void WatchPackFile(AppState& state, const FileStamp& taken) {
  const QString& path = state.workspace.datapack.path();
  state.packFile.path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  state.packFile.stamp = path.isEmpty() ? FileStamp() : taken;
  state.packFile.missing = false;
  Rewatch(state);
}

bool PackFileChangedOnDisk(PackFileWatch& watch) {
  if (watch.path.isEmpty()) return false;
  const FileStamp now = CurrentStamp(watch.path, watch.stamp);
  // A file that is gone holds nothing a save would overwrite.
  if (!now.exists) return false;
  if (now.SameContent(watch.stamp)) {
    // Touched, not changed: the time moves on with it, so the next look needs no hash.
    watch.stamp = now;
    return false;
  }
  return true;
}

void OnPackFileChanged(AppState& state) {
  PackFileWatch& watch = state.packFile;
  if (watch.path.isEmpty() || watch.asking) return;
  // A file replaced by a rename is a new file to the watcher: watched again here.
  Rewatch(state);
  // A file removed may come back (a checkout removes and writes it again): the stamp stays,
  // so the same bytes back are no change, and the user hears of the removal once.
  const bool missing = !QFileInfo::exists(watch.path);
  if (missing && !watch.missing && watch.stamp.exists) {
    ShowStatus(state.widgets, QStringLiteral("%1 was removed or renamed outside Tessaline; saving "
                                             "writes it again.")
                                  .arg(Spoken(watch.path)));
  }
  watch.missing = missing;
  if (missing) return;
  if (!PackFileChangedOnDisk(watch)) return;
  watch.asking = true;
  AskAboutChangedFile(state);
  watch.asking = false;
}

bool ConfirmOverwritingPackFile(PackFileWatch& watch, Dialogs& dialogs, const QString& path) {
  if (watch.path.isEmpty() || SameFileKey(path) != SameFileKey(watch.path)) return true;
  if (!PackFileChangedOnDisk(watch)) return true;
  const int answer = dialogs.chooseFromList(
      kMessageTitle,
      QStringLiteral("%1 was changed outside Tessaline since the DataPack was loaded or saved. "
                     "Saving overwrites those changes.")
          .arg(Spoken(path)),
      {QStringLiteral("Overwrite the file with the open DataPack"), QStringLiteral("Do not save")});
  return answer == 0;
}
