// tessaline-pack run as a process, the way a CI job runs it: no display (DISPLAY and
// QT_QPA_PLATFORM are taken out of its environment), small packs and folders made here.
#include "check/game_rule_cases.h"
#include "format/data_path.h"
#include "format/pack_view.h"
#include "format/recipe_reader.h"
#include "json/json_value.h"
#include "library/datapack_load.h"
#include "library/datapack_range.h"
#include "library/datapack_save.h"
#include "support/fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using fixtures::ZipItem;

using Outcome = fixtures::ProcessOutcome;

// Runs the built program with the display variables removed from an otherwise full copy of the
// system environment, so a run that needs a display fails here as it would on a headless CI job.
// `workingDir` defaults to the system temp folder. `program` can be swapped for a copy installed
// elsewhere, as the catalogue search test does. RunToEnd reports code -1 when the program crashed
// or did not end within a minute.
Outcome Pack(const QStringList& args, const QString& workingDir = QDir::tempPath(),
             const QString& program = QStringLiteral(TESSALINE_PACK_EXE)) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    env.remove(QString::fromLatin1(name));
  }
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(workingDir);
  return fixtures::RunToEnd(process, program, args);
}

// Recipe files of 1.20.3 – 1.20.4 (format 26): object ingredients, "item" results, string
// cooking results, plural folders.
const QByteArray kWand =
    "{\"type\": \"minecraft:crafting_shaped\", \"pattern\": [\" D\", \"S \"], \"key\": {\"D\": "
    "{\"item\": \"minecraft:diamond\"}, \"S\": {\"tag\": \"minecraft:planks\"}}, \"result\": "
    "{\"item\": \"minecraft:stick\", \"count\": 4}}";
// Shapeless, and its second ingredient is a list of alternatives (oak or birch planks), the older
// form of a choice between items.
const QByteArray kMix =
    "{\"type\": \"minecraft:crafting_shapeless\", \"ingredients\": [{\"item\": "
    "\"minecraft:stone\"}, [{\"item\": \"minecraft:oak_planks\"}, {\"item\": "
    "\"minecraft:birch_planks\"}]], \"result\": {\"item\": \"minecraft:glass\"}}";
// The result is a bare item string, the form cooking recipes take in format 26.
const QByteArray kGlass =
    "{\"type\": \"minecraft:smelting\", \"ingredient\": {\"item\": \"minecraft:stone\"}, "
    "\"result\": \"minecraft:glass\", \"experience\": 0.1, \"cookingtime\": 200}";
// Its id is p:blast, the recipe that kVanillaStyleAdvancement rewards.
const QByteArray kBlast =
    "{\"type\": \"minecraft:blasting\", \"ingredient\": {\"item\": \"minecraft:iron_ore\"}, "
    "\"result\": \"minecraft:iron_ingot\", \"experience\": 0.7, \"cookingtime\": 100}";
// Rewards p:blast but has no parent and no recipe_unlocked criterion, unlike the advancements made
// by Unlock. The list test shows that no trigger is read from it.
const QByteArray kVanillaStyleAdvancement =
    "{\"criteria\": {\"has_ore\": {\"trigger\": \"minecraft:inventory_changed\", "
    "\"conditions\": {\"items\": [{\"items\": [\"minecraft:iron_ore\"]}]}}}, \"rewards\": "
    "{\"recipes\": [\"p:blast\"]}}";

// Builds a recipe unlock advancement. arg() with two strings replaces every %1 (the reward and the
// recipe_unlocked condition) and every %2 (the item). Both criteria sit in one inner requirements
// array, so either one grants it. Its parent, p:recipes/root, is not in OldPack.
QByteArray Unlock(const char* recipe, const char* item) {
  return QStringLiteral(
             "{\"parent\": \"p:recipes/root\", \"rewards\": {\"recipes\": [\"%1\"]}, "
             "\"criteria\": {\"has_item\": {\"trigger\": "
             "\"minecraft:inventory_changed\", \"conditions\": {\"items\": "
             "[{\"items\": [\"%2\"]}]}}, \"has_the_recipe\": {\"trigger\": "
             "\"minecraft:recipe_unlocked\", \"conditions\": {\"recipe\": \"%1\"}}}, "
             "\"requirements\": [[\"has_item\", \"has_the_recipe\"]]}")
      .arg(QLatin1String(recipe), QLatin1String(item))
      .toUtf8();
}

// A 1.20.4 pack: three editable recipes (one with its unlock advancement), a blasting recipe
// with an advancement of the game's shape, and a function.
std::vector<ZipItem> OldPack() {
  // Format 26 with the plural folders recipes/, advancements/ and functions/. Only wand has an
  // unlock advancement. glass sits in a subfolder, so its id is p:smelting/glass. The function is
  // there to show that files which are not recipes pass through.
  return {
      {QStringLiteral("pack.mcmeta"), "{\"pack\": {\"pack_format\": 26, \"description\": \"t\"}}"},
      {QStringLiteral("data/p/recipes/wand.json"), kWand},
      {QStringLiteral("data/p/advancements/recipes/wand.json"),
       Unlock("p:wand", "minecraft:diamond")},
      {QStringLiteral("data/p/recipes/mix.json"), kMix},
      {QStringLiteral("data/p/recipes/smelting/glass.json"), kGlass},
      {QStringLiteral("data/p/recipes/blast.json"), kBlast},
      {QStringLiteral("data/p/advancements/blast.json"), kVanillaStyleAdvancement},
      {QStringLiteral("data/p/functions/hello.mcfunction"), "say hello\n"},
  };
}

