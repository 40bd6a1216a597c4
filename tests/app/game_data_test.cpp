// The window and the player's installed game: a launcher-shaped folder made here holds a tiny
// client jar; the window offers to use it, builds its archive with the real resource builder
// in the background, reads the catalogue again, and goes back to the public data on request.
#include "app/game_data.h"
#include "app/app_state.h"
#include "app/commands.h"
#include "app/editor_install.h"
#include "app/startup.h"
#include "app/undo_history.h"
#include "commands_fixture.h"
#include "support/launcher_fixture.h"

#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Polling limit for WaitForBuild: QTRY_VERIFY_WITH_TIMEOUT checks the condition again and again
// while events run, and returns as soon as it holds.
constexpr int kBuildTimeoutMs = 60000;  // only a hung builder waits this long

// A tag that the tiny jar's data holds and the public archive lacks. FindItem finding it, or
// returning null, tells which data the catalogue was last read from.
const QString kFireAspect = QStringLiteral("#minecraft:enchantable/fire_aspect");

// The public data: the commands tests' small archive, with the releases it was built from.
std::vector<fixtures::ZipItem> PublicArchive() {
  // Starts from the same small archive the commands tests use, so items such as minecraft:stone
  // exist only while the public data is in use.
  std::vector<fixtures::ZipItem> items = cmdtest::SampleArchive();
  // Put first in the archive. Its two versions are the ones the source label repeats ("Items 26.3,
  // recipes 26.1") whenever the public data is read.
  items.insert(items.begin(), {"releases.json", R"({"items": "26.3", "recipes": "26.1"})"});
  return items;
}

// Each test gets its own temporary folder holding the launcher folder, the public archive and
// settings.ini. Start can be called more than once on the same places, so a later call reads what
// an earlier program left behind.
class GameData : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    game_ = dir_.filePath("launcher");
    // Two installed versions. 26.1 has the later release time, so it is the one the opening offer
    // names; each version's asset index ("12", "29") gets its languages just below.
    launcher::Install(game_, "1.20.4", "release", "2023-12-07T12:56:20+00:00", "12", true);
    launcher::Install(game_, "26.1", "release", "2026-03-24T10:00:00+00:00", "29", false);
    launcher::AddLanguages(game_, "12");
    launcher::AddLanguages(game_, "29");
    places_.gameDir = game_;
    // The "data" folder is not made here, so only a build (or a test that makes it) puts a file at
    // this path.
    places_.gameArchive = dir_.filePath("data/minecraft_game.zip");
    places_.publicArchive = dir_.filePath("minecraft_vanilla.zip");
    // Compile-time path of the real resource builder. AFailedBuildSaysWhyAndKeepsTheCatalogue
    // swaps it for a path with nothing there.
    places_.builder = QStringLiteral(BUILD_RESOURCES_EXE);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a public
    // archive.
    ASSERT_TRUE(fixtures::WriteZipFile(places_.publicArchive, PublicArchive()));
  }

  // The program as main() starts it, with these places and a settings file of its own.
  std::unique_ptr<AppState> Start() {
    // The steps follow main()'s order. The settings and dialogs come first because the install and
    // start-up steps read them. StartUp reads the archive that StartArchive picks from the places.
    // The window is shown before the offer, because Offered checks isVisible, which stays false
    // while the window is hidden.
    auto state = std::make_unique<AppState>();
    state->settings =
        std::make_unique<QSettings>(dir_.filePath("settings.ini"), QSettings::IniFormat);
    auto scripted = std::make_unique<ScriptedDialogs>();
    // Only a borrowed pointer; the state owns the dialogs. It is valid until that state is
    // destroyed, and each Start points it at the new program's dialogs.
    dialogs_ = scripted.get();
    state->dialogs = std::move(scripted);
    state->gameData.places = places_;
    InstallEditor(*state);
    InstallCommands(*state);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(StartUp(*state, StartArchive(places_)));
    ShowMainWindow(*state);
    OfferInstalledGameData(*state);
    return state;
  }

  static bool Offered(const AppState& state) { return state.gameData.bar->isVisible(); }
  static QString BarText(const AppState& state) { return state.gameData.barText->text(); }
  static QString Source(const AppState& state) { return state.widgets.gameDataLabel->text(); }
  static void WaitForBuild(const AppState& state) {
    // The build pointer is cleared when the background build ends, whether it succeeded or failed,
    // so both outcomes are waited for the same way.
    QTRY_VERIFY_WITH_TIMEOUT(state.gameData.build == nullptr, kBuildTimeoutMs);
  }

  QTemporaryDir dir_;
  QString game_;
  GameDataPlaces places_;
  ScriptedDialogs* dialogs_ = nullptr;
};

