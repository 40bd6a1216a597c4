// The checker on small packs made here: each kind of finding with the recipe it names, no
// finding on a clean pack, and the library checked as it would be saved.
#include "check/datapack_check.h"

#include "check_fixtures.h"
#include "library/datapack_save.h"

#include <gtest/gtest.h>

namespace {

using namespace checktest;
using fixtures::ZipItem;

// Items shared by the cases below; all four are in MakeGame's catalogue, from 1.13.
const QString kStick = QStringLiteral("minecraft:stick");
const QString kStone = QStringLiteral("minecraft:stone");
const QString kDiamond = QStringLiteral("minecraft:diamond");
const QString kGlass = QStringLiteral("minecraft:glass");

// R("a") gives "data/p/recipe/a.json", which findings name "p:a.json". The singular folder is the
// one the folder cases below expect from format 48 on.
QString R(const QString& name) {
  return QStringLiteral("data/p/recipe/") + name + QStringLiteral(".json");
}

// A 1.21.4 pack (format 61) holding these recipe files of the namespace p.
DatapackContent Pack(const std::vector<std::pair<QString, QByteArray>>& recipes) {
  // pack.mcmeta is written first, then the recipes in the order given.
  std::vector<ZipItem> entries{{QStringLiteral("pack.mcmeta"), Meta(61)}};
  for (const auto& [name, bytes] : recipes) entries.push_back({R(name), bytes});
  return LoadPack(entries);
}

// For the oldest row, 1.21.4 and the newest row, the same library is turned into pack content as
// it would be saved for that row. No finding is expected, not even at Info level.
TEST(CheckDatapack, CleanPackSavedByTheLibraryHasNoFinding) {
  const auto game = MakeGame();
  // RowByKey returns a pointer, and the 1.21.4 row is assumed to exist.
  for (const FormatRow* row : {&OldestRow(), RowByKey(QStringLiteral("1.21.4")), &NewestRow()}) {
    SCOPED_TRACE(row->key.toStdString());
    RecipeCollection recipes;
    Recipe& shaped = recipes.Append(QStringLiteral("wand.json")).recipe;
    shaped.type = kCraftingShaped;
    // The third row is an empty string in the library's pattern.
    shaped.pattern = {QStringLiteral(" D"), QStringLiteral("S "), QString()};
    shaped.key = {{QStringLiteral("D"), {kDiamond}}, {QStringLiteral("S"), {kStick}}};
    // Four sticks: the result's count is the second member.
    shaped.result = {kStick, 4};
    shaped.trigger_item = kDiamond;
    Recipe& shapeless = recipes.Append(QStringLiteral("mix.json")).recipe;
    shapeless.type = kCraftingShapeless;
    shapeless.ingredients = {{{QStringLiteral("#minecraft:planks")}}, {{kStone}}};
    shapeless.result = {kGlass, 1};
    // A tag can be a trigger item as well as an item.
    shapeless.trigger_item = QStringLiteral("#minecraft:planks");
    Recipe& smelting = recipes.Append(QStringLiteral("glass.json")).recipe;
    smelting.type = kSmelting;
    smelting.ingredients = {{{kStone}}};
    smelting.result = {kGlass, 1};
    // Set because the newest row requires a cooking time; the smoking case at format 121 below
    // expects member-missing without one.
    smelting.cookingtime = 200;
    const DatapackContent content =
        NewDatapackContent(QStringLiteral("p"), QStringLiteral("t"), *row, recipes);
    EXPECT_EQ(Summary(CheckDatapack(content, game->options()), FindingLevel::Info), QStringList());
  }
}

// Without options there is no catalogue. The unknown item is then not reported, and one info with
// an empty subject takes its place.
TEST(CheckDatapack, WithoutCatalogueTheChecksNeedingItAreSkippedWithAnInfo) {
  const DatapackContent content =
      Pack({{QStringLiteral("a"), Shapeless({QStringLiteral("minecraft:no_such_item")}, kStone)}});
  EXPECT_EQ(Summary(CheckDatapack(content), FindingLevel::Info),
            QStringList{QStringLiteral("info catalogue ")});
}

// One file named `name` in a format-61 pack, and the single summary line it should give at Info
// level.
struct FileCase {
  const char* name;
  QByteArray bytes;
  const char* expected;  // the summary line
};

// Each file is alone in its pack. It must give exactly one finding whose subject is the file, with
// a message.
TEST(CheckDatapack, FilesTheGameCannotReadAreNamedWithTheReason) {
  const FileCase cases[] = {
      {"broken", "{\"type\": ", "error not-json p:broken.json"},
      {"comment", "{\"//\": \"nothing\"}", "error not-a-recipe p:comment.json"},
      {"unknown", "{\"type\": \"minecraft:crafting_magic\"}", "error unknown-kind p:unknown.json"},
      {"modded", "{\"type\": \"create:mixing\"}", "info mod-kind p:modded.json"},
      {"no_result", "{\"type\": \"minecraft:crafting_shapeless\", \"ingredients\": [\"a:b\"]}",
       "error required-member p:no_result.json"},
      {"modded_ingredient",
       "{\"type\": \"minecraft:crafting_shapeless\", \"ingredients\": [{\"type\": "
       "\"forge:nbt\"}], \"result\": {\"id\": \"minecraft:stone\"}}",
       "warning unreadable-recipe p:modded_ingredient.json"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DatapackContent content = Pack({{QString::fromLatin1(c.name), c.bytes}});
    const std::vector<Finding> findings = CheckDatapack(content, MakeGame()->options());
    EXPECT_EQ(Summary(findings, FindingLevel::Info), QStringList{QString::fromLatin1(c.expected)});
    // front() relies on the summary above having one line.
    EXPECT_FALSE(findings.front().message.isEmpty());
  }
  // An empty file in the minecraft namespace switches the game's recipe off, as packs do on
  // purpose.
  const DatapackContent off =
      LoadPack({{QStringLiteral("pack.mcmeta"), Meta(61)},
                {QStringLiteral("data/minecraft/recipe/furnace.json"), QByteArray("{}")}});
  // "{}" under the game's own name in the minecraft namespace is an info. By contrast, an object
  // with no type at p:comment above is a not-a-recipe error.
  EXPECT_EQ(Summary(CheckDatapack(off, MakeGame()->options()), FindingLevel::Info),
            QStringList{QStringLiteral("info removes-game-recipe minecraft:furnace.json")});
}

// Two recipes written as p:a and p:b, with the summary expected at warning level or above.
struct PairCase {
  const char* what;
  QByteArray first;
  QByteArray second;
  const char* expected;  // "" for no finding
};

// A clash is one finding, named by the first recipe, p:a, with the second named in its message.
TEST(CheckDatapack, RecipesTheGameCannotTellApartAreFoundOnce) {
  const QString s = QStringLiteral("S");
  const QString d = QStringLiteral("D");
  // Shaped recipes clash when they are shifted or mirrored. A tag clashes with a single item it
  // contains: #minecraft:planks holds birch_planks in MakeGame. Shapeless recipes clash in any
  // order and with overlapping alternatives, but not with another count. Furnaces clash only
  // within one kind. Twins with the same result drop to a warning, and an input no player can get
  // gives nothing.
  const PairCase cases[] = {
      {"the same pattern", Shaped({"SD"}, {{s, kStick}, {d, kDiamond}}, kStone),
       Shaped({"SD"}, {{s, kStick}, {d, kDiamond}}, kGlass), "error duplicate p:a.json"},
      {"the same pattern elsewhere in the grid",
       Shaped({"SD", "  "}, {{s, kStick}, {d, kDiamond}}, kStone),
       Shaped({"   ", " SD"}, {{s, kStick}, {d, kDiamond}}, kGlass), "error duplicate p:a.json"},
      {"mirrored", Shaped({"SD"}, {{s, kStick}, {d, kDiamond}}, kStone),
       Shaped({"DS"}, {{s, kStick}, {d, kDiamond}}, kGlass), "error duplicate p:a.json"},
      {"a tag overlapping an item", Shaped({"S", "S"}, {{s, "#minecraft:planks"}}, kStone),
       Shaped({"S", "S"}, {{s, "minecraft:birch_planks"}}, kGlass), "error duplicate p:a.json"},
      {"another pattern", Shaped({"SD"}, {{s, kStick}, {d, kDiamond}}, kStone),
       Shaped({"S", "D"}, {{s, kStick}, {d, kDiamond}}, kGlass), ""},
      {"other items", Shaped({"SD"}, {{s, kStick}, {d, kDiamond}}, kStone),
       Shaped({"SD"}, {{s, kStick}, {d, kStone}}, kGlass), ""},
      {"shapeless in another order", Shapeless({kStick, kDiamond, kStick}, kStone),
       Shapeless({kDiamond, kStick, kStick}, kGlass), "error duplicate p:a.json"},
      {"shapeless with alternatives", Shapeless({"#minecraft:planks", kStick}, kStone),
       Shapeless({kStick, "minecraft:oak_planks"}, kGlass), "error duplicate p:a.json"},
      {"shapeless of another count", Shapeless({kStick, kStick}, kStone),
       Shapeless({kStick, kStick, kStick}, kGlass), ""},
      {"one furnace input", Cooking("smelting", kStone, kGlass),
       Cooking("smelting", kStone, kDiamond), "error duplicate p:a.json"},
      {"one input in two kinds of furnace", Cooking("smelting", kStone, kGlass),
       Cooking("blasting", kStone, kDiamond), ""},
      {"twins making the same thing", Cooking("smoking", kStone, kGlass),
       Cooking("smoking", kStone, kGlass), "warning duplicate p:a.json"},
      {"an input no player can get", Cooking("smelting", "minecraft:barrier", kGlass),
       Cooking("smelting", "minecraft:barrier", kDiamond), ""},
  };
  // One game serves every case, since the checker only reads it through the options.
  const auto game = MakeGame();
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.what);
    const DatapackContent content =
        Pack({{QStringLiteral("a"), c.first}, {QStringLiteral("b"), c.second}});
    const std::vector<Finding> findings = CheckDatapack(content, game->options());
    // A first character of '\0' marks the "" of a case without a finding.
    const QStringList expected =
        *c.expected ? QStringList{QString::fromLatin1(c.expected)} : QStringList();
    // Summary's default level is warning, so infos, such as a redundant note, don't count here.
    EXPECT_EQ(Summary(findings), expected);
    if (!expected.isEmpty()) {
      // The message must name the other recipe of the pair too.
      EXPECT_TRUE(findings.front().message.contains(QLatin1String("p:b")));
    }
  }
}

