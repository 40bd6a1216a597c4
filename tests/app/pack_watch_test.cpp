// The open pack's file changed behind the window (a git pull, a sync client, another editor,
// each replacing the file by a rename): the window says so and does what the user answers,
// reload, keep the open library or save it under another name, and a save never overwrites
// such a change unasked. The program's own saves are no change. The watcher's handler is run
// directly, except in the one test of the real watcher, which only processes events.
#include "app/pack_watch.h"
#include "app/commands_fixture.h"
#include "app/commands_parts.h"
#include "gui_support/library_edits.h"
#include "library/datapack_load.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

const QByteArray kPack = R"({"pack": {"description": "Watched", "pack_format": 48}})";

QByteArray Shapeless(const char* result) {
  return QByteArray(R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stone"],
                        "result": {"id": "minecraft:)") +
         result + R"(", "count": 1}})";
}

std::vector<fixtures::ZipItem> PackWith(const QString& name, const char* result) {
  return {{QStringLiteral("pack.mcmeta"), kPack},
          {QStringLiteral("data/mine/recipe/%1.json").arg(name), Shapeless(result)}};
}

// The recipe names a pack file holds, read as a load reads them.
QStringList NamesIn(const QString& path) {
  ResourceArchive archive;
  const Result<DatapackContent> loaded = LoadDatapack(archive, path);
  QStringList names;
  if (loaded) {
    for (const RecipeEntry& entry : loaded->recipes.entries) names << entry.name;
  }
  return names;
}

class PackWatch : public testing::Test {
 protected:
  // A started program with pack.zip (the recipe "bench") loaded.
  std::unique_ptr<CommandsApp> Start() {
    auto app = std::make_unique<CommandsApp>();
    pack = app->path(QStringLiteral("pack.zip"));
    EXPECT_TRUE(fixtures::WriteZipFile(pack, PackWith(QStringLiteral("bench"), "stick")));
    app->dialogs->openFileAnswers = {pack};
    ChooseFileMenuItem(app->state, kLoadDatapackItem);
    EXPECT_EQ(LibraryNames(app->state), QStringList{QStringLiteral("mine:bench.json")});
    app->dialogs->asked.clear();
    app->dialogs->listsShown.clear();
    return app;
  }

  // As git, a sync client or a careful editor writes the file: a new file renamed over it.
  void ChangeBehindTheWindow(const QString& recipe, const char* result) {
    const QString next = pack + QStringLiteral(".new");
    ASSERT_TRUE(fixtures::WriteZipFile(next, PackWith(recipe, result)));
    ASSERT_EQ(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(pack).constData()),
              0);
  }

  static void Edit(AppState& s) {
    Recipe recipe;
    recipe.type = kCraftingShapeless;
    recipe.ingredients = {{{QStringLiteral("minecraft:diamond")}}};
    recipe.result = {QStringLiteral("minecraft:apple"), 2};
    AddLibraryRecipe(s, QStringLiteral("mine:edited.json"), recipe);
    ASSERT_TRUE(s.workspace.datapack.isModified());
  }

  static QString WindowTitle(const AppState& s) { return s.widgets.mainWindow->windowTitle(); }

  QString pack;
};

const QStringList kOwn = {QStringLiteral("mine:bench.json"), QStringLiteral("mine:edited.json")};
const QStringList kOutside = {QStringLiteral("mine:outside.json")};

TEST_F(PackWatch, WithoutUnsavedChangesTheFileIsReloadedOrKept) {
  std::unique_ptr<CommandsApp> app = Start();
  AppState& s = app->state;
  ScriptedDialogs& dialogs = *app->dialogs;
  // Nothing changed, nothing asked.
  OnPackFileChanged(s);
  EXPECT_TRUE(dialogs.asked.empty());

  ChangeBehindTheWindow(QStringLiteral("outside"), "apple");
  dialogs.listAnswers = {0};  // "Reload the file"
  OnPackFileChanged(s);
  ASSERT_EQ(dialogs.askedOf(Kind::List).size(), 1u);
  EXPECT_TRUE(dialogs.asked.back().text.contains(QLatin1String("changed outside Tessaline")));
  EXPECT_TRUE(dialogs.asked.back().text.contains(QDir::toNativeSeparators(pack)));
  EXPECT_EQ(dialogs.listsShown.back().size(), 2);
  EXPECT_EQ(LibraryNames(s), kOutside);
  EXPECT_FALSE(s.workspace.datapack.isModified());

  ChangeBehindTheWindow(QStringLiteral("again"), "diamond");
  dialogs.listAnswers = {1};  // "Keep the DataPack as it is open"
  OnPackFileChanged(s);
  ASSERT_EQ(dialogs.askedOf(Kind::List).size(), 2u);
  EXPECT_EQ(LibraryNames(s), kOutside);
  // The file no longer holds what is open: the window says so, and a close would ask.
  EXPECT_TRUE(s.workspace.datapack.isModified());
  EXPECT_TRUE(WindowTitle(s).startsWith(u'*'));
  // The next save overwrites the file without asking again.
  dialogs.saveFileAnswers = {pack};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  EXPECT_EQ(dialogs.askedOf(Kind::List).size(), 2u);
  EXPECT_EQ(NamesIn(pack), kOutside);
  EXPECT_FALSE(s.workspace.datapack.isModified());
}

