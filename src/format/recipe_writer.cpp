/*
 * Turns an edited Recipe into the JSON document that one game-version row reads, and then into
 * composed bytes. RecipeToJson first renames item ids to the row's spelling on a copy, unless the
 * context keeps ids. It then runs a temporary Writing, which starts from the kept members, checks
 * the kind against the row, and adds type, group, ingredients by kind family, the result in the
 * row's form and the cooking values. Helpers do not return failures: they record the first refusal
 * in error_ and add notes to diagnostics_, and run turns these into the Result only at the end.
 */
#include "format/recipe_writer.h"

#include "format/item_components.h"
#include "format/recipe_reader.h"

#include <algorithm>

namespace {

JsonValue Str(const QString& text) {
  return JsonValue::String(text);
}

// One Writing serves one run() call on a temporary. Its members are references, so the recipe, row
// and context must outlive it.
class Writing {
 public:
  Writing(const Recipe& recipe, const FormatRow& row, const RecipeWriteContext& context)
      : recipe_(recipe), row_(row), context_(context) {}

  Result<JsonValue> run() {
    // A null kind is a type the table lacks. Special kinds are in the table but are refused as
    // well: crafting_special_bookcloning fails here even on a row that has it.
    const RecipeKind* kind = FindRecipeKind(recipe_.type);
    if (kind == nullptr || kind->family == KindFamily::Special) {
      return failure(QStringLiteral("the kind %1 is not one this program writes")
                         .arg(recipe_.type.isEmpty() ? QStringLiteral("(none)") : recipe_.type));
    }
    // HasKind compares the row's index with the kind's first and last rows. For example,
    // crafting_transmute (first row 1.21.2) fails for "1.21 – 1.21.1", and smithing (last row
    // 1.19.4) fails for "1.20 – 1.20.1".
    if (!row_.HasKind(recipe_.type)) {
      return failure(QStringLiteral("the kind %1 does not exist in Minecraft %2")
                         .arg(recipe_.type, row_.label));
    }
    // Members the editor does not own go in first: the program's member order then places
    // them the same way whenever the recipe is written.
    JsonValue doc = ParseKeptMembers(recipe_.keptMembers);
    // o refers into doc, so every set() below lands in the document that is returned.
    JsonObject& o = doc.asObject();
    // A member the row's game does not read (26.1's material_count for 1.21.5) would change
    // what the recipe does there without a word: refused instead.
    QStringList names;
    // Only kept members are checked here, because the editor's own members are not yet set. A
    // later member such as crafting_transmute's material_count (from 26.1) is listed when the row
    // comes before 26.1.
    for (const JsonMember& member : o.members()) names.append(member.name);
    if (const QStringList unread = MembersUnreadBy(*kind, names, row_); !unread.isEmpty()) {
      return failure(QStringLiteral("Minecraft %1 does not read %2, which the recipe sets")
                         .arg(row_.label, unread.join(QStringLiteral(", "))));
    }
    // Beside the kept members, where a pattern read from a file stands: written again, the
    // recipe keeps its member order.
    if (kind->family == KindFamily::Smithing && kind->result == KindResult::None &&
        row_.trimNamesPattern && o.find(QStringLiteral("pattern")) == nullptr) {
      // In the kinds table only smithing_trim is a Smithing kind with no result. The pattern is
      // derived only on rows with trimNamesPattern, and only when the file did not already bring
      // one.
      writeTrimPattern(o);
    }
    // The kind check above used the bare type. Only the written value takes the prefix, so
    // "smelting" with namespacedType becomes "minecraft:smelting".
    o.set(QStringLiteral("type"),
          Str(recipe_.namespacedType ? QStringLiteral("minecraft:") + recipe_.type : recipe_.type));
    // An empty group is left out rather than written as "".
    if (!recipe_.group.isEmpty()) o.set(QStringLiteral("group"), Str(recipe_.group));
    // Crafting kinds have their own layouts. Every other family, including the transmute, dye and
    // imbue kinds, goes through the slot table of its kind.
    if (kind->family == KindFamily::Crafting) {
      if (recipe_.type == kCraftingShaped) {
        writeShaped(o);
      } else {
        writeShapeless(o);
      }
    } else {
      writeSlots(o, *kind);
    }
    // smithing_transform, crafting_dye and crafting_imbue use the Crafting result form.
    // KindResult::None here means smithing_trim, because Special kinds were refused above.
    switch (kind->result) {
      case KindResult::None:
        break;
      case KindResult::Crafting:
        writeCraftingResult(o);
        break;
      case KindResult::Cooking:
        writeCookingResult(o);
        break;
      case KindResult::Stonecutting:
        writeStonecuttingResult(o);
        break;
      case KindResult::Transmute:
        writeTransmuteResult(o);
        break;
    }
    // Both values are written as the recipe holds them; no cooking-time conversion happens in this
    // path.
    if (kind->family == KindFamily::Cooking) {
      o.set(QStringLiteral("experience"), JsonValue::Double(recipe_.experience));
      o.set(QStringLiteral("cookingtime"), JsonValue::Integer(recipe_.cookingtime));
    }
    // The first refusal is reported only after the whole document is built. On this path the
    // result carries no diagnostics.
    if (!error_.isEmpty()) return failure(error_);
    Result<JsonValue> result(std::move(doc));
    result.diagnostics = std::move(diagnostics_);
    return result;
  }