// `ring` has the game's furnace pattern with another result, and `ore` has the game's iron_ingot
// smelting input.
TEST(CheckDatapack, ARecipeLikeOneOfTheGamesClashesUnlessItReplacesItByName) {
  const auto game = MakeGame();
  const QByteArray ring = Shaped({"###", "# #", "###"}, {{"#", "minecraft:cobblestone"}}, kStone);
  const QByteArray ore = Cooking("smelting", "minecraft:iron_ore", kDiamond);
  auto check = [&](const QString& path, const QByteArray& bytes) {
    return Summary(CheckDatapack(
        LoadPack({{QStringLiteral("pack.mcmeta"), Meta(61)}, {path, bytes}}), game->options()));
  };
  EXPECT_EQ(check(R(QStringLiteral("ring")), ring),
            QStringList{QStringLiteral("error game-clash p:ring.json")});
  EXPECT_EQ(check(R(QStringLiteral("ore")), ore),
            QStringList{QStringLiteral("error game-clash p:ore.json")});
  // Under the game recipe's own name, the pack's recipe replaces it, so the clash is gone.
  EXPECT_EQ(check(QStringLiteral("data/minecraft/recipe/furnace.json"), ring), QStringList());
  // Under another name of the minecraft namespace it may be the game's recipe of an older
  // release: a warning.
  EXPECT_EQ(check(QStringLiteral("data/minecraft/recipe/old_furnace.json"), ring),
            QStringList{QStringLiteral("warning game-clash minecraft:old_furnace.json")});
}

