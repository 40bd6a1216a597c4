#include "check/game_rules.h"

#include "catalogue/catalogue.h"
#include "format/recipe_writer.h"

#include <QSet>

#include <cmath>
#include <optional>

namespace {

const QString kMinecraftPrefix = QStringLiteral("minecraft:");

QString Quoted(const QString& text) {
  return u'"' + text + u'"';
}

// What a rule looks at: the recipe object, its kind, the game version reading it, and the
// catalogue for the items' stack sizes (nullptr when there is none).
struct RuleInput {
  const JsonObject& recipe;
  const RecipeKind& kind;
  const FormatRow& row;
  const Catalogue* catalogue;

  const JsonValue* member(const char* name) const { return recipe.find(QString::fromLatin1(name)); }
  bool isShaped() const { return kind.kind == kCraftingShaped; }
  bool isShapeless() const { return kind.kind == kCraftingShapeless; }
};

// Each test returns what breaks its rule, one clause each; nothing when the recipe keeps it. A
// member of the wrong type is left to the reader, which names it: a rule only judges what it can
// read.
using RuleTest = QStringList (*)(const RuleInput&);

// The members a recipe of the kind cannot do without: the grid kinds' own, the kind's slots
// that are not optional, its result, and a trim's pattern where the row names one.
QStringList RequiredMembers(const RuleInput& in) {
  QStringList required;
  if (in.isShaped()) required << QStringLiteral("pattern") << QStringLiteral("key");
  if (in.isShapeless()) required << QStringLiteral("ingredients");
  for (const QString& slot : in.kind.slotMembers) {
    if (!in.kind.optionalSlots.contains(slot)) required << slot;
  }
  if (in.kind.result != KindResult::None) required << QStringLiteral("result");
  if (in.kind.family == KindFamily::Smithing && in.kind.result == KindResult::None &&
      in.row.trimNamesPattern) {
    required << QStringLiteral("pattern");
  }
  return required;
}

QStringList MissingMembers(const RuleInput& in) {
  QStringList missing;
  for (const QString& name : RequiredMembers(in)) {
    if (in.recipe.find(name) == nullptr)
      missing << QStringLiteral("it has no %1").arg(Quoted(name));
  }
  return missing;
}

// The rows of a shaped recipe's pattern when it is a list of texts; nullopt otherwise.
std::optional<QStringList> PatternRows(const RuleInput& in) {
  if (!in.isShaped()) return std::nullopt;
  const JsonValue* pattern = in.member("pattern");
  if (pattern == nullptr || !pattern->isArray()) return std::nullopt;
  QStringList rows;
  for (const JsonValue& row : pattern->asArray()) {
    if (!row.isString()) return std::nullopt;
    rows << row.asString();
  }
  return rows;
}

// The symbols of a shaped recipe's key when it is an object; nullopt otherwise.
std::optional<QStringList> KeySymbols(const RuleInput& in) {
  if (!in.isShaped()) return std::nullopt;
  const JsonValue* key = in.member("key");
  if (key == nullptr || !key->isObject()) return std::nullopt;
  QStringList symbols;
  for (const JsonMember& member : key->asObject().members()) symbols << member.name;
  return symbols;
}

bool IsSymbol(const QString& name) {
  return name.size() == 1 && name != QStringLiteral(" ");
}

QStringList PatternShape(const RuleInput& in) {
  const std::optional<QStringList> rows = PatternRows(in);
  if (!rows) return {};
  if (rows->isEmpty()) return {QStringLiteral("it has no rows")};
  QStringList broken;
  if (rows->size() > 3) broken << QStringLiteral("it has %1 rows").arg(rows->size());
  const qsizetype width = rows->front().size();
  for (qsizetype i = 0; i < rows->size(); ++i) {
    const qsizetype size = (*rows)[i].size();
    if (size != width) {
      broken << QStringLiteral("row %1 is %2 wide and row 1 is %3").arg(i + 1).arg(size).arg(width);
    } else if (size == 0 || size > 3) {
      broken << QStringLiteral("row %1 is %2 wide").arg(i + 1).arg(size);
    }
  }
  return broken;
}

QStringList KeySymbolForm(const RuleInput& in) {
  const std::optional<QStringList> symbols = KeySymbols(in);
  if (!symbols) return {};
  QStringList broken;
  for (const QString& symbol : *symbols) {
    if (!IsSymbol(symbol)) broken << QStringLiteral("the key has %1").arg(Quoted(symbol));
  }
  return broken;
}

QStringList UndefinedSymbols(const RuleInput& in) {
  const std::optional<QStringList> rows = PatternRows(in);
  const std::optional<QStringList> symbols = KeySymbols(in);
  if (!rows || !symbols) return {};
  QStringList broken;
  for (const QString& row : *rows) {
    for (const QChar c : row) {
      const QString symbol(c);
      if (c != u' ' && !symbols->contains(symbol) && !broken.contains(Quoted(symbol))) {
        broken << Quoted(symbol);
      }
    }
  }
  if (broken.isEmpty()) return {};
  return {QStringLiteral("the key lacks %1").arg(broken.join(QStringLiteral(", ")))};
}

QStringList UnusedSymbols(const RuleInput& in) {
  const std::optional<QStringList> rows = PatternRows(in);
  const std::optional<QStringList> symbols = KeySymbols(in);
  if (!rows || !symbols) return {};
  const QString all = rows->join(QString());
  QStringList unused;
  for (const QString& symbol : *symbols) {
    // A symbol of the wrong form breaks the key's own rule; it is not counted twice.
    if (IsSymbol(symbol) && !all.contains(symbol)) unused << Quoted(symbol);
  }
  if (unused.isEmpty()) return {};
  return {QStringLiteral("the pattern does not use %1").arg(unused.join(QStringLiteral(", ")))};
}

QStringList IngredientCount(const RuleInput& in) {
  if (!in.isShapeless()) return {};
  const JsonValue* list = in.member("ingredients");
  if (list == nullptr || !list->isArray()) return {};
  const std::size_t count = list->asArray().size();
  if (count >= 1 && count <= 9) return {};
  return {QStringLiteral("it has %1").arg(count)};
}

// Every list of alternatives of the kind: the key's values, the shapeless ingredients, the
// one-ingredient slots. Smithing slots are left alone: whether the game takes an empty list
// there as "no item" differs between releases, and the checker does not guess.
QStringList EmptyAlternatives(const RuleInput& in) {
  std::vector<std::pair<QString, const JsonValue*>> lists;
  if (in.isShaped()) {
    if (const JsonValue* key = in.member("key"); key != nullptr && key->isObject()) {
      for (const JsonMember& member : key->asObject().members()) {
        lists.emplace_back(QStringLiteral("key %1").arg(Quoted(member.name)), member.value.get());
      }
    }
  }
  if (in.isShapeless()) {
    if (const JsonValue* ingredients = in.member("ingredients");
        ingredients != nullptr && ingredients->isArray()) {
      int number = 0;
      for (const JsonValue& element : ingredients->asArray()) {
        lists.emplace_back(QStringLiteral("ingredient %1").arg(++number), &element);
      }
    }
  }
  if (in.kind.family != KindFamily::Smithing) {
    for (const QString& slot : in.kind.slotMembers) {
      if (const JsonValue* value = in.recipe.find(slot)) lists.emplace_back(Quoted(slot), value);
    }
  }
  QStringList broken;
  for (const auto& [where, value] : lists) {
    if (value->isArray() && value->asArray().empty())
      broken << QStringLiteral("%1 is []").arg(where);
  }
  return broken;
}

// The item stack of 1.20.5 (the one that names its item "id" and carries components) brought
// the range 1 to 99; before, the game asked only for at least one item.
bool CountsUpTo99(const FormatRow& row) {
  return row.craftingResult == CraftingResultForm::IdObject;
}

// A whole number a member holds; nullopt for anything else (a member of the wrong type or a
// fraction is the reader's to name).
std::optional<double> WholeNumber(const JsonValue* value) {
  if (value == nullptr || !value->isNumber()) return std::nullopt;
  const double n = value->isInteger() ? static_cast<double>(value->asInteger()) : value->asDouble();
  if (!std::isfinite(n) || std::trunc(n) != n) return std::nullopt;
  return n;
}

QStringList ResultCount(const RuleInput& in) {
  if (in.kind.result == KindResult::None) return {};
  const JsonValue* result = in.member("result");
  // A stonecutting result of the string form has its count beside it.
  const JsonValue* count = result == nullptr    ? nullptr
                           : result->isObject() ? result->asObject().find(QStringLiteral("count"))
                           : in.kind.family == KindFamily::Stonecutting ? in.member("count")
                                                                        : nullptr;
  const std::optional<double> whole = WholeNumber(count);
  if (!whole) return {};
  const double n = *whole;
  const bool capped = CountsUpTo99(in.row);
  if (n >= 1 && (!capped || n <= 99)) return {};
  return {QStringLiteral("the count is %1, and Minecraft %2 takes %3")
              .arg(QString::number(n, 'g', 17), in.row.label,
                   capped ? QStringLiteral("1 to 99") : QStringLiteral("at least 1"))};
}

// A result the game reads as a strict item stack (1.20.5 to before 26.1): its object and its
// item's full id; nullopt for any other result, or with no catalogue to judge it by. Cooking
// results are single items (their count is not read); a result written as an id is one item.
struct StrictResult {
  const JsonObject* stack;
  QString item;
};
std::optional<StrictResult> StrictResultOf(const RuleInput& in) {
  if (!in.row.resultWithinStackSize || in.catalogue == nullptr) return std::nullopt;
  if (in.kind.result == KindResult::None || in.kind.result == KindResult::Cooking) {
    return std::nullopt;
  }
  const JsonValue* result = in.member("result");
  if (result == nullptr || !result->isObject()) return std::nullopt;
  const JsonValue* id = result->asObject().find(QStringLiteral("id"));
  if (id == nullptr || !id->isString()) return std::nullopt;
  QString item = id->asString();
  if (!item.contains(u':')) item.prepend(kMinecraftPrefix);
  return StrictResult{&result->asObject(), std::move(item)};
}

// The item stack of 1.20.5 is read strictly: more items than one stack of the item holds is an
// error. The stack's size is the item's own unless the result's components set it: a
// "max_stack_size" component (1 to 99) replaces it, and removing the component leaves the game's
// fallback of one. Cooking results are single items (their count is not read), a transmute
// result written as an id is one item, and a size neither the catalogue nor the components give
// is not guessed. An item that wears out is judged by the next rule.
QStringList ResultStackSize(const RuleInput& in) {
  const std::optional<StrictResult> strict = StrictResultOf(in);
  if (!strict) return {};
  const JsonObject& stack = *strict->stack;
  const QString& item = strict->item;
  const JsonValue* countValue = stack.find(QStringLiteral("count"));
  const std::optional<double> count =
      countValue == nullptr ? std::optional<double>(1) : WholeNumber(countValue);
  // A count outside 1 to 99 breaks the count's own rule; it is not named twice.
  if (!count || *count < 1 || *count > 99) return {};

  int limit = 0;
  bool fromComponent = false;
  if (const JsonValue* components = stack.find(QStringLiteral("components"));
      components != nullptr && components->isObject()) {
    const JsonObject& set = components->asObject();
    const JsonValue* given = nullptr;
    bool removed = false;
    for (const QString& name :
         {QStringLiteral("max_stack_size"), kMinecraftPrefix + QStringLiteral("max_stack_size")}) {
      if (const JsonValue* value = set.find(name)) given = value;
      removed = removed || set.find(u'!' + name) != nullptr;
    }
    if (given != nullptr && removed) return {};  // contradicts itself: the reader's to name
    if (given != nullptr) {
      // A size out of the component's range is the component check's to name.
      const std::optional<double> size = WholeNumber(given);
      if (!size || *size < 1 || *size > 99) return {};
      limit = static_cast<int>(*size);
      fromComponent = true;
    } else if (removed) {
      limit = 1;
      fromComponent = true;
    }
  }
  if (!fromComponent) {
    const Item* known = in.catalogue->FindItem(item);
    if (known == nullptr || known->maxStackSize <= 0) return {};
    limit = known->maxStackSize;
  }
  if (*count <= limit) return {};
  const QString number = QString::number(static_cast<int>(*count));
  if (fromComponent) {
    return {QStringLiteral("the count is %1, and its max_stack_size component makes one stack of "
                           "%2 hold %3")
                .arg(number, item)
                .arg(limit)};
  }
  return {
      QStringLiteral("the count is %1, and one stack of %2 holds %3").arg(number, item).arg(limit)};
}

// The same strict reading refuses a stack that wears out (a "max_damage" component, which a tool
// has by default) and stacks to more than one (a "max_stack_size" component above one, or an
// item's own size), whatever its count.
QStringList DamageableStack(const RuleInput& in) {
  const std::optional<StrictResult> strict = StrictResultOf(in);
  if (!strict) return {};
  const JsonObject& stack = *strict->stack;
  const QString& item = strict->item;
  const Item* known = in.catalogue->FindItem(item);
  // What the components set or take away, by either spelling of its name.
  const JsonObject* set = nullptr;
  if (const JsonValue* components = stack.find(QStringLiteral("components"));
      components != nullptr && components->isObject()) {
    set = &components->asObject();
  }
  auto given = [set](const char* name) -> const JsonValue* {
    if (set == nullptr) return nullptr;
    const QString bare = QString::fromLatin1(name);
    const JsonValue* v = set->find(bare);
    return v != nullptr ? v : set->find(kMinecraftPrefix + bare);
  };
  auto removed = [set](const char* name) {
    const QString bare = QString::fromLatin1(name);
    return set != nullptr && (set->find(u'!' + bare) != nullptr ||
                              set->find(u'!' + kMinecraftPrefix + bare) != nullptr);
  };
  const bool damageable = given("max_damage") != nullptr ||
                          (known != nullptr && known->wearsOut && !removed("max_damage"));
  if (!damageable) return {};
  int size = 0;
  if (const JsonValue* raised = given("max_stack_size")) {
    const std::optional<double> n = WholeNumber(raised);
    if (!n || *n < 1 || *n > 99) return {};  // the component check's to name
    size = static_cast<int>(*n);
  } else if (removed("max_stack_size")) {
    size = 1;
  } else if (known != nullptr) {
    size = known->maxStackSize;
  }
  if (size <= 1) return {};
  return {QStringLiteral("%1 wears out, and one stack of it would hold %2").arg(item).arg(size)};
}

struct GameRule {
  const char* check;
  const char* rule;  // completes "Not readable by the game: …"
  RuleTest broken;
};

// The game's own rules of recipe files.
const GameRule kRules[] = {
    {"required-member", "a recipe has every member its kind needs", MissingMembers},
    {"pattern-shape", "a pattern has 1 to 3 rows, all equally wide, of 1 to 3 symbols",
     PatternShape},
    {"key-symbol", "a key symbol is a single character other than space", KeySymbolForm},
    {"undefined-symbol", "every symbol of the pattern except space is in the key",
     UndefinedSymbols},
    {"unused-symbol", "every symbol of the key is used in the pattern", UnusedSymbols},
    {"ingredient-count", "a shapeless recipe has 1 to 9 ingredients", IngredientCount},
    {"empty-alternatives", "a list of alternatives holds at least one item", EmptyAlternatives},
    {"result-count", "a result is a number of items the game makes", ResultCount},
    {"result-stack-size", "a result is no more items than one stack holds", ResultStackSize},
    {"damageable-stack", "an item that wears out does not stack", DamageableStack},
};

}  // namespace

