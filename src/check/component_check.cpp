// The item data of results ("components") as the target's game reads it: ids the game does
// not have, components the target's version does not know, enchantment levels outside 1–255,
// names and lore that are not text, stack sizes outside 1–99, and data on a result of a game
// that reads none.
#include "check/check_context.h"

#include "format/item_components.h"
#include "json/json_value.h"

namespace check {
namespace {

// Gives the "components" member of the document's "result", or null when the document or "result"
// is not an object or "result" has no such member; the caller then skips that recipe.
const JsonValue* ResultComponents(const JsonValue& document) {
  if (!document.isObject()) return nullptr;
  const JsonValue* result = document.asObject().find(QStringLiteral("result"));
  if (result == nullptr || !result->isObject()) return nullptr;
  return result->asObject().find(QStringLiteral("components"));
}

// A text as the row reads it: from 1.21.5 the text itself, before a string of JSON text.
bool IsText(const JsonValue& value, const FormatRow& row) {
  if (row.componentText == ComponentTextForm::Inline) {
    return value.isString() || value.isObject() || value.isArray();
  }
  // These rows need a string that ReadItemText reads, so an object or array fails here even when
  // it would be valid inline text.
  return value.isString() && ReadItemText(value).has_value();
}

// Chooses the message for a value IsText refused: on a JsonString row an object or array is told
// it uses the inline form; anything else, such as a number or a string ReadItemText cannot read,
// gets the plain message.
QString TextProblem(const JsonValue& value, const FormatRow& row) {
  if (row.componentText == ComponentTextForm::JsonString && !value.isString() &&
      (value.isObject() || value.isArray())) {
    return QStringLiteral(
               "is written as the text itself, the form of 1.21.5 on; Minecraft %1 "
               "reads a string holding JSON text")
        .arg(row.label);
  }
  return QStringLiteral("is not valid JSON text");
}

// Checks one recipe's components against the target row and appends findings to the shared vector.
// It holds only references, so the row, recipe and vector must outlive it; CheckComponents makes
// one as a temporary for each recipe.
class ComponentChecking {
 public:
  ComponentChecking(const FormatRow& row, const CheckedRecipe& recipe,
                    std::vector<Finding>& findings)
      : row_(row), recipe_(recipe), findings_(findings) {}

  void run(const JsonValue& components) {
    if (!components.isObject()) {
      add(FindingLevel::Error, QStringLiteral("component-form"),
          QStringLiteral("The result's \"components\" is not an object"));
      return;
    }
    // An empty object raises nothing, even on a row that reads no components.
    if (components.asObject().empty()) return;
    // One error covers the whole object on such a row; its members are not checked one by one.
    if (!row_.resultComponents) {
      add(FindingLevel::Error, QStringLiteral("component-version"),
          QStringLiteral("The result carries item data (components), which Minecraft %1 does not "
                         "read: the result comes out as a plain item")
              .arg(row_.label));
      return;
    }
    for (const JsonMember& member : components.asObject().members()) {
      checkOne(member.name, *member.value);
    }
  }

 private:
  void add(FindingLevel level, const QString& check, const QString& message) {
    Add(findings_, level, check, recipe_.name, recipe_.path, message);
  }