// A format-48 pack. #p:gems is defined by the tag file below, but #p:gemz is not, and
// #minecraft:logs is not in MakeGame's catalogue. The bare "minecraft:smithing" type is the
// smithing case.
TEST(CheckDatapack, ItemsTagsAndKindsTheTargetDoesNotKnow) {
  const auto game = MakeGame();
  const DatapackContent content = LoadPack({
      {QStringLiteral("pack.mcmeta"), Meta(48)},  // 1.21
      {R(QStringLiteral("unknown")), Shapeless({QStringLiteral("minecraft:no_such_item")}, kStone)},
      {R(QStringLiteral("own_tag")), Shapeless({QStringLiteral("#p:gemz")}, kStone)},
      {R(QStringLiteral("game_tag")), Shapeless({QStringLiteral("#minecraft:logs")}, kGlass)},
      {R(QStringLiteral("pack_tag")), Shapeless({QStringLiteral("#p:gems")}, kDiamond)},
      {QStringLiteral("data/p/tags/item/gems.json"), "{\"values\": [\"minecraft:diamond\"]}"},
      {R(QStringLiteral("smithing")), "{\"type\": \"minecraft:smithing\"}"},
  });
  // Checked for 26.3, which reads the string forms and knows every item of the catalogue.
  EXPECT_EQ(Summary(CheckDatapack(content, game->options(QStringLiteral("26.3")))),
            (QStringList{QStringLiteral("error kind-missing p:smithing.json"),
                         QStringLiteral("error unknown-item p:unknown.json"),
                         QStringLiteral("error unknown-tag p:own_tag.json"),
                         QStringLiteral("warning pack-meta pack.mcmeta"),
                         QStringLiteral("warning unknown-tag p:game_tag.json")}));
  // For an older game an id the catalogue lacks may have been renamed since.
  EXPECT_TRUE(Summary(CheckDatapack(content, game->options(QStringLiteral("1.21.4"))))
                  .contains(QStringLiteral("warning unknown-item p:unknown.json")));
  // The mace's first release, 1.21, is later than the pack's format 41, so the item is too new for
  // it.
  const DatapackContent mace = LoadPack({
      {QStringLiteral("pack.mcmeta"), Meta(41)},  // 1.20.5, which reads recipes/
      {QStringLiteral("data/p/recipes/mace.json"),
       "{\"type\": \"minecraft:crafting_shapeless\", \"ingredients\": [{\"item\": "
       "\"minecraft:mace\"}], \"result\": {\"id\": \"minecraft:stone\"}}"},
  });
  EXPECT_EQ(Summary(CheckDatapack(mace, game->options())),
            QStringList{QStringLiteral("error item-too-new p:mace.json")});
}