std::vector<GameRuleBreak> GameRuleBreaks(const JsonValue& document, const FormatRow& row,
                                          const Catalogue* catalogue) {
  if (!document.isObject()) return {};
  const JsonValue* type = document.asObject().find(QStringLiteral("type"));
  if (type == nullptr || !type->isString()) return {};
  QString kindName = type->asString();
  if (kindName.startsWith(kMinecraftPrefix)) kindName = kindName.mid(kMinecraftPrefix.size());
  const RecipeKind* kind = FindRecipeKind(kindName);
  if (kind == nullptr || kind->family == KindFamily::Special || !row.HasKind(kind->kind)) return {};
  const RuleInput input{document.asObject(), *kind, row, catalogue};
  std::vector<GameRuleBreak> breaks;
  for (const GameRule& rule : kRules) {
    const QStringList broken = rule.broken(input);
    if (broken.isEmpty()) continue;
    breaks.push_back({QString::fromLatin1(rule.check),
                      QStringLiteral("Not readable by the game: %1 (%2)")
                          .arg(QString::fromLatin1(rule.rule), broken.join(QStringLiteral("; ")))});
  }
  return breaks;
}

std::vector<GameRuleBreak> GameRuleBreaks(const Recipe& recipe, const FormatRow& row,
                                          const Catalogue* catalogue) {
  // Only the shape of the written recipe matters here, not which items a tag holds: a tag among
  // alternatives stays a tag instead of failing the write.
  RecipeWriteContext context;
  context.resolveTag = [](const QString& tag) {
    return std::optional<QStringList>(QStringList{tag});
  };
  const Result<JsonValue> written = RecipeToJson(recipe, row, context);
  if (!written) return {};
  return GameRuleBreaks(*written, row, catalogue);
}
