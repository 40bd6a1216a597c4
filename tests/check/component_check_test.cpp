// The checker on the item data of results: each kind of finding names its recipe; data the
// target's game reads is not a finding.
#include "check/datapack_check.h"

#include "check_fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace checktest;
using fixtures::ZipItem;

// A pack of the given format with one shaped recipe p:item whose result has `components`.
DatapackContent PackWith(int format, const char* folder, const QByteArray& components) {
  const QByteArray recipe = QByteArray(R"({"type": "minecraft:crafting_shaped", "pattern": ["S"],
      "key": {"S": "minecraft:stick"}, "result": {"id": "minecraft:diamond", "components": )") +
                            components + "}}";
  return LoadPack({{QStringLiteral("pack.mcmeta"), Meta(format)},
                   {QStringLiteral("data/p/%1/item.json").arg(QLatin1String(folder)), recipe}});
}

QStringList ComponentFindings(const DatapackContent& content) {
  QStringList found;
  for (const Finding& f : CheckDatapack(content)) {
    if (f.check == QLatin1String("unknown-component") ||
        f.check == QLatin1String("component-version") || f.check == QLatin1String("text-json") ||
        f.check == QLatin1String("enchantment-level") || f.check == QLatin1String("stack-size") ||
        f.check == QLatin1String("component-form")) {
      found << f.check + u' ' + f.recipe + u' ' + FindingLevelName(f.level);
    }
  }
  return found;
}

TEST(ComponentCheck, EachProblemIsAFindingNamingTheRecipe) {
  struct Case {
    int format;
    const char* components;
    QStringList expected;
  };
  const QString name = QStringLiteral("p:item.json");
  const Case cases[] = {
      // Clean data in either version's form.
      {61,
       R"({"minecraft:custom_name": "{\"text\": \"Key\"}", "minecraft:max_stack_size": 1,
               "minecraft:enchantments": {"levels": {"minecraft:sharpness": 5}}})",
       {}},
      {71,
       R"({"minecraft:custom_name": "Key", "minecraft:lore": [{"text": "a"}],
               "minecraft:enchantments": {"minecraft:sharpness": 255}, "!minecraft:food": {}})",
       {}},
      // The lenient single quotes 1.21.4 reads are text.
      {61, R"({"minecraft:lore": ["{'text': 'Cold', 'italic': false}"]})", {}},
      {61, R"({"minecraft:custom_nmae": "x"})", {"unknown-component " + name + " warning"}},
      {61,
       R"({"minecraft:tooltip_display": {"hide_tooltip": true}})",
       {"component-version " + name + " error"}},
      {71, R"({"minecraft:hide_tooltip": {}})", {"component-version " + name + " error"}},
      {61,
       R"({"minecraft:enchantments": {"levels": {"minecraft:sharpness": 300}}})",
       {"enchantment-level " + name + " error"}},
      {71,
       R"({"minecraft:enchantments": {"minecraft:sharpness": 0}})",
       {"enchantment-level " + name + " error"}},
      {61, R"({"minecraft:custom_name": "{\"text\": broken"})", {"text-json " + name + " error"}},
      // 1.21.4 reads a string of JSON text, not the text itself.
      {61, R"({"minecraft:custom_name": {"text": "Key"}})", {"text-json " + name + " error"}},
      {61, R"({"minecraft:lore": ["\"ok\"", 5]})", {"text-json " + name + " error"}},
      {71, R"({"minecraft:max_stack_size": 100})", {"stack-size " + name + " error"}},
      {71, R"({"minecraft:max_stack_size": 0})", {"stack-size " + name + " error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    const char* folder = c.format >= 48 ? "recipe" : "recipes";
    EXPECT_EQ(ComponentFindings(PackWith(c.format, folder, c.components)), c.expected);
  }
}

TEST(ComponentCheck, ItemDataOnAGameBeforeItIsAFinding) {
  const DatapackContent content = PackWith(26, "recipes", R"({"minecraft:max_stack_size": 1})");
  const QStringList found = ComponentFindings(content);
  ASSERT_EQ(found.size(), 1);
  EXPECT_TRUE(found.front().startsWith("component-version p:item.json"))
      << found.front().toStdString();
}

// The name spelt with an escape is the same member to the game, and is checked like one.
TEST(ComponentCheck, ANameSpeltWithAnEscapeIsChecked) {
  const QByteArray recipe = R"({"type": "minecraft:crafting_shaped", "pattern": ["S"],
      "key": {"S": "minecraft:stick"},
      "result": {"id": "minecraft:diamond", "compon\u0065nts": {"minecraft:max_stack_size": 0}}})";
  const DatapackContent content = LoadPack({{QStringLiteral("pack.mcmeta"), Meta(71)},
                                            {QStringLiteral("data/p/recipe/item.json"), recipe}});
  EXPECT_EQ(ComponentFindings(content), QStringList{"stack-size p:item.json error"});
}

}  // namespace
