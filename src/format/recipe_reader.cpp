#include "format/recipe_reader.h"

#include "format/item_components.h"
#include "json/json_text_order.h"

#include <QAnyStringView>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const QString kMinecraftPrefix = QStringLiteral("minecraft:");

QString Quoted(const QString& text) {
  return u'"' + text + u'"';
}

const JsonValue* Member(const JsonValue& object, const QString& name) {
  return object.isObject() ? object.asObject().find(name) : nullptr;
}

// A number as an int the way the game's codecs take it: integers as they are (kept to 32
// bits), whole floating-point numbers too; anything else is not a count.
std::optional<qint32> WholeNumber(const JsonValue& value) {
  if (value.isInteger()) {
    const std::int64_t i = value.asInteger();
    if (i < std::numeric_limits<qint32>::min() || i > std::numeric_limits<qint32>::max()) {
      return std::nullopt;
    }
    return static_cast<qint32>(i);
  }
  if (value.isDouble()) {
    const double d = value.asDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 2147483647.0) return std::nullopt;
    return static_cast<qint32>(d);
  }
  return std::nullopt;
}

// What one document is being read into, with the first reason it cannot be taken.
class Reading {
 public:
  Reading(const JsonValue& document, FormEvidence* evidence, bool editableOnly = true)
      : doc_(document), evidence_(evidence), editableOnly_(editableOnly) {}

  Result<Recipe> run() {
    if (!doc_.isObject()) return Result<Recipe>::Failure(QStringLiteral("not a JSON object"));
    const JsonValue* type = Member(doc_, QStringLiteral("type"));
    if (type == nullptr || !type->isString()) {
      return Result<Recipe>::Failure(
          QStringLiteral("no \"type\": not a recipe (a comment or an empty override)"));
    }
    QString kind = type->asString();
    if (kind.startsWith(kMinecraftPrefix)) {
      kind = kind.mid(kMinecraftPrefix.size());
      recipe_.namespacedType = true;
    } else if (kind.contains(u':')) {
      return Result<Recipe>::Failure(
          QStringLiteral("the kind %1 belongs to a mod; this program does not edit it").arg(kind));
    }
    const RecipeKind* known = FindRecipeKind(kind);
    if (known == nullptr) {
      return Result<Recipe>::Failure(
          QStringLiteral("%1 is no kind of recipe the game knows").arg(Quoted(type->asString())));
    }
    if (evidence_ != nullptr && !evidence_->kinds.contains(kind)) evidence_->kinds.append(kind);
    recipe_.type = kind;
    family_ = known->family;
    if (family_ == KindFamily::Special) {
      error_ = QStringLiteral("this program does not edit recipes of the kind %1").arg(kind);
    } else if (family_ == KindFamily::Crafting) {
      readCrafting();
    } else {
      readGroup();
      readSlots(*known);
      readResult(*known);
      if (family_ == KindFamily::Cooking) readCookingNumbers(*known);
      if (evidence_ != nullptr && known->result == KindResult::None &&
          Member(doc_, QStringLiteral("pattern")) != nullptr) {
        evidence_->trimPatternSeen = true;
      }
    }
    if (error_.isEmpty() && editableOnly_ && !known->editable) {
      error_ = QStringLiteral("this program does not edit recipes of the kind %1").arg(kind);
    }
    if (!error_.isEmpty()) return Result<Recipe>::Failure(error_);
    keepOtherMembers();
    return std::move(recipe_);
  }

 private:
  void fail(const QString& reason) {
    if (error_.isEmpty()) error_ = reason;
  }
  void own(const char* name) { owned_.push_back(QLatin1StringView(name)); }

  // One item reference of an ingredient's object form, or nothing when the object holds more
  // than the game's one "item" or "tag" (a mod's ingredient, a count).
  std::optional<QString> objectRef(const JsonValue& object) {
    const JsonObject& o = object.asObject();
    if (o.size() != 1) return std::nullopt;
    const QString ref = ReadItemRef(object);
    if (ref.isEmpty() || ref == QStringLiteral("#")) return std::nullopt;
    if (evidence_ != nullptr) evidence_->objectIngredientSeen = true;
    return ref;
  }

