// Recipes the game cannot tell apart, in packs with many of them: the grouped findings cover
// exactly the pairs that comparing every recipe with every other finds, copies of one recipe
// are one finding with a count, and a recipe making exactly what the game's own makes is a note.
#include "check/datapack_check.h"

#include "check_fixtures.h"

#include <QSet>

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using namespace checktest;
using fixtures::ZipItem;

using Pairs = std::set<std::pair<QString, QString>>;

std::pair<QString, QString> Ordered(const QString& a, const QString& b) {
  return a < b ? std::pair{a, b} : std::pair{b, a};
}

// The pairs the clash findings cover: every two recipes of one finding.
Pairs CoveredPairs(const std::vector<Finding>& findings) {
  Pairs pairs;
  for (const Finding& f : findings) {
    if (f.check != QLatin1String("duplicate") && f.check != QLatin1String("game-clash") &&
        f.check != QLatin1String("redundant")) {
      continue;
    }
    EXPECT_GE(f.recipes.size(), 2) << f.message.toStdString();
    if (!f.recipes.isEmpty()) {
      EXPECT_EQ(f.recipes.front(), f.recipe);
    }
    for (qsizetype i = 0; i < f.recipes.size(); ++i) {
      for (qsizetype j = i + 1; j < f.recipes.size(); ++j) {
        pairs.insert(Ordered(f.recipes[i], f.recipes[j]));
      }
    }
  }
  return pairs;
}

// A pack of `count` recipes of every family, made from a few items, a tag and alternatives so
// that twins, mirror images, overlapping alternatives and clashes with the game's furnace, iron
// ingot, stonecutter and smithing recipes all occur many times.
DatapackContent GeneratedPack(int count, unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const QStringList items = {
      QStringLiteral("\"minecraft:stick\""),
      QStringLiteral("\"minecraft:stone\""),
      QStringLiteral("\"minecraft:oak_planks\""),
      QStringLiteral("\"minecraft:birch_planks\""),
      QStringLiteral("\"#minecraft:planks\""),
      QStringLiteral("\"minecraft:cobblestone\""),
      QStringLiteral("\"minecraft:iron_ore\""),
      QStringLiteral("\"minecraft:diamond\""),
      QStringLiteral("[\"minecraft:stick\", \"minecraft:diamond\"]"),
      QStringLiteral("\"p:gem\""),
  };
  auto ingredient = [&](int spread) { return items[pick(spread)]; };
  const QStringList results = {QStringLiteral("minecraft:glass"),
                               QStringLiteral("minecraft:furnace"),
                               QStringLiteral("minecraft:iron_ingot")};
  std::vector<ZipItem> entries{{QStringLiteral("pack.mcmeta"), Meta(61)}};
  for (int i = 0; i < count; ++i) {
    const QString result = results[pick(results.size())];
    QString json;
    switch (pick(6)) {
      case 0: {  // the game's furnace ring, or a ring of something else
        json = QStringLiteral(
                   "{\"type\": \"minecraft:crafting_shaped\", \"pattern\": [\"###\", "
                   "\"# #\", \"###\"], \"key\": {\"#\": %1}, \"result\": {\"id\": "
                   "\"%2\"}}")
                   .arg(pick(2) == 0 ? QStringLiteral("\"minecraft:cobblestone\"") : ingredient(10),
                        result);
        break;
      }
      case 1: {  // small patterns of two letters somewhere in the grid
        const int width = 1 + pick(3);
        const int height = 1 + pick(2);
        QStringList rows;
        for (int r = 0; r < height; ++r) {
          QString row;
          for (int c = 0; c < width; ++c)
            row += QLatin1String(pick(4) == 0 ? " " : pick(2) ? "A" : "B");
          rows << u'"' + row + u'"';
        }
        json = QStringLiteral(
                   "{\"type\": \"minecraft:crafting_shaped\", \"pattern\": [%1], "
                   "\"key\": {\"A\": %2, \"B\": %3}, \"result\": {\"id\": \"%4\"}}")
                   .arg(rows.join(u','), ingredient(6), ingredient(10), result);
        break;
      }
      case 2: {
        QStringList ingredients;
        for (int n = 1 + pick(3); n > 0; --n) ingredients << ingredient(10);
        json = QStringLiteral(
                   "{\"type\": \"minecraft:crafting_shapeless\", \"ingredients\": [%1], "
                   "\"result\": {\"id\": \"%2\"}}")
                   .arg(ingredients.join(u','), result);
        break;
      }
      case 4:  // a stonecutter offers every result of an input; the same one twice clashes
        json = QStringLiteral(
                   "{\"type\": \"minecraft:stonecutting\", \"ingredient\": %1, \"result\": "
                   "{\"id\": \"%2\", \"count\": %3}}")
                   .arg(ingredient(10), result)
                   .arg(1 + pick(2));
        break;
      case 5: {  // trims have no result; the table looks through both kinds alike
        const bool trim = pick(3) == 0;
        json = QStringLiteral(
                   "{\"type\": \"minecraft:smithing_%1\", \"template\": %2, \"base\": %3, "
                   "\"addition\": %4%5}")
                   .arg(trim ? QStringLiteral("trim") : QStringLiteral("transform"), ingredient(4),
                        ingredient(6), ingredient(10),
                        trim ? QString()
                             : QStringLiteral(", \"result\": {\"id\": \"%1\"}").arg(result));
        break;
      }
      default: {
        const char* kinds[] = {"smelting", "blasting", "smoking"};
        json = QStringLiteral(
                   "{\"type\": \"minecraft:%1\", \"ingredient\": %2, \"result\": "
                   "{\"id\": \"%3\"}, \"experience\": 0.1, \"cookingtime\": 100}")
                   .arg(QLatin1String(kinds[pick(3)]), ingredient(10), result);
        break;
      }
    }
    // A few recipes of the minecraft namespace, which may replace the game's own.
    const QString path = pick(20) == 0 ? QStringLiteral("data/minecraft/recipe/r%1.json").arg(i)
                                       : QStringLiteral("data/p/recipe/r%1.json").arg(i);
    entries.push_back({path, json.toUtf8()});
  }
  return LoadPack(entries);
}

