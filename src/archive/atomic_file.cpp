#include "archive/atomic_file.h"

Status WriteSaveFile(QSaveFile& file, const FileFiller& fill) {
  if (!file.open(QIODevice::WriteOnly)) {
    return Status::Failure(QStringLiteral("The file %1 could not be created: %2")
                               .arg(file.fileName(), file.errorString()));
  }
  // Every failure cancels: the temporary file goes, the old file stays.
  const Status filled = fill(file);
  if (!filled.ok()) {
    file.cancelWriting();
    return filled;
  }
  // commit() does not look at a failure of the bytes still in the buffer (a full disk) and
  // would rename the cut-off file over the old one, so they are flushed and checked first.
  if (!file.flush()) {
    const QString why = file.errorString();
    file.cancelWriting();
    return Status::Failure(
        QStringLiteral("The file %1 could not be written: %2").arg(file.fileName(), why));
  }
  if (!file.commit()) {
    return Status::Failure(QStringLiteral("The file %1 could not be replaced: %2")
                               .arg(file.fileName(), file.errorString()));
  }
  return Status();
}

Status WriteFileAtomically(const QString& path, const FileFiller& fill) {
  QSaveFile file(path);
  return WriteSaveFile(file, fill);
}

Status WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  return WriteFileAtomically(path, [&bytes](QIODevice& out) {
    if (out.write(bytes) == bytes.size()) return Status();
    return Status::Failure(QStringLiteral("The file could not be written: ") + out.errorString());
  });
}

Status WriteZipSaveFile(QSaveFile& file, const std::vector<ZipWriter::Input>& entries) {
  return WriteSaveFile(file, [&entries](QIODevice& out) {
    ZipWriter writer(out);
    const bool written = writer.ok() && writer.addEntries(entries);
    if (written && writer.close()) return Status();
    const QString why = writer.errorText();
    return Status::Failure(why.isEmpty() ? QStringLiteral("The zip archive could not be written")
                                         : why);
  });
}

Status WriteZipFileAtomically(const QString& path, const std::vector<ZipWriter::Input>& entries) {
  QSaveFile file(path);
  return WriteZipSaveFile(file, entries);
}
