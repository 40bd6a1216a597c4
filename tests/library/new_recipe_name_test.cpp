#include "library/new_recipe_name.h"
#include "core/identifier.h"

#include <gtest/gtest.h>

namespace {

RecipeCollection Named(std::initializer_list<const char*> names) {
  RecipeCollection c;
  for (const char* name : names) c.Append(QString::fromUtf8(name));
  return c;
}

TEST(ProposeRecipeName, TakesTheResultIdsSecondField) {
  const RecipeCollection none;
  EXPECT_EQ(ProposeRecipeName(QStringLiteral("minecraft:golden_apple"), none, none),
            QStringLiteral("golden_apple.json"));
  EXPECT_EQ(ProposeRecipeName(QStringLiteral("a:b:c"), none, none), QStringLiteral("b.json"));
}

TEST(ProposeRecipeName, CountsPastNamesOfEitherCollection) {
  const RecipeCollection none;
  const RecipeCollection vanilla = Named({"golden_apple.json"});
  EXPECT_EQ(ProposeRecipeName(QStringLiteral("minecraft:golden_apple"), none, vanilla),
            QStringLiteral("golden_apple_1.json"));
  const RecipeCollection library = Named({"golden_apple_1.json", "golden_apple_3.json"});
  EXPECT_EQ(ProposeRecipeName(QStringLiteral("minecraft:golden_apple"), library, vanilla),
            QStringLiteral("golden_apple_2.json"));
}

TEST(IsIdentifierText, AllowsOnlyLowerCaseDigitsAndUnderscore) {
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
