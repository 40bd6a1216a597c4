// Entries the checker cannot look inside: what the load left out (a save would drop it, so the
// pack is never reported clean while one is missing) and entries whose names point outside
// the pack, which no game reads.
#include "check/check_context.h"
#include "library/pack_limits.h"

namespace check {

void CheckEntries(const Context& context, const std::vector<SkippedEntry>& skipped,
                  std::vector<Finding>& findings) {
  for (const SkippedEntry& entry : skipped) {
    Add(findings, FindingLevel::Error, QStringLiteral("skipped-entry"), QString(), entry.path,
        QStringLiteral("Not read, so not checked, and a save leaves it out: %1").arg(entry.reason));
  }
  for (const PackFile& file : context.files) {
    const QString problem = EntryNameProblem(file.path);
    if (problem.isEmpty()) continue;
    Add(findings, FindingLevel::Error, QStringLiteral("entry-name"), QString(), file.path,
        QStringLiteral("The game reads no file of this name (%1); it is kept as it is")
            .arg(problem));
  }
}

}  // namespace check