// A resource archive with the items and the planks tag the packs here use, and the items of the
// table of the game's rules with their stack sizes.
void WriteCatalogue(const QString& path) {
  // Entries of the catalogue's minecraft-ids.json, collected as object members and joined later.
  QStringList items;
  for (const char* id : {"stone", "stick", "oak_planks", "birch_planks", "diamond", "glass",
                         "iron_ore", "iron_ingot", "cobblestone", "furnace"}) {
    // Every item gets firstRelease 1.13, so each one counts as existing in all the versions tested
    // here.
    items
        << QStringLiteral("\"minecraft:%1\": {\"firstRelease\": \"1.13\"}").arg(QLatin1String(id));
  }
  // The items whose stack sizes the checker's table of the game's rules tests.
  for (const checktest::StackedItem& item : checktest::GameRuleItems()) {
    // The first arg() fills %1 and leaves %2 as the lowest marker for the second arg(). For
    // example, an id "minecraft:egg" with stack size 16 gives "\"minecraft:egg\": {…,
    // \"stackSize\": 16}".
    items << QStringLiteral("\"%1\": {\"firstRelease\": \"1.13\", \"stackSize\": %2}")
                 .arg(QLatin1String(item.id))
                 .arg(item.stackSize);
  }
  // The catalogue zip holds releases.json, which pairs each kind of data with a release string,
  // the id map built above as one JSON object, the planks tag and one furnace recipe.
  ASSERT_TRUE(fixtures::WriteZipFile(
      path, {{QStringLiteral("releases.json"),
              "{\"items\": \"26.3\", \"names\": \"26.3\", \"icons\": \"26.3\", \"recipes\": "
              "\"26.1\", \"tags\": \"26.1\"}"},
             {QStringLiteral("minecraft-ids.json"), (u'{' + items.join(u',') + u'}').toUtf8()},
             {QStringLiteral("tags/planks.json"),
              "{\"values\": [\"minecraft:oak_planks\", \"minecraft:birch_planks\"]}"},
             {QStringLiteral("recipes/furnace.json"),
              "{\"type\": \"minecraft:crafting_shaped\", \"pattern\": [\"###\", \"# #\", "
              "\"###\"], \"key\": {\"#\": \"minecraft:cobblestone\"}, \"result\": {\"id\": "
              "\"minecraft:furnace\"}}"}}));
}

// Each test gets a fresh temporary folder with the catalogue and old.zip already in it.
// QTemporaryDir deletes the folder and everything the test wrote there when the fixture is
// destroyed.
class TessalinePack : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stops before any path is built from a folder that does not exist.
    ASSERT_TRUE(dir_.isValid());
    catalogue_ = path(QStringLiteral("minecraft_vanilla.zip"));
    // A failed assertion inside WriteCatalogue returns only from that function, so SetUp still
    // writes old.zip. gtest then skips the test body because a fatal failure was recorded.
    WriteCatalogue(catalogue_);
    oldPack_ = path(QStringLiteral("old.zip"));
    ASSERT_TRUE(fixtures::WriteZipFile(oldPack_, OldPack()));
  }
  // The full path of `name` inside the test's temporary folder.
  QString path(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
  QString catalogue_;
  QString oldPack_;
};

// Top-level help must list each command indented by two spaces and followed by a space. Each
// command's own help must start with its usage line and describe the exit status.
TEST_F(TessalinePack, HelpForTheProgramAndEachCommand) {
  const Outcome top = Pack({QStringLiteral("--help")});
  EXPECT_EQ(top.code, 0);
  for (const char* command : {"check", "convert", "build", "list"}) {
    SCOPED_TRACE(command);
    EXPECT_TRUE(top.out.contains(QStringLiteral("  %1 ").arg(QLatin1String(command))));
    const Outcome help = Pack({QLatin1String(command), QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith(
        QStringLiteral("Usage: tessaline-pack %1").arg(QLatin1String(command))));
    EXPECT_TRUE(help.out.contains(QLatin1String("Exit status")));
  }
  // Only build's help mentions the .trigger files that give a recipe its unlock item.
  EXPECT_TRUE(Pack({QStringLiteral("build"), QStringLiteral("--help")})
                  .out.contains(QLatin1String(".trigger")));
}

// Each of these must exit with 2 and explain itself on standard error: no arguments, an unknown
// command, a missing or absent pack, a bad --format, a catalogue that does not exist, an unknown
// option, convert without -o, build without --namespace, a namespace with capitals and a hyphen,
// and a --trigger naming a recipe the folder lacks (dir_ holds only the two zips).
TEST_F(TessalinePack, CommandsThatCannotRunExitWithTwo) {
  const QString out = path(QStringLiteral("out.zip"));
  const QStringList cases[] = {
      {},
      {QStringLiteral("frobnicate")},
      {QStringLiteral("check")},
      {QStringLiteral("check"), path(QStringLiteral("missing.zip"))},
      {QStringLiteral("check"), oldPack_, QStringLiteral("--format"), QStringLiteral("xml")},
      {QStringLiteral("check"), oldPack_, QStringLiteral("--catalogue"),
       path(QStringLiteral("none.zip"))},
      {QStringLiteral("check"), oldPack_, QStringLiteral("--colour")},
      {QStringLiteral("list"), path(QStringLiteral("missing.zip"))},
      {QStringLiteral("convert"), oldPack_, QStringLiteral("--to"), QStringLiteral("26.3")},
      {QStringLiteral("build"), dir_.path(), QStringLiteral("-o"), out},
      {QStringLiteral("build"), dir_.path(), QStringLiteral("--namespace"),
       QStringLiteral("Bad-NS"), QStringLiteral("-o"), out},
      {QStringLiteral("build"), dir_.path(), QStringLiteral("--namespace"), QStringLiteral("p"),
       QStringLiteral("-o"), out, QStringLiteral("--trigger"),
       QStringLiteral("nothing=minecraft:stone")},
  };
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(u' ').toStdString());
    const Outcome run = Pack(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_FALSE(run.err.isEmpty());
  }
  // None of the build cases may leave out.zip behind, not even those that got as far as reading
  // -o.
  EXPECT_FALSE(QFileInfo::exists(out));
  // An unknown version names the versions there are.
  const QString v = QStringLiteral("1.22");
  const QStringList unknown[] = {
      {QStringLiteral("check"), oldPack_, QStringLiteral("--target"), v},
      {QStringLiteral("convert"), oldPack_, QStringLiteral("--to"), v, QStringLiteral("-o"), out},
      {QStringLiteral("build"), dir_.path(), QStringLiteral("--namespace"), QStringLiteral("p"),
       QStringLiteral("--target"), v, QStringLiteral("-o"), out},
  };
  for (const QStringList& args : unknown) {
    const Outcome run = Pack(args);
    EXPECT_EQ(run.code, 2) << args.front().toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("1.20.3 \u2013 1.20.4"))) << run.err.toStdString();
  }
}

// One tab-separated line per recipe, sorted by id: id with ".json", kind without namespace, result
// with " xN" when the count is above 1, then the trigger item or "-". Only wand has an unlock
// advancement, so only it shows a trigger.
TEST_F(TessalinePack, ListShowsNameKindResultAndTrigger) {
  const Outcome run = Pack({QStringLiteral("list"), oldPack_});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, QStringLiteral(
                         "p:blast.json\tblasting\tminecraft:iron_ingot\t-\n"
                         "p:mix.json\tcrafting_shapeless\tminecraft:glass\t-\n"
                         "p:smelting/glass.json\tsmelting\tminecraft:glass\t-\n"
                         "p:wand.json\tcrafting_shaped\tminecraft:stick x4\tminecraft:diamond\n"));
}

