// A library recipe the game refuses is named so in the window, from the pop-up's Open and from a
// double click, instead of being opened in the editor as if it were fine. The recipes are the
// checker's table of the game's rules, as the reader takes them from a pack.
#include "app/commands.h"
#include "check/game_rule_cases.h"
#include "commands_fixture.h"
#include "format/recipe_reader.h"
#include "gui_support/library_edits.h"
#include "widgets/icon_grid.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

// The sample archive with the items of the table whose stack sizes it tests.
std::vector<fixtures::ZipItem> ArchiveWithStackSizes() {
  std::vector<fixtures::ZipItem> archive = SampleArchive();
  for (fixtures::ZipItem& entry : archive) {
    if (entry.name != QLatin1String("minecraft-ids.json")) continue;
    QJsonObject ids = QJsonDocument::fromJson(entry.bytes).object();
    for (const checktest::StackedItem& item : checktest::GameRuleItems()) {
      ids.insert(QLatin1String(item.id), QJsonObject{{"stackSize", item.stackSize}});
    }
    entry.bytes = QJsonDocument(ids).toJson();
  }
  return archive;
}

TEST(RefusedRecipe, OpenNamesItNotReadableByTheGameAndLeavesTheEditorAlone) {
  int refused = 0;
  for (const checktest::GameRuleCase& c : checktest::GameRuleCases()) {
    const Result<Recipe> read = ReadRecipeBytes(QByteArray(c.json));
    if (!read) continue;  // kept in the pack untouched, never in the list
    SCOPED_TRACE(c.name);
    CommandsApp app(ArchiveWithStackSizes());
    AppState& s = app.state;
    s.workspace.datapack.SetTarget(QString::fromLatin1(c.rowKey));
    const QString name = QString::fromLatin1(c.name) + QStringLiteral(".json");
    AddLibraryRecipe(s, name, *read);
    const EditorSnapshot before = Snapshot(s);
    IconGrid& list = *s.widgets.recipeListGrid;

    app.dialogs->popupMenuAnswers = {kOpenRecipeItem};
    ClickRow(list, RowOf(list, name), Qt::RightButton);
    const auto shown = app.dialogs->askedOf(Kind::MessageBox);
    if (c.checks.isEmpty()) {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(StatusText(s), name + QStringLiteral(" opend."));
      continue;
    }
    ++refused;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(
        shown.front().text.startsWith(name + QStringLiteral(" is not readable by the game")))
        << shown.front().text.toStdString();
    EXPECT_TRUE(shown.front().text.contains(QLatin1String("Not readable by the game: ")));
    EXPECT_EQ(StatusText(s), name + QStringLiteral(" is not readable by the game."));
    EXPECT_EQ(Snapshot(s), before);

    DoubleClickRow(list, RowOf(list, name));
    EXPECT_EQ(app.dialogs->askedOf(Kind::MessageBox).size(), 2u);
    EXPECT_EQ(Snapshot(s), before);
  }
  // Every rule the reader lets through into the library is among them.
  EXPECT_GE(refused, 10);
}

}  // namespace
