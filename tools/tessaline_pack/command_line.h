// The small parts every subcommand of tessaline-pack shares: its exit codes, printing, the
// arguments of one subcommand, the game version named on the command line, and the catalogue.
#pragma once

#include "check/game_reference.h"
#include "format/version_table.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pack {

// 0: done, nothing at error level. 1: findings at error level, or something could not be
// converted. 2: the command could not run (bad arguments, unreadable input).
enum ExitCode : int { kExitOk = 0, kExitFindings = 1, kExitCannotRun = 2 };

void Out(const QString& text);  // a line on standard output
void Err(const QString& text);  // a line on standard error

// The arguments after the subcommand as ParseCommandLine read them: positionals, options with
// a value keyed by their name with its dashes ("--target", "-o"; a name given twice keeps
// every value), and flags.
struct Arguments {
  QStringList positionals;
  std::map<QString, QStringList> options;
  QStringList flags;

  std::optional<QString> option(const QString& name) const;
  QStringList all(const QString& name) const;
  bool has(const QString& flag) const { return flags.contains(flag); }
};

// The row of a release ("1.21.4", "26.3") or of a row key; nullptr for neither.
const FormatRow* RowOfVersion(const QString& version);
// "Known game versions: 1.13 – 1.14.4, …" for the message of an unknown version.
QString KnownVersions();

// The catalogue: the one named, else minecraft_vanilla.zip in the working directory, else
// beside the program. `reference` stays null when there is none; a named one that cannot be
// read is an error (the reason comes back).
std::optional<QString> LoadCatalogueOption(const std::optional<QString>& named,
                                           std::unique_ptr<GameReference>& reference);

}  // namespace pack