TEST_F(GameData, TheOfferBuildsTheInstalledGamesDataInTheBackgroundAndTheNextStartReadsIt) {
  auto state = Start();
  ASSERT_TRUE(Offered(*state));
  EXPECT_EQ(BarText(*state), "Use the game data of your installed Minecraft 26.1?");
  EXPECT_EQ(Source(*state), "Game data: public packages (Items 26.3, recipes 26.1)");
  EXPECT_EQ(state->workspace.catalogue.FindItem(kFireAspect), nullptr);
  // A recipe under edit, one undo step old.
  Catalogue& catalogue = state->workspace.catalogue;
  // The draft points at the public catalogue's stick. Recording the change gives the undo stack
  // one step, which is checked after the catalogue has been replaced.
  state->draft.result = catalogue.FindItem("minecraft:stick");
  RecordDraftChange(*state, "Fill slot");

  // Accepting starts the build. Before the click the catalogue still holds the public data.
  QTest::mouseClick(state->gameData.accept, Qt::LeftButton);
  // The click returns while the builder works; the bar shows its progress.
  ASSERT_NE(state->gameData.build, nullptr);
  EXPECT_TRUE(state->gameData.barProgress->isVisible());
  EXPECT_TRUE(BarText(*state).startsWith("Building the game data of Minecraft 26.1"));
  WaitForBuild(*state);

  EXPECT_FALSE(Offered(*state)) << BarText(*state).toStdString();
  EXPECT_EQ(Source(*state), "Game data: Minecraft 26.1 (installed game)");
  EXPECT_TRUE(QFileInfo(places_.gameArchive).isFile());
  // 9 is the number of items the tiny jar's data gives; none of the public archive's entries are
  // left over.
  EXPECT_EQ(catalogue.items.size(), 9u);  // the tiny jar's
  EXPECT_NE(catalogue.FindItem(kFireAspect), nullptr);
  EXPECT_EQ(catalogue.FindItem("minecraft:stone"), nullptr);  // the public data's only
  // The editor's recipe holds the new catalogue's entries, and so do the steps undone and redone.
  Item* stick = catalogue.FindItem("minecraft:stick");
  ASSERT_NE(stick, nullptr);
  // The draft now points at the new catalogue's stick, not the old object.
  EXPECT_EQ(state->draft.result, stick);
  state->workspace.datapack.undoStack().undo();
  // Undoing "Fill slot" brings back the empty result, and redo gives the new catalogue's stick
  // again.
  EXPECT_EQ(state->draft.result, nullptr);
  state->workspace.datapack.undoStack().redo();
  EXPECT_EQ(state->draft.result, stick);

  // The first program is destroyed before the second starts. The settings file and the built
  // archive stay in dir_, so the next start reads that archive and makes no offer.
  state.reset();
  auto next = Start();
  EXPECT_FALSE(Offered(*next));
  EXPECT_EQ(Source(*next), "Game data: Minecraft 26.1 (installed game)");
  EXPECT_NE(next->workspace.catalogue.FindItem(kFireAspect), nullptr);
}