// In format 15, the file in the form of 1.21.2 on is named by itself. The pack-meta error says
// which versions that form needs.
TEST(CheckDatapack, RecipesInTheFormsOfAnotherVersionAreNamedAndPackMetaWithThem) {
  const DatapackContent content = LoadPack({
      {QStringLiteral("pack.mcmeta"), Meta(15)},  // 1.20.1: object ingredients, item results
      {QStringLiteral("data/p/recipes/new.json"), Shapeless({kStick}, kStone)},
      {QStringLiteral("data/p/recipes/old.json"),
       "{\"type\": \"minecraft:crafting_shapeless\", \"ingredients\": [{\"item\": "
       "\"minecraft:diamond\"}], \"result\": {\"item\": \"minecraft:stone\"}}"},
  });
  const std::vector<Finding> findings = CheckDatapack(content, MakeGame()->options());
  EXPECT_EQ(Summary(findings), (QStringList{QStringLiteral("error recipe-form p:new.json"),
                                            QStringLiteral("error pack-meta pack.mcmeta")}));
  // The second finding is the pack-meta one, as the summary order above shows.
  EXPECT_TRUE(findings[1].message.contains(QLatin1String("1.21.2")))
      << findings[1].message.toStdString();
}

// A pack for the 26.3 snapshots is read and checked as 26.3, and its numbers named so.
TEST(CheckDatapack, ASnapshotsPackIsReadWithTheNextRelease) {
  // The range 115 to 117 is read as 26.3. The pack-meta finding quotes the pack's own number, not
  // the release.
  const DatapackContent content = LoadPack({
      {QStringLiteral("pack.mcmeta"),
       "{\"pack\": {\"description\": \"s\", \"min_format\": 115, \"max_format\": 117}}"},
      {QStringLiteral("data/p/recipe/a.json"), Shapeless({kStick}, kStone)},
  });
  EXPECT_EQ(content.targetKey, QStringLiteral("26.3"));
  for (const Finding& finding : CheckDatapack(content, MakeGame()->options())) {
    EXPECT_NE(finding.level, FindingLevel::Error) << finding.message.toStdString();
    if (finding.check == QLatin1String("pack-meta")) {
      EXPECT_TRUE(finding.message.contains(QLatin1String("115"))) << finding.message.toStdString();
    }
  }
}