 private:
  // Example: "The recipe mypack:wand.json cannot be written for Minecraft 1.21 – 1.21.1: the kind
  // crafting_transmute does not exist in Minecraft 1.21 – 1.21.1". Without a recipe name, "The
  // recipe" stands first.
  Result<JsonValue> failure(const QString& why) {
    const QString name = context_.recipeName.isEmpty()
                             ? QStringLiteral("The recipe")
                             : QStringLiteral("The recipe %1").arg(context_.recipeName);
    return Result<JsonValue>::Failure(
        QStringLiteral("%1 cannot be written for Minecraft %2: %3").arg(name, row_.label, why));
  }

  // "#minecraft:planks" becomes {"tag": "minecraft:planks"}; any other reference becomes {"item":
  // reference}.
  static JsonValue ObjectRef(const QString& reference) {
    JsonValue ref = JsonValue::MakeObject();
    if (reference.startsWith(u'#')) {
      ref.asObject().set(QStringLiteral("tag"), Str(reference.mid(1)));
    } else {
      ref.asObject().set(QStringLiteral("item"), Str(reference));
    }
    return ref;
  }

  // One ingredient's alternatives in the row's form. A single reference stands alone; from
  // 1.21.2 a list holds item ids only, so its tags become their items.
  JsonValue alternatives(const QStringList& items, const QString& slot) {
    // On object-form rows tags stay tags. One alternative is a lone object, and several become an
    // array of objects.
    if (row_.ingredient == IngredientForm::Object) {
      if (items.size() == 1) return ObjectRef(items.front());
      JsonValue list = JsonValue::MakeArray();
      for (const QString& item : items) list.asArray().push_back(ObjectRef(item));
      return list;
    }
    // In string form a single reference is written bare even when it is a tag, since only lists
    // cannot hold tags.
    if (items.size() == 1) return Str(items.front());
    // ids keeps the first-seen order and drops duplicates. For example, ["minecraft:oak_planks",
    // "#minecraft:planks"] with the tag resolving to oak and spruce planks becomes
    // ["minecraft:oak_planks", "minecraft:spruce_planks"].
    QStringList ids;
    for (const QString& item : items) {
      if (!item.startsWith(u'#')) {
        if (!ids.contains(item)) ids.append(item);
        continue;
      }
      std::optional<QStringList> members;
      // resolveTag may be an empty std::function; members then stays nullopt and the tag counts as
      // unknown.
      if (context_.resolveTag) members = context_.resolveTag(item);
      if (!members) {
        // Only the first refusal is kept. The loop goes on, but run() discards the document once
        // error_ is set.
        if (error_.isEmpty()) {
          error_ = QStringLiteral(
                       "%1 lists the tag %2 among other alternatives, which Minecraft "
                       "%3 does not allow, and its items are unknown")
                       .arg(slot, item, row_.label);
        }
        continue;
      }
      for (const QString& member : *members) {
        if (!ids.contains(member)) ids.append(member);
      }
      // One note is added per resolved tag. The count is the resolver's list size, including
      // members that an earlier alternative had already listed.
      diagnostics_.push_back(
          {context_.recipeName,
           QStringLiteral("%1: the tag %2 is written as its %3 items (a list of alternatives "
                          "cannot hold a tag in Minecraft %4)")
               .arg(slot, item)
               .arg(members->size())
               .arg(row_.label)});
    }
    JsonValue list = JsonValue::MakeArray();
    for (const QString& id : ids) list.asArray().push_back(Str(id));
    return list;
  }

