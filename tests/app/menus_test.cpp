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
  EXPECT_EQ(
      DumpMenu(*s.widgets.fileMenu),
      "New DataPack#12, Load DataPack#1, [Open Recent]{}, Save DataPack#0, Check DataPack#13, -, "
      "Import Recipe#8, "
      "Export Recipe#7, -, "
      "[Import all vanilla recipes]{confirm#2}");
  // Without an archive there are no languages, but the menu is there.
  EXPECT_EQ(DumpMenu(*s.widgets.languageMenu), "");
}

TEST(Menus, EveryItemRunsTheCommandHandlerWithItsId) {
  StartedApp app(false);
  AppState& s = app.state;
  s.workspace.catalogue.languages = {{"mine_mine", "mine", "Minecraft IDs", ""},
                                     {"de_de", "de", "Deutsch", "Deutschland"}};
  BuildLanguageMenu(s);
  std::vector<int> ids;
  s.handlers.HandleMenuCommand = [&](int id, const QString&) { ids.push_back(id); };
  for (QMenu* menu : {s.widgets.fileMenu, s.widgets.languageMenu}) {
    for (QAction* action : MenuItems(*menu)) action->trigger();
  }
  EXPECT_EQ(ids, std::vector<int>({12, 1, 0, 13, 8, 7, 2, 212, 212}));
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
  const Case cases[] = {
      {"empty list", {}, ""},
      {"only the pseudo-language", {mine}, "Minecraft IDs\t#212:mine_mine"},
      {"groups titled by their own language or their first",
       {mine, deAt, deCh, deDe, enAu, enUs, frFr},
       "Minecraft IDs\t#212:mine_mine, "
       "[Deutsch]{Österreichisch Deutsch\tÖsterreich#212:de_at, "
       "Schweizerdeutsch\tSchweiz#212:de_ch, "
       "Deutsch\tDeutschland#212:de_de}, "
       "[Australian English]{Australian English\tAustralia#212:en_au, "
       "American English\tUnited States#212:en_us}, "
       "Français\tFrance#212:fr_fr"},
      // A group counts its languages to the end of the list, but a sub-menu takes only the
      // ones standing together.
      {"group split by another language",
       {deDe, enUs, deAt},
       "[Deutsch]{Deutsch\tDeutschland#212:de_de}, American English\tUnited States#212:en_us, "
       "Österreichisch Deutsch\tÖsterreich#212:de_at"},
      {"title from the group's own language further down",
       {deAt, enUs, deDe},
       "[Deutsch]{Österreichisch Deutsch\tÖsterreich#212:de_at}, American English\tUnited "
       "States#212:en_us, "
       "Deutsch\tDeutschland#212:de_de"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMenu menu;
    std::vector<int> chosen;
    BuildLanguageMenu(menu, c.languages, [&](int id, const QString&) { chosen.push_back(id); });
    EXPECT_EQ(DumpMenu(menu), QString::fromUtf8(c.menu));
    const QList<QAction*> items = MenuItems(menu);
    ASSERT_EQ(items.size(), static_cast<qsizetype>(c.languages.size()));
    for (QAction* item : items) {
      EXPECT_TRUE(item->isCheckable());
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
                    [](int, const QString&) {});
  const QList<QAction*> items = MenuItems(menu);
  items[2]->trigger();
  items[0]->trigger();
  EXPECT_TRUE(items[0]->isChecked());
  EXPECT_FALSE(items[1]->isChecked());
  EXPECT_FALSE(items[2]->isChecked());
}

}  // namespace
