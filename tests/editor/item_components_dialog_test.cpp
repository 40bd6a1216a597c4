// The result's item data form: what it is given comes back unchanged when nothing is edited
// (styles, other data and the parts it has no field for included), and its fields make the
// data the user sees.
#include "editor/item_components_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced directly, so each test's text must be valid JSON.
ItemComponents Read(const char* json) {
  return ReadItemComponents(*ParseJson(QByteArray(json)));
}

TEST(ItemComponentsDialog, UntouchedItGivesBackWhatItWasGiven) {
  const ItemComponents given = Read(R"({
      "minecraft:custom_name": [{"text": "Key", "color": "#123456", "italic": false},
                                {"text": "!", "bold": true}],
      "minecraft:item_name": {"translate": "item.minecraft.stick"},
      "minecraft:lore": [{"text": "Old", "color": "gray"}, "plain"],
      "minecraft:enchantments": {"minecraft:sharpness": 5, "minecraft:mending": 1},
      "minecraft:stored_enchantments": {"minecraft:luck_of_the_sea": 3},
      "minecraft:unbreakable": {}, "minecraft:rarity": "epic", "minecraft:max_stack_size": 16,
      "minecraft:enchantment_glint_override": false, "minecraft:dyed_color": 3381759,
      "minecraft:custom_model_data": {"floats": [7]},
      "minecraft:attribute_modifiers": [],
      "minecraft:tooltip_display": {"hidden_components": ["minecraft:unbreakable", "minecraft:bees"]},
      "minecraft:custom_data": {"a": 1}, "!minecraft:food": {}})");
  // Only sharpness is offered as a known enchantment, yet mending and luck_of_the_sea must come
  // back as well.
  ItemComponentsDialog dialog(given, {QStringLiteral("minecraft:sharpness")});
  const std::optional<ItemComponents> back = dialog.components();
  ASSERT_TRUE(back.has_value());
  // On failure, prints what came back, written in the newest row's form, to show where it differs.
  EXPECT_TRUE(*back == given)
      << CompactJson(*WriteItemComponents(*back, NewestRow())).toStdString();
}

TEST(ItemComponentsDialog, FieldsMakeTheData) {
  ItemComponentsDialog dialog(ItemComponents(), {QStringLiteral("minecraft:sharpness")});
  dialog.itemName.text->setText(QStringLiteral("Key"));
  dialog.itemName.italic->setChecked(true);
  // Each line of the text becomes one lore entry.
  dialog.loreEdit->setPlainText(QStringLiteral("one\ntwo"));
  // The name is given without a namespace and comes out as "minecraft:unbreaking".
  dialog.addEnchantment(QStringLiteral("unbreaking"), 3);
  dialog.maxStackSpin->setValue(1);
  dialog.rarityCombo->setCurrentIndex(dialog.rarityCombo->findData(QStringLiteral("rare")));
  // Index 1 of the glint combo is written as true.
  dialog.glintCombo->setCurrentIndex(1);
  // Replacing the colour chooser keeps the test from opening a dialog; 0xFF0000 is written as
  // 16711680.
  dialog.chooseColor = [](QRgb) -> std::optional<QRgb> { return 0xFF0000; };
  dialog.dyedButton->click();
  // "12" is written as a one-element floats list.
  dialog.modelDataField->setText(QStringLiteral("12"));
  // Hiding the tooltip writes {"hide_tooltip": true} under tooltip_display.
  dialog.hideTooltipCheck->setChecked(true);
  const std::optional<ItemComponents> made = dialog.components();
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(CompactJson(*WriteItemComponents(*made, NewestRow())),
            CompactJson(*ParseJson(QByteArray(R"({
      "minecraft:item_name": {"text": "Key", "italic": true},
      "minecraft:lore": ["one", "two"],
      "minecraft:enchantments": {"minecraft:unbreaking": 3},
      "minecraft:rarity": "rare", "minecraft:max_stack_size": 1,
      "minecraft:enchantment_glint_override": true, "minecraft:dyed_color": 16711680,
      "minecraft:custom_model_data": {"floats": [12]},
      "minecraft:tooltip_display": {"hide_tooltip": true}})"))));
  // Model data that is neither a number nor an object keeps the form from being taken.
  dialog.modelDataField->setText(QStringLiteral("[1"));
  EXPECT_FALSE(dialog.components().has_value());
  // Besides refusing to build components, the form disables OK and shows a problem text.
  EXPECT_FALSE(dialog.okButton->isEnabled());
  EXPECT_FALSE(dialog.problemLabel->text().isEmpty());
}

}  // namespace
