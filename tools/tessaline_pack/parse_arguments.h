// The command line of tessaline-pack read with Qt's QCommandLineParser, as build_resources
// reads its own, so the help and the errors of both programs look alike. Reading touches no
// file: it only decides which command runs with which arguments, or answers at once (a help
// text, or why the command line cannot run), so a test or a fuzzer can drive it as a function.
#pragma once

#include "command_line.h"

#include <QString>
#include <QStringList>

namespace pack {

struct ParsedCommandLine {
  QString command;  // "check", "convert", "build" or "list"; "" when answered
  Arguments arguments;
  // The answer when there is no command to run: kExitOk with the help on `out`, or
  // kExitCannotRun with the reason and the usage on `err`.
  int exitCode = kExitOk;
  QString out;
  QString err;
  bool answered() const { return command.isEmpty(); }
};

// `args` are the arguments after the program's name.
ParsedCommandLine ParseCommandLine(const QStringList& args);

// The names of the commands, and for each the options that take a value and the flags, as
// they are keyed in Arguments ("--target", "-o", "--keep-going").
QStringList CommandNames();
QStringList ValueOptionsOf(const QString& command);
QStringList FlagsOf(const QString& command);

}  // namespace pack
