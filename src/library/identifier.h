// IsIdentifierText: the one character rule for namespaces and recipe file names. Kept inline
// in a header of its own so the editor (namespace field) and the library (file names) share
// it without one component linking the other.
#pragma once

#include <QString>

// True when every UTF-16 unit is "a".."z", "0".."9" or "_"; the empty text passes.
inline bool IsIdentifierText(const QString& text) {
  for (const QChar unit : text) {
    const char16_t u = unit.unicode();
    const bool ok = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
    if (!ok) return false;
  }
  return true;
}