// A pack.mcmeta whose number reads none of the recipes' forms is one mistake: one finding.
TEST(CheckDatapack, ANumberThatReadsNoRecipesFormIsOneFindingWithTheCount) {
  // Unlike the mixed pack above, no file here fits format 15. So the number is wrong, and one
  // pack-meta error replaces a recipe-form finding for each file.
  const DatapackContent content = LoadPack({
      {QStringLiteral("pack.mcmeta"), Meta(15)},  // 1.20.1, but every recipe is of 1.21.2 on
      {QStringLiteral("data/p/recipes/a.json"), Shapeless({kStick}, kStone)},
      {QStringLiteral("data/p/recipes/b.json"), Shapeless({kStick, kStick}, kStone)},
      {QStringLiteral("data/p/recipes/c.json"), Shapeless({kStick, kStick, kStick}, kStone)},
  });
  const std::vector<Finding> findings = CheckDatapack(content, MakeGame()->options());
  ASSERT_EQ(Summary(findings), QStringList{QStringLiteral("error pack-meta pack.mcmeta")});
  EXPECT_TRUE(findings[0].message.contains(QLatin1String("none of the pack's 3 recipes")))
      << findings[0].message.toStdString();
  EXPECT_TRUE(findings[0].message.contains(QStringLiteral("1.20 \u2013 1.20.1, format 15")))
      << findings[0].message.toStdString();
}

