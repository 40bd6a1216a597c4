/*
 * Rewrites the kept recipe and advancement files of a pack into a target version's JSON form,
 * changing each entry's bytes in place in the content. ConvertKeptEntries walks the kept entries
 * and sends a JSON file in the source row's recipe folder to ConvertRecipe and one in its
 * advancement folder to ConvertAdvancement; every other entry is skipped. A recipe is checked for
 * a known kind the target has and for members the target needs and reads, then read and composed
 * again through the recipe reader and writer. An advancement has its inventory_changed predicates
 * and its recipe_unlocked or recipe_crafted conditions respelt. A failure leaves the bytes
 * untouched and is listed with its reason; a success is recorded as handled, and an empty result
 * keeps the bytes as they were.
 */
#include "library/kept_conversion.h"

#include "format/data_path.h"
#include "format/recipe_reader.h"
#include "json/json_value.h"

namespace {

// The recipe file in the target's form, or why it stays as it was; "" with no bytes when it
// has no version-dependent form at all.
Result<QByteArray> ConvertRecipe(const QString& name, const QByteArray& bytes, const FormatRow& to,
                                 const TagResolver& resolveTag) {
  const std::optional<JsonValue> document = ParseJson(bytes);
  if (!document) return Result<QByteArray>::Failure(QStringLiteral("not valid JSON"));
  const JsonValue* type =
      document->isObject() ? document->asObject().find(QStringLiteral("type")) : nullptr;
  // A document that is not an object, or has no string "type", ends here with no bytes, so the
  // caller counts the entry as handled and keeps its bytes.
  if (type == nullptr || !type->isString()) return QByteArray();  // an empty override
  QString kindName = type->asString();
  // The "minecraft:" prefix is ten characters long, so "minecraft:smelting" is looked up as
  // "smelting"; a kind in another namespace keeps its prefix and fails the lookup below.
  if (kindName.startsWith(QLatin1String("minecraft:"))) kindName = kindName.mid(10);
  const RecipeKind* kind = FindRecipeKind(kindName);
  if (kind == nullptr) {
    return Result<QByteArray>::Failure(
        QStringLiteral("the kind %1 is not one of the game's").arg(type->asString()));
  }
  // The target must have the kind at all before its members are checked against it.
  if (!to.HasKind(kind->kind)) {
    return Result<QByteArray>::Failure(
        QStringLiteral("Minecraft %1 has no recipes of the kind %2").arg(to.label, kind->kind));
  }
  // Member names are gathered in document order for the two member checks; the document is an
  // object here, since a non-object returned above.
  QStringList members;
  for (const JsonMember& member : document->asObject().members()) members.append(member.name);
  // 26.1 spelt out what the special kinds make; a file written before names none of it, and
  // the values the pack's author meant cannot be known here.
  if (const QStringList missing = MembersMissingFor(*kind, members, to); !missing.isEmpty()) {
    return Result<QByteArray>::Failure(
        QStringLiteral("Minecraft %1 requires %2 in a recipe of the kind %3, which the file does "
                       "not name; the program does not invent them")
            .arg(to.label, missing.join(QStringLiteral(", ")), kind->kind));
  }
  if (const QStringList unread = MembersUnreadBy(*kind, members, to); !unread.isEmpty()) {
    return Result<QByteArray>::Failure(
        QStringLiteral("Minecraft %1 does not read %2, which the recipe sets")
            .arg(to.label, unread.join(QStringLiteral(", "))));
  }
  // Special kinds that pass the member checks return no bytes, so their file stays byte for byte;
  // smithing kinds are refused instead of being rewritten.
  if (kind->family == KindFamily::Special) return QByteArray();  // no ingredient forms
  if (kind->family == KindFamily::Smithing) {
    return Result<QByteArray>::Failure(
        QStringLiteral("the program does not convert recipes of the kind %1").arg(kind->kind));
  }
  // The other kinds are read into a Recipe and composed for the target, so the result is the
  // writer's text, not an edit of the original.
  Result<Recipe> recipe = ReadAnyKindRecipeJson(*document);
  if (!recipe) return Result<QByteArray>::Failure(recipe.error());
  return ComposeRecipeJson(*recipe, to, RecipeWriteContext{name, resolveTag});
}

// An inventory_changed item predicate in the target's form: the items it names (from
// whichever of "item", "items" and "tag" it has) written as `to` reads them; the other
// members stay. False when it names none, or names several items where `to` takes one.
bool ConvertPredicate(JsonValue& predicate, const FormatRow& to, QString& why) {
  if (!predicate.isObject()) return true;
  JsonObject& o = predicate.asObject();
  QStringList items;
  QString tag;
  // "items" is read first: a string starting with '#' is a tag, so "#minecraft:logs" gives the tag
  // "minecraft:logs"; an array contributes only its string elements.
  if (const JsonValue* list = o.find(QStringLiteral("items"))) {
    if (list->isString()) {
      const QString& text = list->asString();
      if (text.startsWith(u'#')) {
        tag = text.mid(1);
      } else {
        items.append(text);
      }
    } else if (list->isArray()) {
      for (const JsonValue& id : list->asArray()) {
        if (id.isString()) items.append(id.asString());
      }
    }
  }
  // The older "item" and then "tag" members are read only when "items" gave neither items nor a
  // tag; a predicate naming none of the three is left as it is.
  if (items.isEmpty() && tag.isEmpty()) {
    if (const JsonValue* item = o.find(QStringLiteral("item")); item && item->isString()) {
      items.append(item->asString());
    } else if (const JsonValue* t = o.find(QStringLiteral("tag")); t && t->isString()) {
      tag = t->asString();
    } else {
      return true;  // names no item: nothing to convert
    }
  }
  // Every other member is copied and all three item members are dropped, so the result carries
  // only the member the target's form writes.
  JsonValue converted = JsonValue::MakeObject();
  for (const JsonMember& member : o.members()) {
    if (member.name == QLatin1String("item") || member.name == QLatin1String("items") ||
        member.name == QLatin1String("tag")) {
      continue;
    }
    converted.asObject().set(member.name, *member.value);
  }
  JsonObject& c = converted.asObject();
  auto idList = [&] {
    JsonValue list = JsonValue::MakeArray();
    for (const QString& id : items) list.asArray().push_back(JsonValue::String(id));
    return list;
  };
  // With two items, ItemField fails with the reason in `why`, ItemsList writes a two-element
  // "items" array, and ItemsString writes that array too; a single item becomes a plain string,
  // except under ItemsList. A tag goes into "tag" without '#', but into "items" with '#'.
  switch (to.predicate) {
    case PredicateForm::ItemField:
      if (!tag.isEmpty()) {
        c.set(QStringLiteral("tag"), JsonValue::String(tag));
      } else if (items.size() == 1) {
        c.set(QStringLiteral("item"), JsonValue::String(items.front()));
      } else {
        why = QStringLiteral("a condition names %1 items, and Minecraft %2 takes one")
                  .arg(items.size())
                  .arg(to.label);
        return false;
      }
      break;
    case PredicateForm::ItemsList:
      if (!tag.isEmpty()) {
        c.set(QStringLiteral("tag"), JsonValue::String(tag));
      } else {
        c.set(QStringLiteral("items"), idList());
      }
      break;
    case PredicateForm::ItemsString:
      if (!tag.isEmpty()) {
        c.set(QStringLiteral("items"), JsonValue::String(u'#' + tag));
      } else if (items.size() == 1) {
        c.set(QStringLiteral("items"), JsonValue::String(items.front()));
      } else {
        c.set(QStringLiteral("items"), idList());
      }
      break;
  }
  // The predicate is replaced only on success; on failure it is left untouched.
  predicate = std::move(converted);
  return true;
}

// Accepts the trigger name either bare or with the "minecraft:" prefix.
bool IsTrigger(const JsonValue* value, const char* name) {
  if (value == nullptr || !value->isString()) return false;
  const QString bare = QString::fromLatin1(name);
  return value->asString() == bare || value->asString() == QStringLiteral("minecraft:") + bare;
}

// The recipes a recipe_unlocked (or recipe_crafted) criterion names, in the target's member:
// "recipe" (or "recipe_id") up to 26.2, "recipes" from 26.3, which may also hold a list or a
// recipe tag that the older member cannot say.
bool ConvertRecipeCondition(JsonValue& conditions, const QString& oldName, const FormatRow& to,
                            QString& why) {
  if (!conditions.isObject()) return true;
  JsonObject& o = conditions.asObject();
  const QString newName = QStringLiteral("recipes");
  const bool wantsNew = to.recipeUnlocked == RecipeUnlockedForm::Recipes;
  // Toward 26.3 and later the old member is moved into "recipes"; toward older targets "recipes"
  // is moved back. Conditions without the source member stay unchanged.
  const JsonValue* from = o.find(wantsNew ? oldName : newName);
  if (from == nullptr) return true;
  JsonValue value = *from;
  if (!wantsNew) {
    // A one-element list is unwrapped, so ["ns:wand"] becomes "ns:wand"; ["a", "b"] or "#ns:tools"
    // cannot be said in the old member and fail.
    if (value.isArray() && value.asArray().size() == 1) {
      JsonValue only = value.asArray().front();
      value = std::move(only);
    }
    if (!value.isString() || value.asString().startsWith(u'#')) {
      why = QStringLiteral(
                "a criterion names several recipes or a recipe tag in \"recipes\", "
                "which Minecraft %1 cannot say in \"%2\"")
                .arg(to.label, oldName);
      return false;
    }
  }
  // The object is rebuilt in member order, with the source member renamed in its own slot.
  JsonValue converted = JsonValue::MakeObject();
  for (const JsonMember& member : o.members()) {
    const bool replaced = member.name == (wantsNew ? oldName : newName);
    converted.asObject().set(replaced ? (wantsNew ? newName : oldName) : member.name,
                             replaced ? value : *member.value);
  }
  conditions = std::move(converted);
  return true;
}

// The advancement with every inventory_changed predicate and every recipe_unlocked criterion
// in the target's form; the same bytes when there is none.
Result<QByteArray> ConvertAdvancement(const QByteArray& bytes, const FormatRow& to) {
  std::optional<JsonValue> document = ParseJson(bytes);
  if (!document) return Result<QByteArray>::Failure(QStringLiteral("not valid JSON"));
  JsonValue* criteria =
      document->isObject() ? document->asObject().find(QStringLiteral("criteria")) : nullptr;
  // An advancement without a criteria object is returned as the same bytes and counts as handled.
  if (criteria == nullptr || !criteria->isObject()) return bytes;
  bool changed = false;
  // The members cannot be reached for writing by iteration, so each is looked up by name.
  QStringList names;
  for (const JsonMember& member : criteria->asObject().members()) names.append(member.name);
  for (const QString& name : names) {
    JsonValue* criterion = criteria->asObject().find(name);
    if (!criterion->isObject()) continue;
    const JsonValue* trigger = criterion->asObject().find(QStringLiteral("trigger"));
    const bool unlocked = IsTrigger(trigger, "recipe_unlocked");
    if (unlocked || IsTrigger(trigger, "recipe_crafted")) {
      JsonValue* conditions = criterion->asObject().find(QStringLiteral("conditions"));
      if (conditions == nullptr) continue;
      const JsonValue before = *conditions;
      QString why;
      if (!ConvertRecipeCondition(*conditions,
                                  unlocked ? QStringLiteral("recipe") : QStringLiteral("recipe_id"),
                                  to, why)) {
        // One failing criterion fails the whole advancement, so no partly converted bytes reach
        // the entry.
        return Result<QByteArray>::Failure(why);
      }
      // The conditions are compared as composed text before and after, so conditions already in
      // the target's form do not mark the advancement as changed.
      changed = changed || ComposeJson(before) != ComposeJson(*conditions);
      continue;
    }
    if (!IsTrigger(trigger, "inventory_changed")) continue;
    JsonValue* conditions = criterion->asObject().find(QStringLiteral("conditions"));
    JsonValue* items = conditions != nullptr && conditions->isObject()
                           ? conditions->asObject().find(QStringLiteral("items"))
                           : nullptr;
    // Only an "items" array inside object conditions is converted; any other shape is skipped.
    if (items == nullptr || !items->isArray()) continue;
    for (JsonValue& predicate : items->asArray()) {
      const JsonValue before = predicate;
      QString why;
      if (!ConvertPredicate(predicate, to, why)) return Result<QByteArray>::Failure(why);
      changed = changed || ComposeJson(before) != ComposeJson(predicate);
    }
  }
  // Unless some condition changed, the original bytes come back unchanged; otherwise the whole
  // document is composed again.
  if (!changed) return bytes;
  return ComposeJson(*document);
}

}  // namespace

