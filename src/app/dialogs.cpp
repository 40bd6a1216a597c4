#include "app/dialogs.h"

MenuSpec& MenuSpec::AddItem(const QString& text, int id) {
  entries.push_back(MenuEntry{MenuEntry::Kind::Item, text, id, {}});
  return *this;
}

MenuSpec& MenuSpec::AddSeparator() {
  entries.push_back(MenuEntry{MenuEntry::Kind::Separator, QString(), -1, {}});
  return *this;
}

MenuSpec& MenuSpec::AddSubMenu(const QString& text, MenuSpec subMenu) {
  entries.push_back(MenuEntry{MenuEntry::Kind::SubMenu, text, -1, std::move(subMenu)});
  return *this;
}