TEST(ClashGroups, CoverExactlyThePairsThatComparingEveryRecipeFinds) {
  const auto game = MakeGame();
  for (unsigned seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    const DatapackContent content = GeneratedPack(3000, seed);
    Pairs expected;
    for (const auto& [a, b] : ClashingPairsComparingAll(content, game->options())) {
      expected.insert(Ordered(a, b));
    }
    const std::vector<Finding> findings = CheckDatapack(content, game->options());
    const Pairs covered = CoveredPairs(findings);
    ASSERT_GT(expected.size(), 10000u);  // the pack really is full of clashes
    EXPECT_EQ(covered.size(), expected.size());
    EXPECT_TRUE(covered == expected);
    // Grouped, the findings are far fewer than the pairs.
    EXPECT_LT(findings.size(), expected.size() / 10);
  }
}

TEST(ClashGroups, CopiesOfOneRecipeAreOneFindingWithACount) {
  const QByteArray ring = Shaped({"###", "# #", "###"}, {{"#", "minecraft:diamond"}},
                                 QStringLiteral("minecraft:glass"));
  std::vector<ZipItem> entries{{QStringLiteral("pack.mcmeta"), Meta(61)}};
  for (int i = 0; i < 246; ++i) {
    entries.push_back({QStringLiteral("data/p/recipe/ring%1.json").arg(i), ring});
  }
  const std::vector<Finding> findings = CheckDatapack(LoadPack(entries), MakeGame()->options());
  ASSERT_EQ(Summary(findings, FindingLevel::Info),
            QStringList{QStringLiteral("warning duplicate p:ring0.json")});
  EXPECT_TRUE(findings.front().message.startsWith(
      QLatin1String("These 246 recipes take the same ingredients in the same places")))
      << findings.front().message.toStdString();
  EXPECT_TRUE(findings.front().message.contains(QLatin1String("and 241 more")));
  EXPECT_EQ(findings.front().recipes.size(), 246);
}

TEST(ClashGroups, ARecipeMakingExactlyWhatTheGamesMakesIsANote) {
  const auto game = MakeGame();
  auto check = [&](const QString& path, const QByteArray& bytes) {
    return Summary(
        CheckDatapack(LoadPack({{QStringLiteral("pack.mcmeta"), Meta(61)}, {path, bytes}}),
                      game->options()),
        FindingLevel::Info);
  };
  const QString c = QStringLiteral("minecraft:cobblestone");
  const QString furnace = QStringLiteral("minecraft:furnace");
  const QString p = QStringLiteral("data/p/recipe/ring.json");
  const QString m = QStringLiteral("data/minecraft/recipe/old_furnace.json");
  const QByteArray same = Shaped({"###", "# #", "###"}, {{"#", c}}, furnace);
  const QByteArray moreOfIt = QByteArray(same).replace(
      "{\"id\": \"minecraft:furnace\"}", "{\"id\": \"minecraft:furnace\", \"count\": 2}");
  const QByteArray named = QByteArray(same).replace(
      "{\"id\": \"minecraft:furnace\"}",
      "{\"id\": \"minecraft:furnace\", \"components\": {\"minecraft:custom_name\": \"x\"}}");
  EXPECT_EQ(check(p, same), QStringList{QStringLiteral("info redundant p:ring.json")});
  EXPECT_EQ(check(m, same),
            QStringList{QStringLiteral("info redundant minecraft:old_furnace.json")});
  EXPECT_EQ(check(p, moreOfIt), QStringList{QStringLiteral("error game-clash p:ring.json")});
  EXPECT_EQ(check(p, named), QStringList{QStringLiteral("error game-clash p:ring.json")});
  EXPECT_EQ(check(m, moreOfIt),
            QStringList{QStringLiteral("warning game-clash minecraft:old_furnace.json")});
}

}  // namespace
