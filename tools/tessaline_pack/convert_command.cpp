// tessaline-pack convert: the library's save with a new target, which rewrites every recipe
// and unlock advancement of the library in the target's forms and keeps every other entry;
// the kept recipes and advancements are converted here first.
#include "command_line.h"
#include "commands.h"
#include "kept_conversion.h"
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "library/tag_resolver.h"

namespace pack {

int RunConvert(const Arguments& a) {
  // Both are there: the command line is not run without them.
  const auto to = a.option(QStringLiteral("--to"));
  const auto out = a.option(QStringLiteral("-o"));
  const FormatRow* row = RowOfVersion(*to);
  if (row == nullptr) {
    Err(QStringLiteral("tessaline-pack convert: unknown game version %1\n%2")
            .arg(*to, KnownVersions()));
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
  KeptConversion kept;
  if (&from != row) kept = ConvertKeptEntries(content, from, *row, options.resolveTag);
  content.targetKey = row->key;

  // Everything the version cannot read is named before anything is written.
  const std::vector<EntryDiagnostic> refused = RefusedRecipes(content, options);
  const bool keepGoing = a.has(QStringLiteral("--keep-going"));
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
  options.leaveOutRefused = true;

  const Status saved = SaveDatapack(*out, content, options);
  if (!saved) {
    Err(QStringLiteral("tessaline-pack convert: nothing written: %1").arg(saved.error()));
    for (const EntryDiagnostic& d : saved.diagnostics)
      Err(d.entry + QStringLiteral(": ") + d.reason);
    return kExitFindings;
  }
  int failures = 0;
  for (const EntryDiagnostic& d : kept.notConverted) {
    Out(QStringLiteral("not converted: %1: %2; kept as it was").arg(d.entry, d.reason));
    ++failures;
  }
  for (const EntryDiagnostic& d : saved.diagnostics) {
    if (d.reason.startsWith(QLatin1String("refused: "))) {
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