  // rows[0] to rows[2] are read, so pattern needs at least three entries. A blank middle row is
  // kept when a third row follows: {"#", "", "#"} gives three strings, while {"##", "", ""} gives
  // one.
  void writeShaped(JsonObject& o) {
    const auto& rows = recipe_.pattern;
    JsonValue pattern = JsonValue::MakeArray();
    pattern.asArray().push_back(Str(rows[0]));
    if (!rows[1].isEmpty() || !rows[2].isEmpty()) pattern.asArray().push_back(Str(rows[1]));
    if (!rows[2].isEmpty()) pattern.asArray().push_back(Str(rows[2]));
    o.set(QStringLiteral("pattern"), std::move(pattern));
    JsonValue key = JsonValue::MakeObject();
    // Keys follow the recipe's key order. The slot text, such as key "A", only names the key in
    // messages.
    for (const KeyEntry& entry : recipe_.key) {
      key.asObject().set(entry.letter,
                         alternatives(entry.items, QStringLiteral("key \"%1\"").arg(entry.letter)));
    }
    o.set(QStringLiteral("key"), std::move(key));
  }

  // Ingredients are numbered from 1 in messages, so the second entry is "ingredient 2".
  void writeShapeless(JsonObject& o) {
    JsonValue list = JsonValue::MakeArray();
    int number = 0;
    for (const IngredientEntry& entry : recipe_.ingredients) {
      ++number;
      list.asArray().push_back(
          alternatives(entry.items, QStringLiteral("ingredient %1").arg(number)));
    }
    o.set(QStringLiteral("ingredients"), std::move(list));
  }

  // Cooking and stonecutting take one ingredient. Recipes of old files may hold several
  // entries (the program once read an array that way); they are that array again.
  void writeSingleIngredient(JsonObject& o, const QString& member) {
    const QString slot = QStringLiteral("the ingredient");
    // A single entry is written as its own alternatives.
    if (recipe_.ingredients.size() == 1) {
      o.set(member, alternatives(recipe_.ingredients.front().items, slot));
      return;
    }
    // With several entries, string-form rows get one merged list. Entries [a] and [b, c] give
    // ["a", "b", "c"], and with no entries at all the list is [].
    QStringList all;
    for (const IngredientEntry& entry : recipe_.ingredients) all += entry.items;
    if (row_.ingredient == IngredientForm::String) {
      o.set(member, alternatives(all, slot));
      return;
    }
    // Object-form rows get one array element per entry. [a] and [b, c] give [{"item": a},
    // [{"item": b}, {"item": c}]].
    JsonValue list = JsonValue::MakeArray();
    for (const IngredientEntry& entry : recipe_.ingredients) {
      list.asArray().push_back(alternatives(entry.items, slot));
    }
    o.set(member, std::move(list));
  }

  // Each of the kind's one-ingredient slots from Recipe::ingredients, in the table's order; an
  // absent one stays absent.
  void writeSlots(JsonObject& o, const RecipeKind& kind) {
    // Kinds whose slot table is just "ingredient" (the cooking kinds and stonecutting) take the
    // merging path. All others map entries to slots by position.
    if (kind.slotMembers.size() == 1) {
      writeSingleIngredient(o, kind.slotMembers.front());
      return;
    }
    for (qsizetype i = 0; i < kind.slotMembers.size(); ++i) {
      const QString& member = kind.slotMembers[i];
      const auto index = static_cast<std::size_t>(i);
      // Positions past the recipe's entries read a default-constructed entry, so a short list is
      // never indexed out of range.
      const IngredientEntry none;
      const IngredientEntry& slot =
          index < recipe_.ingredients.size() ? recipe_.ingredients[index] : none;
      // Skipping an absent entry here does not consult the kind's optional list.
      if (slot.absent) continue;
      // For example, the slot "template" is named "the template" in messages.
      o.set(member, alternatives(slot.items, QStringLiteral("the %1").arg(member)));
    }
  }

  // From 1.21.5 a trim names its pattern. The game's templates are named after theirs
  // ("minecraft:bolt_armor_trim_smithing_template" trims with "minecraft:bolt"), so a recipe
  // made here takes it from its template; a template that does not say cannot be written.
  void writeTrimPattern(JsonObject& o) {
    static const QString suffix = QStringLiteral("_armor_trim_smithing_template");
    // The first ingredient entry is the template slot, the first of smithing_trim's slots.
    const QStringList templates =
        recipe_.ingredients.empty() ? QStringList() : recipe_.ingredients.front().items;
    // The template must be a single, non-tag alternative with the game's suffix.
    // "minecraft:coast_armor_trim_smithing_template" gives "minecraft:coast", while a tag or two
    // alternatives refuse the recipe.
    if (templates.size() == 1 && templates.front().endsWith(suffix) &&
        !templates.front().startsWith(u'#')) {
      o.set(QStringLiteral("pattern"), Str(templates.front().chopped(suffix.size())));
      return;
    }
    if (error_.isEmpty()) {
      error_ = QStringLiteral(
                   "a trim names its trim pattern in Minecraft %1, and the template does not "
                   "say which (it is not one of the game's armor trim templates)")
                   .arg(row_.label);
    }
  }

