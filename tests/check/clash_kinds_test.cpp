// Clashes at a stonecutter and a smithing table, with the pack's own recipes and with the
// game's: a stonecutter offers every recipe of its input, so only the same result twice is a
// finding; a smithing table uses one recipe of the slots it is given, trims and transforms alike.
#include "check/datapack_check.h"

#include "check_fixtures.h"
#include "format/recipe_reader.h"
#include "json/json_value.h"

#include <gtest/gtest.h>

namespace {

using namespace checktest;

// arg(input, result) fills %1 and %2, which leaves %3 as the lowest marker, so the next arg(count)
// fills it. Cut("minecraft:stone", "minecraft:stick", 4) ends with "count": 4.
QByteArray Cut(const QString& input, const QString& result, int count) {
  return QStringLiteral(
             R"({"type": "minecraft:stonecutting", "ingredient": "%1", "result": {"id": "%2", "count": %3}})")
      .arg(input, result)
      .arg(count)
      .toUtf8();
}

// Slots "" are left out.
QByteArray Smith(const QString& kind, const QString& base, const QString& addition,
                 const QString& result, const QString& templ = "minecraft:diamond") {
  // The type is "minecraft:smithing_" plus `kind`, so "transform" and "trim" give the two smithing
  // forms.
  QString json =
      QStringLiteral(R"({"type": "minecraft:smithing_%1", "base": "%2")").arg(kind, base);
  // The template defaults to minecraft:diamond, so only an explicit "" leaves it out.
  if (!templ.isEmpty()) json += QStringLiteral(R"(, "template": "%1")").arg(templ);
  if (!addition.isEmpty()) json += QStringLiteral(R"(, "addition": "%1")").arg(addition);
  // Trims are built with an empty result, so they have no result member.
  if (!result.isEmpty()) json += QStringLiteral(R"(, "result": {"id": "%1"})").arg(result);
  return (json + u'}').toUtf8();
}

// Adds two game recipes to MakeGame's: four sticks cut from stone, and a mace made at the smithing
// table from stone and an iron ingot with the diamond template.
std::unique_ptr<Game> GameWithTableRecipes() {
  std::unique_ptr<Game> game = MakeGame();
  GameRecipes& recipes = game->reference.recipes;
  for (const auto& [name, bytes] : {std::pair{QStringLiteral("stick_from_stone_stonecutting.json"),
                                              Cut("minecraft:stone", "minecraft:stick", 4)},
                                    std::pair{QStringLiteral("mace_smithing.json"),
                                              Smith("transform", "minecraft:stone",
                                                    "minecraft:iron_ingot", "minecraft:mace")}}) {
    // The recipes are read the way MakeGame reads its own, so both sides of a comparison come from
    // the same reader.
    Result<Recipe> recipe = ReadAnyKindRecipeJson(*ParseJson(bytes));
    EXPECT_TRUE(recipe.ok()) << bytes.toStdString();
    recipes.recipes.push_back({name, *recipe});
    // As in MakeGame, the id is the file name without ".json", in the minecraft namespace.
    recipes.ids.insert(QStringLiteral("minecraft:") + name.chopped(5));
  }
  return game;
}

// Each case is a one-recipe pack, p:r.json, checked against the game at Info level so that
// redundant notes show. An empty expected list means no finding at all.
TEST(ClashKinds, TheGamesStonecutterAndSmithingRecipesAreComparedWithThePack) {
  const auto game = GameWithTableRecipes();
  const QString stone = "minecraft:stone";
  const QString ingot = "minecraft:iron_ingot";
  // `what` names the case in the trace, and `expected` holds Summary's lines.
  const struct {
    const char* what;
    QByteArray recipe;
    QStringList expected;
  } cases[] = {
      {"another result of the same stone", Cut(stone, "minecraft:glass", 1), {}},
      {"the game's own choice again",
       Cut(stone, "minecraft:stick", 4),
       {"info redundant p:r.json"}},
      {"more sticks: another choice", Cut(stone, "minecraft:stick", 2), {}},
      {"the mace's slots, a furnace made",
       Smith("transform", stone, ingot, "minecraft:furnace"),
       {"error game-clash p:r.json"}},
      {"a trim on the mace's slots",
       Smith("trim", stone, ingot, ""),
       {"error game-clash p:r.json"}},
      {"the game's mace again",
       Smith("transform", stone, ingot, "minecraft:mace"),
       {"info redundant p:r.json"}},
      {"another base", Smith("transform", "minecraft:cobblestone", ingot, "minecraft:furnace"), {}},
      {"no template where the game's has one",
       Smith("transform", stone, ingot, "minecraft:furnace", ""),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DatapackContent pack =
        LoadPack({{"pack.mcmeta", Meta(61)}, {"data/p/recipe/r.json", c.recipe}});
    // One entry must have loaded. Otherwise a case that expects nothing would pass on a file that
    // was never read.
    ASSERT_EQ(pack.recipes.entries.size(), 1u);
    EXPECT_EQ(Summary(CheckDatapack(pack, game->options()), FindingLevel::Info), c.expected);
  }
}

// a and b cut diamond into glass alike, and c cuts the same input into a furnace. Only the a and b
// pair is a finding, named by a, its first recipe.
TEST(ClashKinds, TheSameStonecutterChoiceTwiceInAPackIsAWarning) {
  const auto game = GameWithTableRecipes();
  const std::vector<Finding> findings = CheckDatapack(
      LoadPack({{"pack.mcmeta", Meta(61)},
                {"data/p/recipe/a.json", Cut("minecraft:diamond", "minecraft:glass", 1)},
                {"data/p/recipe/b.json", Cut("minecraft:diamond", "minecraft:glass", 1)},
                {"data/p/recipe/c.json", Cut("minecraft:diamond", "minecraft:furnace", 1)}}),
      game->options());
  ASSERT_EQ(Summary(findings, FindingLevel::Info), QStringList{"warning duplicate p:a.json"});
  // The message names both recipes of the pair and the input they share.
  EXPECT_EQ(findings[0].message,
            "p:a and p:b both cut minecraft:diamond in a stonecutter and make the same thing: "
            "the stonecutter offers the same choice twice");
}

}  // namespace
