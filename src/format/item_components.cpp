/*
 * Translates a result item's component map between pack JSON and the ItemComponents model, and
 * turns item text into styled runs for display. ReadItemComponents passes each vanilla key to
 * ReadModelled and keeps anything the model cannot take whole, unchanged, in `other`.
 * WriteItemComponents starts from `other` and adds the modelled fields in the shape a FormatRow's
 * game expects, failing where that game cannot express them. ConvertComponents chains the two.
 * ResultComponentsOf and SetResultComponents apply them to a recipe's keptResultMembers text,
 * always writing for the newest row. ComponentSpans records which rows know each component name.
 */
#include "format/item_components.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace {

// The UTF-8 of text that is parsed as JSON once more (a name or lore line that is itself JSON
// text). A lone UTF-16 surrogate, which UTF-8 cannot carry, goes as its JSON escape instead of
// a replacement character, so the parse gives back the very text the file named.
QByteArray JsonUtf8(const QString& text) {
  // Valid text takes the direct conversion; only text with an unpaired surrogate is rebuilt one
  // unit at a time.
  if (text.isValidUtf16()) return text.toUtf8();
  QString kept;
  kept.reserve(text.size() + 16);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A high surrogate followed by a low one is a proper pair: both units are copied and the index
    // skips past the low one.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      kept += c;
      kept += text[++i];
    } else if (c.isSurrogate()) {
      kept += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    } else {
      kept += c;
    }
  }
  return kept.toUtf8();
}

const QString kMinecraft = QStringLiteral("minecraft:");
const QString kShowInTooltip = QStringLiteral("show_in_tooltip");

QString Full(const QString& name) {
  return kMinecraft + name;
}

JsonValue Str(const QString& text) {
  return JsonValue::String(text);
}

// Integers pass through. A double counts only when it is finite, has no fraction and is below 9e15
// in magnitude, so 3.0 gives 3, while 2.5, NaN or 1e16 give nullopt.
std::optional<qint64> Whole(const JsonValue& value) {
  if (value.isInteger()) return value.asInteger();
  if (value.isDouble()) {
    const double d = value.asDouble();
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15) {
      return static_cast<qint64>(d);
    }
  }
  return std::nullopt;
}

// The components that hid themselves with their own "show_in_tooltip" member before 1.21.5.
const QStringList& ShowInTooltipComponents() {
  static const QStringList names = {
      QStringLiteral("enchantments"),        QStringLiteral("stored_enchantments"),
      QStringLiteral("unbreakable"),         QStringLiteral("dyed_color"),
      QStringLiteral("attribute_modifiers"), QStringLiteral("trim"),
      QStringLiteral("can_place_on"),        QStringLiteral("can_break"),
      QStringLiteral("jukebox_playable")};
  return names;
}

// What "hide_additional_tooltip" hid before 1.21.5, as the game's own upgrade lists it in
// "tooltip_display".
const QStringList& AdditionalTooltipComponents() {
  static const QStringList names = {
      QStringLiteral("banner_patterns"),     QStringLiteral("bees"),
      QStringLiteral("block_entity_data"),   QStringLiteral("block_state"),
      QStringLiteral("bundle_contents"),     QStringLiteral("charged_projectiles"),
      QStringLiteral("container"),           QStringLiteral("container_loot"),
      QStringLiteral("firework_explosion"),  QStringLiteral("fireworks"),
      QStringLiteral("instrument"),          QStringLiteral("map_id"),
      QStringLiteral("painting/variant"),    QStringLiteral("pot_decorations"),
      QStringLiteral("potion_contents"),     QStringLiteral("tropical_fish/pattern"),
      QStringLiteral("written_book_content")};
  return names;
}

// A string text that would read as JSON text, were it a 1.20.5 – 1.21.4 name: written from
// 1.21.5 on, it goes as {"text": …} so that nobody mistakes it.
bool LooksLikeJsonText(const QString& text) {
  // A leading bracket or quote is enough. Otherwise the whole trimmed text must parse as JSON, so
  // "true", "42" or "null" count, while a plain word does not.
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  const QChar c = t.front();
  if (c == u'{' || c == u'[' || c == u'"' || c == u'\'') return true;
  return ParseJson(JsonUtf8(t)).has_value();
}

// One level that is not a whole number rejects the whole map, so the component stays unmodelled;
// entries keep the object's member order.
std::optional<std::vector<ItemEnchantment>> ReadLevels(const JsonValue& map) {
  if (!map.isObject()) return std::nullopt;
  std::vector<ItemEnchantment> list;
  for (const JsonMember& member : map.asObject().members()) {
    const std::optional<qint64> level = Whole(*member.value);
    if (!level) return std::nullopt;
    list.push_back({member.name, *level});
  }
  return list;
}

JsonValue LevelsObject(const std::vector<ItemEnchantment>& list) {
  JsonValue map = JsonValue::MakeObject();
  for (const ItemEnchantment& e : list) map.asObject().set(e.id, JsonValue::Integer(e.level));
  return map;
}

