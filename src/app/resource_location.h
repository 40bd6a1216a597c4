// Where the program looks for its resource archive: the working directory first, so a run from
// a folder with its own archive (the repository, a user's own build from a game jar) uses that
// one, then the places an installation puts it.
#pragma once

#include <QString>
#include <QStringList>

// The candidate paths of the archive, in the order they are tried: the working directory
// `workingDir`, the program's own folder `programDir`, "../share/tessaline/" relative to it
// (a `cmake --install` prefix or the Debian package), then "tessaline/" under each of the
// user's and the system's data folders (XDG_DATA_HOME, XDG_DATA_DIRS).
QStringList ResourceArchiveCandidates(const QString& workingDir, const QString& programDir);

// The first candidate that is a file, as an absolute path. When there is none, the path in
// the working directory: the program then starts with an empty catalogue, as without an
// installation.
QString FindResourceArchive(const QString& workingDir, const QString& programDir);

// The same for the running program: its working directory and the folder of its executable.
// Needs the application object.
QString FindResourceArchive();
