// QtDialogs: the Dialogs of the running program, as modal Qt dialogs over the main window.
#pragma once

#include "app/dialogs.h"

class QMenu;
class QWidget;

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}

  QString openFile(const QString& title, const QString& defaultName,
                   const QString& filter) override;
  QString saveFile(const QString& title, const QString& defaultName,
                   const QString& filter) override;
  void messageBox(const QString& title, const QString& text) override;
  QString textInput(const QString& title, const QString& message,
                    const QString& defaultText) override;
  const MenuEntry* popupMenu(const MenuSpec& menu) override;
  bool confirm(const QString& title, const QString& text) override;
  SaveChoice askSaveChanges(const QString& title, const QString& text) override;
  int chooseFromList(const QString& title, const QString& text, const QStringList& lines) override;
  bool confirmList(const QString& title, const QString& text, const QStringList& lines) override;
  std::optional<std::pair<int, int>> chooseRange(const QString& title, const QString& text,
                                                 const QStringList& lines, int first,
                                                 int last) override;
  std::optional<ItemComponents> editItemComponents(const ItemComponents& current,
                                                   const QStringList& enchantmentIds) override;

 private:
  QWidget* parent_;
};

// "Zip files|*.zip|All|*.zip;*.json" becomes "Zip files (*.zip);;All (*.zip *.json)".
QString QtFileFilter(const QString& filter);
// Fills `menu` with the MenuSpec entries; each item's QAction carries its entry of `spec`,
// which must outlive the menu.
void FillMenu(QMenu& menu, const MenuSpec& spec);
// Menu text as shown: "&" would otherwise be taken as a shortcut marker.
QString MenuText(const QString& text);