// %1 is the item predicate of the inventory_changed trigger, and %2 is the recipe the advancement
// rewards.
TEST(CheckDatapack, UnlockAdvancementsNamingNoRecipeOrInTheWrongForm) {
  auto advancement = [](const QString& recipe, const QByteArray& predicate) {
    return QStringLiteral(
               "{\"criteria\": {\"has\": {\"trigger\": \"minecraft:inventory_changed\", "
               "\"conditions\": {\"items\": [%1]}}}, \"rewards\": {\"recipes\": [\"%2\"]}}")
        .arg(QString::fromUtf8(predicate), recipe)
        .toUtf8();
  };
  // good is right. missing rewards a recipe nobody defines, and is named by its path. old_form's
  // "item" predicate is named by the recipe it unlocks, p:a. game rewards a recipe of the game,
  // with a tag predicate.
  const DatapackContent content = LoadPack({
      {QStringLiteral("pack.mcmeta"), Meta(61)},
      {R(QStringLiteral("a")), Shapeless({kStick}, kStone)},
      {QStringLiteral("data/p/advancement/good.json"),
       advancement(QStringLiteral("p:a"), "{\"items\": \"minecraft:stick\"}")},
      {QStringLiteral("data/p/advancement/missing.json"),
       advancement(QStringLiteral("p:nothing"), "{\"items\": \"minecraft:stick\"}")},
      {QStringLiteral("data/p/advancement/old_form.json"),
       advancement(QStringLiteral("p:a"), "{\"item\": \"minecraft:stick\"}")},
      {QStringLiteral("data/p/advancement/game.json"),
       advancement(QStringLiteral("minecraft:furnace"), "{\"items\": \"#minecraft:planks\"}")},
  });
  EXPECT_EQ(Summary(CheckDatapack(content, MakeGame()->options())),
            (QStringList{QStringLiteral("error advancement-recipe data/p/advancement/missing.json"),
                         QStringLiteral("error advancement-predicate p:a.json")}));
  // 1.17 – 1.20.4 want a list of ids.
  const DatapackContent list = LoadPack({
      {QStringLiteral("pack.mcmeta"), Meta(15)},
      {QStringLiteral("data/p/advancements/a.json"),
       advancement(QStringLiteral("p:x"), "{\"items\": \"minecraft:stick\"}")},
      {QStringLiteral("data/p/recipes/x.json"),
       "{\"type\": \"minecraft:crafting_shapeless\", \"ingredients\": [{\"item\": "
       "\"minecraft:diamond\"}], \"result\": {\"item\": \"minecraft:stone\"}}"},
  });
  // Format 15 wants a list of ids, so the single string that was right at 61 is now an error.
  EXPECT_EQ(Summary(CheckDatapack(list, MakeGame()->options())),
            QStringList{QStringLiteral("error advancement-predicate p:x.json")});
}

// Members kinds gained later: a special kind without 26.1's members, a cooking recipe without
// 26.3's required time, a transmute's material count for a game before 26.1.
TEST(CheckDatapack, MembersAKindGainedLater) {
  struct Case {
    int format;
    QByteArray recipe;
    const char* expected;  // "" for nothing
  };
  // Each kind is checked twice, once by a format that wants the member and once by one that does
  // not. The transmute case checks a member that format 71 would not read.
  const Case cases[] = {
      {101, R"({"type": "minecraft:crafting_special_firework_rocket", "category": "misc"})",
       "error member-missing p:a.json"},
      {94, R"({"type": "minecraft:crafting_special_firework_rocket", "category": "misc"})", ""},
      {121,
       R"({"type": "minecraft:smoking", "ingredient": "minecraft:stick", "result": {"id": "minecraft:stone"}})",
       "error member-missing p:a.json"},
      {107,
       R"({"type": "minecraft:smoking", "ingredient": "minecraft:stick", "result": {"id": "minecraft:stone"}})",
       ""},
      {71,
       R"({"type": "minecraft:crafting_transmute", "input": "minecraft:stick", "material": "minecraft:stone",
           "material_count": 2, "result": {"id": "minecraft:stick"}})",
       "warning member-unread p:a.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe.toStdString());
    // Formats from 82 on are written with min_format and max_format, which the pack-meta cases
    // below expect of format 94. Lower formats use Meta's pack_format.
    const DatapackContent content = LoadPack({
        {QStringLiteral("pack.mcmeta"),
         c.format >= 82 ? QStringLiteral("{\"pack\": {\"description\": \"\", \"min_format\": "
                                         "%1, \"max_format\": %1}}")
                              .arg(c.format)
                              .toUtf8()
                        : Meta(c.format)},
        {R(QStringLiteral("a")), c.recipe},
    });
    QStringList expected;
    // An empty `expected` adds no line, so the case expects no finding at all.
    if (*c.expected != '\0') expected.append(QString::fromLatin1(c.expected));
    EXPECT_EQ(Summary(CheckDatapack(content, MakeGame()->options())), expected);
  }
}