TEST_F(PackWatch, WithUnsavedChangesEachOfTheThreeAnswersDoesWhatItSays) {
  enum { kReload, kKeep, kSaveElsewhere };
  for (const int answer : {kReload, kKeep, kSaveElsewhere}) {
    SCOPED_TRACE(answer);
    std::unique_ptr<CommandsApp> app = Start();
    AppState& s = app->state;
    ScriptedDialogs& dialogs = *app->dialogs;
    Datapack& datapack = s.workspace.datapack;
    Edit(s);
    ChangeBehindTheWindow(QStringLiteral("outside"), "apple");
    const QString other = app->path(QStringLiteral("mine-copy.zip"));
    dialogs.listAnswers = {answer};
    dialogs.saveFileAnswers = {other};
    OnPackFileChanged(s);
    ASSERT_EQ(dialogs.askedOf(Kind::List).size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].text.contains(QLatin1String("unsaved changes")));
    ASSERT_EQ(dialogs.listsShown[0].size(), 3);
    EXPECT_TRUE(dialogs.listsShown[0][0].contains(QLatin1String("Reload")));
    EXPECT_TRUE(dialogs.listsShown[0][1].contains(QLatin1String("Keep your changes")));
    EXPECT_TRUE(dialogs.listsShown[0][2].contains(QLatin1String("another name")));

    switch (answer) {
      case kReload:
        EXPECT_EQ(LibraryNames(s), kOutside);
        EXPECT_FALSE(datapack.isModified());
        // Like any load, one undo step: the edits are one Undo away.
        datapack.undoStack().undo();
        EXPECT_EQ(LibraryNames(s), kOwn);
        break;
      case kKeep:
        EXPECT_EQ(LibraryNames(s), kOwn);
        EXPECT_TRUE(datapack.isModified());
        EXPECT_EQ(NamesIn(pack), kOutside);
        // The next save overwrites the file, as the answer said.
        dialogs.saveFileAnswers = {pack};
        ChooseFileMenuItem(s, kSaveDatapackItem);
        EXPECT_EQ(dialogs.askedOf(Kind::List).size(), 1u);
        EXPECT_EQ(NamesIn(pack), kOwn);
        EXPECT_FALSE(datapack.isModified());
        break;
      case kSaveElsewhere:
        ASSERT_EQ(dialogs.askedOf(Kind::SaveFile).size(), 1u);
        EXPECT_EQ(NamesIn(other), kOwn);
        EXPECT_EQ(NamesIn(pack), kOutside);  // the other program's file as it left it
        EXPECT_EQ(datapack.path(), other);
        EXPECT_FALSE(datapack.isModified());
        EXPECT_EQ(s.packFile.path, other);  // the copy is the file watched now
        break;
    }
  }
}

TEST_F(PackWatch, ASaveNeverOverwritesAChangedFileUnasked) {
  std::unique_ptr<CommandsApp> app = Start();
  AppState& s = app->state;
  ScriptedDialogs& dialogs = *app->dialogs;
  Edit(s);
  // The change is not answered (the question closed, or not seen yet); the save asks.
  ChangeBehindTheWindow(QStringLiteral("outside"), "apple");
  const QByteArray outside = fixtures::ReadFile(pack);
  for (const int answer : {-1, 1}) {  // closed, "Do not save"
    dialogs.saveFileAnswers = {pack};
    dialogs.listAnswers = {answer};
    ChooseFileMenuItem(s, kSaveDatapackItem);
    ASSERT_FALSE(dialogs.asked.empty());
    EXPECT_EQ(dialogs.asked.back().kind, Kind::List);
    EXPECT_TRUE(dialogs.asked.back().text.contains(QLatin1String("changed outside Tessaline")));
    EXPECT_EQ(fixtures::ReadFile(pack), outside);
    EXPECT_TRUE(s.workspace.datapack.isModified());
  }
  dialogs.saveFileAnswers = {pack};
  dialogs.listAnswers = {0};  // "Overwrite the file with the open DataPack"
  ChooseFileMenuItem(s, kSaveDatapackItem);
  EXPECT_EQ(NamesIn(pack), kOwn);
  EXPECT_FALSE(s.workspace.datapack.isModified());

  // The program's own save is no change: saving again asks nothing.
  dialogs.asked.clear();
  s.workspace.datapack.SetTitle(QStringLiteral("Edited again"));
  dialogs.saveFileAnswers = {pack};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  EXPECT_TRUE(dialogs.askedOf(Kind::List).empty());
  EXPECT_FALSE(PackFileChangedOnDisk(s.packFile));
  // A file only touched (same bytes, a new time) is no change either.
  ASSERT_TRUE(fixtures::WriteFile(pack, fixtures::ReadFile(pack)));
  EXPECT_FALSE(PackFileChangedOnDisk(s.packFile));
}

// The real watcher: the program's own save (a rename over the file) asks nothing, and after
// it and after each replacement from outside the file is still watched.
TEST_F(PackWatch, TheWatcherFollowsTheFileThroughEveryReplacement) {
  std::unique_ptr<CommandsApp> app = Start();
  AppState& s = app->state;
  ScriptedDialogs& dialogs = *app->dialogs;
  Edit(s);
  dialogs.saveFileAnswers = {pack};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  ASSERT_FALSE(s.workspace.datapack.isModified());
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs.askedOf(Kind::List).empty());

  ChangeBehindTheWindow(QStringLiteral("outside"), "apple");
  dialogs.listAnswers = {0};
  // Events are processed until the change is seen; no time is waited once it is.
  EXPECT_TRUE(QTest::qWaitFor([&] { return LibraryNames(s) == kOutside; }, 5000));
  EXPECT_EQ(dialogs.askedOf(Kind::List).size(), 1u);

  ChangeBehindTheWindow(QStringLiteral("again"), "diamond");
  dialogs.listAnswers = {0};
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return LibraryNames(s) == QStringList{QStringLiteral("mine:again.json")}; }, 5000));
  EXPECT_EQ(dialogs.askedOf(Kind::List).size(), 2u);
}

}  // namespace
