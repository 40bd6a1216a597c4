/*
 * Extracts the middle field of a colon-separated id.
 */
#include "catalogue/item.h"

QString SecondIdField(const QString& id) {
  const qsizetype first = id.indexOf(QLatin1Char(':'));
  if (first < 0) return QString();
  const qsizetype second = id.indexOf(QLatin1Char(':'), first + 1);
  // "a:b:c" and "a:b" both give "b".
  return second < 0 ? id.mid(first + 1) : id.mid(first + 1, second - first - 1);
}