void AddHidden(ItemComponents& c, const QString& name) {
  // A bare name gets the minecraft: prefix so that "trim" and "minecraft:trim" are one entry; a
  // repeat is dropped and the first position is kept.
  const QString id = name.contains(u':') ? name : Full(name);
  if (!c.hiddenComponents.contains(id)) c.hiddenComponents.append(id);
}

// Takes "show_in_tooltip" out of an object value: false hides the component.
void TakeShowInTooltip(ItemComponents& c, const QString& name, JsonValue& value) {
  // Only an object with a boolean show_in_tooltip is changed. True just removes the member; false
  // also records the component as hidden.
  if (!value.isObject()) return;
  const JsonValue* show = value.asObject().find(kShowInTooltip);
  if (show == nullptr || !show->isBool()) return;
  if (!show->asBool()) AddHidden(c, name);
  JsonValue stripped = JsonValue::MakeObject();
  for (const JsonMember& member : value.asObject().members()) {
    if (member.name != kShowInTooltip) stripped.asObject().set(member.name, *member.value);
  }
  value = std::move(stripped);
}

// Reads one component into the model; false when the model cannot take it whole.
bool ReadModelled(ItemComponents& c, const QString& name, JsonValue value) {
  // Runs before the per-name checks. For example, {"levels":{…},"show_in_tooltip":false} loses the
  // flag first, so the enchantment check below sees an object with one member.
  if (ShowInTooltipComponents().contains(name)) TakeShowInTooltip(c, name, value);
  if (name == QLatin1String("custom_name") || name == QLatin1String("item_name")) {
    // A name that ReadItemText rejects (null, or a broken quoted string) leaves the component
    // unmodelled.
    std::optional<JsonValue> text = ReadItemText(value);
    if (!text) return false;
    (name == QLatin1String("custom_name") ? c.customName : c.itemName) = std::move(*text);
    return true;
  }
  if (name == QLatin1String("lore")) {
    if (!value.isArray()) return false;
    // One bad line rejects the whole lore, so it stays in `other` exactly as written.
    std::vector<JsonValue> lines;
    for (const JsonValue& line : value.asArray()) {
      std::optional<JsonValue> text = ReadItemText(line);
      if (!text) return false;
      lines.push_back(std::move(*text));
    }
    c.lore = std::move(lines);
    return true;
  }
  if (name == QLatin1String("enchantments") || name == QLatin1String("stored_enchantments")) {
    if (!value.isObject()) return false;
    // Two shapes are accepted: {"levels":{…}} with no other member beside it, or the bare
    // id-to-level map. For example, {"levels":{"minecraft:sharpness":5}} gives one entry at level
    // 5.
    const JsonValue* levels = value.asObject().find(QStringLiteral("levels"));
    std::optional<std::vector<ItemEnchantment>> list;
    if (levels != nullptr) {
      if (value.asObject().size() != 1) return false;
      list = ReadLevels(*levels);
    } else {
      list = ReadLevels(value);
    }
    if (!list) return false;
    (name == QLatin1String("enchantments") ? c.enchantments : c.storedEnchantments) =
        std::move(*list);
    return true;
  }
  if (name == QLatin1String("unbreakable")) {
    // Only an empty object is accepted, after any show_in_tooltip member has been taken out above.
    if (!value.isObject() || !value.asObject().empty()) return false;
    c.unbreakable = true;
    return true;
  }
  if (name == QLatin1String("rarity")) {
    if (!value.isString()) return false;
    c.rarity = value.asString();
    return true;
  }
  if (name == QLatin1String("max_stack_size")) {
    // A value that is not a whole number leaves the field empty and the call returns false.
    c.maxStackSize = Whole(value);
    return c.maxStackSize.has_value();
  }
  if (name == QLatin1String("enchantment_glint_override")) {
    if (!value.isBool()) return false;
    c.glintOverride = value.asBool();
    return true;
  }
  if (name == QLatin1String("dyed_color")) {
    // Three shapes are accepted: {"rgb":n} alone, an array of three fractions from 0 to 1, or a
    // bare whole number.
    if (value.isObject()) {
      const JsonValue* rgb = value.asObject().find(QStringLiteral("rgb"));
      if (rgb == nullptr || value.asObject().size() != 1) return false;
      c.dyedColor = Whole(*rgb);
    } else if (value.isArray()) {
      const JsonArray& parts = value.asArray();
      if (parts.size() != 3) return false;
      qint64 rgb = 0;
      for (const JsonValue& part : parts) {
        if (!part.isNumber()) return false;
        const double f = part.isInteger() ? static_cast<double>(part.asInteger()) : part.asDouble();
        if (!(f >= 0.0 && f <= 1.0)) return false;
        // Each fraction is scaled to 0–255 and shifted in. For example, [1.0, 0.5, 0.0] gives 255,
        // 128 (lround rounds 127.5 up) and 0, which is 255*65536 + 128*256 = 16744448.
        rgb = rgb * 256 + static_cast<qint64>(std::lround(f * 255.0));
      }
      c.dyedColor = rgb;
    } else {
      c.dyedColor = Whole(value);
    }
    return c.dyedColor.has_value();
  }
  if (name == QLatin1String("custom_model_data")) {
    // A whole number is lifted into the object form, e.g. 7 becomes {"floats":[7]}. Any other
    // object is kept as is; anything else rejects the component.
    if (std::optional<qint64> n = Whole(value)) {
      JsonValue floats = JsonValue::MakeArray();
      floats.asArray().push_back(JsonValue::Integer(*n));
      JsonValue object = JsonValue::MakeObject();
      object.asObject().set(QStringLiteral("floats"), std::move(floats));
      c.customModelData = std::move(object);
      return true;
    }
    if (!value.isObject()) return false;
    c.customModelData = std::move(value);
    return true;
  }
  if (name == QLatin1String("attribute_modifiers")) {
    // {"modifiers":[…]} with no other member is unwrapped to its list; a bare array is kept whole.
    if (value.isObject()) {
      const JsonValue* list = value.asObject().find(QStringLiteral("modifiers"));
      if (list == nullptr || !list->isArray() || value.asObject().size() != 1) return false;
      c.attributeModifiers = *list;
      return true;
    }
    if (!value.isArray()) return false;
    c.attributeModifiers = std::move(value);
    return true;
  }
  if (name == QLatin1String("hide_tooltip")) {
    // The value is ignored: the mere presence of the component hides the tooltip.
    c.hideTooltip = true;
    return true;
  }
  if (name == QLatin1String("hide_additional_tooltip")) {
    // Expands into one hidden entry for each component that the old flag covered.
    for (const QString& hidden : AdditionalTooltipComponents()) AddHidden(c, hidden);
    return true;
  }
  if (name == QLatin1String("tooltip_display")) {
    // Only a boolean hide_tooltip and an array of strings under hidden_components are accepted;
    // any other member or type rejects the component. The results are collected locally, so a
    // rejected component leaves c unchanged.
    if (!value.isObject()) return false;
    bool hide = false;
    QStringList hidden;
    for (const JsonMember& member : value.asObject().members()) {
      if (member.name == QLatin1String("hide_tooltip") && member.value->isBool()) {
        hide = member.value->asBool();
      } else if (member.name == QLatin1String("hidden_components") && member.value->isArray()) {
        for (const JsonValue& id : member.value->asArray()) {
          if (!id.isString()) return false;
          hidden.append(id.asString());
        }
      } else {
        return false;
      }
    }
    // The new value is ORed in, so a hide_tooltip component read earlier is not undone by false
    // here.
    c.hideTooltip = c.hideTooltip || hide;
    for (const QString& id : hidden) AddHidden(c, id);
    return true;
  }
  return false;
}