  // The alternatives of an ingredient in any form; nullopt (and a reason) when it has none of
  // them.
  std::optional<QStringList> ingredient(const JsonValue& value, const QString& slot) {
    QStringList items;
    auto one = [&](const JsonValue& v) {
      // "#" alone names no tag: the object form ({"tag": ""}) is refused too, so a recipe
      // written from it would not read back.
      if (v.isString() && !v.asString().isEmpty() && v.asString() != QStringLiteral("#")) {
        if (evidence_ != nullptr) evidence_->stringIngredientSeen = true;
        items.append(v.asString());
        return true;
      }
      if (v.isObject()) {
        if (std::optional<QString> ref = objectRef(v)) {
          items.append(*ref);
          return true;
        }
      }
      return false;
    };
    bool ok = true;
    if (value.isArray()) {
      // An empty list (matching nothing) is representable: a cell without alternatives.
      for (const JsonValue& element : value.asArray()) ok = ok && one(element);
    } else {
      ok = one(value);
    }
    if (!ok) {
      fail(QStringLiteral("%1 holds an ingredient this program cannot represent").arg(slot));
      return std::nullopt;
    }
    return items;
  }

  void readGroup() {
    own("type");
    own("group");
    if (const JsonValue* group = Member(doc_, QStringLiteral("group"))) {
      if (group->isString()) {
        recipe_.group = group->asString();
      } else {
        fail(QStringLiteral("\"group\" is not a text"));
      }
    }
  }

  void readCrafting() {
    readGroup();
    own("result");
    if (recipe_.type == kCraftingShaped) {
      own("pattern");
      own("key");
      readPattern();
      readKey();
    } else {
      own("ingredients");
      const JsonValue* list = Member(doc_, QStringLiteral("ingredients"));
      if (list == nullptr || !list->isArray()) {
        fail(QStringLiteral("\"ingredients\" is not a list"));
      } else {
        int number = 0;
        for (const JsonValue& element : list->asArray()) {
          ++number;
          std::optional<QStringList> items =
              ingredient(element, QStringLiteral("ingredient %1").arg(number));
          if (!items) return;
          recipe_.ingredients.push_back({*items});
        }
      }
    }
    readCraftingResult();
  }

