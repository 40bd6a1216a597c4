/*
 * Edits the pack's item tags in content.itemTags and composes their files. Each change to a tag
 * read from the pack first goes through TakeOver, which removes the tag's files from
 * content.keptEntries, keeps one of them as the tag's original and marks the tag own, so that the
 * save writes it. ComposeItemTag later merges the edited values into that original. New names are
 * checked against the pack's tags and against kept files of the same tag, and ids are compared in
 * their full "#ns:path" form.
 */
#include "library/own_tags.h"

#include "core/identifier.h"
#include "format/data_path.h"
#include "json/json_value.h"

#include <QHash>

#include <algorithm>

namespace {

// The kept entry holding a file of the tag `id` ("#ns:path"), in either folder spelling.
const KeptEntry* FileOf(const DatapackContent& content, const QString& id) {
  for (const KeptEntry& entry : content.keptEntries) {
    const std::optional<DataPath> at = SplitDataPath(entry.path);
    // Only files under a folder known as an item-tag folder and ending in ".json" count. The id is
    // rebuilt with "#" to match the "#ns:path" form that callers pass.
    if (at && at->known != nullptr && at->known->kind == DataFolderKind::ItemTag &&
        at->rest.endsWith(QLatin1String(".json")) && u'#' + at->id() == id) {
      return &entry;
    }
  }
  return nullptr;
}

// The tag's files among the kept entries go, and the tag is the save's to write from now on:
// the file the target reads (else the first) is kept as the tag's original.
void TakeOver(DatapackContent& content, PackItemTag& tag) {
  // An own tag has already left the kept entries, so its original stays as it is.
  if (tag.own) return;
  const QString folder = RowByKeyOrNewest(content.targetKey).folder(DataFolderKind::ItemTag);
  bool found = false;
  // Every matching file is removed, in either folder spelling, so the save does not also write the
  // tag's old files.
  std::erase_if(content.keptEntries, [&](const KeptEntry& entry) {
    const std::optional<DataPath> at = SplitDataPath(entry.path);
    if (!at || at->known == nullptr || at->known->kind != DataFolderKind::ItemTag ||
        !at->rest.endsWith(QLatin1String(".json")) || u'#' + at->id() != tag.id) {
      return false;
    }
    // The first matching file is always kept as the original; a later one replaces it only when it
    // lies in the target's folder. An other-spelling file followed by a target-folder file keeps
    // the second, while a target-folder file met first stays.
    if (!found || at->folder == folder) tag.original = entry.bytes;
    found = true;
    return true;
  });
  tag.own = true;
}

QStringList WithoutRepeats(const QStringList& values) {
  QStringList kept;
  for (const QString& value : values) {
    // Empty strings and later repeats are dropped and first occurrences keep their order, so
    // ["a","","b","a"] gives ["a","b"].
    if (!value.isEmpty() && !kept.contains(value)) kept.append(value);
  }
  return kept;
}

bool Names(const QStringList& items, const QString& full) {
  return std::any_of(items.begin(), items.end(),
                     [&](const QString& item) { return FullTagId(item) == full; });
}

void RenameIn(QStringList& items, const QString& from, const QString& to) {
  for (QString& item : items) {
    // Only "#" entries are compared after normalising, so "#planks" is renamed when `from` is
    // "#minecraft:planks", and plain item ids stay. A renamed entry gets `to` exactly as passed.
    if (item.startsWith(u'#') && FullTagId(item) == from) item = to;
  }
}

}  // namespace

QString FullTagId(const QString& id) {
  if (!id.startsWith(u'#')) return id;
  const QString rest = id.mid(1);
  // "#planks" gives "#minecraft:planks"; "#ns:x" and ids without "#" come back unchanged.
  return HasNamespace(rest) ? id : QStringLiteral("#minecraft:") + rest;
}

bool IsTagIdText(const QString& id) {
  if (!id.startsWith(u'#')) return false;
  const qsizetype colon = id.indexOf(u':');
  if (colon < 0) return false;
  const QString nameSpace = id.mid(1, colon - 1);
  const QString path = id.mid(colon + 1);
  const bool nameSpaceOk =
      !nameSpace.isEmpty() && IsResourcePathText(nameSpace) && !nameSpace.contains(u'/');
  // "#minecraft:logs" passes. "#:logs" fails on the empty namespace, "#a/b:c" on the slash in the
  // namespace, and "#a:b//c" and "#a:c/" on the slashes in the path.
  return nameSpaceOk && !path.isEmpty() && IsResourcePathText(path) && !path.startsWith(u'/') &&
         !path.endsWith(u'/') && !path.contains(QLatin1String("//"));
}

int FindPackTag(const DatapackContent& content, const QString& id) {
  const QString full = FullTagId(id);
  for (std::size_t i = 0; i < content.itemTags.size(); ++i) {
    // The stored id is compared with the full form of `id`, so "#planks" finds
    // "#minecraft:planks".
    if (content.itemTags[i].id == full) return static_cast<int>(i);
  }
  return -1;
}

Status AddPackTag(DatapackContent& content, const QString& id, const QStringList& values) {
  if (!IsTagIdText(id)) {
    return Status::Failure(
        QStringLiteral("%1 is not a tag name the game reads: #namespace:path, with a-z, 0-9, "
                       "_, -, . and / in the path")
            .arg(id));
  }
  if (FindPackTag(content, id) >= 0) {
    return Status::Failure(QStringLiteral("The pack already has the tag %1").arg(id));
  }
  // A file of that name the program could not read as a tag is the user's; it is not
  // overwritten.
  if (const KeptEntry* file = FileOf(content, id)) {
    return Status::Failure(
        QStringLiteral("The pack already holds %1, a file for the tag %2 that this program "
                       "cannot read; choose another name")
            .arg(file->path, id));
  }
  // The id is stored as passed; because it passed IsTagIdText, it already has a namespace. No
  // TakeOver is needed, since a new tag has no files and is own from the start.
  PackItemTag tag;
  tag.id = id;
  tag.values = WithoutRepeats(values);
  tag.own = true;
  content.itemTags.push_back(std::move(tag));
  return {};
}

