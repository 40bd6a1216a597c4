// Dialogs: everything the program asks of the user, behind one small interface, so that the
// commands can be driven by a script in tests. QtDialogs shows the real thing; ScriptedDialogs
// (scripted_dialogs.h) answers from queues and records what was asked.
#pragma once

#include <QString>

#include <vector>

struct MenuEntry;

// A pop-up menu: numbered items, separators and sub-menus, in order.
struct MenuSpec {
  std::vector<MenuEntry> entries;

  MenuSpec& AddItem(const QString& text, int id);
  MenuSpec& AddSeparator();
  MenuSpec& AddSubMenu(const QString& text, MenuSpec subMenu);
  bool empty() const { return entries.empty(); }
};

struct MenuEntry {
  enum class Kind { Item, Separator, SubMenu };
  Kind kind = Kind::Item;
  QString text;
  int id = -1;       // items only
  MenuSpec subMenu;  // sub-menus only
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Filters alternate descriptions and patterns: "Zip files|*.zip|All files|*.*".
  // Both return "" when the user cancels.
  virtual QString openFile(const QString& title, const QString& defaultName,
                           const QString& filter) = 0;
  virtual QString saveFile(const QString& title, const QString& defaultName,
                           const QString& filter) = 0;
  // One OK button.
  virtual void messageBox(const QString& title, const QString& text) = 0;
  // "" when cancelled.
  virtual QString textInput(const QString& title, const QString& message,
                            const QString& defaultText) = 0;
  // Shown at the mouse pointer; the chosen item's id, -1 when nothing was chosen.
  virtual int popupMenu(const MenuSpec& menu) = 0;
};
