// The tag panel: a window of its own beside the main window (Edit > Tags…), so the main
// window's controls stay where they are and the item browser stays usable while it is open.
// It lists the game's item tags and the pack's own, shows the values of the one selected, and
// offers the tag commands (commands_tags.h). It redraws whenever the document changes, so an
// undo shows at once.
#pragma once

#include <QString>

class QCheckBox;
class QDialog;
class QListWidget;
class QPushButton;
struct AppState;

struct TagPanelWidgets {
  QDialog* dialog = nullptr;
  QListWidget* tagList = nullptr;     // one row per tag; each row carries the tag's id
  QListWidget* memberList = nullptr;  // the selected tag's values
  QCheckBox* replaceBox = nullptr;    // the pack's tag replaces the game's of its id
  QPushButton* newFromSelection = nullptr;
  QPushButton* rename = nullptr;
  QPushButton* remove = nullptr;  // deletes the tag
  QPushButton* addItems = nullptr;
  QPushButton* addTag = nullptr;
  QPushButton* removeMembers = nullptr;
};

// Shows the panel, made on first use, over the main window.
void ShowTagPanel(AppState& state);
// The panel's tag list and values drawn again; the selected tag stays selected.
void RefreshTagPanel(AppState& state);
// Selects the row of tag `id`.
void SelectPanelTag(AppState& state, const QString& id);