// twins.zip is old.zip plus a recipe that clashes with wand and a file that is not JSON.
TEST_F(TessalinePack, CheckExitsWithOneOnErrorsAndNamesTheRecipe) {
  const QString pack = path(QStringLiteral("twins.zip"));
  std::vector<ZipItem> entries = OldPack();
  // The wand's pattern making something else.
  entries.push_back(
      {QStringLiteral("data/p/recipes/wand_again.json"),
       QByteArray(kWand).replace("\"minecraft:stick\", \"count\": 4", "\"minecraft:diamond\"")});
  // Cut off after the colon, so the file cannot be parsed at all.
  entries.push_back({QStringLiteral("data/p/recipes/broken.json"), "{\"type\": "});
  ASSERT_TRUE(fixtures::WriteZipFile(pack, entries));

  // old.zip on its own has no findings, so the exit code is 0 and the summary line ends the
  // output.
  const Outcome clean =
      Pack({QStringLiteral("check"), oldPack_, QStringLiteral("--catalogue"), catalogue_});
  EXPECT_EQ(clean.code, 0) << clean.out.toStdString();
  EXPECT_TRUE(clean.out.endsWith(QStringLiteral("0 errors, 0 warnings, 0 notes\n")))
      << clean.out.toStdString();

  const Outcome text =
      Pack({QStringLiteral("check"), pack, QStringLiteral("--catalogue"), catalogue_});
  // 1 means the pack has errors, unlike 2, which means the command could not run.
  EXPECT_EQ(text.code, 1);
  EXPECT_TRUE(text.out.contains(QLatin1String("error: p:broken: Not valid JSON")));
  EXPECT_TRUE(text.out.contains(QLatin1String("error: p:wand: p:wand and p:wand_again")));

  // The catalogue is found in the working directory too; JSON for scripts.
  const Outcome json =
      Pack({QStringLiteral("check"), pack, QStringLiteral("--format"), QStringLiteral("json")},
           dir_.path());
  // Run in dir_ with no --catalogue, so minecraft_vanilla.zip from SetUp is found there. The same
  // two errors as the text run are expected. No --target is given, so the reported target comes
  // from the pack's format 26.
  EXPECT_EQ(json.code, 1);
  const std::optional<JsonValue> document = ParseJson(json.out.toUtf8());
  ASSERT_TRUE(document && document->isObject()) << json.out.toStdString();
  const JsonObject& o = document->asObject();
  EXPECT_EQ(o.find(QStringLiteral("errors"))->asInteger(), 2);
  EXPECT_EQ(o.find(QStringLiteral("target"))->asString(), QStringLiteral("1.20.3"));
  const JsonArray& findings = o.find(QStringLiteral("findings"))->asArray();
  // Exactly two findings: the clash is one finding that names both recipes, not one finding per
  // recipe.
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].asObject().find(QStringLiteral("check"))->asString(),
            QStringLiteral("not-json"));
  // Recipes are named by their ids, as the game names them.
  EXPECT_EQ(findings[0].asObject().find(QStringLiteral("recipe"))->asString(),
            QStringLiteral("p:broken"));
  // A clash names all its recipes.
  const JsonValue* twins = findings[1].asObject().find(QStringLiteral("recipes"));
  ASSERT_TRUE(twins != nullptr && twins->isArray());
  ASSERT_EQ(twins->asArray().size(), 2u);
  // The clash lists its recipes in a "recipes" array, and here the name keeps ".json", unlike the
  // "recipe" field of the first finding.
  EXPECT_EQ(twins->asArray()[1].asString(), QStringLiteral("p:wand_again.json"));

  // Without a catalogue an info says what was not checked; the pack is still clean.
  const Outcome bare = Pack({QStringLiteral("check"), oldPack_});
  // No catalogue and the temp folder as working directory: an info line comes first, and with no
  // errors the exit code is still 0.
  EXPECT_EQ(bare.code, 0);
  EXPECT_TRUE(bare.out.startsWith(QLatin1String("info: pack: No catalogue")));
  // Checked for a game that reads other folders and forms.
  const Outcome later = Pack({QStringLiteral("check"), oldPack_, QStringLiteral("--target"),
                              QStringLiteral("26.3"), QStringLiteral("--catalogue"), catalogue_});
  // For 26.3 the pack's plural recipes/ folder is an error in itself, so the exit code is 1.
  EXPECT_EQ(later.code, 1);
  EXPECT_TRUE(later.out.contains(
      QLatin1String("error: pack: The pack keeps its recipes in data/<namespace>/recipes/")));
}

// The recipes of a pack, each read whole (kept files too), by entry path below the namespace.
std::map<QString, Recipe> RecipesOf(const QString& zip) {
  // Loads the pack with the library. Recipes the loader read are keyed by entry name. Kept entries
  // whose path holds "/recipe" are read by ReadAnyKindRecipeJson and keyed from the fourth path
  // part on: "data/p/recipe/smelting/glass.json" gives "smelting/glass.json".
  ResourceArchive archive;
  const Result<DatapackContent> loaded = LoadDatapack(archive, zip);
  EXPECT_TRUE(loaded.ok());
  std::map<QString, Recipe> recipes;
  // A failed load returns an empty map after the EXPECT above has recorded the failure, so the
  // comparison that uses it fails instead of reading a missing value.
  if (!loaded) return recipes;
  for (const RecipeEntry& entry : loaded->recipes.entries) recipes[entry.name] = entry.recipe;
  for (const KeptEntry& kept : loaded->keptEntries) {
    if (!kept.path.contains(QLatin1String("/recipe"))) continue;
    // Files that do not read as a recipe of any kind are left out without a word.
    const Result<Recipe> recipe = ReadAnyKindRecipeJson(*ParseJson(kept.bytes));
    if (recipe) recipes[kept.path.section(u'/', 3)] = *recipe;
  }
  return recipes;
}

