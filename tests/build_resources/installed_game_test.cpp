// The builder run as a process on a launcher-shaped folder made here: versions/<id>/ with each
// version's jar and file, assets/indexes/ and assets/objects/ with two more languages. The
// archive it writes is read back through the program's own start-up loaders.
#include "archive/resource_archive.h"
#include "build_fixtures.h"
#include "catalogue/catalogue.h"
#include "library/vanilla_recipes.h"
#include "support/fixtures.h"
#include "support/launcher_fixture.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using build_fixtures::Put;
using launcher::AddLanguages;
using launcher::Install;

using Outcome = fixtures::ProcessOutcome;

// Runs the builder executable to completion with the current environment. When `home` is given, it
// replaces HOME, which lets a test choose where the default launcher folder is looked for.
Outcome Builder(const QStringList& args, const QString& home = QString()) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!home.isEmpty()) env.insert(QStringLiteral("HOME"), home);
  process.setProcessEnvironment(env);
  return fixtures::RunToEnd(process, QStringLiteral(BUILD_RESOURCES_EXE), args);
}

// What ReadArchive collects from a built archive: the catalogue, the vanilla recipes the editor
// loads, and the raw names of the archive's recipe entries.
struct Read {
  Catalogue catalogue;
  RecipeCollection vanilla;
  QStringList recipeEntries;
};

// The ASSERTs end only this helper on failure, leaving `read` partly filled. The caller's later
// checks then report what is missing.
void ReadArchive(const QString& path, Read& read, const QString& language = QString()) {
  ResourceArchive archive;
  JsonCursor json;
  ASSERT_TRUE(archive.OpenResourceArchive(path));
  for (const ArchiveEntry& entry : archive.entries()) {
    // mid(8) removes the "recipes/" prefix, which is 8 characters, leaving names such as
    // "armor_dye.json".
    if (entry.name.startsWith("recipes/")) read.recipeEntries.push_back(entry.name.mid(8));
  }
  LoadItemRegistry(read.catalogue, archive, json);
  LoadItemTags(read.catalogue, archive, json);
  LoadLanguages(read.catalogue, archive, json);
  LoadVanillaRecipes(read.catalogue, read.vanilla, archive, json);
  // The archive is opened again before ApplyLanguage, as in build_fixtures::LoadBuilt.
  if (!language.isEmpty()) {
    ASSERT_TRUE(archive.OpenResourceArchive(path));
    ApplyLanguage(read.catalogue, archive, json, language);
  }
}

class InstalledGame : public ::testing::Test {
 protected:
  // Three versions are installed: 1.20.4 and 26.1 as releases and 26.2-snapshot-1 as a snapshot.
  // AddLanguages adds languages to asset indexes 12 and 29 only, so index 30, which the snapshot
  // uses, has none.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    game_ = dir_.filePath("launcher");
    Install(game_, "1.20.4", "release", "2023-12-07T12:56:20+00:00", "12", true);
    Install(game_, "26.1", "release", "2026-03-24T10:00:00+00:00", "29", false);
    Install(game_, "26.2-snapshot-1", "snapshot", "2026-04-14T10:00:00+00:00", "30", false);
    // A loader's profile: a version file without a jar of its own is not a version to read.
    ASSERT_TRUE(Put(game_, "versions/fabric-loader-26.1/fabric-loader-26.1.json",
                    R"({"id": "fabric-loader-26.1", "inheritsFrom": "26.1", "type": "release",
                        "releaseTime": "2026-05-01T00:00:00+00:00"})"));
    AddLanguages(game_, "12");
    AddLanguages(game_, "29");
    // The output path is inside the temporary folder, so WhatCannotBeFoundOrMixedIsRefused can
    // check that no archive is left there.
    out_ = dir_.filePath("minecraft_vanilla.zip");
  }
  QTemporaryDir dir_;
  QString game_, out_;
};

TEST_F(InstalledGame, TheNewestReleaseBuildsWithTagsRecipesOfEveryKindAndItsLanguages) {
  // With no --version, the newest release is built: 26.1, not the newer snapshot and not the
  // loader profile with its later release time. The output names the jar it read.
  const Outcome run = Builder({"--game-dir", game_, "--out", out_});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("versions/26.1/26.1.jar")) << run.out.toStdString();

  Read read;
  ReadArchive(out_, read, "de_de");
  const Catalogue& catalogue = read.catalogue;
  EXPECT_EQ(catalogue.sourceReleases.tags, "26.1");
  EXPECT_EQ(catalogue.items.size(), 9u);

  // Tags: nested, in a subfolder, and the block tag an item tag names.
  const auto tag = [&](const char* id) {
    return static_cast<const ItemTag*>(catalogue.FindItem(QString::fromLatin1(id)));
  };
  ASSERT_NE(tag("#minecraft:planks"), nullptr);
  EXPECT_EQ(tag("#minecraft:planks")->members.size(), 2u);
  ASSERT_NE(tag("#minecraft:enchantable/fire_aspect"), nullptr);
  ASSERT_NE(tag("#minecraft:sand_like"), nullptr);
  ASSERT_EQ(tag("#minecraft:sand_like")->members.size(), 1u);
  EXPECT_EQ(tag("#minecraft:sand_like")->members[0]->id, "minecraft:sand");
  // A block tag that no item tag names does not become a catalogue entry.
  EXPECT_EQ(catalogue.FindItem("#minecraft:unused_block_tag"), nullptr);

  // Every recipe of the jar is in the archive; the editor reads every kind it edits.
  EXPECT_EQ(read.recipeEntries.size(), 11u);
  EXPECT_TRUE(read.recipeEntries.contains("armor_dye.json"));
  std::map<QString, QString> kinds;
  for (const RecipeEntry& entry : read.vanilla.entries) kinds[entry.name] = entry.recipe.type;
  EXPECT_EQ(kinds.size(), 10u);
  EXPECT_EQ(kinds["glass_from_blasting.json"], "blasting");
  EXPECT_EQ(kinds["cooked_beef_from_smoking.json"], "smoking");
  EXPECT_EQ(kinds["cooked_beef_from_campfire_cooking.json"], "campfire_cooking");
  EXPECT_EQ(kinds["stick_from_stonecutting.json"], "stonecutting");
  EXPECT_EQ(kinds["torch_smithing.json"], "smithing_transform");
  EXPECT_EQ(kinds["sand_trim.json"], "smithing_trim");
  EXPECT_EQ(kinds["sand_transmute.json"], "crafting_transmute");

  // English from the jar, German and French from the asset index.
  ASSERT_EQ(catalogue.languages.size(), 4u);  // the ids, English, French, German
  QStringList names;
  for (const auto& language : catalogue.languages) names.push_back(language.name);
  EXPECT_TRUE(names.contains("Deutsch") && names.contains(QString::fromUtf8("Français")))
      << names.join(",").toStdString();
  // "de_de" was applied in ReadArchive, so item names are German where the German file has them.
  EXPECT_EQ(catalogue.FindItem("minecraft:stick")->name, "Stock");
  EXPECT_EQ(catalogue.FindItem("minecraft:glass")->name, "Glas");
}