void AppendEscaped(QString& out, const QString& text) {
  out += u'"';
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    switch (u) {
      case u'"':
        out += QStringLiteral("\\\"");
        break;
      case u'\\':
        out += QStringLiteral("\\\\");
        break;
      case u'\n':
        out += QStringLiteral("\\n");
        break;
      case u'\r':
        out += QStringLiteral("\\r");
        break;
      case u'\t':
        out += QStringLiteral("\\t");
        break;
      default:
        if (u < 0x20) {
          out += QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QLatin1Char('0'));
        } else {
          out += ch;
        }
    }
  }
  out += u'"';
}

// The inherited formatting while text is walked; an empty colour means none.
struct Style {
  QString color;
  bool bold = false;
  bool italic = false;
  bool underlined = false;
  bool strikethrough = false;
};

// Walks a text component depth-first and appends one run for each non-empty piece, using the style
// inherited so far. Anything nested deeper than 64 levels is dropped.
void CollectRuns(const JsonValue& text, Style style, std::vector<TextRun>& runs, int depth) {
  if (depth > 64) return;
  auto add = [&](const QString& s, const Style& st) {
    if (!s.isEmpty())
      runs.push_back({s, st.color, st.bold, st.italic, st.underlined, st.strikethrough});
  };
  if (text.isString()) {
    add(text.asString(), style);
    return;
  }
  // A number or boolean shows as its compact JSON, e.g. true shows as "true".
  if (text.isInteger() || text.isDouble() || text.isBool()) {
    add(CompactJson(text), style);
    return;
  }
  if (text.isArray()) {
    const JsonArray& parts = text.asArray();
    if (parts.empty()) return;
    // The first element is the parent of the others: they take its style.
    Style parent = style;
    const JsonValue& first = parts.front();
    // The first element renders with the incoming style and applies its own styling inside. For
    // example, [{"text":"A","bold":true},"b"] gives "A" in bold, and "b" also in bold through the
    // parent style.
    CollectRuns(first, style, runs, depth + 1);
    if (first.isObject()) {
      const JsonObject& o = first.asObject();
      if (const JsonValue* v = o.find(QStringLiteral("color")); v && v->isString())
        parent.color = TextColorHex(v->asString());
      // Only a boolean member overrides a flag; a missing or non-boolean one keeps the inherited
      // value.
      auto flag = [&](const char* n, bool& f) {
        if (const JsonValue* v = o.find(QLatin1String(n)); v && v->isBool()) f = v->asBool();
      };
      flag("bold", parent.bold);
      flag("italic", parent.italic);
      flag("underlined", parent.underlined);
      flag("strikethrough", parent.strikethrough);
    }
    for (std::size_t i = 1; i < parts.size(); ++i) CollectRuns(parts[i], parent, runs, depth + 1);
    return;
  }
  if (!text.isObject()) return;
  const JsonObject& o = text.asObject();
  if (const JsonValue* v = o.find(QStringLiteral("color")); v && v->isString())
    style.color = TextColorHex(v->asString());
  auto flag = [&](const char* n, bool& f) {
    if (const JsonValue* v = o.find(QLatin1String(n)); v && v->isBool()) f = v->asBool();
  };
  flag("bold", style.bold);
  flag("italic", style.italic);
  flag("underlined", style.underlined);
  flag("strikethrough", style.strikethrough);
  // Only one of text, translate and keybind is shown, in that order of preference. A translate
  // shows its fallback when there is one, otherwise the key itself.
  if (const JsonValue* v = o.find(QStringLiteral("text")); v && v->isString()) {
    add(v->asString(), style);
  } else if (const JsonValue* t = o.find(QStringLiteral("translate")); t && t->isString()) {
    const JsonValue* fb = o.find(QStringLiteral("fallback"));
    add(fb && fb->isString() ? fb->asString() : t->asString(), style);
  } else if (const JsonValue* k = o.find(QStringLiteral("keybind")); k && k->isString()) {
    add(k->asString(), style);
  }
  // Extra children inherit this object's style, including its own overrides.
  if (const JsonValue* extra = o.find(QStringLiteral("extra")); extra && extra->isArray()) {
    for (const JsonValue& part : extra->asArray()) CollectRuns(part, style, runs, depth + 1);
  }
}

