/*
 * Checks the ordered list of named recipe entries: finding a name, appending an empty entry, and
 * sorting by name. Helpers build a collection through Append and read its names back in order, so
 * each test compares plain name lists.
 */
#include "library/recipe_collection.h"

#include <gtest/gtest.h>

namespace {

// Builds entries through Append, so each holds a default recipe and the entries keep the order of
// the given names.
RecipeCollection Named(std::initializer_list<const char*> names) {
  RecipeCollection c;
  for (const char* name : names) c.Append(QString::fromUtf8(name));
  return c;
}

std::vector<QString> Names(const RecipeCollection& c) {
  std::vector<QString> names;
  for (const RecipeEntry& e : c.entries) names.push_back(e.name);
  return names;
}

TEST(RecipeCollection, IndexOfFindsTheFirstExactMatch) {
  RecipeCollection c = Named({"a.json", "b.json", "b.json"});
  c.entries[2].recipe.group = QStringLiteral("second");
  const RecipeCollection before = c;
  EXPECT_EQ(c.IndexOf(QStringLiteral("b.json")), 1);
  EXPECT_EQ(c.IndexOf(QStringLiteral("B.json")), -1);  // case-sensitive
  EXPECT_EQ(c.IndexOf(QStringLiteral("b")), -1);       // whole string
  // Looking changes nothing.
  EXPECT_EQ(Names(c), Names(before));
}

TEST(RecipeCollection, AppendAddsAnEmptyEntryAtTheEnd) {
  RecipeCollection c = Named({"a.json"});
  RecipeEntry& e = c.Append(QStringLiteral("z.json"));
  EXPECT_EQ(&e, &c.entries.back());
  EXPECT_EQ(e.recipe, Recipe{});
}

TEST(RecipeCollection, SortsByUtf16UnitsAndKeepsEqualNamesInOrder) {
  RecipeCollection c =
      Named({"minecraft:stone.json", "apple.json", "Apple.json", "_x.json", "a.json",
             "\xC3\xA4pfel.json", "a.json", "\xF0\x9F\x8D\x8E.json", "\xEF\xBC\xA1.json"});
  // Marks the two equal names so the sort's handling of ties can be seen: the first must stay
  // ahead of the second after sorting.
  c.entries[4].recipe.group = QStringLiteral("first");
  c.entries[6].recipe.group = QStringLiteral("second");
  // Comparing UTF-16 units puts uppercase before the underscore and the underscore before
  // lowercase, and puts a.json ahead of apple.json because '.' is below 'p'; names outside ASCII
  // come after all the ASCII ones.
  c.SortByName();
  // U+1F34E is the surrogate pair D83C DF4E, which sorts before U+FF21 by units.
  EXPECT_EQ(Names(c),
            (std::vector<QString>{"Apple.json", "_x.json", "a.json", "a.json", "apple.json",
                                  "minecraft:stone.json", QString::fromUtf8("\xC3\xA4pfel.json"),
                                  QString::fromUtf8("\xF0\x9F\x8D\x8E.json"),
                                  QString::fromUtf8("\xEF\xBC\xA1.json")}));
  EXPECT_EQ(c.entries[2].recipe.group, QStringLiteral("first"));
  EXPECT_EQ(c.entries[3].recipe.group, QStringLiteral("second"));
}

}  // namespace
