// Files the user keeps are written all-or-nothing: a temporary file beside the target is
// renamed over it only when every byte went in, so a failed save leaves the old file exactly
// as it was. Every writer of a kept file goes through here.
#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Writes `bytes` to `path` all-or-nothing. On failure the old file stays and `error` says why.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Finishes a save file the caller opened and wrote: flushes, then renames it over the target.
// On failure the temporary file is dropped, the old file stays, and the error says why.
Status CommitSaveFile(QSaveFile& file);
