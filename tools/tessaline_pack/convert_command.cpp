// tessaline-pack convert: the library's save with a new target, which rewrites every recipe
// and unlock advancement of the library in the target's forms and keeps every other entry;
// the kept recipes and advancements are converted here first.
#include "command_line.h"
#include "commands.h"
#include "library/datapack_load.h"
#include "library/datapack_range.h"
#include "library/datapack_save.h"
#include "library/kept_conversion.h"
#include "library/tag_resolver.h"

namespace pack {
namespace {

// A pack for every row from `oldest` to `newest`: each row's pack composed as a conversion to
// that version alone writes it, then put together as the base and overlays.
int ConvertRange(const DatapackContent& loaded, const FormatRow& oldest, const FormatRow& newest,
                 const SaveOptions& options, bool keepGoing, const QString& out) {
  // from only names the pack's loaded version in the summary line; the range itself is composed
  // from loaded.
  const FormatRow& from = RowByKeyOrNewest(loaded.loadedTargetKey);
  // A failure of the range as a whole stops here before anything is written, with its diagnostics
  // on standard error. Problems of single rows are handled below.
  Result<RangeRows> range = ComposeRangeRows(loaded, oldest, newest, options);
  if (!range) {
    Err(QStringLiteral("tessaline-pack convert: nothing written: %1").arg(range.error()));
    for (const EntryDiagnostic& d : range.diagnostics)
      Err(d.entry + QStringLiteral(": ") + d.reason);
    return kExitFindings;
  }
  QStringList problems;
  // Each row problem is either a recipe the row's version refuses, printed with its reason only,
  // or an entry that could not be converted, printed with its entry name. The row label says which
  // version it concerns.
  for (const RowProblem& p : range->problems) {
    problems << (p.refusedRecipe ? QStringLiteral("refused for Minecraft %1: %2")
                                       .arg(p.row->label, p.diagnostic.reason)
                                 : QStringLiteral("not converted for Minecraft %1: %2: %3")
                                       .arg(p.row->label, p.diagnostic.entry, p.diagnostic.reason));
  }
  QStringList& notes = range->notes;
  // Adds a note only if the same line is not already there, so a note repeated across diagnostics
  // prints once.
  auto note = [&notes](const QString& line) {
    if (!notes.contains(line)) notes << line;
  };
  // Without --keep-going, any row problem stops the command before composing: every problem is
  // listed, nothing is written, and the exit code is 1.
  if (!keepGoing && !problems.isEmpty()) {
    for (const QString& problem : problems) Out(problem);
    Out(QStringLiteral("nothing written: %1 files cannot be converted for every version of "
                       "Minecraft %2 – %3 (--keep-going writes the rest)")
            .arg(problems.size())
            .arg(oldest.releases.front(), newest.releases.back()));
    return kExitFindings;
  }
  // Every entry is composed before WriteDatapackEntries is called, so a compose failure returns
  // before any write.
  Result<std::vector<DatapackEntry>> composed = ComposeRangeEntries(range->rows);
  if (!composed) {
    Err(QStringLiteral("tessaline-pack convert: nothing written: %1").arg(composed.error()));
    return kExitFindings;
  }
  for (const EntryDiagnostic& d : composed.diagnostics) {
    note(QStringLiteral("note: %1: %2").arg(d.entry, d.reason));
  }
  const Status written = WriteDatapackEntries(out, *composed);
  if (!written) {
    Err(QStringLiteral("tessaline-pack convert: nothing written: %1").arg(written.error()));
    return kExitFindings;
  }
  // Notes and problems are printed only after a successful write. With --keep-going the problem
  // count becomes the "not converted" figure and the exit code is 1.
  for (const QString& line : notes) Out(line);
  for (const QString& problem : problems)
    Out(QStringLiteral("left out or kept as it was: ") + problem);
  Out(QStringLiteral("%1 written for Minecraft %2 – %3 (from %4): %5 recipes of the library, %6 "
                     "not converted")
          .arg(out, oldest.releases.front(), newest.releases.back(), from.label)
          .arg(loaded.recipes.entries.size())
          .arg(problems.size()));
  return problems.isEmpty() ? kExitOk : kExitFindings;
}

}  // namespace

int RunConvert(const Arguments& a) {
  // Both are there: the command line is not run without them.
  const auto to = a.option(QStringLiteral("--to"));
  const auto out = a.option(QStringLiteral("-o"));
  // --to is either one version or "A..B". "1.20..1.21.4" splits into two ends, while "1.21" splits
  // into one, so oldest and row are the same row. Three or more parts are reported as an unknown
  // version.
  const QStringList ends = to->split(QStringLiteral(".."));
  const FormatRow* oldest = ends.size() <= 2 ? RowOfVersion(ends.front()) : nullptr;
  const FormatRow* row = ends.size() <= 2 ? RowOfVersion(ends.back()) : nullptr;
  if (row == nullptr || oldest == nullptr) {
    Err(QStringLiteral("tessaline-pack convert: unknown game version %1\n%2")
            .arg(*to, KnownVersions()));
    return kExitCannotRun;
  }
  // index() orders the rows; a range whose start comes after its end is refused.
  if (oldest->index() > row->index()) {
    Err(QStringLiteral("tessaline-pack convert: %1 starts after it ends").arg(*to));
    return kExitCannotRun;
  }
  std::unique_ptr<GameReference> reference;
  if (const auto bad = LoadCatalogueOption(a.option(QStringLiteral("--catalogue")), reference)) {
    Err(QStringLiteral("tessaline-pack convert: %1").arg(*bad));
    return kExitCannotRun;
  }
  const Catalogue* catalogue = reference ? &reference->catalogue : nullptr;

  ResourceArchive archive;
  Result<DatapackContent> loaded = LoadDatapack(archive, a.positionals.front());
  if (!loaded) {
    Err(QStringLiteral("tessaline-pack convert: %1").arg(loaded.error()));
    return kExitCannotRun;
  }
  DatapackContent& content = *loaded;
  const FormatRow& from = RowByKeyOrNewest(content.loadedTargetKey);
  SaveOptions options{MakeTagResolver(catalogue, content.itemTags), {}};
  if (catalogue != nullptr) {
    options.firstRelease = [catalogue](const QString& id) { return catalogue->FirstRelease(id); };
  }
  const bool keepGoing = a.has(QStringLiteral("--keep-going"));
  // Two different ends go to ConvertRange; the code below handles a single target.
  if (oldest != row) return ConvertRange(content, *oldest, *row, options, keepGoing, *out);
  KeptConversion kept;
  // Kept recipes and advancements are converted only when the pack's loaded version differs from
  // the target; otherwise kept stays empty and reports nothing.
  if (&from != row) kept = ConvertKeptEntries(content, from, *row, options.resolveTag);
  // The new key is set before RefusedRecipes and SaveDatapack, which both receive content.
  content.targetKey = row->key;

  // Everything the version cannot read is named before anything is written.
  const std::vector<EntryDiagnostic> refused = RefusedRecipes(content, options);
  if (!keepGoing && (!refused.empty() || !kept.notConverted.empty())) {
    for (const EntryDiagnostic& d : refused) Out(QStringLiteral("refused: %1").arg(d.reason));
    for (const EntryDiagnostic& d : kept.notConverted) {
      Out(QStringLiteral("not converted: %1: %2").arg(d.entry, d.reason));
    }
    Out(QStringLiteral("nothing written: %1 files cannot be converted for Minecraft %2 "
                       "(--keep-going writes the rest)")
            .arg(refused.size() + kept.notConverted.size())
            .arg(row->label));
    return kExitFindings;
  }
  // This point is reached only when nothing was refused or could not be converted, or when
  // --keep-going was given.
  options.leaveOutRefused = true;

  const Status saved = SaveDatapack(*out, content, options);
  if (!saved) {
    Err(QStringLiteral("tessaline-pack convert: nothing written: %1").arg(saved.error()));
    for (const EntryDiagnostic& d : saved.diagnostics)
      Err(d.entry + QStringLiteral(": ") + d.reason);
    return kExitFindings;
  }
  // failures counts kept entries left unconverted plus save diagnostics for entries left out; it
  // decides between exit codes 0 and 1.
  int failures = 0;
  for (const EntryDiagnostic& d : kept.notConverted) {
    Out(QStringLiteral("not converted: %1: %2; kept as it was").arg(d.entry, d.reason));
    ++failures;
  }
  for (const EntryDiagnostic& d : saved.diagnostics) {
    if (d.reason.startsWith(QLatin1String("refused: "))) {
      // mid(9) drops the 9-character prefix "refused: ".
      Out(QStringLiteral("left out: %1").arg(d.reason.mid(9)));
      ++failures;
      continue;
    }
    // A kept file moved to the new folders is converted above or named as not converted.
    if (d.reason.startsWith(QLatin1String("moved to"))) continue;
    // Folders moved whole are named once per kind, not per file.
    if (d.reason.startsWith(QLatin1String("copied,"))) {
      Out(d.reason);
      continue;
    }
    // Any other diagnostic prints as a note, unless its reason starts with "left out"; that one
    // prints as not converted and counts as a failure.
    const bool lost = d.reason.startsWith(QLatin1String("left out"));
    Out(QStringLiteral("%1: %2: %3")
            .arg(lost ? QStringLiteral("not converted") : QStringLiteral("note"), d.entry,
                 d.reason));
    if (lost) ++failures;
  }
  Out(QStringLiteral("%1 written for Minecraft %2 (from %3): %4 recipes of the library, %5 not "
                     "converted")
          .arg(*out, row->label, from.label)
          .arg(content.recipes.entries.size())
          .arg(failures));
  return failures > 0 ? kExitFindings : kExitOk;
}

}  // namespace pack