// One group of component names that share the same first and last row keys.
struct ComponentFacts {
  const char* names;  // space-separated, un-namespaced
  const char* firstRow;
  const char* lastRow;  // "" while the game has them
};

// The item components of the game and the rows that know them.
const ComponentFacts kComponents[] = {
    {"custom_data max_stack_size max_damage damage unbreakable custom_name item_name lore rarity "
     "enchantments can_place_on can_break attribute_modifiers custom_model_data repair_cost "
     "creative_slot_lock enchantment_glint_override intangible_projectile food tool "
     "stored_enchantments dyed_color map_color map_id map_decorations map_post_processing "
     "charged_projectiles bundle_contents potion_contents suspicious_stew_effects "
     "writable_book_content written_book_content trim debug_stick_state entity_data "
     "bucket_entity_data block_entity_data instrument ominous_bottle_amplifier recipes "
     "lodestone_tracker firework_explosion fireworks profile note_block_sound banner_patterns "
     "base_color pot_decorations container block_state bees lock container_loot",
     "1.20.5", ""},
    {"hide_additional_tooltip hide_tooltip", "1.20.5", "1.21.4"},
    {"fire_resistant", "1.20.5", "1.21"},
    {"jukebox_playable", "1.21", ""},
    {"consumable use_remainder use_cooldown damage_resistant enchantable equippable repairable "
     "glider tooltip_style death_protection item_model",
     "1.21.2", ""},
    {"tooltip_display weapon blocks_attacks break_sound provides_banner_patterns "
     "provides_trim_material potion_duration_scale villager/variant wolf/variant "
     "wolf/sound_variant wolf/collar fox/variant salmon/size parrot/variant tropical_fish/pattern "
     "tropical_fish/base_color tropical_fish/pattern_color mooshroom/variant rabbit/variant "
     "pig/variant cow/variant chicken/variant frog/variant horse/variant painting/variant "
     "llama/variant axolotl/variant cat/variant cat/collar sheep/color shulker/color",
     "1.21.5", ""},
    {"use_effects minimum_attack_charge damage_type piercing_weapon kinetic_weapon "
     "swing_animation attack_range zombie_nautilus/variant",
     "1.21.11", ""},
};

// Inclusive range of row indices in which a component exists.
struct ComponentSpan {
  int first;
  int last;
};

