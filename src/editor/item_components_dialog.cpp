/*
 * A dialog for the result item's data components. It edits names, lore, enchantments, rarity,
 * glint, stack size, dye colour, model data and hidden tooltip parts, with a free JSON box for
 * everything else. The constructor builds the controls, loads the initial components through fill,
 * and then ties the two free-text fields to refresh, which runs problem to set the warning label
 * and the OK button. components() reads the controls back into an ItemComponents and returns
 * nothing while problem reports something. Stored enchantments and attribute modifiers are copied
 * from initial_ untouched, and names or lore lines that still read as before keep their original
 * JSON.
 */
#include "editor/item_components_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The components whose part of the tooltip can be hidden, offered as check boxes.
const QStringList& HideableIds() {
  // The fixed offer for the hidden-components list; fill appends any other hidden id the item
  // carries, so none is dropped on the way back.
  static const QStringList ids = {QStringLiteral("minecraft:enchantments"),
                                  QStringLiteral("minecraft:stored_enchantments"),
                                  QStringLiteral("minecraft:unbreakable"),
                                  QStringLiteral("minecraft:dyed_color"),
                                  QStringLiteral("minecraft:attribute_modifiers"),
                                  QStringLiteral("minecraft:trim"),
                                  QStringLiteral("minecraft:can_place_on"),
                                  QStringLiteral("minecraft:can_break"),
                                  QStringLiteral("minecraft:potion_contents"),
                                  QStringLiteral("minecraft:jukebox_playable")};
  return ids;
}

// What the name fields show of a text: its words and the style of its first stretch.
struct Described {
  QString text;
  QString color;
  bool bold = false;
  bool italic = false;
  bool operator==(const Described&) const = default;
};

// Joins the text of every run, but takes bold, italic and colour from the first run only. A colour
// whose hex equals a named colour's becomes that name, the last match winning; any other keeps its
// hex. With no runs everything stays empty or false.
Described Describe(const JsonValue& text) {
  Described d;
  const std::vector<TextRun> runs = TextRunsOf(text);
  for (const TextRun& run : runs) d.text += run.text;
  if (!runs.empty()) {
    d.bold = runs.front().bold;
    d.italic = runs.front().italic;
    // The colour as its name when it is one of the sixteen.
    const QString hex = runs.front().color;
    for (const QString& name : TextColorNames()) {
      if (TextColorHex(name) == hex) d.color = name;
    }
    if (d.color.isEmpty()) d.color = hex;
  }
  return d;
}

// Builds one form row of text, colour, bold and italic. The colour entries carry their name as
// data, and the first carries an empty string for the default colour. This way FillText's findData
// matches the names Describe produces, and TakeText reads an empty colour for the default.
TextFields MakeTextFields(QWidget* parent, QFormLayout* form, const QString& label,
                          const QString& name) {
  TextFields f;
  auto* row = new QHBoxLayout;
  f.text = new QLineEdit(parent);
  f.text->setObjectName(name + QStringLiteral("Text"));
  f.color = new QComboBox(parent);
  f.color->setObjectName(name + QStringLiteral("Color"));
  f.color->addItem(QStringLiteral("(default colour)"), QString());
  for (const QString& color : TextColorNames()) {
    QPixmap swatch(12, 12);
    swatch.fill(QColor(TextColorHex(color)));
    f.color->addItem(QIcon(swatch), color, color);
  }
  f.bold = new QCheckBox(QStringLiteral("Bold"), parent);
  f.italic = new QCheckBox(QStringLiteral("Italic"), parent);
  row->addWidget(f.text, 1);
  row->addWidget(f.color);
  row->addWidget(f.bold);
  row->addWidget(f.italic);
  form->addRow(label, row);
  return f;
}

// An absent text leaves the fields as MakeTextFields built them.
void FillText(const TextFields& f, const std::optional<JsonValue>& text) {
  if (!text) return;
  const Described d = Describe(*text);
  f.text->setText(d.text);
  int index = f.color->findData(d.color);
  // A colour that is not among the named ones, such as a raw hex, gets an entry of its own so
  // selecting it keeps it; std::max falls back to the default entry.
  if (index < 0 && !d.color.isEmpty()) {
    f.color->addItem(d.color, d.color);
    index = f.color->count() - 1;
  }
  f.color->setCurrentIndex(std::max(index, 0));
  f.bold->setChecked(d.bold);
  f.italic->setChecked(d.italic);
}