  void readPattern() {
    const JsonValue* pattern = Member(doc_, QStringLiteral("pattern"));
    if (pattern == nullptr || !pattern->isArray() || pattern->asArray().empty()) {
      fail(QStringLiteral("\"pattern\" is not a list of rows"));
      return;
    }
    const JsonArray& rows = pattern->asArray();
    if (rows.size() > recipe_.pattern.size()) {
      fail(QStringLiteral("the pattern has more than three rows"));
      return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i].isString() || rows[i].asString().size() > 3) {
        fail(QStringLiteral("row %1 of the pattern is not a text of up to three letters")
                 .arg(i + 1));
        return;
      }
      // The record has no way to say "a row without symbols" ("" is a row the file leaves
      // out), so such a row would vanish on the next write; the game refuses the recipe
      // anyway, and a refused file is kept as the author wrote it.
      if (rows[i].asString().isEmpty()) {
        fail(QStringLiteral("row %1 of the pattern is empty").arg(i + 1));
        return;
      }
      recipe_.pattern[i] = rows[i].asString();
    }
  }

  void readKey() {
    const JsonValue* key = Member(doc_, QStringLiteral("key"));
    if (key == nullptr || !key->isObject()) {
      fail(QStringLiteral("\"key\" is not an object"));
      return;
    }
    for (const JsonMember& member : key->asObject().members()) {
      std::optional<QStringList> items =
          ingredient(*member.value, QStringLiteral("key %1").arg(Quoted(member.name)));
      if (!items) return;
      recipe_.key.push_back({member.name, *items});
    }
  }

  // The members of a result object other than the ones named: kept for writing back.
  void keepResultMembers(const JsonValue& result, std::initializer_list<const char*> owned) {
    JsonValue kept = JsonValue::MakeObject();
    for (const JsonMember& member : result.asObject().members()) {
      bool isOwned = false;
      for (const char* name : owned) isOwned = isOwned || member.name == QLatin1String(name);
      if (isOwned) continue;
      // Item data is kept in one form whatever version wrote it (the newest row's, which
      // says all of it), so equal data makes equal recipes; the writer gives each row its own.
      const JsonValue inOrder = InTextOrder(*member.value);
      if (member.name == QLatin1String("components") && inOrder.isObject()) {
        Result<JsonValue> data = ConvertComponents(inOrder, NewestRow());
        if (data) {
          kept.asObject().set(member.name, std::move(*data));
          continue;
        }
      }
      kept.asObject().set(member.name, inOrder);
    }
    if (!kept.asObject().empty()) recipe_.keptResultMembers = ComposeJson(kept);
  }

  std::optional<qint32> count(const JsonValue& holder) {
    const JsonValue* count = Member(holder, QStringLiteral("count"));
    if (count == nullptr) return 1;
    std::optional<qint32> n = WholeNumber(*count);
    if (!n || *n < 1) fail(QStringLiteral("the result's \"count\" is not a number of items"));
    return n;
  }

  void readCraftingResult() {
    const JsonValue* result = Member(doc_, QStringLiteral("result"));
    if (result == nullptr) {
      fail(QStringLiteral("the recipe has no \"result\""));
      return;
    }
    if (result->isString()) {
      if (evidence_ != nullptr) evidence_->bareResultSeen = true;
      recipe_.result = {result->asString(), 1};
      return;
    }
    if (!result->isObject()) {
      fail(QStringLiteral("the result is neither an object nor an item id"));
      return;
    }
    const JsonValue* id = Member(*result, QStringLiteral("id"));
    const JsonValue* item = Member(*result, QStringLiteral("item"));
    const JsonValue* name = id != nullptr ? id : item;
    if (name == nullptr || !name->isString()) {
      fail(QStringLiteral("the result names no item"));
      return;
    }
    if (evidence_ != nullptr)
      (id != nullptr ? evidence_->idResultSeen : evidence_->itemResultSeen) = true;
    recipe_.result.item = name->asString();
    if (std::optional<qint32> n = count(*result)) recipe_.result.count = *n;
    keepResultMembers(*result, {id != nullptr ? "id" : "item", "count"});
  }

  // The kind's one-ingredient slots ("ingredient"; "template", "base", "addition"; "input",
  // "material") into Recipe::ingredients, in the table's order. A smithing slot may be absent
  // (the game makes template and addition optional): it reads as an absent entry.
  void readSlots(const RecipeKind& kind) {
    for (const QString& slot : kind.slotMembers) {
      owned_.emplace_back(slot);
      const JsonValue* value = Member(doc_, slot);
      if (value == nullptr) {
        if (!kind.optionalSlots.contains(slot)) {
          fail(QStringLiteral("the recipe has no %1").arg(Quoted(slot)));
          return;
        }
        recipe_.ingredients.push_back({{}, true});
        continue;
      }
      const QString where = kind.slotMembers.size() == 1 ? QStringLiteral("the ingredient")
                                                         : QStringLiteral("the %1").arg(slot);
      std::optional<QStringList> items = ingredient(*value, where);
      if (!items) return;
      recipe_.ingredients.push_back({*items});
    }
  }

  void readResult(const RecipeKind& kind) {
    switch (kind.result) {
      case KindResult::None:
        break;
      case KindResult::Crafting:
        own("result");
        readCraftingResult();
        break;
      case KindResult::Cooking:
        readItemResult(false, true);
        break;
      case KindResult::Stonecutting:
        readItemResult(true, true);
        break;
      case KindResult::Transmute:
        // An item id (1.21.2 – 1.21.4) or an object with a count (1.21.5 on).
        readItemResult(true, false);
        if (evidence_ != nullptr && Member(doc_, QStringLiteral("result")) != nullptr) {
          (Member(doc_, QStringLiteral("result"))->isString()
               ? evidence_->stringTransmuteResultSeen
               : evidence_->objectTransmuteResultSeen) = true;
        }
        break;
    }
  }

  // A cooking, stonecutting or transmute result: a string, or an object with "id" (or
  // "item"). A stonecutting result of the string form has its count beside it.
  void readItemResult(bool withCount, bool evidence) {
    own("result");
    const JsonValue* result = Member(doc_, QStringLiteral("result"));
    if (result == nullptr) {
      fail(QStringLiteral("the recipe has no \"result\""));
      return;
    }
    FormEvidence* seen = evidence ? evidence_ : nullptr;
    if (result->isString()) {
      if (seen != nullptr) seen->stringCookingResultSeen = true;
      recipe_.result.item = result->asString();
      if (withCount && family_ == KindFamily::Stonecutting) {
        own("count");
        if (std::optional<qint32> n = count(doc_)) recipe_.result.count = *n;
      } else if (withCount) {
        recipe_.result.count = 1;
      }
      return;
    }
    const JsonValue* id = Member(*result, QStringLiteral("id"));
    const JsonValue* item = Member(*result, QStringLiteral("item"));
    const JsonValue* name = id != nullptr ? id : item;
    if (name == nullptr || !name->isString()) {
      fail(QStringLiteral("the result names no item"));
      return;
    }
    if (seen != nullptr) seen->objectCookingResultSeen = true;
    recipe_.result.item = name->asString();
    if (withCount) {
      if (std::optional<qint32> n = count(*result)) recipe_.result.count = *n;
      keepResultMembers(*result, {id != nullptr ? "id" : "item", "count"});
    } else {
      // A cooking count (26.1 on) is not the editor's: it stays with the result as it was.
      keepResultMembers(*result, {id != nullptr ? "id" : "item"});
    }
  }

  void readCookingNumbers(const RecipeKind& kind) {
    own("experience");
    own("cookingtime");
    if (const JsonValue* xp = Member(doc_, QStringLiteral("experience"))) {
      const double value = !xp->isNumber()   ? 0.0
                           : xp->isInteger() ? static_cast<double>(xp->asInteger())
                                             : xp->asDouble();
      // The text form has no infinity: a number beyond the double range is no experience.
      if (!xp->isNumber() || !std::isfinite(value)) {
        fail(QStringLiteral("\"experience\" is not a number"));
      } else {
        recipe_.experience = value;
      }
    }
    // An absent cooking time is the game's default for the kind: written out, it keeps its
    // meaning in any version.
    recipe_.cookingtime = kind.defaultCookingTime;
    if (const JsonValue* time = Member(doc_, QStringLiteral("cookingtime"))) {
      std::optional<qint32> n = WholeNumber(*time);
      if (!n) {
        fail(QStringLiteral("\"cookingtime\" is not a whole number"));
      } else {
        recipe_.cookingtime = *n;
      }
    }
  }

  void keepOtherMembers() {
    JsonValue kept = JsonValue::MakeObject();
    for (const JsonMember& member : doc_.asObject().members()) {
      bool owned = false;
      for (QAnyStringView name : owned_) {
        owned = owned || QAnyStringView::equal(member.name, name);
      }
      if (!owned) kept.asObject().set(member.name, InTextOrder(*member.value));
    }
    if (!kept.asObject().empty()) recipe_.keptMembers = ComposeJson(kept);
  }

  const JsonValue& doc_;
  FormEvidence* evidence_;
  bool editableOnly_;
  Recipe recipe_;
  KindFamily family_ = KindFamily::Special;
  // At most seven names, literals or the kinds table's own: a list of views beats a set.
  std::vector<QAnyStringView> owned_;
  QString error_;
};

}  // namespace

