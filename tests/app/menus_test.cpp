/*
 * Tests the window's menus: the bar's three top menus, the File menu's items as DumpMenu renders
 * them, and the Item Language menu that BuildLanguageMenu builds, either from the app state's
 * catalogue or from a plain list with a callback taking the chosen code. Triggering a language
 * item makes that language current, and all items share one check mark.
 */
#include "app/language_selection.h"
#include "app_fixture.h"

#include <QActionGroup>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

TEST(Menus, MenuBarHoldsFileEditAndItemLanguage) {
  StartedApp app(false);
  AppState& s = app.state;
  QStringList titles;
  for (QAction* action : s.widgets.menuBar->actions()) titles << action->text();
  EXPECT_EQ(titles, QStringList({"File", "Edit", "Item Language"}));
  // In DumpMenu's text, a bracketed title followed by braces is a sub-menu with its items, and "-"
  // is a separator; Open Recent's sub-menu is empty here.
  EXPECT_EQ(DumpMenu(*s.widgets.fileMenu),
            "New DataPack, Load DataPack, [Open Recent]{}, Save DataPack, "
            "Save DataPack for Versions\u2026, Check DataPack, -, "
            "Import Recipe, "
            "Export Recipe, -, "
            "[Import all vanilla recipes]{confirm}");
  // Without an archive there are no languages, but the menu is there.
  EXPECT_EQ(DumpMenu(*s.widgets.languageMenu), "");
}

TEST(Menus, EveryLanguageItemSelectsItsLanguage) {
  StartedApp app(false);
  AppState& s = app.state;
  // The languages are set after startup, so the menu has to be rebuilt with BuildLanguageMenu(s)
  // before it shows them.
  s.workspace.catalogue.languages = {{"mine_mine", "mine", "Minecraft IDs", ""},
                                     {"de_de", "de", "Deutsch", "Deutschland"}};
  BuildLanguageMenu(s);
  for (QAction* action : MenuItems(*s.widgets.languageMenu)) {
    action->trigger();
    // Each item's data holds its language code, which must match the code of the entry that
    // currentLanguage now indexes.
    EXPECT_EQ(s.workspace.catalogue.languages[s.workspace.catalogue.currentLanguage].code,
              action->data().toString());
  }
}

TEST(Menus, LanguageMenuGrouping) {
  struct Case {
    const char* name;
    std::vector<Language> languages;
    const char* menu;
  };
  const Language mine{"mine_mine", "mine", "Minecraft IDs", ""};
  const Language deAt{"de_at", "de", "Österreichisch Deutsch", "Österreich"};
  const Language deCh{"de_ch", "de", "Schweizerdeutsch", "Schweiz"};
  const Language deDe{"de_de", "de", "Deutsch", "Deutschland"};
  const Language enAu{"en_au", "en", "Australian English", "Australia"};
  const Language enUs{"en_us", "en", "American English", "United States"};
  const Language frFr{"fr_fr", "fr", "Français", "France"};
  // An item renders as name, tab, region, "=" and code, so the pseudo-language with no region
  // shows "\t=". Languages sharing a prefix next to each other form a sub-menu.
  const Case cases[] = {
      {"empty list", {}, ""},
      {"only the pseudo-language", {mine}, "Minecraft IDs\t=mine_mine"},
      {"groups titled by their own language or their first",
       {mine, deAt, deCh, deDe, enAu, enUs, frFr},
       "Minecraft IDs\t=mine_mine, "
       "[Deutsch]{Österreichisch Deutsch\tÖsterreich=de_at, "
       "Schweizerdeutsch\tSchweiz=de_ch, "
       "Deutsch\tDeutschland=de_de}, "
       "[Australian English]{Australian English\tAustralia=en_au, "
       "American English\tUnited States=en_us}, "
       "Français\tFrance=fr_fr"},
      // A group counts its languages to the end of the list, but a sub-menu takes only the
      // ones standing together.
      {"group split by another language",
       {deDe, enUs, deAt},
       "[Deutsch]{Deutsch\tDeutschland=de_de}, American English\tUnited States=en_us, "
       "Österreichisch Deutsch\tÖsterreich=de_at"},
      {"title from the group's own language further down",
       {deAt, enUs, deDe},
       "[Deutsch]{Österreichisch Deutsch\tÖsterreich=de_at}, American English\tUnited "
       "States=en_us, "
       "Deutsch\tDeutschland=de_de"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMenu menu;
    QStringList chosen;
    BuildLanguageMenu(menu, c.languages, [&](const QString& code) { chosen << code; });
    EXPECT_EQ(DumpMenu(menu), QString::fromUtf8(c.menu));
    const QList<QAction*> items = MenuItems(menu);
    // MenuItems also counts items inside sub-menus: seven in the third case, three of them under
    // Deutsch.
    ASSERT_EQ(items.size(), static_cast<qsizetype>(c.languages.size()));
    for (QAction* item : items) {
      EXPECT_TRUE(item->isCheckable());
      // Building the menu checks nothing; a check mark only appears once an item is triggered.
      EXPECT_FALSE(item->isChecked());
    }
  }
}

TEST(Menus, ChoosingALanguageMovesTheSingleCheckMark) {
  QMenu menu;
  BuildLanguageMenu(menu,
                    {{"mine_mine", "mine", "Minecraft IDs", ""},
                     {"de_at", "de", "Österreichisch Deutsch", "Österreich"},
                     {"de_de", "de", "Deutsch", "Deutschland"}},
                    [](const QString&) {});
  const QList<QAction*> items = MenuItems(menu);
  // de_de sits in the Deutsch sub-menu and mine_mine at the top level, so the single check mark
  // spans sub-menus. It moves to the last item triggered rather than adding up.
  items[2]->trigger();
  items[0]->trigger();
  EXPECT_TRUE(items[0]->isChecked());
  EXPECT_FALSE(items[1]->isChecked());
  EXPECT_FALSE(items[2]->isChecked());
}

}  // namespace
