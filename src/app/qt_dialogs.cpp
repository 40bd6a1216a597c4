/*
 * Implements Dialogs as modal Qt dialogs whose parent is the widget given at construction. Menus
 * are built from a MenuSpec by FillMenu, which stores in each item's action the address of its
 * MenuEntry; popupMenu turns the chosen action back into that pointer, so the spec has to stay
 * alive while the menu is open. File filters go through QtFileFilter first. When the user cancels,
 * textInput gives an empty string, chooseFromList gives -1, chooseRange and editItemComponents
 * give nullopt, and confirm and confirmList give false.
 */
#include "app/qt_dialogs.h"

#include "editor/item_components_dialog.h"

#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  // Parts are taken in pairs, description then patterns. A trailing description with nothing after
  // it is dropped, and an empty filter splits into a single part, so it gives an empty result.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    QString patterns = parts[i + 1];
    // The input separates patterns with semicolons, while the Qt filter lists them with spaces
    // inside the parentheses.
    patterns.replace(';', ' ');
    // A description that already names its patterns is shown as it is.
    if (!description.endsWith('(' + patterns + ')')) description += " (" + patterns + ')';
    filters << description;
  }
  return filters.join(";;");
}

QString MenuText(const QString& text) {
  QString shown = text;
  // A copy is made first because QString::replace edits in place and text is const.
  return shown.replace('&', "&&");
}

void FillMenu(QMenu& menu, const MenuSpec& spec) {
  for (const MenuEntry& entry : spec.entries) {
    switch (entry.kind) {
      case MenuEntry::Kind::Item: {
        QAction* action = menu.addAction(MenuText(entry.text));
        // The entry's own address goes into the action, not a copy, so the pointer that popupMenu
        // returns points into spec itself.
        action->setData(QVariant::fromValue(reinterpret_cast<quintptr>(&entry)));
        break;
      }
      case MenuEntry::Kind::Separator:
        menu.addSeparator();
        break;
      case MenuEntry::Kind::SubMenu:
        // Submenus are filled recursively, and their items carry their entries too, so a choice at
        // any depth comes back from exec in the same way.
        FillMenu(*menu.addMenu(MenuText(entry.text)), entry.subMenu);
        break;
    }
  }
}

QString QtDialogs::openFile(const QString& title, const QString& defaultName,
                            const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, title, defaultName, QtFileFilter(filter));
}

QString QtDialogs::saveFile(const QString& title, const QString& defaultName,
                            const QString& filter) {
  return QFileDialog::getSaveFileName(parent_, title, defaultName, QtFileFilter(filter));
}

void QtDialogs::messageBox(const QString& title, const QString& text) {
  QMessageBox::information(parent_, title, text, QMessageBox::Ok);
}

QString QtDialogs::textInput(const QString& title, const QString& message,
                             const QString& defaultText) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent_, title, message, QLineEdit::Normal, defaultText, &ok);
  // A cancelled dialog and an accepted empty entry both give an empty string.
  return ok ? text : QString();
}

const MenuEntry* QtDialogs::popupMenu(const MenuSpec& spec) {
  // An empty spec shows no menu at all and counts as no choice.
  if (spec.empty()) return nullptr;
  QMenu menu(parent_);
  FillMenu(menu, spec);
  // Blocks at the cursor until an item is chosen or the menu is dismissed. Dismissing gives null.
  const QAction* chosen = menu.exec(QCursor::pos());
  if (!chosen) return nullptr;
  // Only Item entries have actions that can be chosen, so the stored value is always the address
  // of one of spec's entries.
  return reinterpret_cast<const MenuEntry*>(chosen->data().value<quintptr>());
}

bool QtDialogs::confirm(const QString& title, const QString& text) {
  // No is the default, so Enter declines.
  return QMessageBox::warning(parent_, title, text, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
}

SaveChoice QtDialogs::askSaveChanges(const QString& title, const QString& text) {
  const QMessageBox::StandardButton answer = QMessageBox::warning(
      parent_, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
      QMessageBox::Save);
  // Save is the default. Any other answer, such as closing the box with Escape, counts as Cancel.
  if (answer == QMessageBox::Save) return SaveChoice::Save;
  if (answer == QMessageBox::Discard) return SaveChoice::Discard;
  return SaveChoice::Cancel;
}

int QtDialogs::chooseFromList(const QString& title, const QString& text, const QStringList& lines) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(title);
  // The layout and every widget added to it become children of the dialog on the stack and are
  // deleted with it at return, which is why the list is read before then.
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(text));
  auto* list = new QListWidget;
  list->addItems(lines);
  list->setWordWrap(true);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Close);
  layout->addWidget(buttons);
  // Open chooses a line: without one it would close the list as if nothing were asked.
  QPushButton* open = buttons->button(QDialogButtonBox::Open);
  open->setEnabled(false);
  QObject::connect(list, &QListWidget::currentRowChanged, open,
                   [open](int row) { open->setEnabled(row >= 0); });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // A double click makes the clicked row current and then accepts, so it works like Open.
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  dialog.resize(640, 360);
  if (dialog.exec() != QDialog::Accepted) return -1;
  // The Open button is enabled only while a row is current, so an accepted dialog returns a row of
  // lines.
  return list->currentRow();
}

bool QtDialogs::confirmList(const QString& title, const QString& text, const QStringList& lines) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* list = new QListWidget;
  list->addItems(lines);
  list->setWordWrap(true);
  // The lines are only there to be read. Nothing can be selected, and the answer is just Ok or
  // Cancel.
  list->setSelectionMode(QAbstractItemView::NoSelection);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  dialog.resize(640, 360);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<std::pair<int, int>> QtDialogs::chooseRange(const QString& title, const QString& text,
                                                          const QStringList& lines, int first,
                                                          int last) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* ends = new QFormLayout;
  auto* from = new QComboBox;
  auto* to = new QComboBox;
  from->addItems(lines);
  to->addItems(lines);
  // first and last are the ends shown at the start, as indices into lines.
  from->setCurrentIndex(first);
  to->setCurrentIndex(last);
  ends->addRow(QStringLiteral("From:"), from);
  ends->addRow(QStringLiteral("To:"), to);
  layout->addLayout(ends);
  // The ends never cross: moving one past the other takes the other along.
  QObject::connect(from, &QComboBox::currentIndexChanged, to, [from, to](int at) {
    if (to->currentIndex() < at) to->setCurrentIndex(at);
  });
  QObject::connect(to, &QComboBox::currentIndexChanged, from, [from, to](int at) {
    if (from->currentIndex() > at) from->setCurrentIndex(at);
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // When lines is empty, neither box has a row, and the answer is nullopt even after Ok.
  if (from->currentIndex() < 0 || to->currentIndex() < 0) return std::nullopt;
  return std::pair{from->currentIndex(), to->currentIndex()};
}

std::optional<ItemComponents> QtDialogs::editItemComponents(const ItemComponents& current,
                                                            const QStringList& enchantmentIds) {
  // current is only read. The edited copy comes back only when the form is accepted.
  ItemComponentsDialog dialog(current, enchantmentIds, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.components();
}
