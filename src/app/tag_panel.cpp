/*
 * A non-modal Tags dialog, built the first time it is shown and kept in state.widgets.tagPanel.
 * Each row of the tag list carries its tag id in Qt::UserRole, and the pack's own tags are shown
 * in bold. Choosing a tag fills the member list and enables the buttons. Each button runs its tag
 * command, and most then select the tag again. Every recipesChanged of the datapack rebuilds the
 * list through RefreshTagPanel, which keeps the selection by id. RefreshTagPanel and
 * SelectPanelTag do nothing until the panel has been built.
 */
#include "app/tag_panel.h"

#include "app/app_state.h"
#include "app/commands_tags.h"
#include "library/own_tags.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString SelectedTag(const TagPanelWidgets& p) {
  const QListWidgetItem* row = p.tagList->currentItem();
  // The row's id, not its shown text, and "" when no row is current.
  return row != nullptr ? row->data(Qt::UserRole).toString() : QString();
}

QStringList SelectedMembers(const TagPanelWidgets& p) {
  QStringList values;
  // Each member's shown text is the value passed to the removal.
  for (const QListWidgetItem* row : p.memberList->selectedItems()) values.append(row->text());
  return values;
}

// The values of the selected tag and what may be done to it.
void ShowSelectedTag(AppState& state) {
  TagPanelWidgets& p = state.widgets.tagPanel;
  const QString id = SelectedTag(p);
  // Renaming, deleting, replacing and removing members need a tag of the pack. Adding items or
  // tags needs only a selected tag, which may be one of the game's.
  const bool inPack = !id.isEmpty() && FindPackTag(state.workspace.datapack.state(), id) >= 0;
  p.memberList->clear();
  if (!id.isEmpty()) p.memberList->addItems(TagValues(state, id));
  {
    // The blocker stops this programmatic check from firing toggled, which would run
    // SetTagReplaceCommand.
    const QSignalBlocker quiet(p.replaceBox);
    const DatapackContent& content = state.workspace.datapack.state();
    const int at = FindPackTag(content, id);
    p.replaceBox->setChecked(at >= 0 && content.itemTags[at].replace);
  }
  p.replaceBox->setEnabled(inPack);
  p.rename->setEnabled(inPack);
  p.remove->setEnabled(inPack);
  p.removeMembers->setEnabled(inPack);
  p.addItems->setEnabled(!id.isEmpty());
  p.addTag->setEnabled(!id.isEmpty());
}

QPushButton* Button(QDialog* dialog, const QString& text, const char* name) {
  auto* button = new QPushButton(text, dialog);
  button->setObjectName(name);
  // The button is not auto-default, so Enter in the dialog does not press whichever button last
  // had focus.
  button->setAutoDefault(false);
  return button;
}