QString ReadItemRef(const JsonValue& object) {
  const JsonValue* item = Member(object, QStringLiteral("item"));
  if (item != nullptr && item->isString() && !item->asString().isEmpty()) return item->asString();
  const JsonValue* tag = Member(object, QStringLiteral("tag"));
  if (tag != nullptr && tag->isString() && !tag->asString().isEmpty()) {
    return u'#' + tag->asString();
  }
  return QString();
}

JsonValue ParseKeptMembers(const QByteArray& text) {
  if (!text.isEmpty()) {
    std::optional<JsonValue> parsed = ParseJson(text);
    if (parsed && parsed->isObject()) return InTextOrder(*parsed);
  }
  return JsonValue::MakeObject();
}

Result<Recipe> ReadRecipeJson(const JsonValue& document, FormEvidence* evidence) {
  return Reading(document, evidence).run();
}

Result<Recipe> ReadAnyKindRecipeJson(const JsonValue& document, FormEvidence* evidence) {
  return Reading(document, evidence, false).run();
}

Result<Recipe> ReadRecipeJson(const JsonCursor& json, FormEvidence* evidence) {
  const JsonValue* current = json.JsonGetValue(QString());
  if (current == nullptr) return Result<Recipe>::Failure(QStringLiteral("no document is open"));
  return ReadRecipeJson(*current, evidence);
}

Result<Recipe> ReadRecipeBytes(const QByteArray& bytes, FormEvidence* evidence) {
  const std::optional<JsonValue> document = ParseJson(bytes);
  if (!document) return Result<Recipe>::Failure(QStringLiteral("not a JSON document"));
  return ReadRecipeJson(*document, evidence);
}
