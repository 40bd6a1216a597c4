/*
 * Checks the entry names of a pack and turns byte counts into text for messages; both functions
 * depend only on their argument.
 */
#include "library/pack_limits.h"

QString EntryNameProblem(QStringView name) {
  // A letter followed by ":" counts as a drive, so "C:/x" and "c:x" are absolute, as is "/data".
  if (name.startsWith(u'/') || (name.size() >= 2 && name[1] == u':' && name[0].isLetter())) {
    return QStringLiteral("an absolute path, not a path inside the pack");
  }
  if (name.contains(u'\\')) {
    return QStringLiteral("a backslash in the name: inside a zip only \"/\" separates folders");
  }
  // A directory entry ends in "/"; the segments before it must still be real names.
  QStringView path = name.endsWith(u'/') ? name.chopped(1) : name;
  qsizetype start = 0;
  // Using <= also visits a final empty segment. Thus "" and "a//b" fail as empty and "data/../x"
  // fails on "..", while "data/x/" is a directory whose segments "data" and "x" pass.
  while (start <= path.size()) {
    qsizetype end = path.indexOf(u'/', start);
    if (end < 0) end = path.size();
    const QStringView segment = path.mid(start, end - start);
    if (segment == u"..") {
      return QStringLiteral("a \"..\" segment in the name points outside its folder");
    }
    if (segment.isEmpty() || segment == u".") {
      return QStringLiteral("an empty or \".\" segment in the name");
    }
    start = end + 1;
  }
  return {};
}

QString SpokenSize(std::int64_t bytes) {
  constexpr double kKiB = 1024.0;
  const auto value = static_cast<double>(bytes);
  // 1.5 × 2^30 bytes gives "1.5 GiB". MiB and KiB show no decimals, so 3000 bytes gives "3 KiB"
  // and 1023 gives "1023 bytes".
  if (bytes >= std::int64_t{1} << 30)
    return QStringLiteral("%1 GiB").arg(value / (kKiB * kKiB * kKiB), 0, 'f', 1);
  if (bytes >= std::int64_t{1} << 20)
    return QStringLiteral("%1 MiB").arg(value / (kKiB * kKiB), 0, 'f', 0);
  if (bytes >= 1024) return QStringLiteral("%1 KiB").arg(value / kKiB, 0, 'f', 0);
  return QStringLiteral("%1 bytes").arg(bytes);
}
