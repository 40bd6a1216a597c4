// The game as the player's launcher installed it: versions/<id>/<id>.jar beside
// versions/<id>/<id>.json, whose assetIndex.id names assets/indexes/<that id>.json, the index
// of the language files kept under assets/objects/. Both the resource builder (which reads a
// version from there) and the window (which offers to) look for it here; nothing is read but
// the versions' small files.
#pragma once

#include <QString>

#include <optional>
#include <vector>

// The launcher's folder of this platform: ~/.minecraft (Linux), %APPDATA%\.minecraft
// (Windows), ~/Library/Application Support/minecraft (macOS).
QString DefaultGameDir();

struct InstalledVersion {
  QString id;           // "1.21.4", "26.1", "24w14a"
  QString type;         // "release", "snapshot", … as the version's file says; "" when unsaid
  QString releaseTime;  // ISO date and time as the version's file says; "" when unsaid
  QString assetIndex;   // the asset index id, "" when the file names none
};

// Version `id` of `gameDir` when it has its jar and a readable version file; nullopt for an id
// that is no plain name (it becomes part of a path) or a version without them.
std::optional<InstalledVersion> ReadInstalledVersion(const QString& gameDir, const QString& id);

// The versions of `gameDir` that have both their jar and a readable version file, newest
// first (by release time, then by id).
std::vector<InstalledVersion> ListInstalled(const QString& gameDir);

// The newest release among `versions` (by release time); the newest of any type when no
// version says it is a release; nullopt when `versions` is empty.
std::optional<InstalledVersion> NewestRelease(const std::vector<InstalledVersion>& versions);
