/*
 * Tests how a new recipe's file name is proposed and checked. A name comes from the result id's
 * second field, or, without a result, from what the recipe is made of. A name taken in either
 * collection gets the lowest free numeric suffix. Acceptable names are lowercase identifier text
 * ending in ".json" and not already taken.
 */
#include "library/new_recipe_name.h"
#include "core/identifier.h"

#include <gtest/gtest.h>

namespace {

// A collection of names only; each appended entry keeps a default recipe.
RecipeCollection Named(std::initializer_list<const char*> names) {
  RecipeCollection c;
  for (const char* name : names) c.Append(QString::fromUtf8(name));
  return c;
}

TEST(ProposeRecipeName, TakesTheResultIdsSecondField) {
  const RecipeCollection none;
  EXPECT_EQ(ProposeRecipeName(QStringLiteral("minecraft:golden_apple"), none, none),
            QStringLiteral("golden_apple.json"));
  // Only the second colon-separated field is used, not everything after the first colon: "a:b:c"
  // gives "b".
  EXPECT_EQ(ProposeRecipeName(QStringLiteral("a:b:c"), none, none), QStringLiteral("b.json"));
}

// A recipe without a result still gets a name: the trim's base and pattern, a slot's item
// without a tag's "#", or its kind.
TEST(RecipeNamingId, ComesFromTheResultOrWhatTheRecipeIsMadeOf) {
  // The expected id joins the base item, the word "silence" from the template and "_trim".
  Recipe trim;
  trim.type = QStringLiteral("smithing_trim");
  trim.ingredients = {{{QStringLiteral("minecraft:silence_armor_trim_smithing_template")}},
                      {{QStringLiteral("minecraft:golden_boots")}},
                      {{QStringLiteral("minecraft:netherite_ingot")}}};
  Recipe tagBase = trim;
  // With the template slot emptied and a tag as the base, the expected id drops both the tag's "#"
  // and the template part.
  tagBase.ingredients[0] = {{}, true};
  tagBase.ingredients[1].items = {QStringLiteral("#minecraft:trimmable_armor")};
  Recipe withResult = trim;
  withResult.type = QStringLiteral("smithing_transform");
  withResult.result = {QStringLiteral("minecraft:netherite_boots"), 1};
  Recipe special;
  special.type = QStringLiteral("crafting_special_repairitem");
  Recipe transmuteOfTag;
  transmuteOfTag.type = QStringLiteral("crafting_transmute");
  // Only the first ingredient, a tag, names the recipe; the empty second slot adds nothing.
  transmuteOfTag.ingredients = {{{QStringLiteral("#minecraft:shulker_boxes")}}, {}};

  const std::pair<Recipe, QString> cases[] = {
      {trim, "minecraft:golden_boots_silence_trim"},
      {tagBase, "minecraft:trimmable_armor_trim"},
      {withResult, "minecraft:netherite_boots"},
      {special, "minecraft:crafting_special_repairitem"},
      {transmuteOfTag, "minecraft:shulker_boxes"},
  };
  for (const auto& [recipe, expected] : cases) EXPECT_EQ(RecipeNamingId(recipe), expected);
  EXPECT_EQ(ProposeRecipeName(RecipeNamingId(trim), {}, {}), "golden_boots_silence_trim.json");
}

TEST(ProposeRecipeName, CountsPastNamesOfEitherCollection) {
  const RecipeCollection none;
  const RecipeCollection vanilla = Named({"golden_apple.json"});
  EXPECT_EQ(ProposeRecipeName(QStringLiteral("minecraft:golden_apple"), none, vanilla),
            QStringLiteral("golden_apple_1.json"));
  // "golden_apple_1" is taken in the library and the bare name in vanilla, so the lowest free
  // number, 2, fills the gap before 3.
  const RecipeCollection library = Named({"golden_apple_1.json", "golden_apple_3.json"});
  EXPECT_EQ(ProposeRecipeName(QStringLiteral("minecraft:golden_apple"), library, vanilla),
            QStringLiteral("golden_apple_2.json"));
}

// A library as large as a big pack's, in name order as the document keeps it: a name taken
// anywhere in it is found.
TEST(ProposeRecipeName, FindsTakenNamesAnywhereInALargeLibrary) {
  // 5002 names sorted as the document keeps them; the checks below hit names at both ends of the
  // sorted order and one in the middle.
  RecipeCollection library;
  for (int i = 0; i < 5000; ++i) library.Append(QStringLiteral("r%1.json").arg(i));
  library.Append(QStringLiteral("stick.json"));
  library.Append(QStringLiteral("stick_1.json"));
  library.SortByName();
  const RecipeCollection none;
  EXPECT_EQ(ProposeRecipeName(QStringLiteral("minecraft:stick"), library, none), "stick_2.json");
  // "r17.json" is taken, so the namespace is dropped and the suffix starts at 1.
  EXPECT_EQ(ProposeRecipeName(QStringLiteral("x:r17"), library, none), "r17_1.json");
  EXPECT_EQ(ProposeRecipeName(QStringLiteral("x:a"), library, none), "a.json");
  EXPECT_FALSE(IsAcceptableRecipeName(QStringLiteral("r4999.json"), library, none));
  EXPECT_FALSE(IsAcceptableRecipeName(QStringLiteral("r0.json"), library, none));
  EXPECT_TRUE(IsAcceptableRecipeName(QStringLiteral("r5000.json"), library, none));
}

TEST(IsIdentifierText, AllowsOnlyLowerCaseDigitsAndUnderscore) {
  // Empty text counts as identifier text; the letters below, including non-ASCII ones, are each
  // refused.
  EXPECT_TRUE(IsIdentifierText(QString()));
  EXPECT_TRUE(IsIdentifierText(QStringLiteral("abc_xyz_0189")));
  for (const char* bad : {"A", "a b", "a-b", "a.b", "a:b", "\xC3\xA4", "\xEF\xBD\x81"}) {
    EXPECT_FALSE(IsIdentifierText(QString::fromUtf8(bad))) << bad;
  }
}

struct NameCase {
  const char* name;
  bool acceptable;
};

class AcceptableRecipeName : public testing::TestWithParam<NameCase> {};

TEST_P(AcceptableRecipeName, FollowsTheNameRule) {
  const RecipeCollection library = Named({"mine.json"});
  const RecipeCollection vanilla = Named({"golden_apple.json", "Stone.json"});
  const NameCase& c = GetParam();
  EXPECT_EQ(IsAcceptableRecipeName(QString::fromUtf8(c.name), library, vanilla), c.acceptable);
}

// ".json" passes on an empty stem, while "" and "json" fail for lacking the suffix. "mine.json"
// and "golden_apple.json" fail as already taken in one of the collections. Upper case and spaces
// fail in the stem, and upper case fails in the suffix.
INSTANTIATE_TEST_SUITE_P(
    Names, AcceptableRecipeName,
    testing::Values(NameCase{"golden_apple_1.json", true}, NameCase{".json", true},
                    NameCase{"x_9.json", true}, NameCase{"", false},
                    NameCase{"Golden_Apple.json", false}, NameCase{"golden apple.json", false},
                    NameCase{"golden_apple.txt", false}, NameCase{"golden_apple.JSON", false},
                    NameCase{"json", false}, NameCase{"mine.json", false},
                    NameCase{"golden_apple.json", false}, NameCase{"Stone.json", false},
                    NameCase{"minecraft:x.json", false}));

}  // namespace
