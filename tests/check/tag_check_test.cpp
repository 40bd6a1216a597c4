// The pack's item tags and the tags its recipes use: defined nowhere, including themselves,
// naming unknown items, and the common "c:" convention of mod loaders.
#include "check/datapack_check.h"

#include "check_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace checktest;

// Quotes each value and joins them with "\", \"", so Tag({"minecraft:stone", "#p:loop"}) gives
// {"values": ["minecraft:stone", "#p:loop"]}; the values are not escaped, so each must be plain id
// text.
QByteArray Tag(const QStringList& values) {
  return "{\"values\": [\"" + values.join(QStringLiteral("\", \"")).toUtf8() + "\"]}";
}

QString T(const QString& id) {  // "p:gems" -> data/p/tags/item/gems.json
  // section(u':', 0, 0) takes the namespace and section(u':', 1) everything after the first colon,
  // so "c:ingots/iron" becomes data/c/tags/item/ingots/iron.json, a nested folder.
  return QStringLiteral("data/") + id.section(u':', 0, 0) + QStringLiteral("/tags/item/") +
         id.section(u':', 1) + QStringLiteral(".json");
}

// One pack to check and the summary it must give.
struct Case {
  const char* name;
  std::vector<std::pair<QString, QByteArray>> files;  // path -> bytes, beside pack.mcmeta
  QStringList expected;                               // Summary at warning and above
};

TEST(CheckTags, EachFaultOfATagIsFoundAndSoundTagsPass) {
  const auto game = MakeGame();
  const QString stone = QStringLiteral("minecraft:stone");
  const QString rUse = QStringLiteral("data/p/recipe/use.json");
  // An unknown tag in the pack's own namespace is an error and one in minecraft's only a warning;
  // a loop is told once, on the file the case expects, and tags reached twice with no cycle (p:a
  // to p:d by two paths) give nothing.
  const std::vector<Case> cases = {
      {"a tag of the pack's namespace defined nowhere",
       {{rUse, Shapeless({"#p:gemz"}, stone)}},
       {"error unknown-tag p:use.json"}},
      {"a tag of the game's namespace neither the game nor the pack has",
       {{rUse, Shapeless({"#minecraft:gemz"}, stone)}},
       {"warning unknown-tag p:use.json"}},
      {"a tag the game has", {{rUse, Shapeless({"#minecraft:planks"}, stone)}}, {}},
      {"a tag the pack defines",
       {{rUse, Shapeless({"#p:gems"}, stone)}, {T("p:gems"), Tag({"minecraft:diamond"})}},
       {}},
      {"a tag including itself",
       {{T("p:loop"), Tag({"minecraft:stone", "#p:loop"})}},
       {"error tag-loop data/p/tags/item/loop.json"}},
      {"a loop through other tags, told once",
       {{T("p:b"), Tag({"#p:c"})}, {T("p:a"), Tag({"#p:b"})}, {T("p:c"), Tag({"#p:a"})}},
       {"error tag-loop data/p/tags/item/a.json"}},
      {"a loop through the game's tag the pack extends",
       {{T("minecraft:planks"), Tag({"#p:wood"})}, {T("p:wood"), Tag({"#minecraft:planks"})}},
       {"error tag-loop data/minecraft/tags/item/planks.json"}},
      {"tags meeting again without a loop",
       {{T("p:a"), Tag({"#p:b", "#p:c"})},
        {T("p:b"), Tag({"#p:d"})},
        {T("p:c"), Tag({"#p:d", "#minecraft:planks"})},
        {T("p:d"), Tag({"minecraft:stone"})}},
       {}},
      {"a tag entry naming an unknown item",
       {{T("p:gems"), Tag({"minecraft:diamond", "minecraft:no_such_gem"})}},
       {"warning unknown-item data/p/tags/item/gems.json"}},  // older than the catalogue
      {"an unknown item the tag does not require",
       {{T("p:gems"),
         R"({"values": ["minecraft:diamond", {"id": "minecraft:no_such_gem", "required": false}]})"}},
       {}},
      {"a recipe using a tag of the common convention no pack defines",
       {{rUse, Shapeless({"#c:ingots/iron"}, stone)}},
       {"warning convention-tag p:use.json"}},
      {"a tag naming a tag of the common convention",
       {{T("p:metal"), Tag({"#c:ingots/iron"})}},
       {"warning convention-tag data/p/tags/item/metal.json"}},
      {"a tag of the common convention the pack defines",
       {{rUse, Shapeless({"#c:ingots/iron"}, stone)},
        {T("c:ingots/iron"), Tag({"minecraft:iron_ingot"})}},
       {}},
  };
  // Every case is checked beside a format 61 pack.mcmeta; with no SCOPED_TRACE, the case's name is
  // printed on failure instead.
  for (const Case& c : cases) {
    std::vector<fixtures::ZipItem> entries{{QStringLiteral("pack.mcmeta"), Meta(61)}};
    for (const auto& [path, bytes] : c.files) entries.push_back({path, bytes});
    EXPECT_EQ(Summary(CheckDatapack(LoadPack(entries), game->options())), c.expected) << c.name;
  }
}

// The smallest loop through another tag: p:a includes p:b, which includes p:a.
TEST(CheckTags, TheLoopsMessageNamesTheTagsOnIt) {
  const auto game = MakeGame();
  const auto findings = CheckDatapack(LoadPack({{QStringLiteral("pack.mcmeta"), Meta(61)},
                                                {T("p:a"), Tag({"#p:b"})},
                                                {T("p:b"), Tag({"#p:a"})}}),
                                      game->options());
  // Takes the first tag-loop finding; a loop is told once, so there should be no other.
  const auto loop = std::find_if(findings.begin(), findings.end(),
                                 [](const Finding& f) { return f.check == "tag-loop"; });
  ASSERT_NE(loop, findings.end());
  // The message gives the path around the loop, starting and ending at the same tag, and says what
  // the game does to the tags and recipes on it.
  EXPECT_EQ(loop->message,
            QString::fromUtf8("The item tag #p:a includes itself through other tags (#p:a → #p:b "
                              "→ #p:a): the game refuses to load every tag on that loop, and "
                              "every recipe using one of them is skipped"));
}

}  // namespace