// Converts old.zip from 1.20.4 to 26.1 and back, then checks that nothing changed on the way.
TEST_F(TessalinePack, ConvertThereAndBackGivesEqualRecipes) {
  const QString there = path(QStringLiteral("there.zip"));
  const QString back = path(QStringLiteral("back.zip"));
  const Outcome forth = Pack({QStringLiteral("convert"), oldPack_, QStringLiteral("--to"),
                              QStringLiteral("26.1"), QStringLiteral("-o"), there});
  ASSERT_EQ(forth.code, 0) << forth.out.toStdString() << forth.err.toStdString();
  // Every recipe and advancement in 26.1's forms, every entry in 26.1's folders, the function
  // moved byte-identical.
  ResourceArchive archive;
  const Result<DatapackContent> converted = LoadDatapack(archive, there);
  ASSERT_TRUE(converted.ok());
  EXPECT_EQ(converted->targetKey, QStringLiteral("26.1"));
  // Sorted so the comparison does not depend on the loader's order. All folders are now singular,
  // and an advancement recipes/root.json appears that old.zip lacks.
  QStringList paths = converted->loadedOrder;
  paths.sort();
  EXPECT_EQ(
      paths,
      (QStringList{"data/p/advancement/blast.json", "data/p/advancement/recipes/root.json",
                   "data/p/advancement/recipes/wand.json", "data/p/function/hello.mcfunction",
                   "data/p/recipe/blast.json", "data/p/recipe/mix.json",
                   "data/p/recipe/smelting/glass.json", "data/p/recipe/wand.json", "pack.mcmeta"}));
  // The converted pack must check clean against the same catalogue as old.zip.
  const Outcome checked =
      Pack({QStringLiteral("check"), there, QStringLiteral("--catalogue"), catalogue_});
  EXPECT_EQ(checked.code, 0) << checked.out.toStdString();
  EXPECT_TRUE(checked.out.endsWith(QStringLiteral("0 errors, 0 warnings, 0 notes\n")))
      << checked.out.toStdString();

  const Outcome again = Pack({QStringLiteral("convert"), there, QStringLiteral("--to"),
                              QStringLiteral("1.20.4"), QStringLiteral("-o"), back});
  ASSERT_EQ(again.code, 0) << again.out.toStdString();
  // Each recipe read back from the round trip equals the one read from the original.
  EXPECT_EQ(RecipesOf(back), RecipesOf(oldPack_));
  const Outcome list = Pack({QStringLiteral("list"), back});
  // Equal list output shows that ids, kinds, results and wand's trigger, which is read from its
  // unlock advancement, all survived the round trip.
  EXPECT_EQ(list.out, Pack({QStringLiteral("list"), oldPack_}).out);
}

TEST_F(TessalinePack, ConvertTo26Point3ThenListTheSame) {
  const QString converted = path(QStringLiteral("new.zip"));
  // 26.3 writes other forms than 1.20.4, but list must read them back as the same recipes, results
  // and triggers.
  ASSERT_EQ(Pack({QStringLiteral("convert"), oldPack_, QStringLiteral("--to"),
                  QStringLiteral("26.3"), QStringLiteral("-o"), converted})
                .code,
            0);
  EXPECT_EQ(Pack({QStringLiteral("list"), converted}).out,
            Pack({QStringLiteral("list"), oldPack_}).out);
}

TEST_F(TessalinePack, ConvertNamesWhatItCannotConvertAndKeepsIt) {
  // smithing.zip is old.zip plus one recipe of a kind the program does not know.
  const QString pack = path(QStringLiteral("smithing.zip"));
  std::vector<ZipItem> entries = OldPack();
  // A mod's kind: its forms are the mod's, so nothing here can rewrite it.
  const QByteArray modded =
      "{\"type\": \"create:mixing\", \"ingredients\": [{\"item\": \"minecraft:iron_ingot\"}], "
      "\"results\": [{\"item\": \"minecraft:netherite_sword\"}]}";
  entries.push_back({QStringLiteral("data/p/recipes/sword.json"), modded});
  ASSERT_TRUE(fixtures::WriteZipFile(pack, entries));
  const QString out = path(QStringLiteral("out.zip"));
  // Named, and nothing written, unless asked to go on.
  const Outcome named = Pack({QStringLiteral("convert"), pack, QStringLiteral("--to"),
                              QStringLiteral("26.1"), QStringLiteral("-o"), out});
  // Without --keep-going the entry is named, nothing is written and the exit code is 1.
  EXPECT_EQ(named.code, 1);
  EXPECT_TRUE(named.out.contains(QLatin1String("not converted: data/p/recipes/sword.json")))
      << named.out.toStdString();
  EXPECT_FALSE(QFile::exists(out));
  // With --keep-going the exit code is still 1, but the pack is written.
  const Outcome run =
      Pack({QStringLiteral("convert"), pack, QStringLiteral("--to"), QStringLiteral("26.1"),
            QStringLiteral("-o"), out, QStringLiteral("--keep-going")});
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.out.contains(QLatin1String("not converted: data/p/recipes/sword.json")))
      << run.out.toStdString();
  ResourceArchive archive;
  const Result<DatapackContent> written = LoadDatapack(archive, out);
  ASSERT_TRUE(written.ok());
  // The unknown recipe is kept as it was, moved into 26.1's singular recipe/ folder.
  EXPECT_TRUE(written->loadedOrder.contains(QStringLiteral("data/p/recipe/sword.json")));
}

