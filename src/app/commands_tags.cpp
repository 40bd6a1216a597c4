/*
 * Commands that create, rename, delete and edit the datapack's own item tags, and list pack tags
 * beside the game's. Each edit runs on a copy of the whole datapack content and is applied in one
 * undo step only if it succeeds, so a failing step leaves the document untouched. A pack tag that
 * shares its id with a game tag overrides it, either replacing or extending the game's values. The
 * browser's selected items supply the ids for new tags and additions, and the pack's namespace (or
 * "minecraft") fills in names typed without one.
 */
#include "app/commands_tags.h"

#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/commands_parts.h"
#include "core/identifier.h"
#include "editor/item_browser.h"
#include "library/own_tags.h"

#include <functional>

namespace {

const QString kTagsTitle = QStringLiteral("Tags");

// The game's tag is a catalogue entry under that id that is a tag but is not one of the active
// pack tags, which are compared by pointer.
const ItemTag* GameTag(const AppState& state, const QString& id) {
  const Item* found = state.workspace.catalogue.FindItem(FullTagId(id));
  if (found == nullptr || !found->isTag) return nullptr;
  // A tag of the pack joined to the catalogue is not the game's.
  for (const ItemTag* packTag : state.workspace.catalogue.activePackTags()) {
    if (packTag == found) return nullptr;
  }
  return static_cast<const ItemTag*>(found);
}

QStringList SelectedIds(AppState& state) {
  QStringList ids;
  for (const Item* item : SelectedBrowserItems(EditorOf(state))) ids.append(item->id);
  return ids;
}

// "gems", "mypack:gems" and "#mypack:gems" all name "#mypack:gems" in a pack of namespace
// mypack.
QString TagIdFromAnswer(const QString& answer, const QString& nameSpace) {
  // "  #gems " in namespace mypack: trimmed to "#gems", stripped to "gems", prefixed to
  // "mypack:gems", returned as "#mypack:gems".
  QString text = answer.trimmed();
  if (text.startsWith(u'#')) text.remove(0, 1);
  if (!text.contains(u':')) text = nameSpace + u':' + text;
  return u'#' + text;
}

// One undo step over the whole content; a failure is told and nothing changes.
bool Edit(AppState& state, const QString& what,
          const std::function<Status(DatapackContent&)>& edit) {
  // The edit works on a copy, so a failing edit that changed the copy part way leaves the document
  // as it was.
  DatapackContent content = state.workspace.datapack.state();
  const Status status = edit(content);
  if (!status) {
    state.dialogs->messageBox(kMessageTitle, status.error());
    return false;
  }
  // The copy replaces the whole content, so all changes made by `edit` undo together.
  state.workspace.datapack.EditContent(what, [&](DatapackContent& into) { into = content; });
  return true;
}

// The pack's tag of `id`, or a new one extending the game's tag of that id; the values it has.
QStringList PackValues(const AppState& state, const QString& id, bool& replace) {
  const DatapackContent& content = state.workspace.datapack.state();
  const int at = FindPackTag(content, id);
  // An absent tag reports replace false and no values, which is a pack tag that only extends the
  // game's.
  replace = at >= 0 && content.itemTags[at].replace;
  return at >= 0 ? content.itemTags[at].values : QStringList();
}

bool SetValues(AppState& state, const QString& what, const QString& id, QStringList values,
               bool replace) {
  return Edit(state, what, [&](DatapackContent& content) {
    // Adding the empty tag and setting its values happen on the same copy, so if the values are
    // refused the new tag is dropped too.
    if (FindPackTag(content, id) < 0) {
      if (Status added = AddPackTag(content, FullTagId(id), {}); !added) return added;
    }
    return EditPackTag(content, id, values, replace);
  });
}

}  // namespace

QString NewTagFromSelection(AppState& state) {
  const QStringList ids = SelectedIds(state);
  if (ids.isEmpty()) {
    state.dialogs->messageBox(kMessageTitle,
                              QStringLiteral("Select the items of the new tag in the item "
                                             "browser first (several with Ctrl or Shift)."));
    return QString();
  }
  // A pack without a namespace puts unqualified names into "minecraft".
  const QString nameSpace = state.workspace.datapack.nameSpace().isEmpty()
                                ? QStringLiteral("minecraft")
                                : state.workspace.datapack.nameSpace();
  const QString answer = state.dialogs->textInput(
      QStringLiteral("New tag"),
      QStringLiteral("Name of the tag of %1 items (a name without a namespace goes into %2):")
          .arg(ids.size())
          .arg(nameSpace),
      QString());
  // A blank answer is taken as a cancel, and "" tells the caller that no tag was made.
  if (answer.trimmed().isEmpty()) return QString();
  const QString id = TagIdFromAnswer(answer, nameSpace);
  if (!Edit(state, QStringLiteral("New tag %1").arg(id),
            [&](DatapackContent& content) { return AddPackTag(content, id, ids); })) {
    return QString();
  }
  ShowStatus(state.widgets, QStringLiteral("Tag %1 made of %2 items.").arg(id).arg(ids.size()));
  return id;
}