  // The result's kept members, its item data in the row's form. A row that cannot carry the
  // data refuses the recipe (it is never dropped without a word).
  JsonValue keptResult() {
    // The result starts from the kept members; only "components" is changed, after it has been
    // converted to the row's form.
    JsonValue result = ParseKeptMembers(recipe_.keptResultMembers);
    const QString name = QStringLiteral("components");
    const JsonValue* components = result.asObject().find(name);
    if (components == nullptr) return result;
    Result<JsonValue> converted = ConvertComponents(*components, row_);
    // On a failed conversion the first refusal is recorded and the unconverted result is returned.
    // run() then fails, so this result is never written.
    if (!converted) {
      if (error_.isEmpty()) error_ = converted.error();
      return result;
    }
    // On rows without result components, an empty converted object means nothing is lost. The
    // member is removed by rebuilding the object without it, which keeps the other members in
    // order.
    if (!row_.resultComponents && converted->isObject() && converted->asObject().empty()) {
      JsonValue without = JsonValue::MakeObject();
      for (const JsonMember& member : result.asObject().members()) {
        if (member.name != name) without.asObject().set(member.name, *member.value);
      }
      return without;
    }
    result.asObject().set(name, std::move(*converted));
    return result;
  }

  // A result form that is only an item id: item data would be lost, which refuses the recipe.
  void refuseComponentsInBareResult() {
    // A missing or empty components object has nothing to lose and passes.
    const JsonValue kept = ParseKeptMembers(recipe_.keptResultMembers);
    const JsonValue* components = kept.asObject().find(QStringLiteral("components"));
    if (components == nullptr || (components->isObject() && components->asObject().empty())) {
      return;
    }
    if (error_.isEmpty()) {
      error_ = QStringLiteral(
                   "the result's item data (components) cannot be written in "
                   "Minecraft %1's form of this result, which is only an item id")
                   .arg(row_.label);
    }
  }

  // Kept members come first, then the id under idName. A count of 1 or less is left out, and a
  // count of 3 is written as "count": 3.
  JsonValue resultObject(const char* idName, bool withCount) {
    JsonValue result = keptResult();
    result.asObject().set(QString::fromLatin1(idName), Str(recipe_.result.item));
    if (withCount && recipe_.result.count > 1) {
      result.asObject().set(QStringLiteral("count"), JsonValue::Integer(recipe_.result.count));
    }
    return result;
  }

  // A count is what the player gets: a form that cannot say it would hand out one item instead
  // of several, so the recipe is refused rather than changed.
  void refuseCountAbove(std::int64_t count) {
    // Counts of 1 or less pass, since the bare form already gives one item.
    if (count > 1 && error_.isEmpty()) {
      error_ = QStringLiteral(
                   "the result's count (%1) cannot be written in Minecraft %2's form of this "
                   "result, which gives one item")
                   .arg(count)
                   .arg(row_.label);
    }
  }

  // This is used by the forms that are a bare item id. Components and a kept integer count above 1
  // may refuse the recipe. Any kept members then get one note that quotes their raw text with
  // whitespace simplified, even the members that refused.
  void warnDroppedResultMembers() {
    refuseComponentsInBareResult();
    if (recipe_.keptResultMembers.isEmpty()) return;
    const JsonValue kept = ParseKeptMembers(recipe_.keptResultMembers);
    if (const JsonValue* count = kept.asObject().find(QStringLiteral("count"))) {
      if (count->isInteger()) refuseCountAbove(count->asInteger());
    }
    diagnostics_.push_back(
        {context_.recipeName,
         QStringLiteral("the result's other members (%1) cannot be written in Minecraft %2's "
                        "form of the result and are left out")
             .arg(QString::fromUtf8(recipe_.keptResultMembers).simplified(), row_.label)});
  }

  void writeCraftingResult(JsonObject& o) {
    // Rows up to 1.20.3 – 1.20.4 name the item "item", and later rows name it "id". A count above
    // 1 is written in both forms.
    const char* idName = row_.craftingResult == CraftingResultForm::ItemObject ? "item" : "id";
    o.set(QStringLiteral("result"), resultObject(idName, true));
  }

  void writeCookingResult(JsonObject& o) {
    // String rows (up to 1.20.3 – 1.20.4) write the bare id. Object rows write {"id": …} with kept
    // members and never a count.
    if (row_.cookingResult == CookingResultForm::String) {
      warnDroppedResultMembers();
      o.set(QStringLiteral("result"), Str(recipe_.result.item));
    } else {
      o.set(QStringLiteral("result"), resultObject("id", false));
    }
  }

