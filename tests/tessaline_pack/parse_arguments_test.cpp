// tessaline-pack's command line read as a function: which command runs with which arguments,
// or the answer given at once, with its exit code and the stream it goes to.
#include "tessaline_pack/parse_arguments.h"

#include <gtest/gtest.h>

namespace {

using pack::ParseCommandLine;
using pack::ParsedCommandLine;

// Splits on spaces and drops empty pieces, so "" gives an empty list, the same as running the
// program with no arguments. Arguments in these tests therefore never contain spaces.
QStringList Split(const char* line) {
  return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

// Every case must be answered at once, with no command run. Help goes to standard output with exit
// 0, and a mistake goes to standard error with exit 2. The other stream must stay empty.
TEST(ParseCommandLine, AnswersHelpOnOutputAndMistakesOnErrorWithTheUsage) {
  struct Case {
    const char* args;
    int code;
    const char* said;  // in the answer
  };
  const Case cases[] = {
      {"", 2, "Usage: tessaline-pack COMMAND"},
      {"--help", 0, "Commands:"},
      {"help", 0, "Commands:"},
      {"frobnicate x", 2, "unknown command frobnicate"},
      {"check --help", 0, "--format <text|json>"},
      {"build -h x", 0, "--trigger <NAME=ITEM>"},
      {"check", 2, "check: name one PACK.zip\nusage: tessaline-pack check PACK.zip"},
      {"check a.zip b.zip", 2, "name one PACK.zip"},
      {"check a.zip --colour", 2, "Unknown option 'colour'"},
      {"check a.zip --target", 2, "Missing value after '--target'"},
      {"check a.zip --format xml", 2, "--format is text or json, not xml"},
      {"list a.zip --keep-going", 2, "Unknown option 'keep-going'"},
      {"convert a.zip --to 26.3", 2, "name one PACK.zip, --to VERSION and -o OUT.zip"},
      {"convert a.zip -o b.zip --keep-going=yes --to 26.3", 2, "Unexpected value after"},
      {"build dir -o out.zip", 2, "name one DIR, --namespace NS and -o OUT.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ParsedCommandLine parsed = ParseCommandLine(Split(c.args));
    ASSERT_TRUE(parsed.answered());
    EXPECT_EQ(parsed.exitCode, c.code);
    // The stream is picked from the expected code, so a case expecting 0 also proves its text went
    // to standard output and not to standard error.
    const QString& answer = c.code == 0 ? parsed.out : parsed.err;
    EXPECT_TRUE(answer.contains(QString::fromUtf8(c.said))) << answer.toStdString();
    EXPECT_TRUE((c.code == 0 ? parsed.err : parsed.out).isEmpty());
  }
}

// One command line that mixes "--name=value", "--name value", "-o value", a repeated option and a
// flag that takes no value.
TEST(ParseCommandLine, GivesTheCommandItsArgumentsInEverySpelling) {
  const ParsedCommandLine build = ParseCommandLine(
      Split("build recipes --namespace=p -o out.zip --trigger a=minecraft:stone --keep-going "
            "--trigger=b=#minecraft:logs --title T --target 1.20.4"));
  ASSERT_FALSE(build.answered()) << build.err.toStdString();
  EXPECT_EQ(build.command, QStringLiteral("build"));
  const pack::Arguments& a = build.arguments;
  EXPECT_EQ(a.positionals, QStringList{QStringLiteral("recipes")});
  EXPECT_EQ(a.option(QStringLiteral("--namespace")), QStringLiteral("p"));
  EXPECT_EQ(a.option(QStringLiteral("-o")), QStringLiteral("out.zip"));
  // all() returns every value of a repeated option in the order given. Only the first '='
  // separates name from value, so "--trigger=b=#minecraft:logs" gives "b=#minecraft:logs".
  EXPECT_EQ(a.all(QStringLiteral("--trigger")), (QStringList{QStringLiteral("a=minecraft:stone"),
                                                             QStringLiteral("b=#minecraft:logs")}));
  EXPECT_EQ(a.option(QStringLiteral("--target")), QStringLiteral("1.20.4"));
  EXPECT_TRUE(a.has(QStringLiteral("--keep-going")));
  // An option that was never given yields an empty value, which tests as false. A flag such as
  // --keep-going is queried with has() instead.
  EXPECT_FALSE(a.option(QStringLiteral("--catalogue")));

  // A name given twice keeps the last value; "--" ends the options; "-" is a file name.
  const ParsedCommandLine check =
      ParseCommandLine(Split("check --format text --format=json -- -pack.zip"));
  ASSERT_FALSE(check.answered()) << check.err.toStdString();
  EXPECT_EQ(check.arguments.option(QStringLiteral("--format")), QStringLiteral("json"));
  EXPECT_EQ(check.arguments.positionals, QStringList{QStringLiteral("-pack.zip")});
  // A lone "-" stays a positional argument rather than being read as an option.
  EXPECT_EQ(ParseCommandLine(Split("list -")).arguments.positionals,
            QStringList{QStringLiteral("-")});
}

}  // namespace
