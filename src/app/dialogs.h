// Dialogs: everything the program asks of the user, behind one small interface, so that the
// commands can be driven by a script in tests. QtDialogs shows the real thing; ScriptedDialogs
// (in the tests) answers from queues and records what was asked.
#pragma once

#include "format/item_components.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct MenuEntry;

// A pop-up menu: items, separators and sub-menus, in order. An item holds the work it does
// when chosen, with whatever it acts on (a recipe name) already bound, so the choice never
// depends on the text shown or on the item's position.
struct MenuSpec {
  std::vector<MenuEntry> entries;

  MenuSpec& AddItem(const QString& text, std::function<void()> run);
  MenuSpec& AddSeparator();
  MenuSpec& AddSubMenu(const QString& text, MenuSpec subMenu);
  bool empty() const { return entries.empty(); }
};

struct MenuEntry {
  enum class Kind { Item, Separator, SubMenu };
  Kind kind = Kind::Item;
  QString text;
  std::function<void()> run;  // items only: what choosing the item does
  MenuSpec subMenu;           // sub-menus only
};

// Shows `menu` through `dialogs` and, once it has closed, runs the chosen item's work; nothing
// when the user chose nothing.
void ShowPopupMenu(class Dialogs& dialogs, const MenuSpec& menu);

// The answer to "save the changes first?".
enum class SaveChoice { Save, Discard, Cancel };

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
  // Shown at the mouse pointer; the chosen item (an entry of `menu` or of its sub-menus), null
  // when nothing was chosen. It only asks: the caller runs the choice (ShowPopupMenu).
  virtual const MenuEntry* popupMenu(const MenuSpec& menu) = 0;
  // A list to choose one line from (OK or a double click); the line's position, -1 when
  // closed or cancelled.
  virtual int chooseFromList(const QString& title, const QString& text,
                             const QStringList& lines) = 0;
  // Lines shown to be read, not chosen from (what a save must leave out), with OK (true) or
  // Cancel; Cancel when the box is closed.
  virtual bool confirmList(const QString& title, const QString& text, const QStringList& lines) = 0;
  // Two ends of a range picked from one list (`lines`, oldest first): "From" and "To", shown at
  // `first` and `last`. The positions chosen, the first never after the last; nullopt when
  // cancelled.
  virtual std::optional<std::pair<int, int>> chooseRange(const QString& title, const QString& text,
                                                         const QStringList& lines, int first,
                                                         int last) = 0;
  // Yes or No to a step that cannot be taken back any other way than by Undo (deleting a
  // tag that recipes use); No when the box is closed.
  virtual bool confirm(const QString& title, const QString& text) = 0;
  // Save, Discard or Cancel, for changes that would be lost; Cancel when the box is closed.
  virtual SaveChoice askSaveChanges(const QString& title, const QString& text) = 0;
  // The result's item data edited in a form (the enchantments offered by id); nullopt when
  // cancelled.
  virtual std::optional<ItemComponents> editItemComponents(const ItemComponents& current,
                                                           const QStringList& enchantmentIds) = 0;
};
