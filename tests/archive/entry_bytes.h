// The bytes a read handed out, as a QByteArray, for comparing in tests.
#pragma once

#include "archive/resource_archive.h"

#include <QByteArray>

inline QByteArray Bytes(const EntryBytes& e) {
  return QByteArray(e.data, qsizetype(e.size));
}