// 26.3 reads the recipe of recipe_unlocked only from "recipes"; earlier games only from
// "recipe". Every advancement in the other member is one cause: one finding with the count.
TEST(CheckDatapack, RecipeUnlockedInTheMemberTheVersionDoesNotRead) {
  // The trigger's condition names p:a in `member`, and the advancement also rewards p:a.
  auto unlocked = [](const char* member) {
    return QStringLiteral(
               "{\"criteria\": {\"has\": {\"trigger\": \"minecraft:recipe_unlocked\", "
               "\"conditions\": {\"%1\": \"p:a\"}}}, \"rewards\": {\"recipes\": [\"p:a\"]}}")
        .arg(QLatin1String(member))
        .toUtf8();
  };
  // Each format is given the member it does not read: "recipe" at 121 and "recipes" at 107.
  const std::pair<int, const char*> cases[] = {{121, "recipe"}, {107, "recipes"}};
  for (const auto& [format, member] : cases) {
    SCOPED_TRACE(member);
    const DatapackContent content = LoadPack({
        {QStringLiteral("pack.mcmeta"),
         QStringLiteral("{\"pack\": {\"description\": \"\", \"min_format\": %1, "
                        "\"max_format\": %1}}")
             .arg(format)
             .toUtf8()},
        {R(QStringLiteral("a")), Shapeless({kStick}, kStone)},
        {QStringLiteral("data/p/advancement/one.json"), unlocked(member)},
        {QStringLiteral("data/p/advancement/two.json"), unlocked(member)},
    });
    const std::vector<Finding> findings = CheckDatapack(content, MakeGame()->options());
    // Two advancements share the cause, so there is one finding, named by the first advancement's
    // path.
    ASSERT_EQ(
        Summary(findings),
        QStringList{QStringLiteral("error advancement-recipe-member data/p/advancement/one.json")});
    EXPECT_TRUE(findings[0].message.startsWith(QLatin1String("2 advancements")))
        << findings[0].message.toStdString();
  }
}

// `expected` holds every summary line at warning level or above.
struct MetaCase {
  const char* what;
  QByteArray meta;  // "" for no pack.mcmeta
  const char* folder;
  QStringList expected;
};

// A folder that doesn't fit the format gives an "error folders " line, with an empty subject. A
// pack_format outside its own supported_formats, or min above max, gives an error and a warning
// together.
TEST(CheckDatapack, PackMetaThatDoesNotFitItselfOrTheFolders) {
  const MetaCase cases[] = {
      {"no pack.mcmeta", "", "recipe", {"error pack-meta pack.mcmeta"}},
      {"1.21 with recipes/", Meta(48), "recipes", {"error folders "}},
      {"1.20.1 with recipe/", Meta(15), "recipe", {"error folders "}},
      {"pack_format outside supported_formats",
       "{\"pack\": {\"pack_format\": 48, \"supported_formats\": [18, 41], \"description\": \"\"}}",
       "recipe",
       {"error pack-meta pack.mcmeta", "warning pack-meta pack.mcmeta"}},
      {"a format of 1.21.9 on without min and max",
       "{\"pack\": {\"pack_format\": 94, \"description\": \"\"}}",
       "recipe",
       {"error pack-meta pack.mcmeta"}},
      {"min above max",
       "{\"pack\": {\"min_format\": 101, \"max_format\": 94, \"description\": \"\"}}",
       "recipe",
       {"error pack-meta pack.mcmeta", "warning pack-meta pack.mcmeta"}},
      {"a range reaching old games without pack_format",
       "{\"pack\": {\"min_format\": 48, \"max_format\": [94, 1], \"description\": \"\"}}",
       "recipe",
       {"error pack-meta pack.mcmeta"}},
      {"a good range",
       "{\"pack\": {\"pack_format\": 48, \"min_format\": 48, \"max_format\": [94, 1], "
       "\"description\": \"\"}}",
       "recipe",
       {}},
  };
  for (const MetaCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ZipItem> entries;
    // An empty `meta` leaves pack.mcmeta out of the zip altogether.
    if (!c.meta.isEmpty()) entries.push_back({QStringLiteral("pack.mcmeta"), c.meta});
    // Only a tag: its forms tell nothing of the version.
    entries.push_back({QStringLiteral("data/p/%1/a.json").arg(QLatin1String(c.folder)),
                       "{\"type\": \"minecraft:crafting_special_bookcloning\"}"});
    const DatapackContent content = LoadPack(entries);
    EXPECT_EQ(Summary(CheckDatapack(content, MakeGame()->options())), c.expected);
  }
}

