// What the program remembers between runs: a second start with the same settings file finds
// the item language, the recent datapacks, the folders of the file dialogs and the game
// version of new libraries as the first run left them.
#include "app/app_state.h"
#include "app/commands.h"
#include "app/language_selection.h"
#include "commands_fixture.h"
#include "format/version_table.h"
#include "support/fixtures.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

TEST(Remembered, ASecondRunFindsWhatTheFirstLeft) {
  QTemporaryDir settingsDir;
  const QString settings = settingsDir.filePath("tessaline.ini");
  QString zip;
  const QString chosen = RowOfRelease("1.20.5")->key;  // not the loaded pack's own
  {
    CommandsApp first(SampleArchive(), settings);
    AppState& s = first.state;
    EXPECT_FALSE(s.widgets.recentMenu->isEnabled());
    zip = first.path("kept.zip");
    ASSERT_TRUE(fixtures::WriteZipFile(
        zip, {{"data/kept/recipes/bricks.json",
               R"({"type": "crafting_shapeless", "ingredients": [{"item": "minecraft:stone"}],
                   "result": {"item": "minecraft:stone_bricks"}})"}}));
    first.dialogs->openFileAnswers = {zip};
    ChooseFileMenuItem(s, kLoadDatapackItem);
    SelectLanguage(s, LanguagePosition(s.workspace.catalogue, "de_de"));
    QComboBox* combo = s.widgets.gameVersionCombo;
    combo->setCurrentIndex(combo->findData(chosen));
    emit combo->activated(combo->currentIndex());
    first.dialogs->saveChangesAnswers = {SaveChoice::Discard};  // the version change
    ASSERT_TRUE(s.widgets.mainWindow->close());

    CommandsApp second(SampleArchive(), settings);
    AppState& t = second.state;
    // The language: names are German at once.
    EXPECT_EQ(FindItem(t, "minecraft:stone")->name, "Stein");
    // A new library targets the version chosen last.
    EXPECT_EQ(t.workspace.datapack.target(), chosen);
    // File > Open Recent lists the pack, and choosing it loads it.
    ASSERT_TRUE(t.widgets.recentMenu->isEnabled());
    const QList<QAction*> recent = t.widgets.recentMenu->actions();
    ASSERT_EQ(recent.size(), 1);
    EXPECT_EQ(recent[0]->text(), "kept.zip");
    recent[0]->trigger();
    EXPECT_EQ(LibraryNames(t), QStringList({"kept:bricks.json"}));
    // The load dialog opens in the folder the pack came from.
    second.dialogs->openFileAnswers = {QString()};
    t.workspace.datapack.MarkSaved(t.workspace.datapack.path());
    ChooseFileMenuItem(t, kLoadDatapackItem);
    const auto opened = second.dialogs->askedOf(Kind::OpenFile);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, QFileInfo(zip).absolutePath() + "/");
  }
}

}  // namespace