// The text the fields say; the original value (with whatever the fields do not show) when
// they still say what it said.
std::optional<JsonValue> TakeText(const TextFields& f, const std::optional<JsonValue>& original) {
  // The four control values are compared as a whole with the original's description. For example,
  // an original of a bold "Red" run plus a "Sword" run describes as "RedSword", bold. If the
  // fields still show that, the two-run original comes back intact.
  const Described now{f.text->text(), f.color->currentData().toString(), f.bold->isChecked(),
                      f.italic->isChecked()};
  if (original && Describe(*original) == now) return original;
  // Emptied text removes the name, whatever colour or style is still chosen.
  if (now.text.isEmpty()) return std::nullopt;
  return MakeText(now.text, now.color, now.bold, now.italic);
}

QString ModelDataText(const std::optional<JsonValue>& data) {
  if (!data) return QString();
  // Only an object whose sole member is "floats" holding one integer shows as that bare number,
  // e.g. {"floats":[7]} shows as 7. Anything else shows as compact JSON.
  if (data->isObject() && data->asObject().size() == 1) {
    const JsonValue* floats = data->asObject().find(QStringLiteral("floats"));
    if (floats != nullptr && floats->isArray() && floats->asArray().size() == 1 &&
        floats->asArray().front().isInteger()) {
      return QString::number(floats->asArray().front().asInteger());
    }
  }
  return CompactJson(*data);
}

}  // namespace

