// Ordinal order of texts on their UTF-16 code units, independent of any locale or Unicode
// collation: the order of the recipe list, the item browser and the alternatives of a cell.
#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

inline bool Utf16Less(QStringView a, QStringView b) {
  return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(),
                                      b.utf16() + b.size());
}
