// The game's rules of recipe files: one recipe for every rule, found by the checker with the
// recipe's name, and kept by the reader as the author wrote it.
#include "check/game_rules.h"

#include "check/datapack_check.h"
#include "check_fixtures.h"
#include "game_rule_cases.h"
#include "library/datapack_save.h"

#include <gtest/gtest.h>

namespace {

using namespace checktest;
using fixtures::ZipItem;

// A pack made for the case's game version holding its one recipe file.
DatapackContent PackOf(const GameRuleCase& c) {
  const FormatRow& row = *RowByKey(QString::fromLatin1(c.rowKey));
  return LoadPack({{QStringLiteral("pack.mcmeta"), Meta(row.format.major)},
                   {QStringLiteral("data/p/%1/%2.json").arg(row.recipeFolder, c.name), c.json}});
}

QStringList Checks(const std::vector<GameRuleBreak>& breaks) {
  QStringList checks;
  for (const GameRuleBreak& broken : breaks) checks << broken.check;
  return checks;
}

TEST(GameRules, EveryRuleOfTheGameIsAnErrorNamingTheRecipeAndTheRule) {
  const auto game = MakeGame();
  for (const GameRuleCase& c : GameRuleCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Finding> findings = CheckDatapack(PackOf(c), game->options());
    QStringList expected;
    for (const QString& check : c.checks) {
      expected << QStringLiteral("error %1 p:%2.json").arg(check, c.name);
    }
    EXPECT_EQ(Summary(findings), expected);
    for (const Finding& finding : findings) {
      if (finding.level != FindingLevel::Error) continue;
      EXPECT_TRUE(finding.message.startsWith(QLatin1String("Not readable by the game: ")))
          << finding.message.toStdString();
      // The sentence says what breaks the rule, after the rule itself.
      EXPECT_TRUE(finding.message.endsWith(u')')) << finding.message.toStdString();
    }
  }
}

TEST(GameRules, FindingsSayWhatBreaksTheRule) {
  const FormatRow& row = *RowByKey(QStringLiteral("1.21.4"));
  auto message = [&](const char* name) {
    for (const GameRuleCase& c : GameRuleCases()) {
      if (QLatin1String(c.name) != QLatin1String(name)) continue;
      const std::vector<GameRuleBreak> breaks = GameRuleBreaks(*ParseJson(c.json), row);
      return breaks.empty() ? QString() : breaks.front().message;
    }
    return QString();
  };
  EXPECT_EQ(message("missing_key"),
            QStringLiteral("Not readable by the game: every symbol of the pattern except space is "
                           "in the key (the key lacks \"S\")"));
  EXPECT_EQ(message("ragged"), QStringLiteral("Not readable by the game: a pattern has 1 to 3 "
                                              "rows, all equally wide, of 1 to 3 symbols (row 2 "
                                              "is 1 wide and row 1 is 3)"));
  EXPECT_EQ(message("ten_ingredients"),
            QStringLiteral("Not readable by the game: a shapeless recipe has 1 to 9 ingredients "
                           "(it has 10)"));
  EXPECT_EQ(message("count_hundred"),
            QStringLiteral("Not readable by the game: a result is a number of items the game "
                           "makes (the count is 100, and Minecraft 1.21.4 takes 1 to 99)"));
  EXPECT_EQ(message("no_result"), QStringLiteral("Not readable by the game: a recipe has every "
                                                 "member its kind needs (it has no \"result\")"));
}

// The reader keeps what breaks a rule: a file it refuses stays among the pack's kept entries,
// and a recipe it reads breaks the same rules when it is written again, for its own game and
// converted to the newest, so a save never mends (or loses) the author's fault unnoticed.
TEST(GameRules, TheReaderKeepsTheRecipesTheGameRefuses) {
  for (const GameRuleCase& c : GameRuleCases()) {
    SCOPED_TRACE(c.name);
    const FormatRow& row = *RowByKey(QString::fromLatin1(c.rowKey));
    const DatapackContent content = PackOf(c);
    const JsonValue document = *ParseJson(c.json);
    EXPECT_EQ(Checks(GameRuleBreaks(document, row)), c.checks);
    if (content.recipes.entries.empty()) {
      ASSERT_EQ(content.notEditable.size(), 1u);
      bool kept = false;
      for (const KeptEntry& entry : content.keptEntries) kept = kept || entry.bytes == c.json;
      EXPECT_TRUE(kept);
      continue;
    }
    ASSERT_EQ(content.recipes.entries.size(), 1u);
    const Recipe& recipe = content.recipes.entries.front().recipe;
    EXPECT_EQ(Checks(GameRuleBreaks(recipe, row)), c.checks);
    // Converted to the newest game, only the count's range may change its verdict.
    QStringList newest = Checks(GameRuleBreaks(recipe, NewestRow()));
    if (QLatin1String(c.name) == QLatin1String("old_count_hundred")) {
      EXPECT_EQ(newest, QStringList{QStringLiteral("result-count")});
    } else {
      EXPECT_EQ(newest, c.checks);
    }
    // Saved unedited, the file keeps its bytes.
    const Result<std::vector<DatapackEntry>> saved = BuildDatapackEntries(content);
    ASSERT_TRUE(saved.ok());
    bool same = false;
    for (const DatapackEntry& entry : *saved) same = same || entry.bytes == c.json;
    EXPECT_TRUE(same);
  }
}

TEST(GameRules, KindsTheRowLacksAndTheSpecialKindsAreLeftToOtherChecks) {
  const JsonValue transmute = *ParseJson(QByteArray(
      R"({"type": "minecraft:crafting_transmute", "input": "minecraft:stick", "result": "minecraft:diamond"})"));
  EXPECT_TRUE(GameRuleBreaks(transmute, *RowByKey(QStringLiteral("1.20"))).empty());
  EXPECT_FALSE(GameRuleBreaks(transmute, NewestRow()).empty());
  for (const char* other : {R"({"type": "minecraft:crafting_special_armordye"})",
                            R"({"type": "create:mixing"})", R"({"no": "type"})", "[]"}) {
    EXPECT_TRUE(GameRuleBreaks(*ParseJson(QByteArray(other)), NewestRow()).empty()) << other;
  }
}

}  // namespace