// A recipe appended to the content without saving is compared like the loaded ones. It duplicates
// p:a, and the message names it p:twin.
TEST(CheckDatapack, TheLibraryIsCheckedAsItWouldBeSavedAndNamesItsEntries) {
  DatapackContent content = Pack({{QStringLiteral("a"), Shapeless({kStick, kStick}, kStone)}});
  // A recipe added in the window and not saved yet.
  Recipe& added = content.recipes.Append(QStringLiteral("twin.json")).recipe;
  added.type = kCraftingShapeless;
  added.ingredients = {{{kStick}}, {{kStick}}};
  added.result = {kGlass, 1};
  const std::vector<Finding> findings = CheckDatapack(content, MakeGame()->options());
  ASSERT_EQ(Summary(findings), QStringList{QStringLiteral("error duplicate p:a.json")});
  EXPECT_TRUE(findings.front().message.contains(QLatin1String("p:twin")));
  // The window opens the recipe a finding names by its library entry.
  content.recipes.entries.front().recipe.ingredients.push_back({{kDiamond}});
  content.recipes.entries.back().recipe.ingredients.front().items = {
      QStringLiteral("minecraft:nope")};
  const std::vector<Finding> edited = CheckDatapack(content, MakeGame()->options());
  // An entry that has not been saved is named by its library entry name, "twin.json", but carries
  // the path it would be saved to. The unknown item is a warning because the target comes from
  // format 61, as for 1.21.4 above.
  EXPECT_EQ(Summary(edited), QStringList{QStringLiteral("warning unknown-item twin.json")});
  EXPECT_EQ(edited.front().path, QStringLiteral("data/p/recipe/twin.json"));
}

// MakeGame's catalogue has minecraft:iron_chain, from 1.21.9, but not minecraft:chain.
TEST(CheckDatapack, ARenamedItemIsRightOnlyByTheNameOfTheTargetsGame) {
  const auto game = MakeGame();
  const QString chain = QStringLiteral("minecraft:chain");
  const QString ironChain = QStringLiteral("minecraft:iron_chain");  // since 1.21.9
  auto OldForm = [](const QString& item) {
    return QStringLiteral(
               "{\"type\": \"minecraft:crafting_shapeless\", \"ingredients\": "
               "[{\"item\": \"%1\"}], \"result\": {\"item\": \"minecraft:stone\"}}")
        .arg(item)
        .toUtf8();
  };
  const DatapackContent old = LoadPack({
      {QStringLiteral("pack.mcmeta"), Meta(15)},  // 1.20 - 1.20.1
      {QStringLiteral("data/p/recipes/old_name.json"), OldForm(chain)},
      {QStringLiteral("data/p/recipes/new_name.json"), OldForm(ironChain)},
  });
  // For format 15 the newer name is the error, and the message gives the name that game knows.
  const std::vector<Finding> findings = CheckDatapack(old, game->options());
  EXPECT_EQ(Summary(findings), QStringList{QStringLiteral("error renamed-item p:new_name.json")});
  EXPECT_TRUE(findings[0].message.contains(QLatin1String("knows this item as minecraft:chain")))
      << findings[0].message.toStdString();
  const DatapackContent current =
      Pack({{QStringLiteral("old_name"), Shapeless({chain}, kStone)},
            {QStringLiteral("new_name"), Shapeless({ironChain}, kStone)}});
  // For 26.3 the old name is wrong. Only errors are compared, since the current pack may give
  // lesser findings.
  EXPECT_EQ(
      Summary(CheckDatapack(current, game->options(QStringLiteral("26.3"))), FindingLevel::Error),
      QStringList{QStringLiteral("error renamed-item p:old_name.json")});
}

}  // namespace
