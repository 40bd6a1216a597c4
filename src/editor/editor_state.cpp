#include "editor/editor_state.h"

#include "editor/editor.h"
#include "editor/slot_drawing.h"
#include "recipe/number_text.h"
#include "widgets/count_spin.h"
#include "widgets/slot_canvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

// The three options and the kind each stands for.
struct KindOption {
  QRadioButton* EditorWidgets::*option;
  const QString& kind;
};
const KindOption kKindOptions[] = {{&EditorWidgets::shapedOption, kCraftingShaped},
                                   {&EditorWidgets::shapelessOption, kCraftingShapeless},
                                   {&EditorWidgets::smeltingOption, kSmelting}};

void SelectKind(const Editor& e, const QString& kind) {
  bool onOption = false;
  for (const KindOption& entry : kKindOptions) {
    QRadioButton* option = e.w.*entry.option;
    if (!option) continue;
    if (entry.kind == kind) {
      // Radio buttons in one parent are exclusive: switching one on switches the others off.
      option->setChecked(true);
      onOption = true;
    }
  }
  if (!onOption) UncheckKindOptions(e);
  if (e.w.moreKindsCombo) {
    const int index = onOption ? 0 : e.w.moreKindsCombo->findData(kind);
    e.w.moreKindsCombo->setCurrentIndex(std::max(index, 0));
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

// The kinds with named slots: slot i in cell (i, 0). A kind of one slot gathers every entry
// into it, as a cooking recipe read from an old file may hold several.
void ShowSlotCells(const Editor& e, GridCellArray& cells, const Recipe& recipe,
                   const RecipeKind& kind) {
  if (kind.slotMembers.size() == 1) {
    for (const IngredientEntry& ingredient : recipe.ingredients) {
      AppendFound(e, cells[0][0], ingredient.items);
    }
    return;
  }
  const std::size_t count =
      std::min<std::size_t>(recipe.ingredients.size(), static_cast<std::size_t>(3));
  for (std::size_t i = 0; i < count; ++i) AppendFound(e, cells[i][0], recipe.ingredients[i].items);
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
  draft.resultComponents = ResultComponentsOf(recipe);
  draft.groupText = recipe.group;
  draft.result = e.catalogue.FindOrAddUnknown(recipe.result.item);
  draft.trigger = e.catalogue.FindOrAddUnknown(recipe.trigger_item);
  draft.triggerChecked = !recipe.trigger_item.isEmpty();
  draft.countText = QString::number(recipe.result.count);
  draft.cookingTimeText = QString::number(recipe.cookingtime);
  draft.experienceText = ExperienceText(recipe.experience);

  GridCellArray& cells = draft.cells;
  const RecipeKind* kind = FindRecipeKind(recipe.type);
  if (kind != nullptr && kind->editable) {
    draft.kind = kind->kind;
    if (recipe.type == kCraftingShaped) {
      ShowShapedCells(e, cells, recipe);
    } else if (recipe.type == kCraftingShapeless) {
      ShowShapelessCells(e, cells, recipe);
    } else {
      ShowSlotCells(e, cells, recipe, *kind);
    }
  }
  ShowDraft(e);
}

void ShowKindFields(const Editor& e) {
  const RecipeKind& kind = e.draft.Kind();
  const bool cooking = kind.family == KindFamily::Cooking;
  const bool result = kind.result != KindResult::None;
  // Layouts run while the window is being built, possibly before every control exists.
  const auto show = [](QWidget* control, bool shown) {
    if (control) control->setVisible(shown);
  };
  show(e.w.countLabel, kind.hasCount());
  show(e.w.countSpin, kind.hasCount());
  show(e.w.cookingTimeLabel, cooking);
  show(e.w.experienceLabel, cooking);
  show(e.w.cookingTimeField, cooking);
  show(e.w.experienceField, cooking);
  // A trim makes nothing new: it has no result slot.
  show(e.w.resultLabel, result);
  show(e.w.resultCanvas, result);
}

void UncheckKindOptions(const Editor& e) {
  for (const KindOption& entry : kKindOptions) {
    QRadioButton* option = e.w.*entry.option;
    if (!option || !option->isChecked()) continue;
    // An exclusive radio button cannot be switched off by itself.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
  }
}

void OnKindOptionChanged(const Editor& e) {
  // The cells stay as they are: the other kinds show only their slots of the top row, and
  // the rest comes back unchanged when a grid kind is chosen again.
  QString chosen;
  for (const KindOption& entry : kKindOptions) {
    QRadioButton* option = e.w.*entry.option;
    if (option && option->isChecked()) chosen = entry.kind;
  }
  if (!chosen.isEmpty()) {
    if (e.w.moreKindsCombo) e.w.moreKindsCombo->setCurrentIndex(0);
  } else if (e.w.moreKindsCombo) {
    chosen = e.w.moreKindsCombo->currentData().toString();
  }
  if (chosen.isEmpty()) chosen = kCraftingShaped;
  if (e.draft.kind != chosen) {
    e.draft.SetKind(chosen,
                    e.hooks.targetKey ? RowByKeyOrNewest(e.hooks.targetKey()) : OldestRow());
    // The cooking time may have taken the new kind's default.
    const bool wasShowing = e.hooks.showing;
    e.hooks.showing = true;
    if (e.w.cookingTimeField) e.w.cookingTimeField->setText(e.draft.cookingTimeText);
    e.hooks.showing = wasShowing;
    NoteDraftEdited(e, QStringLiteral("Change kind"));
  }
  RedrawCraftingGrid(e);
  ShowKindFields(e);
}

void OnMoreKindChosen(const Editor& e) {
  if (!e.w.moreKindsCombo) return;
  // "—" leaves the kind as it is: the options above choose the three kinds they name.
  if (e.w.moreKindsCombo->currentIndex() <= 0) {
    SelectKind(e, e.draft.kind);
    return;
  }
  UncheckKindOptions(e);
  OnKindOptionChanged(e);
}

void FillMoreKinds(const Editor& e) {
  QComboBox* combo = e.w.moreKindsCombo;
  if (!combo) return;
  combo->clear();
  combo->addItem(QStringLiteral("\u2014"), QString());
  for (const RecipeKind* kind : EditableRecipeKinds()) {
    const bool onOption =
        std::any_of(std::begin(kKindOptions), std::end(kKindOptions),
                    [kind](const KindOption& entry) { return entry.kind == kind->kind; });
    if (!onOption) combo->addItem(kind->label, kind->kind);
  }
}

void OnCountUp(const Editor& e) {
  const int value = CountValue(e);
  if (value < 999) e.w.countSpin->setValue(value + 1);
}

void OnCountDown(const Editor& e) {
  const int value = CountValue(e);
  if (value > 1) e.w.countSpin->setValue(value - 1);
}
