/*
 * Tells game release numbers from other version strings and orders them numerically, field by
 * field.
 */
#include "build_resources/release_order.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

std::vector<int> Fields(const QString& release) {
  std::vector<int> fields;
  // Each field goes through toInt. IsRelease limits fields to at most four digits, so release
  // strings convert.
  for (const QString& field : release.split(QLatin1Char('.'))) fields.push_back(field.toInt());
  return fields;
}

}  // namespace

bool IsRelease(const QString& version) {
  static const QRegularExpression release(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,4})*$"));
  return release.match(version).hasMatch();
}

// Equal field lists give false both ways. "1.21" and "1.21.0" are therefore equivalent.
bool ReleaseBefore(const QString& a, const QString& b) {
  const std::vector<int> left = Fields(a), right = Fields(b);
  const std::size_t count = std::max(left.size(), right.size());
  for (std::size_t i = 0; i < count; ++i) {
    const int x = i < left.size() ? left[i] : 0;
    const int y = i < right.size() ? right[i] : 0;
    if (x != y) return x < y;
  }
  return false;
}

QStringList SortedReleases(const QStringList& versions) {
  QStringList releases;
  for (const QString& version : versions) {
    // Duplicates are removed by string, so "1.21" and "1.21.0" both stay. The stable sort keeps
    // them in their input order.
    if (IsRelease(version) && !releases.contains(version)) releases.push_back(version);
  }
  std::stable_sort(releases.begin(), releases.end(), ReleaseBefore);
  return releases;
}
