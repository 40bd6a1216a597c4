// Nothing the target cannot read is written without a word: a recipe whose meaning the target
// cannot hold is refused with the reason, the save fails, or leaves it out when asked to.
#include "library/datapack_save.h"

#include "library_fixtures.h"

#include <gtest/gtest.h>

namespace {

// A recipe made for 1.20.5 on: its result carries item data.
Recipe NamedSword() {
  Recipe r = libtest::ShapelessRecipe();
  r.ingredients = {IngredientEntry{{QStringLiteral("minecraft:iron_sword")}}};
  r.result = {QStringLiteral("minecraft:iron_sword"), 1};
  r.keptResultMembers = R"({"components":{"minecraft:custom_name":"\"Edge\""}})";
  return r;
}

bool Holds(const std::vector<DatapackEntry>& entries, const QString& path) {
  for (const DatapackEntry& entry : entries) {
    if (entry.path == path) return true;
  }
  return false;
}

TEST(RefusedRecipes, ResultDataBefore1205IsRefusedAndLeftOutOnlyWhenAsked) {
  RecipeCollection library;
  library.entries = {libtest::Entry("sword.json", NamedSword(), "minecraft:iron_sword"),
                     libtest::Entry("glass.json", libtest::SmeltingRecipe(), "minecraft:sand")};
  struct Case {
    const char* row;
    bool refused;
  };
  for (const Case& c :
       {Case{"1.20.3", true}, Case{"1.13", true}, Case{"1.20.5", false}, Case{"26.3", false}}) {
    SCOPED_TRACE(c.row);
    const DatapackContent content =
        NewDatapackContent("ns", "t", *RowByKey(QString::fromLatin1(c.row)), library);
    const std::vector<EntryDiagnostic> refused = RefusedRecipes(content);
    ASSERT_EQ(refused.size(), c.refused ? 1u : 0u);
    EXPECT_EQ(BuildDatapackEntries(content).ok(), !c.refused);
    if (!c.refused) continue;
    EXPECT_EQ(refused[0].entry, QStringLiteral("sword.json"));
    EXPECT_TRUE(refused[0].reason.contains("cannot carry item data"))
        << refused[0].reason.toStdString();

    SaveOptions leaving;
    leaving.leaveOutRefused = true;
    const Result<std::vector<DatapackEntry>> rest = BuildDatapackEntries(content, leaving);
    ASSERT_TRUE(rest.ok());
    const QString recipes = "data/ns/" + RowByKey(QString::fromLatin1(c.row))->recipeFolder;
    const QString unlocks =
        "data/ns/" + RowByKey(QString::fromLatin1(c.row))->advancementFolder + "/recipes/";
    EXPECT_TRUE(Holds(*rest, recipes + "/glass.json"));
    EXPECT_TRUE(Holds(*rest, unlocks + "glass.json"));
    EXPECT_FALSE(Holds(*rest, recipes + "/sword.json"));
    EXPECT_FALSE(Holds(*rest, unlocks + "sword.json"));
  }
}

}  // namespace