QString RenameTagCommand(AppState& state, const QString& id) {
  if (FindPackTag(state.workspace.datapack.state(), id) < 0) {
    state.dialogs->messageBox(kMessageTitle,
                              QStringLiteral("%1 is the game's tag; only the pack's own tags "
                                             "can be renamed.")
                                  .arg(id));
    return QString();
  }
  const QString answer = state.dialogs->textInput(QStringLiteral("Rename tag"),
                                                  QStringLiteral("New name of %1:").arg(id), id);
  if (answer.trimmed().isEmpty()) return QString();
  // The new name defaults to the old tag's namespace, not the pack's: id.mid(1) drops the leading
  // '#' before the split.
  const QString to = TagIdFromAnswer(answer, SplitIdentifier(id.mid(1)).nameSpace);
  // Renaming to the same full id returns "" without an undo step, as a cancel does.
  if (to == FullTagId(id)) return QString();
  if (!Edit(state, QStringLiteral("Rename tag %1").arg(id),
            [&](DatapackContent& content) { return RenamePackTag(content, id, to); })) {
    return QString();
  }
  return to;
}

void DeleteTagCommand(AppState& state, const QString& id) {
  const DatapackContent& content = state.workspace.datapack.state();
  if (FindPackTag(content, id) < 0) return;
  // The recipes that use the tag are only listed in the question; deleting does not change them.
  const QStringList users = RecipesUsingTag(content, id);
  QString question = QStringLiteral("Delete the tag %1?").arg(id);
  if (!users.isEmpty()) {
    question += QStringLiteral(
                    "\n\n%1 recipe(s) use it and would name a tag the pack no longer "
                    "defines:\n%2")
                    .arg(users.size())
                    .arg(users.join(u'\n'));
  }
  if (!state.dialogs->confirm(kTagsTitle, question)) return;
  Edit(state, QStringLiteral("Delete tag %1").arg(id),
       [&](DatapackContent& edited) { return DeletePackTag(edited, id); });
}

void SetTagReplaceCommand(AppState& state, const QString& id, bool replace) {
  bool was = false;
  const QStringList values = PackValues(state, id, was);
  // The tag must already be in the pack. When the flag is already as requested, no undo step is
  // recorded.
  if (was == replace || FindPackTag(state.workspace.datapack.state(), id) < 0) return;
  SetValues(state,
            replace ? QStringLiteral("Tag %1 replaces the game's").arg(id)
                    : QStringLiteral("Tag %1 extends the game's").arg(id),
            id, values, replace);
}

void AddSelectionToTagCommand(AppState& state, const QString& id) {
  const QStringList ids = SelectedIds(state);
  // Unlike removal, adding to a tag the pack lacks creates a pack tag that extends the game's tag
  // of that id.
  if (ids.isEmpty()) return;
  bool replace = false;
  QStringList values = PackValues(state, id, replace);
  // Selected ids are appended as they are; this code does not skip values the tag already holds.
  values += ids;
  SetValues(state, QStringLiteral("Add items to tag %1").arg(id), id, values, replace);
}

void AddTagToTagCommand(AppState& state, const QString& id) {
  QStringList choices;
  for (const ListedTag& listed : ListedTags(state)) {
    // The tag itself is left out of the choices, so it is never offered as its own member.
    if (listed.id != FullTagId(id)) choices.append(listed.id);
  }
  const int chosen = state.dialogs->chooseFromList(
      kTagsTitle, QStringLiteral("The tag to add to %1:").arg(id), choices);
  // A cancelled dialog (negative) or an index outside the list adds nothing.
  if (chosen < 0 || chosen >= choices.size()) return;
  bool replace = false;
  QStringList values = PackValues(state, id, replace);
  values.append(choices[chosen]);
  SetValues(state, QStringLiteral("Add tag to tag %1").arg(id), id, values, replace);
}

void RemoveFromTagCommand(AppState& state, const QString& id, const QStringList& removed) {
  if (removed.isEmpty() || FindPackTag(state.workspace.datapack.state(), id) < 0) return;
  bool replace = false;
  QStringList values = PackValues(state, id, replace);
  // removeAll drops every occurrence of each removed value, not just the first.
  for (const QString& value : removed) values.removeAll(value);
  SetValues(state, QStringLiteral("Remove from tag %1").arg(id), id, values, replace);
}

std::vector<ListedTag> ListedTags(const AppState& state) {
  std::vector<ListedTag> listed;
  QStringList inPack;
  for (const PackItemTag& tag : state.workspace.datapack.state().itemTags) {
    // A pack tag reads as "#mypack:gems  (pack)", with ", replaces the game's" or ", extends the
    // game's" added before the ')' when the game also has that id.
    QString text = tag.id + QStringLiteral("  (pack");
    if (GameTag(state, tag.id) != nullptr) {
      text += tag.replace ? QStringLiteral(", replaces the game's")
                          : QStringLiteral(", extends the game's");
    }
    // Pack tags come first and are marked as the pack's own by the last field.
    listed.push_back({tag.id, text + u')', true});
    inPack.append(tag.id);
  }
  for (const auto& tag : state.workspace.catalogue.tags) {
    // A game tag overridden by a pack tag of the same id is listed once, as the pack's.
    if (inPack.contains(tag->id)) continue;
    listed.push_back({tag->id, tag->id + QStringLiteral("  (game)"), false});
  }
  return listed;
}

QStringList TagValues(const AppState& state, const QString& id) {
  const DatapackContent& content = state.workspace.datapack.state();
  // The pack's own values win over the game's; for a tag of the game only, its values are shown,
  // and an unknown id gives none.
  if (const int at = FindPackTag(content, id); at >= 0) return content.itemTags[at].values;
  const ItemTag* game = GameTag(state, id);
  return game != nullptr ? game->values : QStringList();
}
