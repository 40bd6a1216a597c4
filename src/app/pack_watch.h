// The open pack's file, watched while it is open: another program (a git pull, a sync folder,
// a second editor) may change it behind the window. The file is stamped (size, time, a hash
// of its bytes) when the library is loaded from it or saved to it; a change outside the
// program is one whose bytes differ from the stamp, so the program's own saves and a bare
// "touch" never ask anything. When it changes the window says so and offers to reload it,
// keep the open library (the next save overwrites the file) or, with unsaved changes, save
// them under another name; and a save never overwrites a file that changed since without
// asking.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <memory>

struct AppState;
class Dialogs;
class QFileSystemWatcher;

// What a file was at one moment. A missing file is a stamp too (exists false).
struct FileStamp {
  bool exists = false;
  qint64 size = -1;
  QDateTime modified;
  QByteArray hash;  // SHA-256 of the bytes

  static FileStamp Of(const QString& path);
  // The same bytes (or both missing); the time is only a shortcut for "unchanged".
  bool SameContent(const FileStamp& other) const;
  // Kept with the unsaved work against a crash, so a restored library still knows what its
  // file held.
  QJsonObject ToJson() const;
  static FileStamp FromJson(const QJsonObject& json);
};

struct PackFileWatch {
  PackFileWatch();
  ~PackFileWatch();
  PackFileWatch(const PackFileWatch&) = delete;
  PackFileWatch& operator=(const PackFileWatch&) = delete;

  QString path;     // the file watched, "" for a library without one
  FileStamp stamp;  // the file as the library was last loaded from, saved to or reconciled with
  std::unique_ptr<QFileSystemWatcher> watcher;
  bool asking = false;   // a question about the file is open
  bool missing = false;  // the file was found removed (and the user told so)
};

// The document's file (its path()) as it is now, or as `taken` was (a stamp taken just before
// the file was read), becomes the one the library matches; it is watched from now on. A
// document without a file stops the watching.
void WatchPackFile(AppState& state);
void WatchPackFile(AppState& state, const FileStamp& taken);

// True when the open pack's file no longer holds what the library was loaded from or saved to.
bool PackFileChangedOnDisk(PackFileWatch& watch);

// What the watcher runs (callable directly): when the file changed outside the program, the
// window says so and asks what to do. Nothing when the bytes are the same.
void OnPackFileChanged(AppState& state);

// Before a save writes `path`: true when it may, because `path` is not the open pack's file,
// the file is as it was loaded or saved, or the user chose to overwrite it.
bool ConfirmOverwritingPackFile(PackFileWatch& watch, Dialogs& dialogs, const QString& path);
