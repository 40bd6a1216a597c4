// Files the user keeps are written all-or-nothing: a temporary file beside the target is
// renamed over it only when every byte went in, so a failed save (a full disk, a read-only
// folder, a target that is a folder) leaves the old file exactly as it was and no temporary
// file behind. Every writer of a kept file goes through here: exported recipes, datapacks and
// the resource archive.
#pragma once

#include "archive/zip_writer.h"
#include "core/result.h"

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <vector>

// What goes into the open temporary file; a failure says why and nothing is replaced.
using FileFiller = std::function<Status(QIODevice& out)>;

// Writes the file at `path` with what `fill` puts in.
Status WriteFileAtomically(const QString& path, const FileFiller& fill);
// The same into a save file the caller made but did not open; it commits only on success.
Status WriteSaveFile(QSaveFile& file, const FileFiller& fill);
// These bytes as the whole file.
Status WriteFileAtomically(const QString& path, const QByteArray& bytes);
// A zip archive of these entries, in order, deflated.
Status WriteZipFileAtomically(const QString& path, const std::vector<ZipWriter::Input>& entries);
Status WriteZipSaveFile(QSaveFile& file, const std::vector<ZipWriter::Input>& entries);