ItemComponentsDialog::ItemComponentsDialog(const ItemComponents& initial,
                                           const QStringList& enchantmentIds, QWidget* parent)
    : QDialog(parent), initial_(initial), enchantmentIds_(enchantmentIds) {
  setWindowTitle(QStringLiteral("Tessaline - Result item data"));
  setObjectName(QStringLiteral("itemComponentsDialog"));
  chooseColor = [this](QRgb current) -> std::optional<QRgb> {
    const QColor color =
        QColorDialog::getColor(QColor::fromRgb(current), this, QStringLiteral("Dyed colour"));
    if (!color.isValid()) return std::nullopt;
    // Cancelling yields nothing; a chosen colour loses its alpha byte, keeping 24-bit RGB.
    return color.rgb() & 0xFFFFFF;
  };
  auto* outer = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  outer->addLayout(form);
  customName =
      MakeTextFields(this, form, QStringLiteral("Custom name:"), QStringLiteral("customName"));
  itemName = MakeTextFields(this, form, QStringLiteral("Item name:"), QStringLiteral("itemName"));
  loreEdit = new QPlainTextEdit(this);
  loreEdit->setObjectName(QStringLiteral("loreEdit"));
  loreEdit->setPlaceholderText(QStringLiteral("one line of lore per line"));
  loreEdit->setFixedHeight(70);
  form->addRow(QStringLiteral("Lore:"), loreEdit);

  enchantmentTable = new QTableWidget(0, 2, this);
  enchantmentTable->setObjectName(QStringLiteral("enchantmentTable"));
  enchantmentTable->setHorizontalHeaderLabels(
      {QStringLiteral("Enchantment"), QStringLiteral("Level")});
  enchantmentTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  enchantmentTable->verticalHeader()->hide();
  enchantmentTable->setFixedHeight(110);
  addEnchantmentButton = new QPushButton(QStringLiteral("Add"), this);
  removeEnchantmentButton = new QPushButton(QStringLiteral("Remove"), this);
  auto* enchantButtons = new QVBoxLayout;
  enchantButtons->addWidget(addEnchantmentButton);
  enchantButtons->addWidget(removeEnchantmentButton);
  enchantButtons->addStretch();
  auto* enchantRow = new QHBoxLayout;
  enchantRow->addWidget(enchantmentTable, 1);
  enchantRow->addLayout(enchantButtons);
  form->addRow(QStringLiteral("Enchantments:"), enchantRow);
  connect(addEnchantmentButton, &QPushButton::clicked, this,
          [this] { addEnchantment(enchantmentIds_.value(0), 1); });
  connect(removeEnchantmentButton, &QPushButton::clicked, this, [this] {
    const int row = enchantmentTable->currentRow();
    if (row >= 0) enchantmentTable->removeRow(row);
  });

  auto* flags = new QHBoxLayout;
  unbreakableCheck = new QCheckBox(QStringLiteral("Unbreakable"), this);
  rarityCombo = new QComboBox(this);
  // Empty data stands for the item's own rarity; components() writes it back as an empty rarity.
  rarityCombo->addItem(QStringLiteral("(item's own)"), QString());
  for (const char* rarity : {"common", "uncommon", "rare", "epic"}) {
    rarityCombo->addItem(QString::fromLatin1(rarity), QString::fromLatin1(rarity));
  }
  glintCombo = new QComboBox(this);
  glintCombo->addItem(QStringLiteral("glint: item's own"));
  glintCombo->addItem(QStringLiteral("glint: always"));
  glintCombo->addItem(QStringLiteral("glint: never"));
  flags->addWidget(unbreakableCheck);
  flags->addWidget(new QLabel(QStringLiteral("Rarity:"), this));
  flags->addWidget(rarityCombo);
  flags->addWidget(glintCombo);
  form->addRow(QString(), flags);

  auto* numbers = new QHBoxLayout;
  maxStackSpin = new QSpinBox(this);
  maxStackSpin->setRange(0, 99);
  // Zero shows the special text and means no max stack size; fill clamps stored values to 1..99,
  // so a stored size never reads as zero.
  maxStackSpin->setSpecialValueText(QStringLiteral("item's own"));
  dyedCheck = new QCheckBox(QStringLiteral("Dyed:"), this);
  dyedButton = new QPushButton(QStringLiteral("Colour…"), this);
  connect(dyedButton, &QPushButton::clicked, this, [this] { pickColor(); });
  modelDataField = new QLineEdit(this);
  modelDataField->setPlaceholderText(QStringLiteral("number or JSON"));
  numbers->addWidget(new QLabel(QStringLiteral("Max stack:"), this));
  numbers->addWidget(maxStackSpin);
  numbers->addWidget(dyedCheck);
  numbers->addWidget(dyedButton);
  numbers->addWidget(new QLabel(QStringLiteral("Model data:"), this));
  numbers->addWidget(modelDataField, 1);
  form->addRow(QString(), numbers);

  hideTooltipCheck = new QCheckBox(QStringLiteral("Hide the whole tooltip"), this);
  hiddenList = new QListWidget(this);
  hiddenList->setObjectName(QStringLiteral("hiddenList"));
  hiddenList->setFixedHeight(70);
  auto* hiding = new QVBoxLayout;
  hiding->addWidget(hideTooltipCheck);
  hiding->addWidget(hiddenList);
  form->addRow(QStringLiteral("Hidden in tooltip:"), hiding);

  otherEdit = new QPlainTextEdit(this);
  otherEdit->setObjectName(QStringLiteral("otherEdit"));
  otherEdit->setFixedHeight(90);
  form->addRow(QStringLiteral("Other data (JSON):"), otherEdit);
  problemLabel = new QLabel(this);
  problemLabel->setStyleSheet(QStringLiteral("color: #b00020"));
  outer->addWidget(problemLabel);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  okButton = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);

  // Filling comes before the two refresh connections, so loading the text does not re-check once
  // per change; one explicit refresh follows instead.
  fill(initial);
  connect(otherEdit, &QPlainTextEdit::textChanged, this, [this] { refresh(); });
  connect(modelDataField, &QLineEdit::textChanged, this, [this] { refresh(); });
  refresh();
}