// Built once on first use. A first row key that is not found gives index 0, and an empty or
// unknown last row gives int max, so the span is open-ended.
const QHash<QString, ComponentSpan>& ComponentSpans() {
  static const QHash<QString, ComponentSpan> spans = [] {
    QHash<QString, ComponentSpan> built;
    for (const ComponentFacts& facts : kComponents) {
      const FormatRow* first = RowByKey(QString::fromLatin1(facts.firstRow));
      const FormatRow* last =
          facts.lastRow[0] == 0 ? nullptr : RowByKey(QString::fromLatin1(facts.lastRow));
      const ComponentSpan span{first != nullptr ? first->index() : 0,
                               last != nullptr ? last->index() : std::numeric_limits<int>::max()};
      for (const QString& name : QString::fromLatin1(facts.names).split(u' ', Qt::SkipEmptyParts)) {
        built.insert(name, span);
      }
    }
    return built;
  }();
  return spans;
}

// keptResultMembers holds the result's other members as JSON text. Empty, unparseable or
// non-object text all yield an empty object, so callers can always use asObject().
JsonValue KeptResult(const Recipe& recipe) {
  if (!recipe.keptResultMembers.isEmpty()) {
    std::optional<JsonValue> parsed = ParseJson(recipe.keptResultMembers);
    if (parsed && parsed->isObject()) return std::move(*parsed);
  }
  return JsonValue::MakeObject();
}

}  // namespace

// True only when no modelled field is set and `other` has no member; WriteItemComponents writes {}
// in exactly this case.
bool ItemComponents::empty() const {
  return !customName && !itemName && !lore && !enchantments && !storedEnchantments &&
         !unbreakable && rarity.isEmpty() && !maxStackSize && !glintOverride && !dyedColor &&
         !customModelData && !attributeModifiers && !hideTooltip && hiddenComponents.isEmpty() &&
         other.asObject().empty();
}

// Equality is by written form: both sides are written for the newest row and compared as composed
// JSON. A failed write on either side makes them unequal.
bool ItemComponents::operator==(const ItemComponents& that) const {
  const Result<JsonValue> a = WriteItemComponents(*this, NewestRow());
  const Result<JsonValue> b = WriteItemComponents(that, NewestRow());
  return a && b && ComposeJson(*a) == ComposeJson(*b);
}

ItemComponents ReadItemComponents(const JsonValue& components) {
  ItemComponents c;
  if (!components.isObject()) return c;
  for (const JsonMember& member : components.asObject().members()) {
    const QString& key = member.name;
    // A removal key such as "!minecraft:lore" is never modelled; it goes to `other` under its own
    // key together with its value.
    const bool removal = key.startsWith(u'!');
    const QString name = ComponentName(key);
    const bool vanilla = !removal && (key == name || key == Full(name));
    if (vanilla && ReadModelled(c, name, *member.value)) continue;
    JsonValue kept = *member.value;
    // Even when the model rejects a component, its show_in_tooltip member is still taken out and
    // recorded as hidden. AddHidden drops the repeat if ReadModelled had already recorded it.
    if (vanilla && ShowInTooltipComponents().contains(name)) TakeShowInTooltip(c, name, kept);
    c.other.asObject().set(key, std::move(kept));
  }
  return c;
}

