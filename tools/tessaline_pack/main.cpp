// tessaline-pack: the datapack tools of Tessaline without a window.
#include "command_line.h"
#include "commands.h"

#include <QCoreApplication>

namespace {

const char kUsage[] =
    "Usage: tessaline-pack COMMAND [ARGUMENTS]\n"
    "\n"
    "Checks, converts, builds and lists Minecraft (Java Edition) datapacks.\n"
    "\n"
    "Commands:\n"
    "  check PACK.zip     list what makes recipes fail or fight each other\n"
    "  convert PACK.zip   rewrite every recipe and advancement for another game version\n"
    "  build DIR          make a datapack from a folder of recipe JSON files\n"
    "  list PACK.zip      one line per recipe: name, kind, result, trigger\n"
    "\n"
    "tessaline-pack COMMAND --help tells more about each.\n"
    "Exit status: 0 done, 1 findings at error level or something not converted,\n"
    "2 could not run (bad arguments, unreadable input).";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  if (args.isEmpty()) {
    pack::Err(QString::fromLatin1(kUsage));
    return pack::kExitCannotRun;
  }
  const QString command = args.takeFirst();
  if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
      command == QLatin1String("help")) {
    pack::Out(QString::fromLatin1(kUsage));
    return pack::kExitOk;
  }
  if (command == QLatin1String("check")) return pack::RunCheck(args);
  if (command == QLatin1String("convert")) return pack::RunConvert(args);
  if (command == QLatin1String("build")) return pack::RunBuild(args);
  if (command == QLatin1String("list")) return pack::RunList(args);
  pack::Err(QStringLiteral("tessaline-pack: unknown command %1\n\n").arg(command) +
            QString::fromLatin1(kUsage));
  return pack::kExitCannotRun;
}
