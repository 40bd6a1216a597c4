// Readable gtest messages for Qt strings.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// gtest picks these overloads up when it prints the values of a failed expectation, showing them
// as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
// Entries appear quoted and comma-separated, e.g. ["a", "b"].
inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '[' << list.join("\", \"").prepend('"').append('"').toStdString() << ']';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  *os << '"' << bytes.toStdString() << '"';
}
