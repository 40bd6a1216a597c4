#include "archive/atomic_file.h"

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  const auto fail = [&](const QString& what) {
    if (error) *error = what + QStringLiteral(": ") + file.errorString();
    file.cancelWriting();
    return false;
  };
  if (!file.open(QIODevice::WriteOnly)) return fail(QStringLiteral("Cannot create the file"));
  // flush() before commit(): commit() does not look at a failure of the bytes still in the
  // buffer (a full disk) and would rename the cut-off file over the old one.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    return fail(QStringLiteral("Cannot write the file"));
  }
  if (!file.commit()) {
    if (error) *error = QStringLiteral("Cannot save the file: ") + file.errorString();
    return false;
  }
  return true;
}

Status CommitSaveFile(QSaveFile& file) {
  // commit() does not look at a failure of the bytes still in the buffer (a full disk) and
  // would rename the cut-off file over the old one.
  if (!file.flush()) {
    const QString error = file.errorString();
    file.cancelWriting();
    return Status::Failure(error);
  }
  if (!file.commit()) return Status::Failure(file.errorString());
  return Status();
}
