#include "editor/editor_state.h"

#include "editor/editor.h"
#include "editor/slot_drawing.h"
#include "recipe/number_text.h"
#include "widgets/count_spin.h"
#include "widgets/slot_canvas.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

void SelectKind(const Editor& e, RecipeKindOption kind) {
  // Radio buttons in one parent are exclusive: switching one on switches the others off.
  switch (kind) {
    case RecipeKindOption::Shaped:
      e.w.shapedOption->setChecked(true);
      break;
    case RecipeKindOption::Shapeless:
      e.w.shapelessOption->setChecked(true);
      break;
    case RecipeKindOption::Smelting:
      e.w.smeltingOption->setChecked(true);
      break;
  }
}

void AppendFound(const Editor& e, GridCellList& cell, const QStringList& ids) {
  // An id the catalogue does not know stays, shown by its id, so nothing of the recipe is lost.
  for (const QString& id : ids) {
    if (Item* item = e.catalogue.FindOrAddUnknown(id)) cell.push_back(item);
  }
}

void ShowShapedCells(const Editor& e, GridCellArray& cells, const Recipe& recipe) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      const QString& row = recipe.pattern[r];
      // Past the end of a short row the cell is empty, whatever letters the key holds.
      if (c >= row.size()) continue;
      const QString letter(row[c]);
      const auto entry = std::find_if(recipe.key.begin(), recipe.key.end(),
                                      [&letter](const KeyEntry& e) { return e.letter == letter; });
      if (entry != recipe.key.end()) AppendFound(e, cells[c][r], entry->items);
    }
  }
}

void ShowShapelessCells(const Editor& e, GridCellArray& cells, const Recipe& recipe) {
  const std::size_t count = std::min<std::size_t>(recipe.ingredients.size(), 9);
  for (std::size_t i = 0; i < count; ++i) {
    AppendFound(e, cells[i % 3][i / 3], recipe.ingredients[i].items);
  }
}

void ShowSmeltingCell(const Editor& e, GridCellArray& cells, const Recipe& recipe) {
  for (const IngredientEntry& ingredient : recipe.ingredients) {
    AppendFound(e, cells[0][0], ingredient.items);
  }
}

void RedrawEditor(const Editor& e) {
  RedrawAllSlots(e);
  ShowKindFields(e);
}

int CountValue(const Editor& e) {
  // The text, not the spin box's own value: typed text counts as soon as it is there.
  return static_cast<int>(std::clamp<qint64>(ParseNumberText(e.draft.countText), 0, 1000));
}

}  // namespace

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

void ResetEditor(const Editor& e) {
  e.draft.Reset();
  ShowDraft(e);
}

void ShowDraft(const Editor& e) {
  // Setting a control writes its value back into the draft; take the values first. None of
  // this is a change of the user's.
  const RecipeDraft draft = e.draft;
  const bool wasShowing = e.hooks.showing;
  e.hooks.showing = true;
  SelectKind(e, draft.kind);
  e.w.groupField->setText(draft.groupText);
  // The spin box keeps to 1..999, so a count outside that range shows as the nearest end;
  // the draft keeps the text the recipe had, as the field did.
  e.w.countSpin->setValue(
      static_cast<int>(std::clamp<qint64>(ParseNumberText(draft.countText), 0, 1000)));
  e.w.cookingTimeField->setText(draft.cookingTimeText);
  e.w.experienceField->setText(draft.experienceText);
  e.w.triggerCheck->setChecked(draft.triggerChecked);
  e.draft = draft;
  e.draft.countText = e.w.countSpin->text();
  e.hooks.showing = wasShowing;
  RedrawEditor(e);
}

void ShowRecipeInEditor(const Editor& e, const Recipe& recipe) {
  RecipeDraft& draft = e.draft;
  draft.Reset();
  draft.origin = recipe;
  draft.groupText = recipe.group;
  draft.result = e.catalogue.FindOrAddUnknown(recipe.result.item);
  draft.trigger = e.catalogue.FindOrAddUnknown(recipe.trigger_item);
  draft.triggerChecked = !recipe.trigger_item.isEmpty();
  draft.countText = QString::number(recipe.result.count);
  draft.cookingTimeText = QString::number(recipe.cookingtime);
  draft.experienceText = ExperienceText(recipe.experience);

  GridCellArray& cells = draft.cells;
  if (recipe.type == kCraftingShaped) {
    draft.kind = RecipeKindOption::Shaped;
    ShowShapedCells(e, cells, recipe);
  } else if (recipe.type == kCraftingShapeless) {
    draft.kind = RecipeKindOption::Shapeless;
    ShowShapelessCells(e, cells, recipe);
  } else if (recipe.type == kSmelting) {
    draft.kind = RecipeKindOption::Smelting;
    ShowSmeltingCell(e, cells, recipe);
  }
  ShowDraft(e);
}

void ShowKindFields(const Editor& e) {
  const bool smelting = e.draft.IsSmelting();
  // Layouts run while the window is being built, possibly before every control exists.
  const auto show = [](QWidget* control, bool shown) {
    if (control) control->setVisible(shown);
  };
  show(e.w.countLabel, !smelting);
  show(e.w.countSpin, !smelting);
  show(e.w.cookingTimeLabel, smelting);
  show(e.w.experienceLabel, smelting);
  show(e.w.cookingTimeField, smelting);
  show(e.w.experienceField, smelting);
}

void OnKindOptionChanged(const Editor& e) {
  // The cells stay as they are: the smelting view shows only cell (0, 0), and the others come
  // back unchanged when a crafting kind is chosen again.
  const RecipeKindOption before = e.draft.kind;
  if (e.w.smeltingOption->isChecked()) {
    e.draft.SetKind(RecipeKindOption::Smelting);
  } else if (e.w.shapelessOption->isChecked()) {
    e.draft.SetKind(RecipeKindOption::Shapeless);
  } else {
    e.draft.SetKind(RecipeKindOption::Shaped);
  }
  if (e.draft.kind != before) NoteDraftEdited(e, QStringLiteral("Change kind"));
  RedrawCraftingGrid(e);
  ShowKindFields(e);
}

void OnCountUp(const Editor& e) {
  const int value = CountValue(e);
  if (value < 999) e.w.countSpin->setValue(value + 1);
}

void OnCountDown(const Editor& e) {
  const int value = CountValue(e);
  if (value > 1) e.w.countSpin->setValue(value - 1);
}
