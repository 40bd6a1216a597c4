// What the program remembers between runs (QSettings): the item language, the last folder of
// each kind of file dialog, the recently opened datapacks (File > Open Recent), the window's
// place and height, and the game version new libraries target. Without a settings store (the
// tests' default) nothing is read or written.
#pragma once

#include <QString>
#include <QStringList>

class QSettings;
class Datapack;
class QMainWindow;

// The file dialogs' kinds: datapacks and recipe files keep their own last folder.
enum class FileKind { Datapack, Recipe };

// `name` in the folder last used for this kind of file; `name` alone when none is known.
QString InLastFolder(const QSettings* settings, FileKind kind, const QString& name);
// A file of this kind was chosen: its folder is the next dialog's.
void RememberFolder(QSettings* settings, FileKind kind, const QString& path);

// The recently loaded or saved datapacks, newest first, at most kMaxRecent.
inline constexpr int kMaxRecent = 8;
QStringList RecentDatapacks(const QSettings* settings);
void RememberDatapack(QSettings* settings, const QString& path);

// Start-up: the remembered target of new libraries and window place and height.
void ApplyRememberedSettings(const QSettings* settings, Datapack& datapack, QMainWindow* window);
// The code of the item language chosen last; "" for none.
QString RememberedLanguage(const QSettings* settings);
// Remembered when they change: the language code, the target of new libraries, and (when the
// window closes) its place and height.
void RememberLanguage(QSettings* settings, const QString& code);
void RememberTarget(QSettings* settings, const QString& key);
void RememberWindow(QSettings* settings, const QMainWindow* window);