  void checkOne(const QString& key, const JsonValue& value) {
    const QString name = ComponentName(key);
    // After a leading '!' is dropped, a key with no namespace or the minecraft: namespace counts
    // as the game's: "!minecraft:lore" and "lore" do, "mymod:glow" does not and gets the warning
    // below.
    const bool vanilla =
        !key.mid(key.startsWith(u'!') ? 1 : 0).contains(u':') ||
        key.mid(key.startsWith(u'!') ? 1 : 0).startsWith(QLatin1String("minecraft:"));
    if (!vanilla || !IsKnownComponent(name)) {
      add(FindingLevel::Warning, QStringLiteral("unknown-component"),
          QStringLiteral("The result's component %1 is not one the game has: a misspelling, "
                         "or a mod's (the game refuses the recipe without the mod)")
              .arg(key));
      return;
    }
    if (!RowHasComponent(row_, name)) {
      add(FindingLevel::Error, QStringLiteral("component-version"),
          QStringLiteral("The result's component %1 does not exist in Minecraft %2")
              .arg(key, row_.label));
      return;
    }
    // A key with '!' has passed the name and version checks above; its value is not examined.
    if (key.startsWith(u'!')) return;
    if (name == QLatin1String("custom_name") || name == QLatin1String("item_name")) {
      if (!IsText(value, row_)) {
        add(FindingLevel::Error, QStringLiteral("text-json"),
            QStringLiteral("The result's %1 %2").arg(key, TextProblem(value, row_)));
      }
    } else if (name == QLatin1String("lore")) {
      if (!value.isArray()) {
        add(FindingLevel::Error, QStringLiteral("text-json"),
            QStringLiteral("The result's %1 is not a list of lines").arg(key));
        return;
      }
      int line = 0;
      for (const JsonValue& text : value.asArray()) {
        ++line;
        if (!IsText(text, row_)) {
          add(FindingLevel::Error, QStringLiteral("text-json"),
              QStringLiteral("Line %1 of the result's %2 %3")
                  .arg(line)
                  .arg(key, TextProblem(text, row_)));
        }
      }
    } else if (name == QLatin1String("enchantments") ||
               name == QLatin1String("stored_enchantments")) {
      checkLevels(key, value);
    } else if (name == QLatin1String("max_stack_size")) {
      // Whole means an integer, or a double equal to its value cut to qint64: 16.0 is whole, 16.5
      // is not.
      const bool whole =
          value.isInteger() ||
          (value.isDouble() && value.asDouble() == static_cast<qint64>(value.asDouble()));
      // A non-number gets 0, below the range, though its whole being false already flags it; so 64
      // passes while 0, 100 and 16.5 are flagged.
      const double n = value.isInteger()  ? static_cast<double>(value.asInteger())
                       : value.isDouble() ? value.asDouble()
                                          : 0.0;
      if (!whole || n < 1 || n > 99) {
        add(FindingLevel::Error, QStringLiteral("stack-size"),
            QStringLiteral("The result's %1 is %2; the game takes a whole number from 1 to 99")
                .arg(key, CompactJson(value)));
      }
    }
  }

  // Takes the level map from a "levels" member when there is one, as in
  // {"levels":{"minecraft:sharpness":5}}, otherwise from the object itself, as in
  // {"minecraft:sharpness":5}; a non-object value or "levels" is passed over without a finding.
  void checkLevels(const QString& key, const JsonValue& value) {
    if (!value.isObject()) return;
    const JsonValue* levels = value.asObject().find(QStringLiteral("levels"));
    const JsonValue& map = levels != nullptr ? *levels : value;
    if (!map.isObject()) return;
    for (const JsonMember& member : map.asObject().members()) {
      // show_in_tooltip is skipped only in the flat form; inside "levels" it would be read as an
      // enchantment.
      if (levels == nullptr && member.name == QLatin1String("show_in_tooltip")) continue;
      const JsonValue& level = *member.value;
      // Only integers count, so 5.0 is flagged here though max_stack_size accepts 16.0; the
      // short-circuit keeps asInteger from being read on a non-integer.
      const bool whole = level.isInteger();
      if (!whole || level.asInteger() < 1 || level.asInteger() > 255) {
        add(FindingLevel::Error, QStringLiteral("enchantment-level"),
            QStringLiteral("The result's %1 gives %2 the level %3; the game takes 1 to 255")
                .arg(key, member.name, CompactJson(level)));
      }
    }
  }

  const FormatRow& row_;
  const CheckedRecipe& recipe_;
  std::vector<Finding>& findings_;
};

}  // namespace

void CheckComponents(const Context& context, std::vector<Finding>& findings) {
  // The map holds pointers into context.files, which must stay unchanged while it is used.
  QHash<QString, const QByteArray*> bytes;
  for (const PackFile& file : context.files) bytes.insert(file.path, &file.bytes);
  for (const CheckedRecipe& recipe : context.recipes) {
    const QByteArray* file = bytes.value(recipe.path, nullptr);
    if (file == nullptr) continue;
    // A file that neither spells out the name nor holds an escape that could spell it has no
    // "components": most recipes have none, and are passed over without being parsed again.
    if (!file->contains("components") && !file->contains('\\')) continue;
    const std::optional<JsonValue> document = ParseJson(*file);
    // A file that does not parse gives no finding here.
    if (!document) continue;
    const JsonValue* components = ResultComponents(*document);
    if (components == nullptr) continue;
    ComponentChecking(*context.row, recipe, findings).run(*components);
  }
}

}  // namespace check