// 26.1 made the special kinds name what they make; a file of 1.21 names none of it, and the
// program does not guess. 26.3 names the recipes of recipe_unlocked in "recipes".
TEST_F(TessalinePack, ConvertRefusesMembersItCannotKnowAndRenamesRecipeConditions) {
  // Format 48 with singular folders. The rocket is a special kind that names only its category,
  // and the advancement's recipe_unlocked condition points at it.
  std::vector<ZipItem> entries = {
      {QStringLiteral("pack.mcmeta"), "{\"pack\": {\"pack_format\": 48, \"description\": \"t\"}}"},
      {QStringLiteral("data/p/recipe/rocket.json"),
       "{\"type\": \"minecraft:crafting_special_firework_rocket\", \"category\": \"misc\"}"},
      {QStringLiteral("data/p/advancement/got.json"),
       "{\"criteria\": {\"got\": {\"trigger\": \"minecraft:recipe_unlocked\", "
       "\"conditions\": {\"recipe\": \"p:rocket\"}}}}"},
  };
  const QString pack = path(QStringLiteral("special.zip"));
  ASSERT_TRUE(fixtures::WriteZipFile(pack, entries));
  const QString out = path(QStringLiteral("special-out.zip"));
  const Outcome refused = Pack({QStringLiteral("convert"), pack, QStringLiteral("--to"),
                                QStringLiteral("26.1"), QStringLiteral("-o"), out});
  // The message names the target's row label and the members that 26.1 requires for this kind, and
  // nothing is written.
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(refused.out.contains(QStringLiteral(
      "not converted: data/p/recipe/rocket.json: Minecraft 26.1 \u2013 26.1.2 requires shell, "
      "fuel, star, result")))
      << refused.out.toStdString();
  EXPECT_FALSE(QFile::exists(out));

  // Without the rocket, the advancement goes to 26.3 with "recipes", and back with "recipe".
  entries.erase(entries.begin() + 1);
  ASSERT_TRUE(fixtures::WriteZipFile(pack, entries));
  ASSERT_EQ(Pack({QStringLiteral("convert"), pack, QStringLiteral("--to"), QStringLiteral("26.3"),
                  QStringLiteral("-o"), out})
                .code,
            0);
  // Returns the advancement's bytes, found among the kept entries by exact path, or empty bytes
  // when it is absent, so a missing file fails the contains checks below.
  auto advancement = [](const QString& zip) {
    ResourceArchive archive;
    const Result<DatapackContent> loaded = LoadDatapack(archive, zip);
    for (const KeptEntry& kept : loaded->keptEntries) {
      if (kept.path == QLatin1String("data/p/advancement/got.json")) return kept.bytes;
    }
    return QByteArray();
  };
  EXPECT_TRUE(advancement(out).contains("\"recipes\": \"p:rocket\"")) << advancement(out).data();
  const QString back = path(QStringLiteral("special-back.zip"));
  // 26.2 reads the member as "recipe" again, so converting back renames it.
  ASSERT_EQ(Pack({QStringLiteral("convert"), out, QStringLiteral("--to"), QStringLiteral("26.2"),
                  QStringLiteral("-o"), back})
                .code,
            0);
  EXPECT_TRUE(advancement(back).contains("\"recipe\": \"p:rocket\"")) << advancement(back).data();
}

// An installed tessaline-pack finds its archive beside itself, then in ../share/tessaline/,
// then in the working directory; --catalogue wins over all of them.
TEST_F(TessalinePack, TheCatalogueIsFoundBesideTheProgramInItsDataFolderThenHere) {
  // A prefix layout: bin/ for the program, share/tessaline/ for its data, and a separate working
  // folder.
  const QString bin = path(QStringLiteral("prefix/bin"));
  const QString share = path(QStringLiteral("prefix/share/tessaline"));
  const QString here = path(QStringLiteral("here"));
  for (const QString& folder : {bin, share, here}) ASSERT_TRUE(QDir().mkpath(folder));
  const QString program = bin + QStringLiteral("/tessaline-pack");
  // Copies the built program into prefix/bin so that its own folder and ../share/tessaline/ are
  // both under the test's control.
  ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALINE_PACK_EXE), program));
  // Set explicitly so the copy can be run by its owner.
  ASSERT_TRUE(
      QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const QStringList check = {QStringLiteral("check"), oldPack_};
  // The wording of the info line printed when no catalogue was found.
  const QLatin1String none("No catalogue of the game");
  // Nowhere yet: the checks of items are skipped, saying so.
  EXPECT_TRUE(Pack(check, here, program).out.contains(none));
  // In the working directory.
  ASSERT_TRUE(QFile::copy(catalogue_, here + QStringLiteral("/minecraft_vanilla.zip")));
  // Found in the working directory, the only place that has one yet.
  EXPECT_FALSE(Pack(check, here, program).out.contains(none));
  // A broken one here does not matter when the data folder has one; nor beside the program.
  ASSERT_TRUE(QFile::remove(here + QStringLiteral("/minecraft_vanilla.zip")));
  // A file that is not a zip now sits in the working directory, while share/ gets a good
  // catalogue. The run must still pass, so share/ is searched before the working directory.
  ASSERT_TRUE(fixtures::WriteFile(here + QStringLiteral("/minecraft_vanilla.zip"), "not a zip"));
  ASSERT_TRUE(QFile::copy(catalogue_, share + QStringLiteral("/minecraft_vanilla.zip")));
  Outcome found = Pack(check, here, program);
  EXPECT_EQ(found.code, 0) << found.out.toStdString() << found.err.toStdString();
  EXPECT_FALSE(found.out.contains(none));
  // Now the good catalogue sits beside the program, share/ has none and the working folder still
  // holds the broken file. The exit code must still be 0.
  ASSERT_TRUE(QFile::rename(share + QStringLiteral("/minecraft_vanilla.zip"),
                            bin + QStringLiteral("/minecraft_vanilla.zip")));
  found = Pack(check, here, program);
  EXPECT_EQ(found.code, 0) << found.out.toStdString() << found.err.toStdString();
  // --catalogue wins.
  const Outcome named = Pack({QStringLiteral("check"), oldPack_, QStringLiteral("--catalogue"),
                              here + QStringLiteral("/minecraft_vanilla.zip")},
                             here, program);
  // Naming the broken file with --catalogue makes the run use it even though a good one sits
  // beside the program, and an unreadable catalogue exits with 2.
  EXPECT_EQ(named.code, 2);
}