Result<JsonValue> WriteItemComponents(const ItemComponents& c, const FormatRow& row) {
  // An empty model writes {} even for rows that have no result components, so a recipe without
  // item data never fails here.
  if (c.empty()) return JsonValue::MakeObject();
  if (!row.resultComponents) {
    return Result<JsonValue>::Failure(
        QStringLiteral("Minecraft %1 cannot carry item data (components) on a result; the "
                       "recipe would lose them")
            .arg(row.label));
  }
  // Rows that have show_in_tooltip members use the wrapped forms {"levels":…}, {"rgb":…} and
  // {"modifiers":…}. They also express hiding through per-component flags instead of
  // tooltip_display.
  const bool legacy = row.showInTooltipMembers;
  // Starts from the unmodelled members; the modelled fields are added under their
  // minecraft:-prefixed ids.
  JsonValue out = c.other;
  JsonObject& o = out.asObject();
  auto text = [&](const JsonValue& value) {
    // For rows that store text as a JSON string, each text is written as its compact JSON inside a
    // string. Otherwise a plain string that would read as JSON text is wrapped, e.g. "42" becomes
    // {"text":"42"}.
    if (row.componentText == ComponentTextForm::JsonString) return Str(CompactJson(value));
    if (value.isString() && LooksLikeJsonText(value.asString())) {
      JsonValue wrapped = JsonValue::MakeObject();
      wrapped.asObject().set(QStringLiteral("text"), value);
      return wrapped;
    }
    return value;
  };
  if (c.customName) o.set(Full(QStringLiteral("custom_name")), text(*c.customName));
  if (c.itemName) o.set(Full(QStringLiteral("item_name")), text(*c.itemName));
  if (c.lore) {
    JsonValue lines = JsonValue::MakeArray();
    for (const JsonValue& line : *c.lore) lines.asArray().push_back(text(line));
    o.set(Full(QStringLiteral("lore")), std::move(lines));
  }
  auto enchantments = [&](const char* name, const std::vector<ItemEnchantment>& list) {
    JsonValue map = LevelsObject(list);
    if (legacy) {
      JsonValue holder = JsonValue::MakeObject();
      holder.asObject().set(QStringLiteral("levels"), std::move(map));
      map = std::move(holder);
    }
    o.set(Full(QString::fromLatin1(name)), std::move(map));
  };
  if (c.enchantments) enchantments("enchantments", *c.enchantments);
  if (c.storedEnchantments) enchantments("stored_enchantments", *c.storedEnchantments);
  if (c.unbreakable) o.set(Full(QStringLiteral("unbreakable")), JsonValue::MakeObject());
  if (!c.rarity.isEmpty()) o.set(Full(QStringLiteral("rarity")), Str(c.rarity));
  if (c.maxStackSize) {
    o.set(Full(QStringLiteral("max_stack_size")), JsonValue::Integer(*c.maxStackSize));
  }
  if (c.glintOverride) {
    o.set(Full(QStringLiteral("enchantment_glint_override")), JsonValue::Bool(*c.glintOverride));
  }
  if (c.dyedColor) {
    JsonValue rgb = JsonValue::Integer(*c.dyedColor);
    if (legacy) {
      JsonValue holder = JsonValue::MakeObject();
      holder.asObject().set(QStringLiteral("rgb"), std::move(rgb));
      rgb = std::move(holder);
    }
    o.set(Full(QStringLiteral("dyed_color")), std::move(rgb));
  }
  if (c.customModelData) {
    if (row.customModelDataObject) {
      o.set(Full(QStringLiteral("custom_model_data")), *c.customModelData);
    } else {
      // Before 1.21.4 the model data is one integer: the object's one whole float.
      std::optional<qint64> number;
      bool more = false;
      // Other members are allowed only as empty arrays. So {"floats":[3],"strings":[]} writes 3,
      // while {"floats":[3.5]} or {"flags":[true]} fail.
      if (c.customModelData->isObject()) {
        for (const JsonMember& member : c.customModelData->asObject().members()) {
          const bool list = member.value->isArray();
          if (member.name == QLatin1String("floats") && list &&
              member.value->asArray().size() == 1) {
            number = Whole(member.value->asArray().front());
          } else if (!list || !member.value->asArray().empty()) {
            more = true;
          }
        }
      }
      if (!number || more) {
        return Result<JsonValue>::Failure(
            QStringLiteral("the custom model data %1 is not one whole number, the only kind "
                           "Minecraft %2 has")
                .arg(CompactJson(*c.customModelData), row.label));
      }
      o.set(Full(QStringLiteral("custom_model_data")), JsonValue::Integer(*number));
    }
  }
  if (c.attributeModifiers) {
    JsonValue list = *c.attributeModifiers;
    if (legacy) {
      JsonValue holder = JsonValue::MakeObject();
      holder.asObject().set(QStringLiteral("modifiers"), std::move(list));
      list = std::move(holder);
    }
    o.set(Full(QStringLiteral("attribute_modifiers")), std::move(list));
  }
  if (!legacy) {
    // tooltip_display is written only when something is hidden.
    if (c.hideTooltip || !c.hiddenComponents.isEmpty()) {
      JsonValue display = JsonValue::MakeObject();
      if (c.hideTooltip)
        display.asObject().set(QStringLiteral("hide_tooltip"), JsonValue::Bool(true));
      if (!c.hiddenComponents.isEmpty()) {
        JsonValue ids = JsonValue::MakeArray();
        for (const QString& id : c.hiddenComponents) ids.asArray().push_back(Str(id));
        display.asObject().set(QStringLiteral("hidden_components"), std::move(ids));
      }
      o.set(Full(QStringLiteral("tooltip_display")), std::move(display));
    }
    return out;
  }
  if (c.hideTooltip) o.set(Full(QStringLiteral("hide_tooltip")), JsonValue::MakeObject());
  // Each hidden id is said the old way. If that component is present and is an object, it gets
  // show_in_tooltip false. Else, if hide_additional_tooltip covered it, that flag is set.
  // Otherwise the write fails: e.g. hiding minecraft:trim without a trim component fails, since
  // the additional list lacks trim.
  for (const QString& id : c.hiddenComponents) {
    const QString name = ComponentName(id);
    JsonValue* value = nullptr;
    if (ShowInTooltipComponents().contains(name)) {
      value = o.find(Full(name));
      if (value == nullptr) value = o.find(name);
    }
    if (value != nullptr && value->isObject()) {
      value->asObject().set(kShowInTooltip, JsonValue::Bool(false));
    } else if (AdditionalTooltipComponents().contains(name)) {
      o.set(Full(QStringLiteral("hide_additional_tooltip")), JsonValue::MakeObject());
    } else {
      return Result<JsonValue>::Failure(
          QStringLiteral("hiding %1 from the tooltip cannot be said in Minecraft %2")
              .arg(id, row.label));
    }
  }
  return out;
}