TEST_F(GameData, ANoIsRememberedUntilANewerReleaseIsInstalled) {
  auto state = Start();
  ASSERT_TRUE(Offered(*state));
  // Declining starts no build and hides the bar.
  QTest::mouseClick(state->gameData.dismiss, Qt::LeftButton);
  EXPECT_FALSE(Offered(*state));
  EXPECT_EQ(state->gameData.build, nullptr);
  state.reset();

  // The temporary program lives only until the end of this statement. The remembered "no" holds
  // for 26.1.
  EXPECT_FALSE(Offered(*Start()));
  // 26.2 has a release time later than 26.1, so it counts as a newer release and the offer comes
  // back naming it.
  launcher::Install(game_, "26.2", "release", "2026-06-01T10:00:00+00:00", "29", false);
  auto later = Start();
  ASSERT_TRUE(Offered(*later));
  EXPECT_EQ(BarText(*later), "Use the game data of your installed Minecraft 26.2?");
}

TEST_F(GameData, GameDataPicksAnotherVersionOrGoesBackToThePublicPackages) {
  auto state = Start();
  // Public packages, then the installed versions newest first.
  dialogs_->listAnswers = {2};
  GameDataCommand(*state);
  ASSERT_EQ(dialogs_->listsShown.size(), 1u);
  EXPECT_EQ(dialogs_->listsShown[0],
            QStringList({"Public packages (in use)", "Minecraft 26.1", "Minecraft 1.20.4"}));
  // Picking an installed version builds its archive in the background, just like accepting the
  // offer.
  WaitForBuild(*state);
  EXPECT_EQ(Source(*state), "Game data: Minecraft 1.20.4 (installed game)");
  EXPECT_NE(state->workspace.catalogue.FindItem("#minecraft:sand_like"), nullptr);
  EXPECT_FALSE(Offered(*state));  // the offer made at start is answered by the choice

  dialogs_->listAnswers = {0};
  // Going back to the public data needs no build. The source label and the catalogue are checked
  // at once, without waiting.
  GameDataCommand(*state);
  EXPECT_EQ(dialogs_->listsShown[1],
            QStringList({"Public packages", "Minecraft 26.1", "Minecraft 1.20.4 (in use)"}));
  EXPECT_EQ(Source(*state), "Game data: public packages (Items 26.3, recipes 26.1)");
  EXPECT_NE(state->workspace.catalogue.FindItem("minecraft:stone"), nullptr);
  EXPECT_EQ(state->workspace.catalogue.FindItem("#minecraft:sand_like"), nullptr);
  // The next start reads the public data and does not offer the game again.
  EXPECT_FALSE(QFileInfo::exists(places_.gameArchive));
  state.reset();
  auto next = Start();
  EXPECT_FALSE(Offered(*next));
  EXPECT_EQ(Source(*next), "Game data: public packages (Items 26.3, recipes 26.1)");
}

TEST_F(GameData, WithoutAnInstalledGameNothingIsOffered) {
  // Three folders with no game: one that exists and is empty, one that does not exist, and an
  // empty path.
  for (const QString& folder :
       {dir_.filePath("empty"), dir_.filePath("no-such-folder"), QString()}) {
    QDir().mkpath(dir_.filePath("empty"));
    places_.gameDir = folder;
    // A fresh program each time round. Because dialogs_ is new, listsShown holds only this round's
    // list.
    auto state = Start();
    EXPECT_FALSE(Offered(*state)) << folder.toStdString();
    EXPECT_EQ(Source(*state), "Game data: public packages (Items 26.3, recipes 26.1)");
    // -1 answers the list without choosing a row. The only row left is the public data already in
    // use.
    dialogs_->listAnswers = {-1};
    GameDataCommand(*state);
    ASSERT_EQ(dialogs_->listsShown.size(), 1u);
    EXPECT_EQ(dialogs_->listsShown[0], QStringList({"Public packages (in use)"}));
    EXPECT_TRUE(dialogs_->asked.back().text.contains("No installed Minecraft"));
  }
}

