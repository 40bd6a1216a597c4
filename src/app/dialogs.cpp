#include "app/dialogs.h"

MenuSpec& MenuSpec::AddItem(const QString& text, int id, const QString& payload) {
  entries.push_back(MenuEntry{MenuEntry::Kind::Item, text, id, payload, {}});
  return *this;
}

MenuSpec& MenuSpec::AddSeparator() {
  entries.push_back(MenuEntry{MenuEntry::Kind::Separator, QString(), -1, QString(), {}});
  return *this;
}

MenuSpec& MenuSpec::AddSubMenu(const QString& text, MenuSpec subMenu) {
  entries.push_back(MenuEntry{MenuEntry::Kind::SubMenu, text, -1, QString(), std::move(subMenu)});
  return *this;
}