Result<JsonValue> ConvertComponents(const JsonValue& components, const FormatRow& row) {
  // An object is normalised by reading and then writing it; a non-object passes through unchanged
  // when the row accepts components at all.
  if (components.isObject()) return WriteItemComponents(ReadItemComponents(components), row);
  if (!row.resultComponents) {
    return Result<JsonValue>::Failure(
        QStringLiteral("Minecraft %1 cannot carry item data (components) on a result; the "
                       "recipe would lose them")
            .arg(row.label));
  }
  return components;
}

ItemComponents ResultComponentsOf(const Recipe& recipe) {
  const JsonValue kept = KeptResult(recipe);
  const JsonValue* components = kept.asObject().find(QStringLiteral("components"));
  return components != nullptr ? ReadItemComponents(*components) : ItemComponents();
}

// Keeps every kept member except components. An empty model removes components, and a write that
// fails for the newest row drops them as well. When nothing remains, the text becomes empty rather
// than {}.
void SetResultComponents(Recipe& recipe, const ItemComponents& components) {
  JsonValue kept = KeptResult(recipe);
  JsonValue rebuilt = JsonValue::MakeObject();
  for (const JsonMember& member : kept.asObject().members()) {
    if (member.name != QLatin1String("components"))
      rebuilt.asObject().set(member.name, *member.value);
  }
  if (!components.empty()) {
    Result<JsonValue> written = WriteItemComponents(components, NewestRow());
    if (written) rebuilt.asObject().set(QStringLiteral("components"), std::move(*written));
  }
  recipe.keptResultMembers = rebuilt.asObject().empty() ? QByteArray() : ComposeJson(rebuilt);
}

// Objects and arrays pass unchanged. A string is tried as strict JSON, then as lenient JSON, both
// on the trimmed text. A resulting string, object or array is used; a number or boolean becomes
// its text; null rejects. So " Sword " leniently becomes "Sword", and its spaces are lost.
std::optional<JsonValue> ReadItemText(const JsonValue& value) {
  if (value.isObject() || value.isArray()) return value;
  if (!value.isString()) return std::nullopt;
  const QString& s = value.asString();
  const QString t = s.trimmed();
  if (t.isEmpty()) return value;
  std::optional<JsonValue> parsed = ParseJson(JsonUtf8(t));
  if (!parsed) parsed = ParseLenientJson(t);
  if (parsed) {
    if (parsed->isString() || parsed->isObject() || parsed->isArray()) return parsed;
    if (parsed->isNumber() || parsed->isBool()) return Str(CompactJson(*parsed));
    return std::nullopt;  // null is no text
  }
  // The text failed both parses. It stays plain text unless it opens with a bracket or quote,
  // which marks it as broken JSON text.
  const QChar c = t.front();
  if (c == u'{' || c == u'[' || c == u'"' || c == u'\'') return std::nullopt;
  return value;
}

