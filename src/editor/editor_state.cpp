#include "editor/editor_state.h"

#include "app/app_state.h"
#include "app/window_parts.h"
#include "editor/slot_drawing.h"
#include "core/identifier.h"
#include "recipe/number_text.h"
#include "recipe/recipe_builder.h"
#include "widgets/slot_canvas.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

void SelectKind(AppState& state, RecipeKindOption kind) {
  // Radio buttons in one parent are exclusive: switching one on switches the others off.
  switch (kind) {
    case RecipeKindOption::Shaped:
      state.shapedOption->setChecked(true);
      break;
    case RecipeKindOption::Shapeless:
      state.shapelessOption->setChecked(true);
      break;
    case RecipeKindOption::Smelting:
      state.smeltingOption->setChecked(true);
      break;
  }
}

void AppendFound(const AppState& state, GridCellList& cell, const QStringList& ids) {
  for (const QString& id : ids) {
    if (Item* item = state.catalogue.FindItem(id)) cell.push_back(item);
  }
}

void ShowShapedCells(AppState& state, const Recipe& recipe) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      const QString& row = recipe.pattern[r];
      // Past the end of a short row the cell is empty, whatever letters the key holds.
      if (c >= row.size()) continue;
      const QString letter(row[c]);
      const auto entry = std::find_if(recipe.key.begin(), recipe.key.end(),
                                      [&letter](const KeyEntry& e) { return e.letter == letter; });
      if (entry != recipe.key.end()) AppendFound(state, state.gridCells[c][r], entry->items);
    }
  }
}

void ShowShapelessCells(AppState& state, const Recipe& recipe) {
  const std::size_t count = std::min<std::size_t>(recipe.ingredients.size(), 9);
  for (std::size_t i = 0; i < count; ++i) {
    AppendFound(state, state.gridCells[i % 3][i / 3], recipe.ingredients[i].items);
  }
}

void ShowSmeltingCell(AppState& state, const Recipe& recipe) {
  for (const IngredientEntry& ingredient : recipe.ingredients) {
    AppendFound(state, state.gridCells[0][0], ingredient.items);
  }
}

void RedrawEditor(AppState& state) {
  RedrawAllSlots(state);
  ShowKindFields(state);
}

int CountValue(const AppState& state) {
  // The text, not the spin box's own value: typed text counts as soon as it is there.
  return static_cast<int>(std::clamp<qint64>(ParseNumberText(state.countSpin->text()), 0, 1000));
}

}  // namespace

bool IsSmeltingMode(const AppState& state) {
  return state.smeltingOption && state.smeltingOption->isChecked();
}

QString ExperienceText(double experience) {
  // Spelled the way the experience field reads them back, so they survive a round trip.
  if (std::isnan(experience)) return QStringLiteral("NaN");
  if (std::isinf(experience)) {
    return experience > 0 ? QStringLiteral("+Infinity") : QStringLiteral("-Infinity");
  }
  QString text = QString::asprintf("%.10f", experience);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

void ResetEditor(AppState& state) {
  state.shapedOption->setChecked(true);
  for (auto& column : state.gridCells) {
    for (GridCellList& cell : column) cell.clear();
  }
  state.groupField->setText(QString());
  state.resultCanvas->item = nullptr;
  state.countSpin->setValue(1);
  state.cookingTimeField->setText(QStringLiteral("200"));
  state.experienceField->setText(QStringLiteral("0.1"));
  state.triggerCanvas->item = nullptr;
  state.triggerCheck->setChecked(false);
  RedrawEditor(state);
}

void ShowRecipeInEditor(AppState& state, const Recipe& recipe) {
  ResetEditor(state);
  state.groupField->setText(recipe.group);
  state.resultCanvas->item = state.catalogue.FindItem(recipe.result.item);
  state.triggerCanvas->item = state.catalogue.FindItem(recipe.trigger_item);
  if (!recipe.trigger_item.isEmpty()) state.triggerCheck->setChecked(true);
  // The spin box keeps to 1..999, so a count outside that range shows as the nearest end.
  state.countSpin->setValue(recipe.result.count);
  state.cookingTimeField->setText(QString::number(recipe.cookingtime));
  state.experienceField->setText(ExperienceText(recipe.experience));

  if (recipe.type == kCraftingShaped) {
    SelectKind(state, RecipeKindOption::Shaped);
    ShowShapedCells(state, recipe);
  } else if (recipe.type == kCraftingShapeless) {
    SelectKind(state, RecipeKindOption::Shapeless);
    ShowShapelessCells(state, recipe);
  } else if (recipe.type == kSmelting) {
    SelectKind(state, RecipeKindOption::Smelting);
    ShowSmeltingCell(state, recipe);
  }
  RedrawEditor(state);
}

void ShowKindFields(AppState& state) {
  const bool smelting = IsSmeltingMode(state);
  // Layouts run while the window is being built, possibly before every control exists.
  const auto show = [](QWidget* control, bool shown) {
    if (control) control->setVisible(shown);
  };
  show(state.countLabel, !smelting);
  show(state.countSpin, !smelting);
  show(state.cookingTimeLabel, smelting);
  show(state.experienceLabel, smelting);
  show(state.cookingTimeField, smelting);
  show(state.experienceField, smelting);
}

void OnKindOptionChanged(AppState& state) {
  // The cells stay as they are: the smelting view shows only cell (0, 0), and the others come
  // back unchanged when a crafting kind is chosen again.
  RedrawCraftingGrid(state);
  ShowKindFields(state);
}

void OnCountUp(AppState& state) {
  const int value = CountValue(state);
  if (value < 999) state.countSpin->setValue(value + 1);
}

void OnCountDown(AppState& state) {
  const int value = CountValue(state);
  if (value > 1) state.countSpin->setValue(value - 1);
}

void OnNamespaceChanged(AppState& state) {
  const QString text = state.namespaceField->text();
  if (IsIdentifierText(text)) return;
  QString kept;
  kept.reserve(text.size());
  for (const QChar ch : text) {
    if (IsIdentifierText(QString(ch))) kept.append(ch);
  }
  // Raises one more change, which finds the text clean and leaves it alone.
  state.namespaceField->setText(kept);
}

EditorValues ReadEditorValues(const AppState& state) {
  EditorValues values;
  if (state.smeltingOption->isChecked()) {
    values.kind = RecipeKindOption::Smelting;
  } else if (state.shapelessOption->isChecked()) {
    values.kind = RecipeKindOption::Shapeless;
  } else {
    values.kind = RecipeKindOption::Shaped;
  }
  values.groupText = state.groupField->text();
  values.countText = state.countSpin->text();
  values.experienceText = state.experienceField->text();
  values.cookingTimeText = state.cookingTimeField->text();
  values.result = state.resultCanvas->item;
  values.triggerChecked = state.triggerCheck->isChecked();
  values.trigger = state.triggerCanvas->item;
  return values;
}

bool IsEditorRecipeValid(AppState& state) {
  return IsEditorRecipeValid(ReadEditorValues(state), state.gridCells);
}

void BuildRecipeFromEditor(AppState& state, Recipe& recipe) {
  BuildRecipeFromEditor(recipe, ReadEditorValues(state), state.gridCells);
  // A shaped recipe sorts the alternatives of its cells; the grid shows the new order.
  RedrawCraftingGrid(state);
}
