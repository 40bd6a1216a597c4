/*
 * Renders the result's item data the way the game's tooltip shows it. Each name or lore text is
 * split into runs and turned into styled HTML spans. Enchantments become capitalised names with
 * Roman levels. ResultTooltip stacks the name, enchantments, a "Dyed" note, lore and "Unbreakable"
 * into one dark table, honouring the hidden-component list. The helpers beside it give the shown
 * name as plain text and decide whether the result glints.
 */
#include "editor/result_tooltip.h"

#include "catalogue/item.h"

namespace {

// The tooltip's colours, as the game's: white name, grey enchantments, purple italic lore,
// blue "Unbreakable", on a dark purple-black box.
const QString kWhite = QStringLiteral("#FFFFFF");
const QString kGray = QStringLiteral("#AAAAAA");
const QString kLore = QStringLiteral("#AA00AA");
const QString kBlue = QStringLiteral("#5555FF");

QString Span(const TextRun& run, const QString& color, bool italic) {
  // A run's own colour wins; an empty run colour falls back to the place's default, such as white
  // for names or purple for lore.
  QString style = QStringLiteral("color:%1;").arg(run.color.isEmpty() ? color : run.color);
  if (run.bold) style += QStringLiteral("font-weight:bold;");
  if (italic) style += QStringLiteral("font-style:italic;");
  if (run.underlined) style += QStringLiteral("text-decoration:underline;");
  if (run.strikethrough) style += QStringLiteral("text-decoration:line-through;");
  return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, run.text.toHtmlEscaped());
}

// A text in its runs; `italic` is the default of the place it is shown (a custom name and
// lore are italic unless the text says not).
QString TextHtml(const JsonValue& text, const QString& color, bool italicByDefault) {
  QString html;
  const JsonValue* italicMember = nullptr;
  if (text.isObject()) italicMember = text.asObject().find(QStringLiteral("italic"));
  if (text.isArray() && !text.asArray().empty() && text.asArray().front().isObject()) {
    italicMember = text.asArray().front().asObject().find(QStringLiteral("italic"));
  }
  // True when the root object, or an array's first object, sets italic at all, to true or false;
  // then only each run's italic counts. For example, a custom name with "italic":false is drawn
  // upright, while one without the member is drawn italic.
  const bool explicitItalic = italicMember != nullptr && italicMember->isBool();
  for (const TextRun& run : TextRunsOf(text)) {
    const bool italic = run.italic || (italicByDefault && !explicitItalic);
    html += Span(run, color, italic);
  }
  return html;
}

QString Roman(qint64 n) {
  static const char* const numerals[] = {"I",  "II",  "III",  "IV", "V",
                                         "VI", "VII", "VIII", "IX", "X"};
  // Levels 1 to 10 become numerals; 0, negatives and anything above 10 stay digits, so level 12
  // reads "12".
  if (n >= 1 && n <= 10) return QString::fromLatin1(numerals[n - 1]);
  return QString::number(n);
}

bool Hidden(const ItemComponents& c, const char* name) {
  // Compared with the "minecraft:" prefix added, so an unprefixed entry in the list hides nothing.
  return c.hiddenComponents.contains(QStringLiteral("minecraft:") + QLatin1String(name));
}

}  // namespace

QString EnchantmentLine(const ItemEnchantment& enchantment) {
  QString name = ComponentName(enchantment.id);
  // SkipEmptyParts keeps word[0] valid for doubled underscores. A name part like curse_of_binding
  // becomes "Curse of Binding".
  QStringList words = name.split(u'_', Qt::SkipEmptyParts);
  for (QString& word : words) {
    if (word != QLatin1String("of") && word != QLatin1String("the")) word[0] = word[0].toUpper();
  }
  return words.join(u' ') + u' ' + Roman(enchantment.level);
}

QString ResultCustomName(const ItemComponents& c) {
  if (c.customName) return PlainTextOf(*c.customName);
  if (c.itemName) return PlainTextOf(*c.itemName);
  return QString();
}

bool ResultGlints(const ItemComponents& c) {
  // An explicit override wins in both directions; otherwise any non-empty enchantment or
  // stored-enchantment list glints, and empty lists do not.
  if (c.glintOverride) return *c.glintOverride;
  return (c.enchantments && !c.enchantments->empty()) ||
         (c.storedEnchantments && !c.storedEnchantments->empty());
}

QString ResultTooltip(const Item* item, const ItemComponents& c) {
  if (item == nullptr) return QString();
  // With no data set, only the catalogue name and a hint are shown.
  if (c.empty()) {
    return QStringLiteral("%1<br><i>Double-click: name, lore, enchantments…</i>")
        .arg(item->name.toHtmlEscaped());
  }
  QStringList lines;
  // A custom name is italic by default, an item name is not, and without either the catalogue name
  // is shown plain white.
  if (c.customName) {
    lines << TextHtml(*c.customName, kWhite, true);
  } else if (c.itemName) {
    lines << TextHtml(*c.itemName, kWhite, false);
  } else {
    lines << Span(TextRun{item->name, {}, false, false, false, false}, kWhite, false);
  }
  if (c.enchantments && !Hidden(c, "enchantments")) {
    for (const ItemEnchantment& e : *c.enchantments) {
      lines << Span(TextRun{EnchantmentLine(e), {}, false, false, false, false}, kGray, false);
    }
  }
  if (c.storedEnchantments && !Hidden(c, "stored_enchantments")) {
    for (const ItemEnchantment& e : *c.storedEnchantments) {
      lines << Span(TextRun{EnchantmentLine(e), {}, false, false, false, false}, kGray, false);
    }
  }
  if (c.dyedColor && !Hidden(c, "dyed_color")) {
    lines << Span(TextRun{QStringLiteral("Dyed"), {}, false, false, false, false}, kGray, true);
  }
  // Lore has no hidden-list check, so it shows whenever it is set.
  if (c.lore) {
    for (const JsonValue& line : *c.lore) lines << TextHtml(line, kLore, true);
  }
  if (c.unbreakable && !Hidden(c, "unbreakable")) {
    lines << Span(TextRun{QStringLiteral("Unbreakable"), {}, false, false, false, false}, kBlue,
                  false);
  }
  // Hiding the tooltip keeps only the name line, which the branches above always add first.
  if (c.hideTooltip) lines = {lines.front()};
  return QStringLiteral(
             "<table bgcolor=\"#100010\" cellpadding=\"5\" style=\"border:2px solid #25015B\">"
             "<tr><td style=\"color:#FFFFFF\">%1</td></tr></table>")
      .arg(lines.join(QStringLiteral("<br>")));
}
