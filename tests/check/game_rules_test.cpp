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

// The checker's small catalogue with the items whose stack sizes the table tests.
std::unique_ptr<Game> MakeRulesGame() {
  std::unique_ptr<Game> game = MakeGame();
  for (const StackedItem& item : GameRuleItems()) {
    Item* added = game->reference.catalogue.AddItem(QString::fromLatin1(item.id));
    added->firstRelease = QStringLiteral("1.13");
    added->maxStackSize = item.stackSize;
  }
  return game;
}

const GameRuleCase& CaseNamed(const char* name) {
  for (const GameRuleCase& c : GameRuleCases()) {
    if (QLatin1String(c.name) == QLatin1String(name)) return c;
  }
  ADD_FAILURE() << "no case " << name;
  return GameRuleCases().front();
}

QStringList Checks(const std::vector<GameRuleBreak>& breaks) {
  QStringList checks;
  for (const GameRuleBreak& broken : breaks) checks << broken.check;
  return checks;
}

TEST(GameRules, EveryRuleOfTheGameIsAnErrorNamingTheRecipeAndTheRule) {
  const auto game = MakeRulesGame();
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
  const auto game = MakeRulesGame();
  auto message = [&](const char* name) {
    const std::vector<GameRuleBreak> breaks =
        GameRuleBreaks(*ParseJson(CaseNamed(name).json), row, &game->reference.catalogue);
    return breaks.empty() ? QString() : breaks.front().message;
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
  EXPECT_EQ(message("stack_over"),
            QStringLiteral("Not readable by the game: a result is no more items than one stack "
                           "holds (the count is 17, and one stack of minecraft:ender_pearl holds "
                           "16)"));
  EXPECT_EQ(message("stack_lowered"),
            QStringLiteral("Not readable by the game: a result is no more items than one stack "
                           "holds (the count is 9, and its max_stack_size component makes one "
                           "stack of minecraft:ender_pearl hold 8)"));
  EXPECT_EQ(message("no_result"), QStringLiteral("Not readable by the game: a recipe has every "
                                                 "member its kind needs (it has no \"result\")"));
}

// The reader keeps what breaks a rule: a file it refuses stays among the pack's kept entries,
// and a recipe it reads breaks the same rules when it is written again, for its own game and
// converted to the newest, so a save never mends (or loses) the author's fault unnoticed.
TEST(GameRules, TheReaderKeepsTheRecipesTheGameRefuses) {
  const auto game = MakeRulesGame();
  const Catalogue* catalogue = &game->reference.catalogue;
  for (const GameRuleCase& c : GameRuleCases()) {
    SCOPED_TRACE(c.name);
    const FormatRow& row = *RowByKey(QString::fromLatin1(c.rowKey));
    const DatapackContent content = PackOf(c);
    const JsonValue document = *ParseJson(c.json);
    EXPECT_EQ(Checks(GameRuleBreaks(document, row, catalogue)), c.checks);
    if (content.recipes.entries.empty()) {
      ASSERT_EQ(content.notEditable.size(), 1u);
      bool kept = false;
      for (const KeptEntry& entry : content.keptEntries) kept = kept || entry.bytes == c.json;
      EXPECT_TRUE(kept);
      continue;
    }
    ASSERT_EQ(content.recipes.entries.size(), 1u);
    const Recipe& recipe = content.recipes.entries.front().recipe;
    EXPECT_EQ(Checks(GameRuleBreaks(recipe, row, catalogue)), c.checks);
    // Converted to the newest game, only the count's range may change its verdict, and the
    // stack's size is not judged there.
    QStringList newest = Checks(GameRuleBreaks(recipe, NewestRow(), catalogue));
    QStringList expected = c.checks;
    expected.removeAll(QStringLiteral("result-stack-size"));
    if (QLatin1String(c.name) == QLatin1String("old_count_hundred")) {
      expected = QStringList{QStringLiteral("result-count")};
    }
    EXPECT_EQ(newest, expected);
    // Saved unedited, the file keeps its bytes.
    const Result<std::vector<DatapackEntry>> saved = BuildDatapackEntries(content);
    ASSERT_TRUE(saved.ok());
    bool same = false;
    for (const DatapackEntry& entry : *saved) same = same || entry.bytes == c.json;
    EXPECT_TRUE(same);
  }
}

// 1.20.5 read a result with the item stack's strict form, which compares its count with the
// stack's size; older releases did not. 26.1 reads results in a form of its own of which that
// is not known, so no error is raised there. Without a catalogue, or for an item whose size it
// does not record, nothing is judged either; a cooking result is one item, whatever its count.
TEST(GameRules, TheStackSizeIsJudgedWhereTheGameComparesItAndTheSizeIsKnown) {
  const auto game = MakeRulesGame();
  const Catalogue* catalogue = &game->reference.catalogue;
  const JsonValue swords = *ParseJson(QByteArray(CaseNamed("two_swords").json));
  const int first = RowByKey(QStringLiteral("1.20.5"))->index();
  const int unknown = RowByKey(QStringLiteral("26.1"))->index();
  for (const FormatRow& row : FormatRows()) {
    SCOPED_TRACE(row.key.toStdString());
    const bool judged = row.index() >= first && row.index() < unknown;
    EXPECT_EQ(Checks(GameRuleBreaks(swords, row, catalogue)),
              judged ? QStringList{QStringLiteral("result-stack-size")} : QStringList{});
  }
  const FormatRow& row = *RowByKey(QStringLiteral("1.21.4"));
  EXPECT_TRUE(GameRuleBreaks(swords, row, nullptr).empty());
  for (
      const char* other : {
          R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"], "result": {"id": "minecraft:mace", "count": 2}})",
          R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"], "result": {"id": "mod:pearl", "count": 2}})",
          R"({"type": "minecraft:smelting", "ingredient": "minecraft:stick", "result": {"id": "minecraft:diamond_sword", "count": 2}})",
          R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"], "result": {"id": "diamond_sword"}})",
      }) {
    EXPECT_TRUE(GameRuleBreaks(*ParseJson(QByteArray(other)), row, catalogue).empty()) << other;
  }
  // Removing the component leaves the game's fallback of one item per stack.
  const JsonValue removed = *ParseJson(QByteArray(
      R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"], "result": {"id": "ender_pearl", "count": 2, "components": {"!minecraft:max_stack_size": {}}}})"));
  EXPECT_EQ(Checks(GameRuleBreaks(removed, row, catalogue)),
            QStringList{QStringLiteral("result-stack-size")});
}

TEST(GameRules, KindsTheRowLacksAndTheSpecialKindsAreLeftToOtherChecks) {
  const JsonValue transmute = *ParseJson(QByteArray(
      R"({"type": "minecraft:crafting_transmute", "input": "minecraft:stick", "result": "minecraft:diamond"})"));
  EXPECT_TRUE(GameRuleBreaks(transmute, *RowByKey(QStringLiteral("1.20")), nullptr).empty());
  EXPECT_FALSE(GameRuleBreaks(transmute, NewestRow(), nullptr).empty());
  for (const char* other : {R"({"type": "minecraft:crafting_special_armordye"})",
                            R"({"type": "create:mixing"})", R"({"no": "type"})", "[]"}) {
    EXPECT_TRUE(GameRuleBreaks(*ParseJson(QByteArray(other)), NewestRow(), nullptr).empty())
        << other;
  }
}

}  // namespace
