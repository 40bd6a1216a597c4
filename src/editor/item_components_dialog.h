// ItemComponentsDialog: the result's item data in one form — custom name and item name (text,
// colour, bold, italic), lore lines, enchantments with levels, unbreakable, rarity, maximum
// stack size, enchantment glint, dyed colour, custom model data, hidden tooltip parts — and
// every other component as raw JSON, checked as JSON before it is taken. It edits an
// ItemComponents and gives one back; it knows nothing of versions (the writer does).
#pragma once

#include "format/item_components.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// A name field: text, colour, bold, italic.
struct TextFields {
  QLineEdit* text = nullptr;
  QComboBox* color = nullptr;  // "" (the default) and the game's named colours
  QCheckBox* bold = nullptr;
  QCheckBox* italic = nullptr;
};

class ItemComponentsDialog : public QDialog {
 public:
  // `enchantmentIds` are offered in the enchantment rows (namespaced or not).
  ItemComponentsDialog(const ItemComponents& initial, const QStringList& enchantmentIds,
                       QWidget* parent = nullptr);

  // What the form says; nullopt while the raw JSON or the model data is not valid JSON.
  std::optional<ItemComponents> components() const;
  // Why components() has nothing, "" when it has.
  QString problem() const;

  // Adds an enchantment row (the id as offered, the level 1–255).
  void addEnchantment(const QString& id, int level);
  // Opens the colour chooser for the dyed colour; tests replace it.
  std::function<std::optional<QRgb>(QRgb current)> chooseColor;

  TextFields customName;
  TextFields itemName;
  QPlainTextEdit* loreEdit = nullptr;  // one line of lore per line
  QTableWidget* enchantmentTable = nullptr;
  QPushButton* addEnchantmentButton = nullptr;
  QPushButton* removeEnchantmentButton = nullptr;
  QCheckBox* unbreakableCheck = nullptr;
  QComboBox* rarityCombo = nullptr;
  QSpinBox* maxStackSpin = nullptr;  // 0 stands for the item's own
  QComboBox* glintCombo = nullptr;   // default, always, never
  QCheckBox* dyedCheck = nullptr;
  QPushButton* dyedButton = nullptr;
  QLineEdit* modelDataField = nullptr;  // an integer or a JSON object
  QCheckBox* hideTooltipCheck = nullptr;
  QListWidget* hiddenList = nullptr;  // checkable component ids
  QPlainTextEdit* otherEdit = nullptr;
  QLabel* problemLabel = nullptr;
  QPushButton* okButton = nullptr;

 private:
  void fill(const ItemComponents& initial);
  void refresh();
  void pickColor();
  void showSwatch();

  ItemComponents initial_;
  QStringList enchantmentIds_;
  QRgb dyed_ = 0xA06540;
};