void ItemComponentsDialog::fill(const ItemComponents& c) {
  FillText(customName, c.customName);
  FillText(itemName, c.itemName);
  if (c.lore) {
    QStringList lines;
    for (const JsonValue& line : *c.lore) lines << PlainTextOf(line);
    loreEdit->setPlainText(lines.join(u'\n'));
  }
  if (c.enchantments) {
    for (const ItemEnchantment& e : *c.enchantments) {
      // Levels are clamped to the spin box's 1..255 range.
      addEnchantment(e.id, static_cast<int>(std::clamp<qint64>(e.level, 1, 255)));
    }
  }
  unbreakableCheck->setChecked(c.unbreakable);
  if (!c.rarity.isEmpty()) {
    // An unknown rarity is appended as its own entry so it survives the round trip.
    if (rarityCombo->findData(c.rarity) < 0) rarityCombo->addItem(c.rarity, c.rarity);
    rarityCombo->setCurrentIndex(rarityCombo->findData(c.rarity));
  }
  if (c.maxStackSize)
    maxStackSpin->setValue(static_cast<int>(std::clamp<qint64>(*c.maxStackSize, 1, 99)));
  // No override maps to index 0, true to 1 and false to 2; components() reads the index back the
  // same way.
  glintCombo->setCurrentIndex(!c.glintOverride ? 0 : *c.glintOverride ? 1 : 2);
  dyedCheck->setChecked(c.dyedColor.has_value());
  if (c.dyedColor) dyed_ = static_cast<QRgb>(*c.dyedColor & 0xFFFFFF);
  showSwatch();
  modelDataField->setText(ModelDataText(c.customModelData));
  hideTooltipCheck->setChecked(c.hideTooltip);
  // Ids outside the fixed offer are appended, then every id is checked only if the item hides it.
  QStringList offered = HideableIds();
  for (const QString& id : c.hiddenComponents) {
    if (!offered.contains(id)) offered << id;
  }
  for (const QString& id : offered) {
    auto* item = new QListWidgetItem(id, hiddenList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(c.hiddenComponents.contains(id) ? Qt::Checked : Qt::Unchecked);
  }
  if (!c.other.asObject().empty()) {
    // Carriage returns are stripped, leaving plain newline-separated lines in the edit box.
    otherEdit->setPlainText(QString::fromUtf8(ComposeJson(c.other)).remove(u'\r'));
  }
}

void ItemComponentsDialog::pickColor() {
  if (chooseColor) {
    // Choosing a colour also ticks Dyed; cancelling leaves both the colour and the check box as
    // they were.
    if (std::optional<QRgb> chosen = chooseColor(dyed_)) {
      dyed_ = *chosen & 0xFFFFFF;
      dyedCheck->setChecked(true);
    }
  }
  showSwatch();
}

void ItemComponentsDialog::showSwatch() {
  QPixmap swatch(16, 16);
  swatch.fill(QColor::fromRgb(dyed_));
  dyedButton->setIcon(QIcon(swatch));
  // The button's text is the colour's #rrggbb name.
  dyedButton->setText(QColor::fromRgb(dyed_).name());
}

void ItemComponentsDialog::addEnchantment(const QString& id, int level) {
  const int row = enchantmentTable->rowCount();
  enchantmentTable->insertRow(row);
  auto* ids = new QComboBox(enchantmentTable);
  // Editable, so an id missing from the known list is kept as typed text instead of being
  // replaced.
  ids->setEditable(true);
  ids->addItems(enchantmentIds_);
  const int index = ids->findText(id);
  if (index >= 0) {
    ids->setCurrentIndex(index);
  } else {
    ids->setEditText(id);
  }
  auto* levels = new QSpinBox(enchantmentTable);
  levels->setRange(1, 255);
  levels->setValue(level);
  enchantmentTable->setCellWidget(row, 0, ids);
  enchantmentTable->setCellWidget(row, 1, levels);
  enchantmentTable->setCurrentCell(row, 0);
}

// An empty box passes each check. components() dereferences ParseJson on both fields without
// testing it, so it relies on this returning empty only when they parse.
QString ItemComponentsDialog::problem() const {
  const QString other = otherEdit->toPlainText().trimmed();
  if (!other.isEmpty()) {
    const std::optional<JsonValue> parsed = ParseJson(other.toUtf8());
    if (!parsed) return QStringLiteral("The other data is not valid JSON.");
    if (!parsed->isObject()) {
      return QStringLiteral("The other data must be one JSON object of components.");
    }
  }
  const QString model = modelDataField->text().trimmed();
  if (!model.isEmpty()) {
    const std::optional<JsonValue> parsed = ParseJson(model.toUtf8());
    if (!parsed || !(parsed->isInteger() || parsed->isObject())) {
      return QStringLiteral("The model data is neither a whole number nor a JSON object.");
    }
  }
  return QString();
}

void ItemComponentsDialog::refresh() {
  const QString why = problem();
  problemLabel->setText(why);
  okButton->setEnabled(why.isEmpty());
}

std::optional<ItemComponents> ItemComponentsDialog::components() const {
  // Same checks as the OK button, so a caller never gets components from text that failed to
  // parse.
  if (!problem().isEmpty()) return std::nullopt;
  ItemComponents c;
  c.customName = TakeText(customName, initial_.customName);
  c.itemName = TakeText(itemName, initial_.itemName);
  const QString loreText = loreEdit->toPlainText();
  if (!loreText.isEmpty()) {
    std::vector<JsonValue> lines;
    const QStringList typed = loreText.split(u'\n');
    // Lines are matched by position. With initial lore of a styled "A" and then "B", typing "A"
    // then "C" keeps the styled "A" and makes "C" a plain string. Empty text yields no lore at
    // all.
    for (qsizetype i = 0; i < typed.size(); ++i) {
      const auto at = static_cast<std::size_t>(i);
      // A line still saying what it said keeps its style.
      if (initial_.lore && at < initial_.lore->size() &&
          PlainTextOf((*initial_.lore)[at]) == typed[i]) {
        lines.push_back((*initial_.lore)[at]);
      } else {
        lines.push_back(JsonValue::String(typed[i]));
      }
    }
    c.lore = std::move(lines);
  }
  if (enchantmentTable->rowCount() > 0) {
    std::vector<ItemEnchantment> list;
    for (int row = 0; row < enchantmentTable->rowCount(); ++row) {
      const auto* ids = static_cast<QComboBox*>(enchantmentTable->cellWidget(row, 0));
      const auto* levels = static_cast<QSpinBox*>(enchantmentTable->cellWidget(row, 1));
      QString id = ids->currentText().trimmed();
      // Rows with an empty id are skipped, and a bare id gains the namespace: "sharpness" becomes
      // "minecraft:sharpness".
      if (id.isEmpty()) continue;
      if (!id.contains(u':')) id = QStringLiteral("minecraft:") + id;
      list.push_back({id, levels->value()});
    }
    if (!list.empty()) c.enchantments = std::move(list);
  } else if (initial_.enchantments && initial_.enchantments->empty()) {
    c.enchantments = initial_.enchantments;
  }
  c.storedEnchantments = initial_.storedEnchantments;
  c.unbreakable = unbreakableCheck->isChecked();
  c.rarity = rarityCombo->currentData().toString();
  // Zero, the special value, leaves the max stack size unset.
  if (maxStackSpin->value() > 0) c.maxStackSize = maxStackSpin->value();
  if (glintCombo->currentIndex() > 0) c.glintOverride = glintCombo->currentIndex() == 1;
  if (dyedCheck->isChecked()) c.dyedColor = static_cast<qint64>(dyed_ & 0xFFFFFF);
  const QString model = modelDataField->text().trimmed();
  if (!model.isEmpty()) {
    // A whole number goes through ReadItemComponents on a small custom_model_data object, so it
    // takes whatever form that reader gives it; an object is stored as typed.
    const JsonValue parsed = *ParseJson(model.toUtf8());
    if (parsed.isInteger()) {
      c.customModelData =
          ReadItemComponents(
              *ParseJson(
                  QStringLiteral("{\"custom_model_data\": %1}").arg(parsed.asInteger()).toUtf8()))
              .customModelData;
    } else {
      c.customModelData = parsed;
    }
  }
  // Not editable here, so carried over from the initial components unchanged.
  c.attributeModifiers = initial_.attributeModifiers;
  c.hideTooltip = hideTooltipCheck->isChecked();
  // Only the checked rows are hidden, in list order.
  for (int i = 0; i < hiddenList->count(); ++i) {
    if (hiddenList->item(i)->checkState() == Qt::Checked)
      c.hiddenComponents << hiddenList->item(i)->text();
  }
  const QString other = otherEdit->toPlainText().trimmed();
  if (!other.isEmpty()) c.other = *ParseJson(other.toUtf8());
  return c;
}
