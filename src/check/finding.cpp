/*
 * Names a finding's level for reports and gives its recipe's id without ".json".
 */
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
  // Only a level outside the three listed reaches this empty name.
  return QString();
}

QString FindingRecipeId(const Finding& finding) {
  return finding.recipe.endsWith(QLatin1String(".json")) ? finding.recipe.chopped(5)
                                                         : finding.recipe;
}
