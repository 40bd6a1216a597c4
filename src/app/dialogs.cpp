#include "app/dialogs.h"

MenuSpec& MenuSpec::AddItem(const QString& text, std::function<void()> run) {
  entries.push_back(MenuEntry{MenuEntry::Kind::Item, text, std::move(run), {}});
  return *this;
}

MenuSpec& MenuSpec::AddSeparator() {
  entries.push_back(MenuEntry{MenuEntry::Kind::Separator, QString(), nullptr, {}});
  return *this;
}

MenuSpec& MenuSpec::AddSubMenu(const QString& text, MenuSpec subMenu) {
  entries.push_back(MenuEntry{MenuEntry::Kind::SubMenu, text, nullptr, std::move(subMenu)});
  return *this;
}

void ShowPopupMenu(Dialogs& dialogs, const MenuSpec& menu) {
  // The menu has closed before the work runs, so a command may ask its own questions.
  const MenuEntry* chosen = dialogs.popupMenu(menu);
  if (chosen && chosen->run) chosen->run();
}
