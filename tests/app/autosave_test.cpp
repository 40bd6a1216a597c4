// Autosave and recovery: unsaved work is kept in a recovery file beside (never over) the
// user's pack, a run that ends without closing leaves it, and the next start offers it back
// whole; a save, a normal close or declining removes it, and a damaged one is kept aside.
// The timer is tested by running its handler, never by waiting.
#include "app/autosave.h"
#include "app/commands_fixture.h"
#include "gui_support/library_edits.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

const QByteArray kPack = R"({"pack": {"description": "Loaded", "pack_format": 48}})";
const QByteArray kBench =
    R"({"type": "minecraft:crafting_shaped", "pattern": ["A"], "key": {"A": "minecraft:stone"},
        "result": {"id": "minecraft:stick", "count": 1}})";

class Autosave : public testing::Test {
 protected:
  void SetUp() override {
    recovery = folder.filePath(QStringLiteral("recovery"));
    pack = folder.filePath(QStringLiteral("pack.zip"));
    ASSERT_TRUE(fixtures::WriteZipFile(
        pack, {{"pack.mcmeta", kPack}, {"data/mine/recipe/bench.json", kBench}}));
  }

  // A started program with autosave into the test's folder and the pack loaded.
  std::unique_ptr<CommandsApp> Start() {
    auto app = std::make_unique<CommandsApp>();
    StartAutosave(app->state, recovery);
    app->dialogs->openFileAnswers = {pack};
    ChooseFileMenuItem(app->state, kLoadDatapackItem);
    app->dialogs->asked.clear();
    return app;
  }

  // Edits of every kind the recovery brings back.
  static void Edit(AppState& s) {
    Datapack& datapack = s.workspace.datapack;
    datapack.SetNamespace(QStringLiteral("edited"));
    datapack.SetTitle(QStringLiteral("Edited title"));
    datapack.SetTarget(QStringLiteral("1.21.4"));
    Recipe recipe;
    recipe.type = kCraftingShapeless;
    recipe.ingredients = {{{QStringLiteral("minecraft:diamond")}}};
    recipe.result = {QStringLiteral("minecraft:apple"), 2};
    AddLibraryRecipe(s, QStringLiteral("edited:gem.json"), recipe);
    PutValidRecipe(s);
  }

  QTemporaryDir folder;
  QString recovery;
  QString pack;
};