TEST_F(TessalinePack, BuildWritesWhatTheLibrarySaveWritesForTheSameRecipes) {
  const QString folder = path(QStringLiteral("recipes"));
  // A recipe folder with a subfolder. mix's trigger comes from tools/mix.trigger and wand's from
  // --trigger; glass has none.
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/tools")));
  ASSERT_TRUE(fixtures::WriteFile(folder + QStringLiteral("/wand.json"), kWand));
  ASSERT_TRUE(fixtures::WriteFile(folder + QStringLiteral("/tools/mix.json"), kMix));
  ASSERT_TRUE(
      fixtures::WriteFile(folder + QStringLiteral("/tools/mix.trigger"), "minecraft:stone\n"));
  ASSERT_TRUE(fixtures::WriteFile(folder + QStringLiteral("/glass.json"), kGlass));
  const QString built = path(QStringLiteral("built.zip"));
  const Outcome run =
      Pack({QStringLiteral("build"), folder, QStringLiteral("--namespace"), QStringLiteral("p"),
            QStringLiteral("--title"), QStringLiteral("My pack"), QStringLiteral("--target"),
            QStringLiteral("1.21.4"), QStringLiteral("--trigger"),
            QStringLiteral("wand=minecraft:diamond"), QStringLiteral("-o"), built});
  ASSERT_EQ(run.code, 0) << run.out.toStdString() << run.err.toStdString();

  // The same recipes as a new library in the window, saved.
  RecipeCollection recipes;
  // Appends an entry named `name`, reads its recipe and sets its trigger. Recipes are added in
  // path order (glass, tools/mix, wand), the order the built pack's entries take, since the two
  // zips are compared byte for byte.
  auto add = [&](const char* name, const QByteArray& bytes, const QString& trigger) {
    Recipe& recipe = recipes.Append(QLatin1String(name)).recipe;
    recipe = *ReadRecipeBytes(bytes);
    recipe.trigger_item = trigger;
  };
  add("glass.json", kGlass, QString());
  add("tools/mix.json", kMix, QStringLiteral("minecraft:stone"));
  add("wand.json", kWand, QStringLiteral("minecraft:diamond"));
  // The same namespace, title and 1.21.4 row that the build command was given.
  const QString expected = path(QStringLiteral("expected.zip"));
  ASSERT_TRUE(
      SaveDatapack(expected, NewDatapackContent(QStringLiteral("p"), QStringLiteral("My pack"),
                                                *RowByKey(QStringLiteral("1.21.4")), recipes))
          .ok());
  // build and SaveDatapack must produce byte-identical zips.
  EXPECT_EQ(fixtures::ReadFile(built), fixtures::ReadFile(expected));

  // The folder named relative to the working directory, as a user types it: the same pack.
  const Outcome fromHere = Pack(
      {QStringLiteral("build"), QStringLiteral("recipes"), QStringLiteral("--namespace"),
       QStringLiteral("p"), QStringLiteral("--title"), QStringLiteral("My pack"),
       QStringLiteral("--target"), QStringLiteral("1.21.4"), QStringLiteral("--trigger"),
       QStringLiteral("wand=minecraft:diamond"), QStringLiteral("-o"), QStringLiteral("here.zip")},
      dir_.path());
  ASSERT_EQ(fromHere.code, 0) << fromHere.out.toStdString() << fromHere.err.toStdString();
  // The folder and -o are both resolved against the working directory dir_, and the result is the
  // same bytes again.
  EXPECT_EQ(fixtures::ReadFile(path(QStringLiteral("here.zip"))), fixtures::ReadFile(expected));

  ResourceArchive archive;
  const Result<DatapackContent> loaded = LoadDatapack(archive, built);
  ASSERT_TRUE(loaded.ok());
  // The loaded name carries the namespace and subfolder, and mix's trigger comes back from its
  // .trigger file.
  ASSERT_EQ(loaded->recipes.entries.size(), 3u);
  EXPECT_EQ(loaded->recipes.entries[1].name, QStringLiteral("p:tools/mix.json"));
  EXPECT_EQ(loaded->recipes.entries[1].recipe.trigger_item, QStringLiteral("minecraft:stone"));
  EXPECT_EQ(loaded->title, QStringLiteral("My pack"));

  // What the window saves checks clean.
  const Outcome checked =
      Pack({QStringLiteral("check"), built, QStringLiteral("--catalogue"), catalogue_});
  EXPECT_EQ(checked.code, 0);
  EXPECT_TRUE(checked.out.endsWith(QStringLiteral("0 errors, 0 warnings, 0 notes\n")))
      << checked.out.toStdString();
}