TEST_F(GameData, AnArchiveOfTheGameThatDoesNotOpenGivesWayToThePublicData) {
  ASSERT_TRUE(QDir().mkpath(dir_.filePath("data")));
  // A file at the game archive's path that cannot be opened as a zip.
  ASSERT_TRUE(fixtures::WriteFile(places_.gameArchive, "not a zip"));
  auto state = Start();
  EXPECT_EQ(Source(*state), "Game data: public packages (Items 26.3, recipes 26.1)");
  EXPECT_NE(state->workspace.catalogue.FindItem("minecraft:stone"), nullptr);
  // The offer is still made, because no usable game archive exists. Accepting it builds over the
  // bad file.
  ASSERT_TRUE(Offered(*state));
  QTest::mouseClick(state->gameData.accept, Qt::LeftButton);
  WaitForBuild(*state);
  EXPECT_EQ(Source(*state), "Game data: Minecraft 26.1 (installed game)");
}

TEST_F(GameData, AFailedBuildSaysWhyAndKeepsTheCatalogue) {
  struct Case {
    const char* what;
    QString builder;
    const char* said;
  };
  // 26.1's asset index names languages the launcher folder does not hold.
  launcher::Install(game_, "26.1", "release", "2026-03-24T10:00:00+00:00", "99", false);
  const std::vector<Case> cases = {
      {"missing asset index", QStringLiteral(BUILD_RESOURCES_EXE), "99.json"},
      {"no builder", dir_.filePath("no-such-builder"), "the resource builder stopped"},
  };
  for (const Case& c : cases) {
    places_.builder = c.builder;
    auto state = Start();
    ASSERT_TRUE(Offered(*state)) << c.what;
    const std::size_t items = state->workspace.catalogue.items.size();
    QTest::mouseClick(state->gameData.accept, Qt::LeftButton);
    WaitForBuild(*state);
    ASSERT_TRUE(Offered(*state)) << c.what;
    // The reason may be in the bar's text or in its tooltip, so both are searched.
    const QString said = BarText(*state) + state->gameData.barText->toolTip();
    EXPECT_TRUE(said.contains("The game data of Minecraft 26.1 could not be built"))
        << said.toStdString();
    EXPECT_TRUE(said.contains(c.said)) << c.what << ": " << said.toStdString();
    // The item count taken before the click is unchanged, and no game archive was written. A
    // failed build leaves the public catalogue in use.
    EXPECT_EQ(state->workspace.catalogue.items.size(), items) << c.what;
    EXPECT_NE(state->workspace.catalogue.FindItem("minecraft:stone"), nullptr);
    EXPECT_EQ(Source(*state), "Game data: public packages (Items 26.3, recipes 26.1)");
    EXPECT_FALSE(QFileInfo::exists(places_.gameArchive));
    // The offer stays after a failure, so it can be accepted again or dismissed.
    QTest::mouseClick(state->gameData.dismiss, Qt::LeftButton);
    EXPECT_FALSE(Offered(*state));
  }
}

TEST(GameDataPlaces, TheBuilderIsFoundWhereAnInstallationOrABuildTreePutsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Makes the parent folders, writes a shell script, and leaves only the owner's read and run
  // permissions, so the file counts as runnable.
  const auto executable = [&](const QString& relative) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(relative)).path()));
    ASSERT_TRUE(fixtures::WriteFile(dir.filePath(relative), "#!/bin/sh\n"));
    QFile(dir.filePath(relative)).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  };
  // Before any builder exists the result is an empty string.
  EXPECT_EQ(FindResourceBuilder(dir.filePath("prefix/bin")), "");
  executable("prefix/libexec/tessaline/build_resources");
  // Found from prefix/bin through its sibling libexec folder.
  EXPECT_EQ(FindResourceBuilder(dir.filePath("prefix/bin")),
            dir.filePath("prefix/libexec/tessaline/build_resources"));
  executable("build/tools/build_resources/build_resources");
  // Found from the top of a build tree, under tools/build_resources.
  EXPECT_EQ(FindResourceBuilder(dir.filePath("build")),
            dir.filePath("build/tools/build_resources/build_resources"));
  // A file that cannot be run is no builder.
  ASSERT_TRUE(QDir().mkpath(dir.filePath("other")));
  ASSERT_TRUE(fixtures::WriteFile(dir.filePath("other/build_resources"), "text"));
  // A file named build_resources without run permission is passed over, and the result is an empty
  // string.
  EXPECT_EQ(FindResourceBuilder(dir.filePath("other")), "");
}

}  // namespace