TEST_F(Autosave, AKilledRunIsRestoredWholeAtTheNextStart) {
  const QByteArray packBytes = fixtures::ReadFile(pack);
  QStringList names;
  EditorSnapshot draft;
  {
    std::unique_ptr<CommandsApp> app = Start();
    AppState& s = app->state;
    const QString file = RecoveryFilePath(s.recoveryFolder);
    EXPECT_EQ(file, QDir(recovery).filePath(QStringLiteral("recovery.zip")));
    // The timer runs once a minute; nothing to keep while the library matches its file.
    auto* timer = s.widgets.mainWindow->findChild<QTimer*>(QStringLiteral("autosaveTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 60 * 1000);
    EXPECT_FALSE(OnAutosaveTimer(s));
    EXPECT_FALSE(QFileInfo::exists(file));

    Edit(s);
    ASSERT_TRUE(s.workspace.datapack.isModified());
    ASSERT_TRUE(OnAutosaveTimer(s));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(fixtures::ReadFile(pack), packBytes);  // never over the user's file
    names = LibraryNames(s);
    draft = Snapshot(s);
    // The run ends here without closing the window, as a killed process does.
  }

  std::unique_ptr<CommandsApp> next = std::make_unique<CommandsApp>();
  AppState& s = next->state;
  StartAutosave(s, recovery);
  next->dialogs->listAnswers = {0};
  ASSERT_TRUE(OfferRecovery(s));
  ASSERT_EQ(next->dialogs->asked.size(), 1u);
  EXPECT_EQ(next->dialogs->asked[0].kind, Kind::List);
  EXPECT_TRUE(next->dialogs->asked[0].text.contains(QDir::toNativeSeparators(pack)));
  EXPECT_TRUE(next->dialogs->asked[0].text.contains(QLatin1String(" was kept at ")));

  const Datapack& datapack = s.workspace.datapack;
  EXPECT_EQ(LibraryNames(s), names);
  EXPECT_EQ(datapack.nameSpace(), QStringLiteral("edited"));
  EXPECT_EQ(datapack.title(), QStringLiteral("Edited title"));
  EXPECT_EQ(datapack.target(), QStringLiteral("1.21.4"));
  EXPECT_EQ(s.widgets.titleField->text(), QStringLiteral("Edited title"));
  EXPECT_EQ(Snapshot(s), draft);
  EXPECT_TRUE(datapack.isModified());
  EXPECT_EQ(datapack.path(), pack);
  // Still protected, until the save below.
  EXPECT_TRUE(QFileInfo::exists(RecoveryFilePath(s.recoveryFolder)));

  next->dialogs->saveFileAnswers = {folder.filePath(QStringLiteral("saved.zip"))};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  EXPECT_FALSE(datapack.isModified());
  EXPECT_FALSE(QFileInfo::exists(RecoveryFilePath(s.recoveryFolder)));
}

TEST_F(Autosave, ANormalCloseOrDecliningRemovesTheRecoveryFile) {
  {
    std::unique_ptr<CommandsApp> app = Start();
    Edit(app->state);
    ASSERT_TRUE(OnAutosaveTimer(app->state));
    app->dialogs->saveChangesAnswers = {SaveChoice::Discard};
    ASSERT_TRUE(app->state.handlers.ConfirmClose());
    EXPECT_FALSE(QFileInfo::exists(RecoveryFilePath(app->state.recoveryFolder)));
    // A close the user cancels keeps it.
    app->state.workspace.datapack.SetTitle(QStringLiteral("Edited again"));
    ASSERT_TRUE(OnAutosaveTimer(app->state));
    app->dialogs->saveChangesAnswers = {SaveChoice::Cancel};
    EXPECT_FALSE(app->state.handlers.ConfirmClose());
    EXPECT_TRUE(QFileInfo::exists(RecoveryFilePath(app->state.recoveryFolder)));
  }
  std::unique_ptr<CommandsApp> next = std::make_unique<CommandsApp>();
  StartAutosave(next->state, recovery);
  next->dialogs->listAnswers = {1};  // "Discard it"
  EXPECT_FALSE(OfferRecovery(next->state));
  EXPECT_FALSE(QFileInfo::exists(RecoveryFilePath(next->state.recoveryFolder)));
  EXPECT_FALSE(next->state.workspace.datapack.isModified());
  // Nothing left: no question at the start after.
  next->dialogs->asked.clear();
  EXPECT_FALSE(OfferRecovery(next->state));
  EXPECT_TRUE(next->dialogs->asked.empty());
}

TEST_F(Autosave, ClosingTheQuestionKeepsTheWorkAside) {
  {
    std::unique_ptr<CommandsApp> app = Start();
    Edit(app->state);
    ASSERT_TRUE(OnAutosaveTimer(app->state));
  }
  const QByteArray kept =
      fixtures::ReadFile(QDir(recovery).filePath(QStringLiteral("recovery.zip")));
  std::unique_ptr<CommandsApp> next = std::make_unique<CommandsApp>();
  StartAutosave(next->state, recovery);
  EXPECT_FALSE(OfferRecovery(next->state));  // no answer queued: the list is closed
  EXPECT_FALSE(QFileInfo::exists(RecoveryFilePath(next->state.recoveryFolder)));
  const QStringList aside =
      QDir(recovery).entryList({QStringLiteral("recovery-kept-*.zip")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(fixtures::ReadFile(QDir(recovery).filePath(aside[0])), kept);
}

TEST_F(Autosave, ADamagedRecoveryFileIsReportedAndKeptAside) {
  ASSERT_TRUE(QDir().mkpath(recovery));
  const QByteArray garbage = "PK\x03\x04 not the rest of a zip";
  ASSERT_TRUE(
      fixtures::WriteFile(QDir(recovery).filePath(QStringLiteral("recovery.zip")), garbage));
  std::unique_ptr<CommandsApp> app = std::make_unique<CommandsApp>();
  StartAutosave(app->state, recovery);
  EXPECT_FALSE(OfferRecovery(app->state));
  ASSERT_EQ(app->dialogs->asked.size(), 1u);
  EXPECT_EQ(app->dialogs->asked[0].kind, Kind::MessageBox);
  EXPECT_TRUE(app->dialogs->asked[0].text.contains(QLatin1String("damaged")));
  EXPECT_FALSE(QFileInfo::exists(RecoveryFilePath(app->state.recoveryFolder)));
  const QStringList aside =
      QDir(recovery).entryList({QStringLiteral("recovery-damaged-*.zip")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(fixtures::ReadFile(QDir(recovery).filePath(aside[0])), garbage);
  EXPECT_TRUE(app->state.workspace.datapack.recipes().entries.empty());
}

}  // namespace