// Rewrites relaxed JSON into strict JSON and then parses it. Single-quoted strings become
// double-quoted, and each bare run that is not a literal on its own gets quoted. For example,
// {text:'It\'s'} becomes {"text":"It's"}. An unclosed quote fails at once; anything else is left
// for the final parse to judge.
std::optional<JsonValue> ParseLenientJson(const QString& text) {
  QString out;
  out.reserve(text.size() + 16);
  const qsizetype n = text.size();
  qsizetype i = 0;
  auto bare = [](QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u'+';
  };
  while (i < n) {
    const QChar c = text[i];
    if (c == u'"' || c == u'\'') {
      const QChar quote = c;
      out += u'"';
      ++i;
      bool closed = false;
      while (i < n) {
        const QChar d = text[i];
        // \' is unescaped, since strict JSON has no such escape; any other escape keeps its
        // backslash for the strict parser.
        if (d == u'\\' && i + 1 < n) {
          const QChar e = text[i + 1];
          if (e == u'\'') {
            out += e;
          } else {
            out += d;
            out += e;
          }
          i += 2;
          continue;
        }
        if (d == quote) {
          closed = true;
          ++i;
          break;
        }
        if (d == u'"') {
          out += QStringLiteral("\\\"");
        } else {
          out += d;
        }
        ++i;
      }
      if (!closed) return std::nullopt;
      out += u'"';
      continue;
    }
    if (bare(c)) {
      qsizetype j = i;
      while (j < n && bare(text[j])) ++j;
      const QString token = text.mid(i, j - i);
      // Tokens such as true, null, 12 or -1.5 stay literals; any other bare run becomes a quoted
      // string.
      const std::optional<JsonValue> literal = ParseJson(token.toUtf8());
      if (literal) {
        out += token;
      } else {
        AppendEscaped(out, token);
      }
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return ParseJson(JsonUtf8(out));
}

// Writes JSON with no whitespace, keeping members in stored order. Doubles take the composer's
// text, trimmed, and strings go through AppendEscaped.
QString CompactJson(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::Type::Null:
      return QStringLiteral("null");
    case JsonValue::Type::Bool:
      return value.asBool() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Type::Integer:
      return QString::number(value.asInteger());
    case JsonValue::Type::Double:
      return QString::fromUtf8(ComposeJson(value)).trimmed();
    case JsonValue::Type::String: {
      QString out;
      AppendEscaped(out, value.asString());
      return out;
    }
    case JsonValue::Type::Array: {
      QString out = QStringLiteral("[");
      bool first = true;
      for (const JsonValue& element : value.asArray()) {
        if (!first) out += u',';
        first = false;
        out += CompactJson(element);
      }
      return out + u']';
    }
    case JsonValue::Type::Object: {
      QString out = QStringLiteral("{");
      bool first = true;
      for (const JsonMember& member : value.asObject().members()) {
        if (!first) out += u',';
        first = false;
        AppendEscaped(out, member.name);
        out += u':';
        out += CompactJson(*member.value);
      }
      return out + u'}';
    }
  }
  return QString();
}

std::vector<TextRun> TextRunsOf(const JsonValue& text) {
  std::vector<TextRun> runs;
  CollectRuns(text, Style(), runs, 0);
  return runs;
}

// Styling is lost, and empty pieces add nothing because CollectRuns skips them.
QString PlainTextOf(const JsonValue& text) {
  QString plain;
  for (const TextRun& run : TextRunsOf(text)) plain += run.text;
  return plain;
}

const QStringList& TextColorNames() {
  static const QStringList names = {
      QStringLiteral("black"),     QStringLiteral("dark_blue"),    QStringLiteral("dark_green"),
      QStringLiteral("dark_aqua"), QStringLiteral("dark_red"),     QStringLiteral("dark_purple"),
      QStringLiteral("gold"),      QStringLiteral("gray"),         QStringLiteral("dark_gray"),
      QStringLiteral("blue"),      QStringLiteral("green"),        QStringLiteral("aqua"),
      QStringLiteral("red"),       QStringLiteral("light_purple"), QStringLiteral("yellow"),
      QStringLiteral("white")};
  return names;
}

// A named colour maps through the parallel table by its position in TextColorNames. A 7-character
// value that starts with '#' and reads as hexadecimal is returned uppercased. Anything else gives
// an empty string, so an unknown colour in CollectRuns clears an inherited one.
QString TextColorHex(const QString& color) {
  static const char* const hex[] = {
      "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#FFAA00", "#AAAAAA",
      "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};
  const qsizetype index = TextColorNames().indexOf(color);
  if (index >= 0) return QString::fromLatin1(hex[index]);
  if (color.size() == 7 && color.front() == u'#') {
    bool ok = false;
    color.mid(1).toUInt(&ok, 16);
    if (ok) return color.toUpper();
  }
  return QString();
}

// Returns a plain string when nothing is styled, otherwise a text object with only the flags that
// are set; false flags are left out.
JsonValue MakeText(const QString& text, const QString& color, bool bold, bool italic) {
  if (color.isEmpty() && !bold && !italic) return Str(text);
  JsonValue o = JsonValue::MakeObject();
  o.asObject().set(QStringLiteral("text"), Str(text));
  if (!color.isEmpty()) o.asObject().set(QStringLiteral("color"), Str(color));
  if (bold) o.asObject().set(QStringLiteral("bold"), JsonValue::Bool(true));
  if (italic) o.asObject().set(QStringLiteral("italic"), JsonValue::Bool(true));
  return o;
}

const QStringList& VanillaEnchantmentIds() {
  static const QStringList ids =
      QStringLiteral(
          "aqua_affinity bane_of_arthropods binding_curse blast_protection breach channeling "
          "density "
          "depth_strider efficiency feather_falling fire_aspect fire_protection flame fortune "
          "frost_walker impaling infinity knockback looting loyalty luck_of_the_sea lunge lure "
          "mending multishot piercing power projectile_protection protection punch quick_charge "
          "respiration riptide sharpness silk_touch smite soul_speed sweeping_edge swift_sneak "
          "thorns "
          "unbreaking vanishing_curse wind_burst")
          .split(u' ');
  return ids;
}

// Bare component names, sorted, each name once.
QStringList KnownComponentIds() {
  QStringList ids = ComponentSpans().keys();
  ids.sort();
  return ids;
}

bool IsKnownComponent(const QString& name) {
  return ComponentSpans().contains(name);
}

// Inclusive by row index, e.g. hide_tooltip is true for 1.20.5, for 1.21.4 and for every row
// between them. An unknown name is false.
bool RowHasComponent(const FormatRow& row, const QString& name) {
  const auto found = ComponentSpans().constFind(name);
  if (found == ComponentSpans().constEnd()) return false;
  return row.index() >= found->first && row.index() <= found->last;
}

// Strips one leading "!" and then one "minecraft:" prefix, e.g. "!minecraft:lore" becomes "lore".
// Other namespaces are kept as they are.
QString ComponentName(const QString& id) {
  QString name = id.startsWith(u'!') ? id.mid(1) : id;
  if (name.startsWith(kMinecraft)) name = name.mid(kMinecraft.size());
  return name;
}