void BuildTagPanel(AppState& state) {
  TagPanelWidgets& p = state.widgets.tagPanel;
  // The dialog's parent is the main window, so it is deleted with it. It is built once, and
  // p.dialog keeps it.
  p.dialog = new QDialog(state.widgets.mainWindow.get());
  p.dialog->setObjectName("tagPanel");
  p.dialog->setWindowTitle(QStringLiteral("Tags"));
  // The dialog is non-modal, so the main window stays usable, for example to select items for "Add
  // selected items".
  p.dialog->setModal(false);
  p.tagList = new QListWidget(p.dialog);
  p.tagList->setObjectName("tagList");
  p.memberList = new QListWidget(p.dialog);
  p.memberList->setObjectName("memberList");
  p.memberList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  p.replaceBox = new QCheckBox(QStringLiteral("Replaces the game's tag of this name"), p.dialog);
  p.replaceBox->setObjectName("replaceBox");
  p.newFromSelection = Button(p.dialog, QStringLiteral("New tag from selection"), "newTag");
  p.rename = Button(p.dialog, QStringLiteral("Rename\u2026"), "renameTag");
  p.remove = Button(p.dialog, QStringLiteral("Delete\u2026"), "deleteTag");
  p.addItems = Button(p.dialog, QStringLiteral("Add selected items"), "addItems");
  p.addTag = Button(p.dialog, QStringLiteral("Add tag\u2026"), "addTag");
  p.removeMembers = Button(p.dialog, QStringLiteral("Remove"), "removeMembers");

  auto* tagButtons = new QHBoxLayout;
  for (QPushButton* b : {p.newFromSelection, p.rename, p.remove}) tagButtons->addWidget(b);
  auto* memberButtons = new QHBoxLayout;
  for (QPushButton* b : {p.addItems, p.addTag, p.removeMembers}) memberButtons->addWidget(b);
  auto* tags = new QVBoxLayout;
  tags->addWidget(new QLabel(QStringLiteral("Tags of the game and of the pack"), p.dialog));
  tags->addWidget(p.tagList);
  tags->addLayout(tagButtons);
  auto* members = new QVBoxLayout;
  members->addWidget(new QLabel(QStringLiteral("Items and tags it holds"), p.dialog));
  members->addWidget(p.memberList);
  members->addWidget(p.replaceBox);
  members->addLayout(memberButtons);
  auto* layout = new QHBoxLayout(p.dialog);
  layout->addLayout(tags, 1);
  layout->addLayout(members, 1);
  p.dialog->resize(640, 420);

  AppState* s = &state;
  // Only the user's row changes reach this. The code's own changes are made under a signal blocker
  // and call ShowSelectedTag directly.
  QObject::connect(p.tagList, &QListWidget::currentRowChanged, p.dialog,
                   [s] { ShowSelectedTag(*s); });
  QObject::connect(p.newFromSelection, &QPushButton::clicked, p.dialog, [s] {
    const QString id = NewTagFromSelection(*s);
    // An empty id means the command made no tag, and the selection stays as it was.
    if (!id.isEmpty()) SelectPanelTag(*s, id);
  });
  QObject::connect(p.rename, &QPushButton::clicked, p.dialog, [s] {
    const QString id = RenameTagCommand(*s, SelectedTag(s->widgets.tagPanel));
    if (!id.isEmpty()) SelectPanelTag(*s, id);
  });
  QObject::connect(p.remove, &QPushButton::clicked, p.dialog,
                   [s] { DeleteTagCommand(*s, SelectedTag(s->widgets.tagPanel)); });
  QObject::connect(p.replaceBox, &QCheckBox::toggled, p.dialog, [s](bool on) {
    SetTagReplaceCommand(*s, SelectedTag(s->widgets.tagPanel), on);
  });
  QObject::connect(p.addItems, &QPushButton::clicked, p.dialog, [s] {
    const QString id = SelectedTag(s->widgets.tagPanel);
    AddSelectionToTagCommand(*s, id);
    // Selecting the tag again shows its new members and button states.
    SelectPanelTag(*s, id);
  });
  QObject::connect(p.addTag, &QPushButton::clicked, p.dialog, [s] {
    const QString id = SelectedTag(s->widgets.tagPanel);
    AddTagToTagCommand(*s, id);
    SelectPanelTag(*s, id);
  });
  QObject::connect(p.removeMembers, &QPushButton::clicked, p.dialog, [s] {
    const TagPanelWidgets& w = s->widgets.tagPanel;
    RemoveFromTagCommand(*s, SelectedTag(w), SelectedMembers(w));
  });
  // Every change of the document, an undo included, shows in the panel.
  QObject::connect(&state.workspace.datapack, &Datapack::recipesChanged, p.dialog,
                   [s] { RefreshTagPanel(*s); });
}

}  // namespace

void ShowTagPanel(AppState& state) {
  // The panel is built only on the first show. Later calls refresh it and bring it to the front.
  if (state.widgets.tagPanel.dialog == nullptr) BuildTagPanel(state);
  RefreshTagPanel(state);
  state.widgets.tagPanel.dialog->show();
  state.widgets.tagPanel.dialog->raise();
}

void RefreshTagPanel(AppState& state) {
  TagPanelWidgets& p = state.widgets.tagPanel;
  if (p.dialog == nullptr) return;
  const QString selected = SelectedTag(p);
  {
    // The blocker keeps clear and refill from running ShowSelectedTag for every passing row. The
    // single SelectPanelTag below does that once.
    const QSignalBlocker quiet(p.tagList);
    p.tagList->clear();
    for (const ListedTag& tag : ListedTags(state)) {
      auto* row = new QListWidgetItem(tag.text, p.tagList);
      row->setData(Qt::UserRole, tag.id);
      if (tag.inPack) {
        QFont bold = row->font();
        bold.setBold(true);
        row->setFont(bold);
      }
    }
  }
  // The selection is restored by id. A tag that is gone, because it was deleted or renamed, leaves
  // no row selected and an empty member list.
  SelectPanelTag(state, selected);
}

void SelectPanelTag(AppState& state, const QString& id) {
  TagPanelWidgets& p = state.widgets.tagPanel;
  if (p.dialog == nullptr) return;
  int found = -1;
  // An empty id matches nothing, so found stays -1 and the selection is cleared. When ids repeat,
  // the last match wins.
  for (int i = 0; i < p.tagList->count() && !id.isEmpty(); ++i) {
    if (p.tagList->item(i)->data(Qt::UserRole).toString() == id) found = i;
  }
  {
    const QSignalBlocker quiet(p.tagList);
    // Blocked so that ShowSelectedTag runs exactly once, below, even when the row does not change.
    p.tagList->setCurrentRow(found);
  }
  ShowSelectedTag(state);
}
