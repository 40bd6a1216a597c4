#include "editor/editor_wiring.h"

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/item_drag.h"
#include "editor/slot_drawing.h"
#include "editor/slot_interactions.h"
#include "widgets/count_spin.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Every text field writes into the draft on every change, typed or set; a second binding
// first drops the first, so a field never writes twice. Typing in one field merges into one
// undo step.
void BindText(const Editor& e, QLineEdit* field, QString RecipeDraft::*into, const QString& what,
              int mergeKey) {
  if (!field) return;
  QObject::disconnect(field, &QLineEdit::textChanged, nullptr, nullptr);
  QObject::connect(field, &QLineEdit::textChanged, [e, into, what, mergeKey](const QString& text) {
    if (e.draft.*into == text) return;
    e.draft.*into = text;
    NoteDraftEdited(e, what, mergeKey);
  });
}

void BindDraft(const Editor& e) {
  BindText(e, e.w.groupField, &RecipeDraft::groupText, QStringLiteral("Typing in Group"),
           kGroupTyping);
  BindText(e, e.w.experienceField, &RecipeDraft::experienceText,
           QStringLiteral("Typing in Experience"), kExperienceTyping);
  BindText(e, e.w.cookingTimeField, &RecipeDraft::cookingTimeText,
           QStringLiteral("Typing in Cooking time"), kCookingTimeTyping);
  if (e.w.countSpin) {
    QObject::disconnect(e.w.countSpin, &QSpinBox::textChanged, nullptr, nullptr);
    QObject::connect(e.w.countSpin, &QSpinBox::textChanged, [e](const QString& text) {
      if (e.draft.countText == text) return;
      e.draft.countText = text;
      NoteDraftEdited(e, QStringLiteral("Change count"), kCountTyping);
    });
  }
  if (e.w.triggerCheck) {
    QObject::disconnect(e.w.triggerCheck, &QCheckBox::toggled, nullptr, nullptr);
    QObject::connect(e.w.triggerCheck, &QCheckBox::toggled, [e](bool on) {
      if (e.draft.triggerChecked == on) return;
      e.draft.triggerChecked = on;
      NoteDraftEdited(
          e, on ? QStringLiteral("Ask for a trigger item") : QStringLiteral("No trigger item"));
    });
  }
}

}  // namespace

void BindEditorControls(const Editor& e) {
  SlotCanvas* grid = e.w.craftingGridCanvas;
  SlotCanvas* result = e.w.resultCanvas;
  SlotCanvas* trigger = e.w.triggerCanvas;
  if (!grid || !result || !trigger) return;
  // The hooks keep their own copy of the bundle: its references outlive the window.
  const Editor ed = e;
  // The hit tests need L before anything has been painted.
  LineHeight(e);

  grid->onPaint = [ed](QPainter& painter) { DrawCraftingGrid(ed, painter); };
  grid->onLeftClick = [ed](QPoint at) { GridLeftClick(ed, at); };
  grid->onRightClick = [ed](QPoint at) { GridRightClick(ed, at); };
  grid->onMouseMove = [ed](QPoint at) { GridHover(ed, at); };

  result->onPaint = [ed](QPainter& painter) { DrawResultSlot(ed, painter); };
  result->onLeftClick = [ed](QPoint) { ResultLeftClick(ed); };
  result->onRightClick = [ed](QPoint) { SlotRightClick(ed, ed.draft.result); };
  result->onMouseMove = [ed, result](QPoint) { SlotHover(ed, *result); };
  result->onDoubleClick = [ed](QPoint) {
    if (ed.hooks.editResultData) ed.hooks.editResultData();
  };

  trigger->onPaint = [ed](QPainter& painter) { DrawTriggerSlot(ed, painter); };
  trigger->onLeftClick = [ed](QPoint) { TriggerLeftClick(ed); };
  trigger->onRightClick = [ed](QPoint) { SlotRightClick(ed, ed.draft.trigger); };
  trigger->onMouseMove = [ed, trigger](QPoint) { SlotHover(ed, *trigger); };

  // Items dragged from the browser drop onto the three slots as a click there would place them.
  if (e.w.itemBrowserGrid) {
    e.w.itemBrowserGrid->dragData = [](const IconGridItem& row) -> QMimeData* {
      const auto* item = reinterpret_cast<const Item*>(row.userData);
      return item ? MakeItemDragData(*item) : nullptr;
    };
  }
  const auto accepts = [ed](const QMimeData& data) {
    return DraggedItem(ed.catalogue, data) != nullptr;
  };
  for (SlotCanvas* canvas : {grid, result, trigger}) canvas->acceptsDrop = accepts;
  grid->onDrop = [ed](QPoint at, const QMimeData& data, Qt::KeyboardModifiers modifiers) {
    DropOnGrid(ed, at, DraggedItem(ed.catalogue, data), modifiers & Qt::ShiftModifier);
  };
  result->onDrop = [ed](QPoint, const QMimeData& data, Qt::KeyboardModifiers) {
    DropOnResult(ed, DraggedItem(ed.catalogue, data));
  };
  trigger->onDrop = [ed](QPoint, const QMimeData& data, Qt::KeyboardModifiers) {
    DropOnTrigger(ed, DraggedItem(ed.catalogue, data));
  };
  if (QComboBox* more = e.w.moreKindsCombo) {
    FillMoreKinds(e);
    QObject::disconnect(more, &QComboBox::activated, nullptr, nullptr);
    QObject::connect(more, &QComboBox::activated, [ed](int) { OnMoreKindChosen(ed); });
  }

  // The arrows' handlers do the counting; Qt's own step would count every click twice.
  if (e.w.countSpin) e.w.countSpin->setSingleStep(0);
  BindDraft(e);
}
