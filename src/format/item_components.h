// Item data of a recipe's result ("components", 1.20.5 on) as one model whatever version
// wrote it, and written again in the form of any row. Texts (a custom name, lore lines) are
// held as the text itself (a string, an object or an array of text); a name read from
// 1.20.5 – 1.21.4, a string holding JSON text, even in the lenient single-quoted form those
// games accept, is read into the same. Components the model has no field for stay as they
// were ("other data"), removed defaults ("!minecraft:food": {}) among them.
#pragma once

#include "core/result.h"
#include "format/version_table.h"
#include "json/json_value.h"
#include "recipe/recipe.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct ItemEnchantment {
  QString id;  // "minecraft:sharpness"
  qint64 level = 1;
  bool operator==(const ItemEnchantment&) const = default;
};

struct ItemComponents {
  std::optional<JsonValue> customName;  // a text: string, object or array
  std::optional<JsonValue> itemName;
  std::optional<std::vector<JsonValue>> lore;  // one text per line
  std::optional<std::vector<ItemEnchantment>> enchantments;
  std::optional<std::vector<ItemEnchantment>> storedEnchantments;
  bool unbreakable = false;
  QString rarity;  // "" when absent: "common", "uncommon", "rare", "epic"
  std::optional<qint64> maxStackSize;
  std::optional<bool> glintOverride;
  std::optional<qint64> dyedColor;              // 0xRRGGBB
  std::optional<JsonValue> customModelData;     // the object form: {"floats": [1]} for the old 1
  std::optional<JsonValue> attributeModifiers;  // the plain list of modifiers
  bool hideTooltip = false;
  QStringList hiddenComponents;  // ids ("minecraft:enchantments") hidden from the tooltip
  // Every other component, as it was read: member name and value untouched.
  JsonValue other = JsonValue::MakeObject();

  bool empty() const;
  // The same data, compared as the newest row writes it.
  bool operator==(const ItemComponents& other) const;
};

// Reads a "components" object of any version's form. Nothing is refused: what the model
// cannot take whole stays in `other` as it was.
ItemComponents ReadItemComponents(const JsonValue& components);
// The components in `row`'s form. Fails with the reason when the row cannot say them: a row
// before 1.20.5 carries none; custom model data beyond one whole number needs 1.21.4; some
// hidden tooltip parts need 1.21.5.
Result<JsonValue> WriteItemComponents(const ItemComponents& components, const FormatRow& row);

// A "components" value as read from a file, rewritten for `row` (a value that is not an object
// is kept as it is, where the row carries components at all).
Result<JsonValue> ConvertComponents(const JsonValue& components, const FormatRow& row);

// The result's components of a recipe (kept with its result's other members); empty for none.
ItemComponents ResultComponentsOf(const Recipe& recipe);
// Replaces the result's components of `recipe`, written in the newest row's form, which says
// everything the model holds; other members of the result stay.
void SetResultComponents(Recipe& recipe, const ItemComponents& components);

// --- texts ---------------------------------------------------------------------------------
// A text value of any version's form: the JSON text inside a string (strict or lenient), or
// the text itself. nullopt for a string that starts as JSON text and is not, or a value no
// text has.
std::optional<JsonValue> ReadItemText(const JsonValue& value);
// JSON text, leniently as the 1.20.5 – 1.21.4 games read it inside strings: single-quoted
// strings, names without quotes.
std::optional<JsonValue> ParseLenientJson(const QString& text);
// A value as one line of JSON, as a text inside a string is written.
QString CompactJson(const JsonValue& value);

// One stretch of a text in one style, in reading order.
struct TextRun {
  QString text;
  QString color;  // "#RRGGBB", "" for the default
  bool bold = false;
  bool italic = false;
  bool underlined = false;
  bool strikethrough = false;
};
// The runs of a text, styles inherited as the game does (an array's first element is the
// parent of the rest; "extra" inherits from its holder). A translated text shows its key.
std::vector<TextRun> TextRunsOf(const JsonValue& text);
QString PlainTextOf(const JsonValue& text);
// A named colour ("gold") or "#RRGGBB" as "#RRGGBB"; "" for neither.
QString TextColorHex(const QString& color);
// The sixteen named colours of text, in the game's order.
const QStringList& TextColorNames();
// A text of one style, written as the game's object form (a plain string when unstyled).
JsonValue MakeText(const QString& text, const QString& color, bool bold, bool italic);

// --- what the game knows ----------------------------------------------------------------------
// The enchantment ids of the game (un-namespaced), for lists where the catalogue has none.
const QStringList& VanillaEnchantmentIds();
// Un-namespaced ids of the item components the game has ever known.
QStringList KnownComponentIds();
// True when the component (un-namespaced) exists in the row's releases; false for an id the
// program does not know at all.
bool RowHasComponent(const FormatRow& row, const QString& name);
bool IsKnownComponent(const QString& name);
// A component id without "minecraft:" (and without a leading "!" of a removal).
QString ComponentName(const QString& id);
