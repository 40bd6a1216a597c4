/*
 * Turns the words after the program's name into a ParsedCommandLine: either a command with its
 * positionals, valued options and flags, or a ready answer made of an exit code and a text. A
 * static table of CommandSpec entries holds, for each command, its synopsis, help text, one
 * positional, options and which of them are required. ParseCommandLine picks the entry by the
 * first word, and ParseCommand builds a fresh QCommandLineParser from it. Options are stored in
 * Arguments under the keys Key makes, and CommandNames, ValueOptionsOf and FlagsOf list the same
 * table under the same keys. Nothing here opens a file.
 */
#include "parse_arguments.h"

#include <QCommandLineParser>

#include <vector>

namespace pack {
namespace {

// One option of a command; only its first name is used to look it up in the parser and to build
// its key.
struct OptionSpec {
  QStringList names;      // without dashes: {"o"}, {"target"}
  const char* valueName;  // nullptr for a flag
  const char* description;
  bool required;
};

// Holds everything needed both to parse a command and to print its --help; the synopsis also
// appears in every CannotRun message.
struct CommandSpec {
  const char* name;
  const char* synopsis;  // after "tessaline-pack "
  const char* description;
  const char* positional;  // the one positional argument every command takes
  const char* positionalDescription;
  const char* missing;  // the reason when the positional or a required option is missing
  const char* exitStatus;
  std::vector<OptionSpec> options;
};

// Shared by convert and build as the help of their --catalogue.
const char kCatalogueForTags[] =
    "where tags come from when a version cannot list a tag among alternatives (default: "
    "minecraft_vanilla.zip in the working directory or beside the program, if there is one)";

// Built on the first call and kept for the program's life, so FindCommand can return pointers into
// it; its order is the order of CommandNames.
const std::vector<CommandSpec>& Commands() {
  static const std::vector<CommandSpec> commands = {
      {"check",
       "check PACK.zip [--target VERSION] [--catalogue minecraft_vanilla.zip]\n"
       "                            [--format text|json]",
       "Looks at the pack as the game will see it and lists what makes recipes fail silently or\n"
       "fight each other: files that are not JSON or not a readable recipe, two recipes the "
       "game\n"
       "cannot tell apart (also against the game's own recipes), items and tags the game does "
       "not\n"
       "know or that are too new for the version, kinds the version lacks, unlock advancements\n"
       "that name a missing recipe or use the wrong item form, and a pack.mcmeta that does not "
       "fit\n"
       "the folders and forms inside.",
       "PACK.zip",
       "the datapack to check",
       "name one PACK.zip",
       "Exit status: 0 no finding at error level, 1 findings at error level, 2 could not run.",
       {{{"target"},
         "VERSION",
         "the game version to check for: a release (1.21.4, 26.3) or a row key; default: the "
         "version pack.mcmeta names",
         false},
        {{"catalogue"},
         "ZIP",
         "the resource archive with the game's items, tags and recipes; default: "
         "minecraft_vanilla.zip in the working directory or beside the program. Without one "
         "the checks that need it are skipped.",
         false},
        {{"format"}, "text|json", "one finding a line (default), or one JSON document", false}}},
      {"convert",
       "convert PACK.zip --to VERSION[..VERSION] -o OUT.zip\n"
       "                              [--catalogue minecraft_vanilla.zip] [--keep-going]",
       "Writes the pack for another game version: every recipe and every advancement's item\n"
       "condition in that version's forms, every data folder 1.21 renamed (recipes, functions,\n"
       "loot tables, tags, ...) under that version's name, pack.mcmeta with its numbers; every\n"
       "other file as it was. Files the program does not rewrite (functions, loot tables, "
       "tags,\n"
       "...) are named once per kind as copied, not converted. Every recipe and advancement\n"
       "is checked against the version first: what it cannot read and the program cannot\n"
       "convert keeping its meaning (item data on a result before 1.20.5, a kind the version\n"
       "lacks, members it requires that the file does not name) is listed, and nothing is\n"
       "written.",
       "PACK.zip",
       "the datapack to convert",
       "name one PACK.zip, --to VERSION and -o OUT.zip",
       "Exit status: 0 converted, 1 something could not be converted (nothing written, unless\n"
       "--keep-going), 2 could not run (nothing written).",
       {{{"to"},
         "VERSION",
         "a release (1.20.4, 26.3) or a row key; OLDEST..NEWEST (1.20.4..26.3) writes one pack "
         "for every version of the range: the base folders in the oldest version's forms, an "
         "overlay for each run of versions whose forms differ, pack.mcmeta numbers every one of "
         "them accepts",
         true},
        {{"o"}, "OUT.zip", "the converted pack; it may be PACK.zip itself", true},
        {{"catalogue"}, "ZIP", kCatalogueForTags, false},
        {{"keep-going"},
         nullptr,
         "write the pack all the same: the library's recipes the version cannot read are left "
         "out, the pack's other files it cannot convert are kept unchanged",
         false}}},
      {"build",
       "build DIR --namespace NS -o OUT.zip [--title T] [--target VERSION]\n"
       "                            [--trigger NAME=ITEM]... [--catalogue minecraft_vanilla.zip]\n"
       "                            [--keep-going]",
       "Makes a datapack from a folder of recipe JSON files, in any game version's form, laid "
       "out\n"
       "exactly as the window saves a new library. DIR/wand.json becomes the recipe NS:wand,\n"
       "DIR/tools/pick.json becomes NS:tools/pick (file and folder names: a-z, 0-9, _, -, .).\n"
       "\n"
       "Trigger items (the item whose pickup unlocks the recipe in the recipe book): a text "
       "file\n"
       "beside the recipe with the same name and the ending .trigger (DIR/tools/pick.trigger\n"
       "holding \"minecraft:iron_ingot\" or \"#minecraft:logs\"), or the option\n"
       "--trigger tools/pick=minecraft:iron_ingot, which wins over the file. A recipe without\n"
       "one gets no unlock advancement.\n"
       "\n"
       "Files that are not readable recipes are left out and named. Smithing recipes are "
       "copied\n"
       "as they are, not converted.",
       "DIR",
       "the folder of recipe files",
       "name one DIR, --namespace NS and -o OUT.zip",
       "Exit status: 0 built, 1 built but some file could not be read or converted (it is\n"
       "named), or nothing written, 2 could not run.",
       {{{"namespace"}, "NS", "the namespace of the recipes (a-z, 0-9, _)", true},
        {{"title"}, "T", "the pack's description (default: \"created with tessaline\")", false},
        {{"target"},
         "VERSION",
         "the game version to write for: a release (1.21.4, 26.3) or a row key; default: the "
         "newest the program knows",
         false},
        {{"o"}, "OUT.zip", "the datapack to write", true},
        {{"trigger"},
         "NAME=ITEM",
         "the trigger item of the recipe NAME (tools/pick for DIR/tools/pick.json); may be "
         "given for many recipes",
         false},
        {{"catalogue"}, "ZIP", kCatalogueForTags, false},
        {{"keep-going"},
         nullptr,
         "when a recipe cannot be written for the target version, leave it out (naming it) and "
         "write the others; without it nothing is written",
         false}}},
      {"list",
       "list PACK.zip",
       "Prints one line per recipe of the pack, in name order, with four columns separated by\n"
       "tabs: the name (namespace:path.json), the kind, the result (with \" xN\" for a count\n"
       "over one) and the trigger item of its unlock advancement (\"-\" for none). A recipe "
       "file\n"
       "the program cannot read shows \"-\" where it cannot tell.",
       "PACK.zip",
       "the datapack to list",
       "name one PACK.zip",
       "Exit status: 0 listed, 2 could not run.",
       {}},
  };
  return commands;
}

// Exact, case-sensitive match against the table; any other word, including an empty one, gives
// nullptr.
const CommandSpec* FindCommand(const QString& name) {
  for (const CommandSpec& spec : Commands()) {
    if (name == QLatin1String(spec.name)) return &spec;
  }
  return nullptr;
}

// How an option is keyed in Arguments: "-o" for a one-letter name, "--target" otherwise.
QString Key(const OptionSpec& option) {
  const QString& name = option.names.front();
  // For example, {"o"} gives "-o" and {"keep-going"} gives "--keep-going".
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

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

// Added to every command's parser, so -h and --help also work after the command word.
QCommandLineOption HelpOption() {
  return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("shows this help"));
}

// The option and argument lists of the parser's help; its first line names the program by the
// path it was started with, which the help does not need.
QString OptionLists(const QCommandLineParser& parser) {
  const QString text = parser.helpText();
  // Without an "Options:" section the middle of the help is left empty rather than showing the
  // program's path.
  const qsizetype options = text.indexOf(QLatin1String("Options:"));
  return options < 0 ? QString() : text.mid(options).trimmed();
}

// Only kExitOk sends the text to out, and any other code sends it to err; command stays empty, so
// answered() is true.
ParsedCommandLine Answer(int exitCode, const QString& text) {
  ParsedCommandLine answer;
  answer.exitCode = exitCode;
  (exitCode == kExitOk ? answer.out : answer.err) = text;
  return answer;
}

// For check with the reason "name one PACK.zip", this prints "tessaline-pack check: name one
// PACK.zip", then the usage line with the synopsis, then a pointer to --help.
ParsedCommandLine CannotRun(const CommandSpec& spec, const QString& reason) {
  return Answer(kExitCannotRun,
                QStringLiteral("tessaline-pack %1: %2\nusage: tessaline-pack %3\n"
                               "tessaline-pack %1 --help tells more.")
                    .arg(QLatin1String(spec.name), reason, QLatin1String(spec.synopsis)));
}

ParsedCommandLine ParseCommand(const CommandSpec& spec, const QStringList& args) {
  QCommandLineParser parser;
  // "-ab" is read as "-a -b" rather than as a one-dash long option, and options are accepted after
  // PACK.zip or DIR, as in "check PACK.zip --target 1.21.4".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  const QCommandLineOption help = HelpOption();
  parser.addOption(help);
  for (const OptionSpec& option : spec.options) {
    // A spec with a value name makes an option that takes a value; one without makes a flag.
    parser.addOption(option.valueName != nullptr
                         ? QCommandLineOption(option.names, QString::fromUtf8(option.description),
                                              QString::fromLatin1(option.valueName))
                         : QCommandLineOption(option.names, QString::fromUtf8(option.description)));
  }
  // The single positional is declared for the help text; the parser still takes extra words, which
  // are counted below.
  parser.addPositionalArgument(QString::fromLatin1(spec.positional),
                               QString::fromLatin1(spec.positionalDescription));
  // The parser takes the program's name first.
  if (!parser.parse(QStringList{QStringLiteral("tessaline-pack")} + args)) {
    // An unknown option, or a valued option with no value after it, ends here with the parser's
    // own message.
    return CannotRun(spec, parser.errorText());
  }
  // Help is checked before anything is found missing, so "build --help" prints the help and exits
  // 0 even without DIR.
  if (parser.isSet(help)) {
    return Answer(kExitOk,
                  QStringLiteral("Usage: tessaline-pack %1\n\n%2\n\n%3\n\n%4")
                      .arg(QLatin1String(spec.synopsis), QString::fromUtf8(spec.description),
                           OptionLists(parser), QLatin1String(spec.exitStatus)));
  }
  ParsedCommandLine parsed;
  Arguments& a = parsed.arguments;
  a.positionals = parser.positionalArguments();
  // Zero positionals, or two or more, count as missing, and so does any required valued option
  // with no value; every such case reports the same spec.missing sentence.
  bool missing = a.positionals.size() != 1;
  for (const OptionSpec& option : spec.options) {
    const QString& name = option.names.front();
    if (option.valueName == nullptr) {
      if (parser.isSet(name)) a.flags.append(Key(option));
      continue;
    }
    // values keeps every occurrence, so a repeated --trigger keeps all its values; an empty list
    // is never stored, so an option absent from a.options was not given.
    const QStringList values = parser.values(name);
    if (!values.isEmpty()) a.options[Key(option)] = values;
    missing = missing || (option.required && values.isEmpty());
  }
  // Checked only after every option has been read; for example, convert with PACK.zip and -o but
  // no --to ends here.
  if (missing) return CannotRun(spec, QString::fromLatin1(spec.missing));
  // Only check declares --format, and any other command's parser would already have rejected it;
  // so "--format xml" is caught here and reported as "--format is text or json, not xml".
  if (const auto format = a.option(QStringLiteral("--format"));
      format && *format != QLatin1String("text") && *format != QLatin1String("json")) {
    return CannotRun(spec, QStringLiteral("--format is text or json, not %1").arg(*format));
  }
  // Set last, because a non-empty command is what marks the result as a command to run rather than
  // an answer.
  parsed.command = QString::fromLatin1(spec.name);
  return parsed;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const QStringList& args) {
  // An empty command line prints the general usage as an error, with kExitCannotRun.
  if (args.isEmpty()) return Answer(kExitCannotRun, QString::fromLatin1(kUsage));
  const QString& command = args.front();
  // Help is looked for here only as the first word; after a command word, ParseCommand handles it.
  if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
      command == QLatin1String("help")) {
    return Answer(kExitOk, QString::fromLatin1(kUsage));
  }
  const CommandSpec* spec = FindCommand(command);
  if (spec == nullptr) {
    return Answer(kExitCannotRun, QStringLiteral("tessaline-pack: unknown command %1\n\n%2")
                                      .arg(command, QString::fromLatin1(kUsage)));
  }
  // The command word is dropped, so ParseCommand sees only that command's own arguments.
  return ParseCommand(*spec, args.mid(1));
}

// Comes out in table order: check, convert, build, list.
QStringList CommandNames() {
  QStringList names;
  for (const CommandSpec& spec : Commands()) names.append(QString::fromLatin1(spec.name));
  return names;
}

// An unknown command gives an empty list rather than an error; build gives --namespace, --title,
// --target, -o, --trigger and --catalogue, in that order.
QStringList ValueOptionsOf(const QString& command) {
  QStringList keys;
  if (const CommandSpec* spec = FindCommand(command)) {
    for (const OptionSpec& option : spec->options) {
      if (option.valueName != nullptr) keys.append(Key(option));
    }
  }
  return keys;
}

// Only convert and build have a flag, --keep-going; check and list give an empty list.
QStringList FlagsOf(const QString& command) {
  QStringList keys;
  if (const CommandSpec* spec = FindCommand(command)) {
    for (const OptionSpec& option : spec->options) {
      if (option.valueName == nullptr) keys.append(Key(option));
    }
  }
  return keys;
}

}  // namespace pack
