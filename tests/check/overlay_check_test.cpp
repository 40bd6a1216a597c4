// Overlays are checked as each game of the pack's range that applies them reads them: forms and
// items per game, one finding for the same fault in several games, nothing for games that skip
// the overlay; overlay folders no entry names and entries no game applies are told.
#include "check/datapack_check.h"

#include "check_fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace checktest;

// 1.21 – 1.21.1 ingredient objects; 1.21.2 on plain ids.
const QByteArray kOldForms =
    R"({"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "minecraft:stone"}],
        "result": {"id": "minecraft:stick"}})";
// Differs from kOldForms only in its ingredient, a plain id instead of an object, so any finding
// that tells the two apart comes from the form alone.
const QByteArray kNewForms =
    R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stone"],
        "result": {"id": "minecraft:stick"}})";
// The mace arrived in 1.21; 1.20.5's object forms.
const QByteArray kMace =
    R"({"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "minecraft:stone"}],
        "result": {"id": "minecraft:mace"}})";

// Splices raw text: `range` goes in after the description, so it must be bare members with no
// braces or trailing comma, and `overlays` is the entries' objects inside the array; for example
// MetaWith("\"pack_format\": 15", X) gives {"pack": {"description": "o", "pack_format": 15},
// "overlays": {"entries": [X]}}.
QByteArray MetaWith(const char* range, const char* overlays) {
  return QByteArray("{\"pack\": {\"description\": \"o\", ") + range +
         "}, \"overlays\": {\"entries\": [" + overlays + "]}}";
}

// One pack to check, and the overlay findings it must give, in the order the checker reports them.
struct Case {
  const char* name;
  QByteArray meta;
  std::vector<std::pair<const char*, QByteArray>> files;  // beside pack.mcmeta
  QStringList expected;  // "level check path" of the findings about overlays
};

// Every case shares one pack range, formats 41 to 61 with 48 as pack_format, and differs in the
// overlays it declares and the files it holds.
TEST(CheckOverlays, EachOverlayIsCheckedForTheGamesThatApplyIt) {
  const auto game = MakeGame();
  const char* range = "\"pack_format\": 48, \"supported_formats\": [41, 61]";
  // Applied by formats 57 to 61, the games the case names call 1.21.2 on, which read plain ids.
  const char* newer = R"({"directory": "o_new", "formats": [57, 61]})";
  const std::vector<Case> cases = {
      {"an overlay in the forms of its games",
       MetaWith(range, newer),
       {{"data/p/recipe/a.json", kOldForms}, {"o_new/data/p/recipe/a.json", kNewForms}},
       {}},
      {"an overlay for 1.21.2 on in the forms of 1.21",
       MetaWith(range, newer),
       {{"o_new/data/p/recipe/a.json", kOldForms}},
       {"error recipe-form o_new/data/p/recipe/a.json"}},
      {"an overlay for 1.21 on in object forms: wrong for 1.21.2 on, right for 1.21",
       MetaWith(range, R"({"directory": "o_121", "formats": [48, 61]})"),
       {{"o_121/data/p/recipe/a.json", kOldForms}},
       {"error recipe-form o_121/data/p/recipe/a.json"}},
      {"an item too new for one game of the overlay's range",
       MetaWith(range, R"({"directory": "o_old", "formats": [41, 41]})"),
       {{"o_old/data/p/recipes/a.json", kMace}},
       {"error item-too-new o_old/data/p/recipes/a.json"}},
      {"an overlay beyond the pack's range is read by none of its games",
       MetaWith(range, R"({"directory": "o_far", "formats": [71, 71]})"),
       {{"o_far/data/p/recipe/a.json", kOldForms}},
       {}},
      {"a pack for 1.20 only: its game ignores overlays",
       MetaWith("\"pack_format\": 15", R"({"directory": "o_x", "formats": [15, 61]})"),
       {{"o_x/data/p/recipe/a.json", "not json"}},
       {}},
      {"a folder no overlay entry names",
       MetaWith(range, newer),
       {{"o_new/data/p/recipe/a.json", kNewForms}, {"extra/data/p/recipe/b.json", kNewForms}},
       {"warning overlay-unnamed extra/"}},
      {"an overlay entry no game applies",
       MetaWith(range, R"({"directory": "o_old", "formats": [4, 15]})"),
       {{"o_old/data/p/recipe/a.json", kNewForms}},
       {"warning overlay-unread pack.mcmeta"}},
  };
  // Each case is one zip: pack.mcmeta first, then its files in the order listed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<fixtures::ZipItem> items = {{"pack.mcmeta", c.meta}};
    for (const auto& [path, bytes] : c.files) items.push_back({path, bytes});
    const std::vector<Finding> findings = CheckDatapack(LoadPack(items), game->options());
    QStringList about;
    // Only findings about overlays count, by check name or by the message's prefix, so a fault of
    // a base file (such as the base kOldForms of the first case) is left out of the comparison.
    for (const Finding& f : findings) {
      if (!f.check.startsWith(QLatin1String("overlay-")) &&
          !f.message.startsWith(QLatin1String("In the overlay"))) {
        continue;
      }
      // Formats a finding exactly as the expected strings are written, so order and level both
      // matter.
      about << QStringLiteral("%1 %2 %3").arg(FindingLevelName(f.level), f.check, f.path);
    }
    EXPECT_EQ(about, c.expected);
  }
}

// The same fault in three games is one finding naming them as one range.
TEST(CheckOverlays, OneFindingNamesEveryGameOfTheFault) {
  const auto game = MakeGame();
  // The overlay covers formats 48 to 61 while the pack reaches 41, so several games of the range
  // read the object forms that the later ones skip.
  const std::vector<Finding> findings = CheckDatapack(
      LoadPack({{"pack.mcmeta", MetaWith("\"pack_format\": 48, \"supported_formats\": [41, 61]",
                                         R"({"directory": "o", "formats": [48, 61]})")},
                {"o/data/p/recipe/a.json", kOldForms}}),
      game->options(QStringLiteral("1.21")));
  QStringList messages;
  for (const Finding& f : findings) {
    if (f.check == QLatin1String("recipe-form")) messages << f.message;
  }
  // The same recipe-form fault in three games must merge into a single finding, and its message
  // gives the games as one span with an en dash rather than listing each.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QLatin1String("In the overlay o: ")))
      << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains(QStringLiteral("Minecraft 1.21.2 – 1.21.4 skips")))
      << messages[0].toStdString();
}

}  // namespace
