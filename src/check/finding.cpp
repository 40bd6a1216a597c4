#include "check/finding.h"

QString FindingLevelName(FindingLevel level) {
  switch (level) {
    case FindingLevel::Error:
      return QStringLiteral("error");
    case FindingLevel::Warning:
      return QStringLiteral("warning");
    case FindingLevel::Info:
      return QStringLiteral("info");
  }
  return QString();
}
