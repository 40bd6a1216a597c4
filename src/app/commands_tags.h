// The commands of the tag panel (tag_panel.h): the pack's own item tags made from the items
// selected in the browser, renamed, edited, set to replace or extend the game's tag, deleted.
// Each change is one step of the document's undo stack; what the user must answer comes through
// AppState::dialogs. A game tag edited here becomes a pack tag of the same id that extends it.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct AppState;

// A new tag of the items selected in the browser (several with Ctrl or Shift clicks), named
// by the user; its id, "" when nothing was made.
QString NewTagFromSelection(AppState& state);
// The user names it anew; the recipes and tags using it follow. The new id, "" when unchanged.
QString RenameTagCommand(AppState& state, const QString& id);
// Deleted after a question naming the recipes that use it.
void DeleteTagCommand(AppState& state, const QString& id);
void SetTagReplaceCommand(AppState& state, const QString& id, bool replace);
// The items selected in the browser added to the tag.
void AddSelectionToTagCommand(AppState& state, const QString& id);
// Another tag, chosen from a list of every tag known, added to the tag.
void AddTagToTagCommand(AppState& state, const QString& id);
void RemoveFromTagCommand(AppState& state, const QString& id, const QStringList& values);

// The tags the panel lists: the pack's (loaded and made here) first, then the game's.
struct ListedTag {
  QString id;
  QString text;  // "#mypack:gems  (pack)", "#minecraft:planks  (game)"
  bool inPack = false;
};
std::vector<ListedTag> ListedTags(const AppState& state);
// The values the tag holds: the pack's where it has the tag, else the game's.
QStringList TagValues(const AppState& state, const QString& id);