// One readable recipe and one truncated file, built with no --trigger.
TEST_F(TessalinePack, BuildNamesTheFilesItCannotReadAndExitsWithOne) {
  const QString folder = path(QStringLiteral("some"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(fixtures::WriteFile(folder + QStringLiteral("/wand.json"), kWand));
  ASSERT_TRUE(fixtures::WriteFile(folder + QStringLiteral("/broken.json"), "{\"type\": "));
  const QString built = path(QStringLiteral("some.zip"));
  const Outcome run = Pack({QStringLiteral("build"), folder, QStringLiteral("--namespace"),
                            QStringLiteral("p"), QStringLiteral("-o"), built});
  EXPECT_EQ(run.code, 1);
  // The bad file is named by its path relative to the folder that was given.
  EXPECT_TRUE(run.out.contains(QLatin1String("not converted: broken.json: not valid JSON")))
      << run.out.toStdString();
  // The readable recipe is still written, with "-" as its trigger because none was given.
  EXPECT_EQ(Pack({QStringLiteral("list"), built}).out,
            QStringLiteral("p:wand.json\tcrafting_shaped\tminecraft:stick x4\t-\n"));
}

// A recipe the target cannot say (a transmute recipe for 1.20) stops the whole build; with
// --keep-going it is left out by name and the rest is written. Both exit with 1.
TEST_F(TessalinePack, BuildKeepsGoingPastARecipeTheTargetCannotSayOnlyWhenAsked) {
  const QString folder = path(QStringLiteral("mixed"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(fixtures::WriteFile(folder + QStringLiteral("/wand.json"), kWand));
  ASSERT_TRUE(fixtures::WriteFile(
      folder + QStringLiteral("/turn.json"),
      R"({"type": "minecraft:crafting_transmute", "input": "minecraft:oak_planks", )"
      R"("material": "minecraft:stone", "result": "minecraft:stick"})"));
  const QString built = path(QStringLiteral("mixed.zip"));
  // 1.20 cannot express the transmute recipe in turn.json.
  const QStringList args = {QStringLiteral("build"),       folder,
                            QStringLiteral("--namespace"), QStringLiteral("p"),
                            QStringLiteral("--target"),    QStringLiteral("1.20"),
                            QStringLiteral("-o"),          built};

  // Without --keep-going the whole build stops, says so on standard error and leaves no file.
  const Outcome stopped = Pack(args);
  EXPECT_EQ(stopped.code, 1);
  EXPECT_TRUE(stopped.err.contains(QLatin1String("nothing written"))) << stopped.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(built));

  // With --keep-going the recipe is named and left out, the summary counts one written and one not
  // converted, and the exit code stays 1.
  const Outcome kept = Pack(args + QStringList{QStringLiteral("--keep-going")});
  EXPECT_EQ(kept.code, 1);
  EXPECT_TRUE(kept.out.contains(QLatin1String("not converted: turn.json: ")) &&
              kept.out.contains(QLatin1String("; left out")))
      << kept.out.toStdString();
  EXPECT_TRUE(kept.out.contains(QLatin1String("1 recipes, 1 not converted")))
      << kept.out.toStdString();
  EXPECT_EQ(Pack({QStringLiteral("list"), built}).out,
            QStringLiteral("p:wand.json\tcrafting_shaped\tminecraft:stick x4\t-\n"));
}

// The table of the checker's own test, one pack per game version: every recipe the game refuses
// is an error naming the recipe and the rule, in the text and in the JSON report.
TEST_F(TessalinePack, CheckNamesEveryRecipeTheGameRefusesAndTheRule) {
  // One pack for each row. Its pack.mcmeta carries that row's major format number, and each case's
  // JSON goes into that row's recipe folder.
  for (const char* rowKey : {"1.21.4", "1.20"}) {
    SCOPED_TRACE(rowKey);
    const FormatRow& row = *RowByKey(QString::fromLatin1(rowKey));
    std::vector<ZipItem> entries{
        {QStringLiteral("pack.mcmeta"),
         QStringLiteral("{\"pack\": {\"pack_format\": %1, \"description\": \"t\"}}")
             .arg(row.format.major)
             .toUtf8()}};
    QMap<QString, QStringList> expected;  // recipe -> its errors
    int errors = 0;
    // Cases of the other row are skipped. A case with no checks is a recipe the game accepts, and
    // it must draw no error.
    for (const checktest::GameRuleCase& c : checktest::GameRuleCases()) {
      if (QLatin1String(c.rowKey) != QLatin1String(rowKey)) continue;
      // Findings name recipes by their ids, without ".json".
      const QString name = QStringLiteral("p:%1").arg(QLatin1String(c.name));
      entries.push_back(
          {QStringLiteral("data/p/%1/%2.json").arg(row.recipeFolder, c.name), c.json});
      if (!c.checks.isEmpty()) expected.insert(name, c.checks);
      // One error finding is expected for each listed check, so the report's error count is their
      // sum.
      errors += static_cast<int>(c.checks.size());
    }
    const QString pack = path(QStringLiteral("refused-%1.zip").arg(QLatin1String(rowKey)));
    ASSERT_TRUE(fixtures::WriteZipFile(pack, entries));

    const Outcome json = Pack({QStringLiteral("check"), pack, QStringLiteral("--catalogue"),
                               catalogue_, QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(json.code, 1);
    const std::optional<JsonValue> document = ParseJson(json.out.toUtf8());
    ASSERT_TRUE(document && document->isObject()) << json.out.toStdString();
    EXPECT_EQ(document->asObject().find(QStringLiteral("errors"))->asInteger(), errors)
        << json.out.toStdString();
    QMap<QString, QStringList> found;
    for (const JsonValue& finding :
         document->asObject().find(QStringLiteral("findings"))->asArray()) {
      const JsonObject& f = finding.asObject();
      // Only errors are compared; warnings and notes may come and go.
      if (f.find(QStringLiteral("level"))->asString() != QLatin1String("error")) continue;
      // Checks are grouped by recipe in report order. QStringList equality depends on order, so
      // the checks of a recipe must come in the case's order.
      found[f.find(QStringLiteral("recipe"))->asString()]
          << f.find(QStringLiteral("check"))->asString();
    }
    EXPECT_EQ(found, expected);

    const Outcome text =
        Pack({QStringLiteral("check"), pack, QStringLiteral("--catalogue"), catalogue_});
    EXPECT_EQ(text.code, 1);
    // In the text report each refused recipe gets an error line with this prefix.
    for (const QString& name : expected.keys()) {
      EXPECT_TRUE(
          text.out.contains(QStringLiteral("error: %1: Not readable by the game: ").arg(name)))
          << name.toStdString() << "\n"
          << text.out.toStdString();
    }
  }
}

}  // namespace

namespace {

// A result's item data is converted with the recipe, and a game before item data refuses it
// by name.
TEST_F(TessalinePack, ConvertRewritesTheResultsItemDataPerVersion) {
  const QString pack = path(QStringLiteral("named.zip"));
  // Format 48. The result carries item data: a custom name written as a quoted text string, and
  // enchantments wrapped in "levels".
  const QByteArray named =
      "{\"type\": \"minecraft:crafting_shaped\", \"pattern\": [\"#\"], \"key\": {\"#\": "
      "\"minecraft:packed_ice\"}, \"result\": {\"id\": \"minecraft:golden_leggings\", "
      "\"components\": {\"minecraft:custom_name\": \"[{'text': 'Cooled', 'italic': false}]\", "
      "\"minecraft:enchantments\": {\"levels\": {\"minecraft:unbreaking\": 3}}}}}";
  ASSERT_TRUE(fixtures::WriteZipFile(
      pack, {{QStringLiteral("pack.mcmeta"),
              QByteArray("{\"pack\": {\"pack_format\": 48, \"description\": \"n\"}}")},
             {QStringLiteral("data/p/recipe/legs.json"), named}}));
  const QString newer = path(QStringLiteral("newer.zip"));
  const Outcome run = Pack({QStringLiteral("convert"), pack, QStringLiteral("--to"),
                            QStringLiteral("26.3"), QStringLiteral("-o"), newer});
  ASSERT_EQ(run.code, 0) << run.out.toStdString() << run.err.toStdString();
  ResourceArchive archive;
  const Result<DatapackContent> converted = LoadDatapack(archive, newer);
  ASSERT_TRUE(converted.ok());
  ASSERT_EQ(converted->loadedRecipes.size(), 1u);
  const QByteArray& bytes = converted->loadedRecipes[0].bytes;
  // For 26.3 the "levels" wrapper is dropped, leaving the enchantment map on its own. The name
  // becomes a JSON object, written with the program's aligned member style ("\"text\"  : ").
  EXPECT_TRUE(bytes.contains("\"minecraft:unbreaking\": 3")) << bytes.toStdString();
  EXPECT_FALSE(bytes.contains("levels")) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("\"text\"  : \"Cooled\"")) << bytes.toStdString();

  // 1.20.3 is a game before item data, so the exit code is not 0 and the file and "components" are
  // named on either stream.
  const Outcome refused =
      Pack({QStringLiteral("convert"), pack, QStringLiteral("--to"), QStringLiteral("1.20.3"),
            QStringLiteral("-o"), path(QStringLiteral("older.zip"))});
  EXPECT_NE(refused.code, 0);
  EXPECT_TRUE((refused.out + refused.err).contains(QLatin1String("legs.json")))
      << refused.out.toStdString() << refused.err.toStdString();
  EXPECT_TRUE((refused.out + refused.err).contains(QLatin1String("components")))
      << refused.out.toStdString() << refused.err.toStdString();
}

// Every file a game of `row` reads from the zip (the base, then the overlays that apply to it),
// by path, in the folders that game reads.
QMap<QString, QByteArray> ZipFiles(const QString& zip) {
  // Every entry by its stored name with its bytes. An entry that cannot be read maps to empty
  // bytes, so it still takes part in comparisons.
  ResourceArchive archive;
  EXPECT_TRUE(archive.OpenResourceArchive(zip));
  QMap<QString, QByteArray> files;
  const std::vector<ArchiveEntry> entries = archive.entries();
  for (const ArchiveEntry& entry : entries) {
    const std::optional<EntryBytes> read = archive.ReadEntry(entry.name);
    // QByteArray(data, size) copies the bytes, so the map owns its own copy of each entry.
    files.insert(entry.name,
                 read ? QByteArray(read->data, static_cast<qsizetype>(read->size)) : QByteArray());
  }
  return files;
}

// EntriesReadBy decides, for the given row, which stored entry (base or overlay) is read for each
// path; storedAt says where its bytes lie. Only entries whose path DataPathFor leaves unchanged
// for that row are kept.
std::map<QString, QByteArray> ReadBy(const FormatRow& row, const QString& zip) {
  const QMap<QString, QByteArray> bytes = ZipFiles(zip);
  const QStringList paths = bytes.keys();
  const QByteArray meta = bytes.value(QStringLiteral("pack.mcmeta"));
  std::map<QString, QByteArray> read;
  for (const ReadEntry& entry : EntriesReadBy(row, paths, meta)) {
    if (DataPathFor(entry.path, row) == entry.path) read[entry.path] = bytes.value(entry.storedAt);
  }
  return read;
}

// One pack for 1.20.4 to 26.3 from each real pack: every release row's game reads from it the
// same recipes (and every other file) as from the pack converted for that version alone, and
// the pack's numbers take in every game of the range.
TEST_F(TessalinePack, ARangePackReadsInEveryVersionAsThatVersionsOwnPack) {
  // Real packs come from a folder set at build time, and the test is skipped when there are none.
  // They are sorted so their order is stable.
  const QString shared = QStringLiteral(TESSALINE_REAL_PACKS "/datapacks");
  QStringList packs;
  for (QDirIterator it(shared, {QStringLiteral("*.zip")}); it.hasNext();) packs << it.next();
  if (packs.isEmpty()) GTEST_SKIP() << "no real packs in " << shared.toStdString();
  packs.sort();
  // Every release row from 1.20.4 to 26.3, the range the single pack must cover.
  const std::vector<const FormatRow*> rows =
      RowsFromTo(*RowOfRelease(QStringLiteral("1.20.4")), *RowOfRelease(QStringLiteral("26.3")));
  for (const QString& real : packs) {
    SCOPED_TRACE(real.toStdString());
    const QString ranged = path(QStringLiteral("range.zip"));
    // Uses --keep-going, so a pack with recipes it cannot convert still gets a file. The file's
    // existence is tested rather than the exit code.
    const Outcome made =
        Pack({QStringLiteral("convert"), real, QStringLiteral("--to"),
              QStringLiteral("1.20.4..26.3"), QStringLiteral("-o"), ranged,
              QStringLiteral("--catalogue"), catalogue_, QStringLiteral("--keep-going")});
    ASSERT_TRUE(QFile::exists(ranged)) << made.out.toStdString() << made.err.toStdString();
    const QByteArray meta = ZipFiles(ranged).value(QStringLiteral("pack.mcmeta"));
    QStringList covered;
    for (const FormatRow* row : RowsOfPackRange(meta)) covered << row->key;
    QStringList wanted;
    for (const FormatRow* row : rows) wanted << row->key;
    // The rows read back from pack.mcmeta must match the requested range exactly, not just include
    // it.
    EXPECT_EQ(covered, wanted) << meta.toStdString();
    // Checked for its newest game, the pack is read with that game's overlay: its recipes are
    // found where that game reads them.
    const Outcome checked =
        Pack({QStringLiteral("check"), ranged, QStringLiteral("--catalogue"), catalogue_});
    // No folder error means the newest game's overlay puts the recipes where that game reads them.
    EXPECT_FALSE(checked.out.contains(QLatin1String("The pack keeps its")))
        << checked.out.toStdString();
    for (const FormatRow* row : rows) {
      SCOPED_TRACE(row->label.toStdString());
      const QString single = path(QStringLiteral("single.zip"));
      // The same real pack converted for this row alone, the reference for what this game should
      // read.
      const Outcome alone = Pack({QStringLiteral("convert"), real, QStringLiteral("--to"), row->key,
                                  QStringLiteral("-o"), single, QStringLiteral("--catalogue"),
                                  catalogue_, QStringLiteral("--keep-going")});
      ASSERT_TRUE(QFile::exists(single)) << alone.out.toStdString() << alone.err.toStdString();
      const std::map<QString, QByteArray> fromRange = ReadBy(*row, ranged);
      const std::map<QString, QByteArray> fromSingle = ReadBy(*row, single);
      // The recipes, read: the same meaning; then every file, as bytes.
      std::map<QString, Recipe> rangeRecipes;
      std::map<QString, Recipe> singleRecipes;
      // For each of the two packs, files in the row's recipe folder are read as recipes. A file
      // that is not JSON becomes a failure with an empty message and is skipped, as is any file
      // that is not a recipe.
      for (auto [files, recipes] :
           {std::pair{&fromRange, &rangeRecipes}, std::pair{&fromSingle, &singleRecipes}}) {
        for (const auto& [file, bytes] : *files) {
          const std::optional<DataPath> place = SplitDataPath(file);
          if (!place || place->folder != row->recipeFolder) continue;
          const std::optional<JsonValue> json = ParseJson(bytes);
          const Result<Recipe> recipe =
              json ? ReadAnyKindRecipeJson(*json) : Result<Recipe>::Failure(QString());
          if (recipe) (*recipes)[file] = *recipe;
        }
      }
      // Guards against two empty maps comparing equal.
      EXPECT_FALSE(singleRecipes.empty());
      EXPECT_EQ(rangeRecipes, singleRecipes);
      // Collects differences both ways: files of the single pack missing or changed in the range
      // pack, then files only the range pack has.
      std::vector<QString> differing;
      for (const auto& [file, bytes] : fromSingle) {
        const auto other = fromRange.find(file);
        if (other == fromRange.end() || other->second != bytes) differing.push_back(file);
      }
      for (const auto& [file, bytes] : fromRange) {
        if (fromSingle.count(file) == 0) differing.push_back(file);
      }
      // The message after << is evaluated only when the check fails, and then `differing` is not
      // empty.
      EXPECT_TRUE(differing.empty())
          << differing.size() << " files differ, first " << differing.front().toStdString();
      // Deletes this row's file so that the existence check for the next row cannot pass on a file
      // left from an earlier run.
      QFile::remove(single);
    }
    // Deleted for the same reason: the next real pack reuses range.zip.
    QFile::remove(ranged);
  }
}

}  // namespace
