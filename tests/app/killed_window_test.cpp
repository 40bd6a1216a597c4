// The real window, killed: `tessaline` runs as a process (offscreen, in a home and data folder
// of its own, autosaving every few milliseconds), a recipe given on its command line is the
// edit, and once the recovery file is there the process gets SIGKILL, which no program can
// catch. A program started after it brings the edit back through the recovery it is offered:
// the draft with its kind, cells and count, the result's item data and the members of the
// recipe the editor does not show.
#include "app/autosave.h"
#include "app/commands_fixture.h"
#include "app/commands_parts.h"
#include "format/item_components.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace cmdtest;

namespace {

const QByteArray kNamedSword = R"({
  "type": "minecraft:crafting_shaped",
  "category": "equipment",
  "group": "blades",
  "show_notification": false,
  "pattern": [" D ", " D ", " S "],
  "key": {"D": "minecraft:diamond", "S": "minecraft:stick"},
  "result": {
    "id": "minecraft:diamond_sword",
    "count": 1,
    "components": {
      "minecraft:custom_name": {"text": "Blade of Dawn", "color": "gold", "bold": true},
      "minecraft:lore": ["Never dulls"],
      "minecraft:enchantments": {"minecraft:sharpness": 5}
    }
  }
})";

TEST(KilledWindow, TheNextStartRestoresTheEditsOfAKilledWindow) {
  QTemporaryDir dir;
  const QString recipe = dir.filePath(QStringLiteral("named-sword.json"));
  ASSERT_TRUE(fixtures::WriteFile(recipe, kNamedSword));
  const QString data = dir.filePath(QStringLiteral("data"));
  // Where the program keeps its recovery file under that data folder (QStandardPaths'
  // AppDataLocation for the organisation and program "Tessaline").
  const QString folder = QDir(data).filePath(QStringLiteral("Tessaline/Tessaline"));
  const QString file = QDir(folder).filePath(QStringLiteral("recovery.zip"));

  QProcess window;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
  environment.insert(QStringLiteral("TESSALINE_AUTOSAVE_INTERVAL_MS"), QStringLiteral("20"));
  // No installed game is looked for, so no offer to use one takes part.
  environment.insert(QStringLiteral("TESSALINE_GAME_DIR"), QString());
  window.setProcessEnvironment(environment);
  window.setWorkingDirectory(dir.path());
  window.setProcessChannelMode(QProcess::ForwardedChannels);
  window.start(QStringLiteral(TESSALINE_EXE), {recipe});
  ASSERT_TRUE(window.waitForStarted(5000));

  // The recovery file appears once the edit has been kept (written whole, under its name only
  // when complete).
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(file) && window.state() == QProcess::Running &&
         waited.elapsed() < 8000) {
    QThread::msleep(10);
  }
  ASSERT_TRUE(QFileInfo::exists(file)) << "no recovery file after " << waited.elapsed() << " ms";
  ASSERT_EQ(window.state(), QProcess::Running);
  ::kill(static_cast<pid_t>(window.processId()), SIGKILL);
  ASSERT_TRUE(window.waitForFinished(5000));
  EXPECT_EQ(window.exitStatus(), QProcess::CrashExit);
  ASSERT_TRUE(QFileInfo::exists(file));  // nothing ran to remove it

  // What the edit put into the editor, here in a program of the tests' own.
  CommandsApp imported;
  ImportRecipeFrom(imported.state, recipe);
  const RecipeDraft& expected = imported.state.draft;
  ASSERT_FALSE(expected.resultComponents.empty());
  ASSERT_FALSE(expected.origin.keptMembers.isEmpty());

  // The next start offers the work back; restoring it brings back all of it.
  CommandsApp next;
  AppState& s = next.state;
  StartAutosave(s, folder);
  next.dialogs->listAnswers = {0};  // "Restore the unsaved work"
  ASSERT_TRUE(OfferRecovery(s));
  EXPECT_EQ(Snapshot(s), Snapshot(imported.state));
  EXPECT_EQ(s.draft.resultComponents, expected.resultComponents);
  ASSERT_TRUE(s.draft.resultComponents.customName.has_value());
  EXPECT_EQ(PlainTextOf(*s.draft.resultComponents.customName), QStringLiteral("Blade of Dawn"));
  EXPECT_EQ(s.draft.origin, expected.origin);
  EXPECT_TRUE(s.workspace.datapack.isModified());
}

}  // namespace
