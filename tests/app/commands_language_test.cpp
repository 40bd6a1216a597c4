// The "Item Language" menu: a choice renames the items from the resource archive, moves the one
// check mark and refreshes the item browser.
#include "app/commands.h"
#include "app/language_selection.h"
#include "app/main_window.h"
#include "commands_fixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

using namespace cmdtest;

namespace {

QList<QAction*> LanguageItems(const QMenu& menu) {
  QList<QAction*> items;
  for (QAction* action : menu.actions()) {
    if (action->menu()) {
      items += LanguageItems(*action->menu());
    } else if (!action->isSeparator()) {
      items << action;
    }
  }
  return items;
}

// The codes of the checked language items.
QStringList Checked(const AppState& state) {
  QStringList codes;
  for (QAction* action : LanguageItems(*state.widgets.languageMenu)) {
    if (action->isChecked()) codes << action->data().toString();
  }
  return codes;
}

QAction* LanguageItem(const AppState& state, const QString& code) {
  for (QAction* action : LanguageItems(*state.widgets.languageMenu)) {
    if (action->data().toString() == code) return action;
  }
  ADD_FAILURE() << "no language item " << code.toStdString();
  return nullptr;
}

TEST(LanguageMenu, AChoiceRenamesTheItemsMovesTheCheckMarkAndRefreshesTheBrowser) {
  CommandsApp app;
  AppState& s = app.state;
  Item* stone = FindItem(s, "minecraft:stone");
  Item* stick = FindItem(s, "minecraft:stick");
  ASSERT_EQ(LanguageItems(*s.widgets.languageMenu).size(), 3);  // Minecraft IDs, Deutsch, English
  EXPECT_EQ(Checked(s), QStringList());

  LanguageItem(s, "de_de")->trigger();
  EXPECT_EQ(Checked(s), QStringList({"de_de"}));
  EXPECT_EQ(s.workspace.catalogue.currentLanguage, 1);
  EXPECT_EQ(stone->name, "Stein");
  EXPECT_EQ(stick->name, "Stock");
  // stone is used by a game recipe, stick made and used.
  EXPECT_NE(RowOf(*s.widgets.itemBrowserGrid, QString::fromUtf8("Stein\u2071")), -1);
  EXPECT_NE(RowOf(*s.widgets.itemBrowserGrid, QString::fromUtf8("Stock\u00AE\u2071")), -1);

  // However the choice arrives, the mark moves with it.
  // en_us: "Stone" by the base code; stick has no English name
  SelectLanguage(s, LanguagePosition(s.workspace.catalogue, "en_us"));
  EXPECT_EQ(Checked(s), QStringList({"en_us"}));
  EXPECT_EQ(stone->name, "Stone");
  EXPECT_EQ(stick->name, "stick");

  SelectLanguage(s, LanguagePosition(s.workspace.catalogue, "mine_mine"));
  EXPECT_EQ(Checked(s), QStringList({"mine_mine"}));
  EXPECT_EQ(stone->name, "stone");
  EXPECT_NE(RowOf(*s.widgets.itemBrowserGrid, QString::fromUtf8("stone\u2071")), -1);
}

TEST(LanguageMenu, WithoutTheArchiveTheMarkMovesAndTheNamesStay) {
  CommandsApp app;
  AppState& s = app.state;
  ASSERT_TRUE(QFile::remove(s.workspace.resourceArchivePath));
  SelectLanguage(s, LanguagePosition(s.workspace.catalogue, "de_de"));
  EXPECT_EQ(Checked(s), QStringList({"de_de"}));
  EXPECT_EQ(FindItem(s, "minecraft:stone")->name, "stone");
}

}  // namespace
