// The pack's own item tags as the window edits them: made from items, renamed, given other
// values, set to replace or extend the game's tag of their id, deleted. A tag first changed
// here leaves the kept entries (its files, in either spelling of the tag folder) and is written
// by the save into the target's tag folder, with whatever its file held that the window does
// not show: entries written as objects ({"id": …, "required": false}) and members of its own.
// Items the editor does not know stay in the values as they were.
#pragma once

#include "core/result.h"
#include "library/datapack_content.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// "#ns:path" for a tag reference ("#planks" is "#minecraft:planks").
QString FullTagId(const QString& id);
// True for "#ns:path" with a namespace and a path the game reads.
bool IsTagIdText(const QString& id);
// Position of the tag in content.itemTags, -1 when the pack has none of that id.
int FindPackTag(const DatapackContent& content, const QString& id);

// A new tag of the pack holding `values` (item ids and "#" tag ids, in order, repeats dropped).
// Fails for an id the game cannot read or one the pack already has.
Status AddPackTag(DatapackContent& content, const QString& id, const QStringList& values);
// The tag's values and whether it replaces the game's tag of its id instead of extending it.
Status EditPackTag(DatapackContent& content, const QString& id, const QStringList& values,
                   bool replace);
// The tag under a new id; the recipes and the other tags of the pack that name it follow.
Status RenamePackTag(DatapackContent& content, const QString& from, const QString& to);
// The tag gone, its files too.
Status DeletePackTag(DatapackContent& content, const QString& id);

// The names of the library's recipes that use the tag in a slot.
QStringList RecipesUsingTag(const DatapackContent& content, const QString& id);

// The tag file a save writes for a tag changed here.
QByteArray ComposeItemTag(const PackItemTag& tag);