Status EditPackTag(DatapackContent& content, const QString& id, const QStringList& values,
                   bool replace) {
  const int at = FindPackTag(content, id);
  if (at < 0) return Status::Failure(QStringLiteral("The pack has no tag %1").arg(id));
  PackItemTag& tag = content.itemTags[at];
  const QStringList kept = WithoutRepeats(values);
  // An edit that changes nothing returns before TakeOver, so the tag's files stay among the kept
  // entries and are saved as they were.
  if (tag.values == kept && tag.replace == replace) return {};
  TakeOver(content, tag);
  tag.values = kept;
  tag.replace = replace;
  return {};
}

Status RenamePackTag(DatapackContent& content, const QString& from, const QString& to) {
  const int at = FindPackTag(content, from);
  if (at < 0) return Status::Failure(QStringLiteral("The pack has no tag %1").arg(from));
  const QString oldId = content.itemTags[at].id;
  // `to` is compared with the stored full id, so renaming to the same full id does nothing. A
  // short form such as "#planks" fails IsTagIdText below.
  if (to == oldId) return {};
  if (!IsTagIdText(to)) {
    return Status::Failure(
        QStringLiteral("%1 is not a tag name the game reads: #namespace:path, with a-z, 0-9, "
                       "_, -, . and / in the path")
            .arg(to));
  }
  if (FindPackTag(content, to) >= 0) {
    return Status::Failure(QStringLiteral("The pack already has the tag %1").arg(to));
  }
  if (const KeptEntry* file = FileOf(content, to)) {
    return Status::Failure(
        QStringLiteral("The pack already holds %1, a file for the tag %2 that this program "
                       "cannot read; choose another name")
            .arg(file->path, to));
  }
  // TakeOver must run before the id changes, because it finds the tag's files by tag.id; under the
  // new id the old files would stay in the kept entries.
  TakeOver(content, content.itemTags[at]);
  content.itemTags[at].id = to;
  for (PackItemTag& other : content.itemTags) {
    if (!Names(other.values, oldId)) continue;
    // A tag whose values change is taken over too, so its file is rewritten with the new name.
    // Tags that do not name the old id are left untouched.
    TakeOver(content, other);
    RenameIn(other.values, oldId, to);
  }
  // Recipe slots in the library are renamed in place.
  for (RecipeEntry& entry : content.recipes.entries) {
    for (KeyEntry& key : entry.recipe.key) RenameIn(key.items, oldId, to);
    for (IngredientEntry& ingredient : entry.recipe.ingredients) {
      RenameIn(ingredient.items, oldId, to);
    }
  }
  return {};
}

Status DeletePackTag(DatapackContent& content, const QString& id) {
  const int at = FindPackTag(content, id);
  if (at < 0) return Status::Failure(QStringLiteral("The pack has no tag %1").arg(id));
  // Taking the tag over removes its files from the kept entries, so erasing it leaves nothing of
  // the tag for the save to write.
  TakeOver(content, content.itemTags[at]);
  content.itemTags.erase(content.itemTags.begin() + at);
  return {};
}

QStringList RecipesUsingTag(const DatapackContent& content, const QString& id) {
  const QString full = FullTagId(id);
  QStringList names;
  for (const RecipeEntry& entry : content.recipes.entries) {
    bool uses = false;
    // The loops keep going after a match, but || skips the further comparisons. Names come in
    // library order, each at most once.
    for (const KeyEntry& key : entry.recipe.key) uses = uses || Names(key.items, full);
    for (const IngredientEntry& ingredient : entry.recipe.ingredients) {
      uses = uses || Names(ingredient.items, full);
    }
    if (uses) names.append(entry.name);
  }
  return names;
}

QByteArray ComposeItemTag(const PackItemTag& tag) {
  std::optional<JsonValue> document = ParseJson(tag.original);
  // An empty or unparsable original, or one that is not an object, starts from an empty object;
  // otherwise the file's other members are kept.
  if (!document || !document->isObject()) document = JsonValue::MakeObject();
  JsonObject& object = document->asObject();
  // An entry the file wrote as an object keeps its object while its id stays listed.
  QHash<QString, JsonValue> objects;
  if (const JsonValue* values = object.find(QStringLiteral("values"));
      values != nullptr && values->isArray()) {
    for (const JsonValue& value : values->asArray()) {
      if (!value.isObject()) continue;
      const JsonValue* id = value.asObject().find(QStringLiteral("id"));
      // When several objects share an id, the first one is kept.
      if (id != nullptr && id->isString() && !objects.contains(id->asString())) {
        objects.insert(id->asString(), value);
      }
    }
  }
  JsonValue values = JsonValue::MakeArray();
  for (const QString& value : tag.values) {
    const auto found = objects.constFind(value);
    // Trace: original values [{"id":"minecraft:stone","required":false}] with tag values
    // ["minecraft:stone","minecraft:dirt"] compose
    // [{"id":"minecraft:stone","required":false},"minecraft:dirt"]. An object whose id has left
    // the values is not written.
    values.asArray().push_back(found != objects.constEnd() ? *found : JsonValue::String(value));
  }
  // "replace" is written where it says something or where the file had it.
  if (tag.replace || object.find(QStringLiteral("replace")) != nullptr) {
    object.set(QStringLiteral("replace"), JsonValue::Bool(tag.replace));
  }
  object.set(QStringLiteral("values"), std::move(values));
  return ComposeJson(*document);
}