KeptConversion ConvertKeptEntries(DatapackContent& content, const FormatRow& from,
                                  const FormatRow& to, const TagResolver& resolveTag) {
  KeptConversion result;
  for (KeptEntry& entry : content.keptEntries) {
    const std::optional<DataPath> place = SplitDataPath(entry.path);
    // Only ".json" paths that split as data paths are considered.
    if (!place || !entry.path.endsWith(QLatin1String(".json"))) continue;
    Result<QByteArray> converted = QByteArray();
    // Folders are compared with the source row's spelling, so an entry already in the target's
    // folder, or in another version's spelling, is skipped.
    if (place->folder == from.recipeFolder) {
      // The recipe name handed to the writer context is the namespace, a colon, and the path below
      // the recipe folder.
      const QString name = place->nameSpace + u':' + place->rest;
      converted = ConvertRecipe(name, entry.bytes, to, resolveTag);
    } else if (place->folder == from.advancementFolder) {
      converted = ConvertAdvancement(entry.bytes, to);
    } else {
      continue;
    }
    // A refusal lists the path with its reason and leaves both the bytes and the handled set
    // untouched.
    if (!converted) {
      result.notConverted.push_back({entry.path, converted.error()});
      continue;
    }
    result.handled.insert(entry.path);
    // Empty bytes mark a file with no version-dependent form: it counts as handled but keeps its
    // bytes.
    if (!converted->isEmpty()) entry.bytes = *converted;
  }
  return result;
}
