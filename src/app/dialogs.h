// Dialogs: everything the program asks of the user, behind one small interface, so that the
// commands can be driven by a script in tests. QtDialogs shows the real thing; ScriptedDialogs
// (in the tests) answers from queues and records what was asked.
#pragma once

#include "format/item_components.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct MenuEntry;

// A pop-up menu: items, separators and sub-menus, in order. An item names its command and
// carries what the command acts on (a recipe name), so the choice never depends on the text
// shown or on the item's position.
struct MenuSpec {
  std::vector<MenuEntry> entries;

  MenuSpec& AddItem(const QString& text, int id, const QString& payload = QString());
  MenuSpec& AddSeparator();
  MenuSpec& AddSubMenu(const QString& text, MenuSpec subMenu);
  bool empty() const { return entries.empty(); }
};

struct MenuEntry {
  enum class Kind { Item, Separator, SubMenu };
  Kind kind = Kind::Item;
  QString text;
  int id = -1;       // items only: the command
  QString payload;   // items only: what the command acts on, "" for nothing
  MenuSpec subMenu;  // sub-menus only
};

// What the user chose from a pop-up menu: the item's command and payload; id -1 for nothing.
struct MenuChoice {
  MenuChoice(int chosenId = -1, QString chosenPayload = QString())  // NOLINT: an id converts
      : id(chosenId), payload(std::move(chosenPayload)) {}
  int id;
  QString payload;
  bool operator==(const MenuChoice&) const = default;
};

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
  // Shown at the mouse pointer; the chosen item's command and payload, id -1 when nothing
  // was chosen.
  virtual MenuChoice popupMenu(const MenuSpec& menu) = 0;
  // A list to choose one line from (OK or a double click); the line's position, -1 when
  // closed or cancelled.
  virtual int chooseFromList(const QString& title, const QString& text,
                             const QStringList& lines) = 0;
  // Save, Discard or Cancel, for changes that would be lost; Cancel when the box is closed.
  virtual SaveChoice askSaveChanges(const QString& title, const QString& text) = 0;
  // The result's item data edited in a form (the enchantments offered by id); nullopt when
  // cancelled.
  virtual std::optional<ItemComponents> editItemComponents(const ItemComponents& current,
                                                           const QStringList& enchantmentIds) = 0;
};
