#include "library/recipe_collection.h"

#include <gtest/gtest.h>

namespace {

RecipeCollection Named(std::initializer_list<const char*> names) {
  RecipeCollection c;
  for (const char* name : names) c.Append(QString::fromUtf8(name));
  c.current = -1;
  return c;
}

std::vector<QString> Names(const RecipeCollection& c) {
  std::vector<QString> names;
  for (const RecipeEntry& e : c.entries) names.push_back(e.name);
  return names;
}

TEST(RecipeCollection, FindMakesTheFirstExactMatchCurrent) {
  RecipeCollection c = Named({"a.json", "b.json", "b.json"});
  c.entries[2].recipe.group = QStringLiteral("second");
  ASSERT_TRUE(c.Find(QStringLiteral("b.json")));
  EXPECT_EQ(c.current, 1);
  EXPECT_TRUE(c.currentEntry()->recipe.group.isEmpty());
  EXPECT_FALSE(c.Find(QStringLiteral("B.json")));  // case-sensitive
  EXPECT_EQ(c.current, -1);
  EXPECT_EQ(c.currentEntry(), nullptr);
  EXPECT_FALSE(c.Find(QStringLiteral("b")));  // whole string
}

TEST(RecipeCollection, AppendMakesTheNewEntryCurrent) {
  RecipeCollection c = Named({"a.json"});
  RecipeEntry& e = c.Append(QStringLiteral("z.json"));
  EXPECT_EQ(&e, &c.entries.back());
  EXPECT_EQ(c.current, 1);
  EXPECT_EQ(e.recipe, Recipe{});
}

TEST(RecipeCollection, RemoveCurrentDeletesOnlyThatEntry) {
  RecipeCollection c = Named({"a.json", "b.json", "c.json"});
  ASSERT_TRUE(c.Find(QStringLiteral("b.json")));
  c.RemoveCurrent();
  EXPECT_EQ(Names(c), (std::vector<QString>{"a.json", "c.json"}));
  EXPECT_EQ(c.current, -1);
  c.RemoveCurrent();  // no current entry: nothing happens
  EXPECT_EQ(c.entries.size(), 2u);
}

TEST(RecipeCollection, SortsByUtf16UnitsAndKeepsEqualNamesInOrder) {
  RecipeCollection c =
      Named({"minecraft:stone.json", "apple.json", "Apple.json", "_x.json", "a.json",
             "\xC3\xA4pfel.json", "a.json", "\xF0\x9F\x8D\x8E.json", "\xEF\xBC\xA1.json"});
  c.entries[4].recipe.group = QStringLiteral("first");
  c.entries[6].recipe.group = QStringLiteral("second");
  ASSERT_TRUE(c.Find(QStringLiteral("apple.json")));
  c.SortByName();
  // U+1F34E is the surrogate pair D83C DF4E, which sorts before U+FF21 by units.
  EXPECT_EQ(Names(c),
            (std::vector<QString>{"Apple.json", "_x.json", "a.json", "a.json", "apple.json",
                                  "minecraft:stone.json", QString::fromUtf8("\xC3\xA4pfel.json"),
                                  QString::fromUtf8("\xF0\x9F\x8D\x8E.json"),
                                  QString::fromUtf8("\xEF\xBC\xA1.json")}));
  EXPECT_EQ(c.entries[2].recipe.group, QStringLiteral("first"));
  EXPECT_EQ(c.entries[3].recipe.group, QStringLiteral("second"));
  ASSERT_NE(c.currentEntry(), nullptr);  // the current entry follows its move
  EXPECT_EQ(c.currentEntry()->name, QStringLiteral("apple.json"));
}

}  // namespace
