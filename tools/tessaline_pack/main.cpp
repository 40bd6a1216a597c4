// tessaline-pack: the datapack tools of Tessaline without a window.
#include "command_line.h"
#include "commands.h"
#include "parse_arguments.h"

#include <QCoreApplication>

// Every command line ends in exactly one of two ways: an answer is printed, or one command runs
// and its return value is the exit status.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const pack::ParsedCommandLine parsed =
      pack::ParseCommandLine(QCoreApplication::arguments().mid(1));
  // An answer is the help or the reason the line cannot run; it is printed to the matching stream
  // and no command runs.
  if (parsed.answered()) {
    if (!parsed.out.isEmpty()) pack::Out(parsed.out);
    if (!parsed.err.isEmpty()) pack::Err(parsed.err);
    return parsed.exitCode;
  }
  const pack::Arguments& a = parsed.arguments;
  if (parsed.command == QLatin1String("check")) return pack::RunCheck(a);
  if (parsed.command == QLatin1String("convert")) return pack::RunConvert(a);
  if (parsed.command == QLatin1String("build")) return pack::RunBuild(a);
  // ParseCommandLine only names commands from its table, so any command left at this point is
  // list.
  return pack::RunList(a);
}
