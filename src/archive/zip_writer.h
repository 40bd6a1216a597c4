// ZipWriter: writes a zip archive entry by entry, every entry deflated at level 9, in the
// order added, with fixed time stamps so the same content always gives the same bytes.
// The archive goes to a QIODevice, so a save can write into a QSaveFile and commit only when
// every entry went in and the archive closed cleanly.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <vector>

class ZipWriter {
 public:
  explicit ZipWriter(QIODevice& out);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // False when the archive could not be started (the device refused the first bytes).
  bool ok() const { return ok_; }
  // Adds one file entry; false (and the writer is no longer ok) when it was refused.
  bool addEntry(const QString& name, const QByteArray& bytes);
  // Adds the entries in the order given, deflating them on several threads at once; the archive
  // is byte for byte what addEntry() one after the other would write. False as for addEntry()
  // at the first entry refused (the entries before it are in the archive).
  struct Input {
    const QString* name;
    const QByteArray* bytes;
  };
  bool addEntries(const std::vector<Input>& entries);
  // Writes the central directory; false on any failure during the whole archive.
  bool close();
  // Text of the first failure, for the message the user sees.
  QString errorText() const { return error_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool ok_ = false;
  bool closed_ = false;
  QString error_;
};