  void writeStonecuttingResult(JsonObject& o) {
    // In both forms the count is always written and is at least 1, so 0 becomes 1. The string form
    // puts it beside "result"; the object form puts it inside.
    if (row_.stonecuttingResult == StonecuttingResultForm::StringAndCount) {
      warnDroppedResultMembers();
      o.set(QStringLiteral("result"), Str(recipe_.result.item));
      o.set(QStringLiteral("count"), JsonValue::Integer(std::max(recipe_.result.count, 1)));
    } else {
      JsonValue result = keptResult();
      result.asObject().set(QStringLiteral("id"), Str(recipe_.result.item));
      result.asObject().set(QStringLiteral("count"),
                            JsonValue::Integer(std::max(recipe_.result.count, 1)));
      o.set(QStringLiteral("result"), std::move(result));
    }
  }

  void writeTransmuteResult(JsonObject& o) {
    // In string form (the 1.21.2 – 1.21.4 rows), both a kept count and the recipe's own count
    // above 1 refuse the recipe. Only the first refusal is kept.
    if (row_.transmuteResult == TransmuteResultForm::String) {
      warnDroppedResultMembers();
      refuseCountAbove(recipe_.result.count);
      o.set(QStringLiteral("result"), Str(recipe_.result.item));
    } else {
      o.set(QStringLiteral("result"), resultObject("id", true));
    }
  }

  const Recipe& recipe_;
  const FormatRow& row_;
  const RecipeWriteContext& context_;
  // Notes accumulate over the whole run and reach the caller only on success.
  std::vector<EntryDiagnostic> diagnostics_;
  // Empty until a helper refuses. Each helper sets it only while it is still empty, so the first
  // refusal is kept.
  QString error_;
};

}  // namespace

// Only in key entries, ingredients, the result and trigger_item are ids renamed through ItemIdIn.
// Empty strings and tags are left as they are, and the return is true if any id changed.
bool NameItemsAsIn(Recipe& recipe, const FormatRow& row) {
  bool renamed = false;
  auto rename = [&](QString& item) {
    if (item.isEmpty() || item.startsWith(u'#')) return;
    QString named = ItemIdIn(item, row);
    if (named == item) return;
    item = std::move(named);
    renamed = true;
  };
  for (KeyEntry& entry : recipe.key) std::for_each(entry.items.begin(), entry.items.end(), rename);
  for (IngredientEntry& entry : recipe.ingredients) {
    std::for_each(entry.items.begin(), entry.items.end(), rename);
  }
  rename(recipe.result.item);
  rename(recipe.trigger_item);
  return renamed;
}

Result<JsonValue> RecipeToJson(const Recipe& recipe, const FormatRow& row,
                               const RecipeWriteContext& context) {
  // Written by the names the row's game knows: the game does not fix a data pack's ids up.
  Recipe named;
  // This check covers the same places as NameItemsAsIn except trigger_item, which is not written.
  // The recipe is copied only when something would change.
  auto renamed = [&row](const QString& item) { return ItemIdIn(item, row) != item; };
  const bool any = !context.keepItemIds &&
                   (renamed(recipe.result.item) ||
                    std::any_of(recipe.key.begin(), recipe.key.end(),
                                [&](const KeyEntry& e) {
                                  return std::any_of(e.items.begin(), e.items.end(), renamed);
                                }) ||
                    std::any_of(recipe.ingredients.begin(), recipe.ingredients.end(),
                                [&](const IngredientEntry& e) {
                                  return std::any_of(e.items.begin(), e.items.end(), renamed);
                                }));
  if (any) {
    named = recipe;
    NameItemsAsIn(named, row);
  }
  // Whichever recipe is chosen lives until run() returns, which the Writing's reference needs.
  return Writing(any ? named : recipe, row, context).run();
}

Result<QByteArray> ComposeRecipeJson(const Recipe& recipe, const FormatRow& row,
                                     const RecipeWriteContext& context) {
  // Failure or success, the diagnostics move to the byte result. The bytes come from ComposeJson
  // of the finished document.
  Result<JsonValue> document = RecipeToJson(recipe, row, context);
  if (!document) {
    Result<QByteArray> failed = Result<QByteArray>::Failure(document.error());
    failed.diagnostics = std::move(document.diagnostics);
    return failed;
  }
  Result<QByteArray> bytes(ComposeJson(*document));
  bytes.diagnostics = std::move(document.diagnostics);
  return bytes;
}