TEST_F(InstalledGame, AnOlderVersionIsChosenByName) {
  // Choosing a version by name reads that version's own jar and its older folder layout.
  const Outcome run = Builder({"--game-dir", game_, "--version", "1.20.4", "--out", out_});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  Read read;
  ReadArchive(out_, read);
  EXPECT_EQ(read.catalogue.sourceReleases.tags, "1.20.4");
  EXPECT_NE(read.catalogue.FindItem("#minecraft:sand_like"), nullptr);  // tags/items, tags/blocks
  EXPECT_EQ(read.vanilla.entries.size(), 10u);                          // recipes/
  // The version's asset index (12) is not there: its languages cannot be had, and the build
  // says so rather than leaving them out silently.
  const Outcome missing = Builder({"--game-dir", game_, "--version", "26.2-snapshot-1", "--out",
                                   dir_.filePath("snapshot.zip")});
  // Exit code 1 means the build could not be done. The error names the missing index file.
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(missing.err.contains("30.json")) << missing.err.toStdString();
}

TEST_F(InstalledGame, ListInstalledNamesEveryVersionWithAJarNewestFirst) {
  const Outcome run = Builder({"--game-dir", game_, "--list-installed"});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  // The output is exact: one line per version with a jar, with its type in parentheses, newest
  // first. The loader profile has no jar and is left out.
  EXPECT_EQ(run.out, "26.2-snapshot-1 (snapshot)\n26.1 (release)\n1.20.4 (release)\n");
}

TEST_F(InstalledGame, TheLauncherFolderOfThePlatformIsTheDefault) {
  // On Linux the launcher's folder is ~/.minecraft.
  const QString home = dir_.filePath("home");
  ASSERT_TRUE(QDir().mkpath(home));
  // Moving the launcher folder to HOME/.minecraft means the runs below find it only as the
  // default, with no --game-dir.
  ASSERT_TRUE(QDir().rename(game_, home + "/.minecraft"));
  const Outcome list = Builder({"--list-installed"}, home);
  EXPECT_EQ(list.code, 0) << list.err.toStdString();
  EXPECT_TRUE(list.out.contains("26.1 (release)"));
  const Outcome run = Builder({"--out", out_}, home);
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  Read read;
  ReadArchive(out_, read);
  EXPECT_EQ(read.catalogue.sourceReleases.tags, "26.1");
}

TEST_F(InstalledGame, WhatCannotBeFoundOrMixedIsRefused) {
  // Each case gives the arguments, the expected exit code (1 when nothing suitable is found, 2
  // when the arguments themselves are wrong) and a piece of the error text.
  struct Case {
    QStringList args;
    int code;
    const char* said;
  };
  const QString empty = dir_.filePath("empty");
  ASSERT_TRUE(QDir().mkpath(empty));
  const std::vector<Case> cases = {
      {{"--game-dir", game_, "--version", "9.9", "--out", out_}, 1, "9.9 is not installed"},
      {{"--game-dir", game_, "--version", "../26.1", "--out", out_}, 1, "not installed"},
      {{"--game-dir", game_, "--version", "fabric-loader-26.1", "--out", out_}, 1, "not installed"},
      {{"--game-dir", empty, "--out", out_}, 1, "no installed game version"},
      {{"--game-dir", empty, "--list-installed"}, 1, "no installed game version"},
      {{"--game-dir", game_, "--list-installed", "--out", out_}, 2, "--list-installed"},
      {{"--game-dir", game_, "--jar", "x.jar", "--out", out_}, 2, "does not mix"},
      {{"--game-dir", game_}, 2, "--out is missing"},
      {{"--game-dir"}, 2, "usage"},
      {{"--frobnicate", "--out", out_}, 2, "frobnicate"},
  };
  for (const Case& c : cases) {
    const Outcome run = Builder(c.args);
    EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.said)))
        << c.args.join(' ').toStdString() << ": " << run.err.toStdString();
  }
  // No case writes the archive, not even partly.
  EXPECT_FALSE(QFileInfo::exists(out_));
}

}  // namespace
