#include "editor/editor_wiring.h"

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/slot_drawing.h"
#include "editor/slot_interactions.h"
#include "widgets/count_spin.h"
#include "widgets/slot_canvas.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Every text field writes into the draft on every change, typed or set; a second binding
// first drops the first, so a field never writes twice.
void BindText(QLineEdit* field, QString* into) {
  if (!field) return;
  QObject::disconnect(field, &QLineEdit::textChanged, nullptr, nullptr);
  QObject::connect(field, &QLineEdit::textChanged, [into](const QString& text) { *into = text; });
}

void BindDraft(const Editor& e) {
  RecipeDraft* draft = &e.draft;
  BindText(e.w.groupField, &draft->groupText);
  BindText(e.w.experienceField, &draft->experienceText);
  BindText(e.w.cookingTimeField, &draft->cookingTimeText);
  if (e.w.countSpin) {
    QObject::disconnect(e.w.countSpin, &QSpinBox::textChanged, nullptr, nullptr);
    QObject::connect(e.w.countSpin, &QSpinBox::textChanged,
                     [draft](const QString& text) { draft->countText = text; });
  }
  if (e.w.triggerCheck) {
    QObject::disconnect(e.w.triggerCheck, &QCheckBox::toggled, nullptr, nullptr);
    QObject::connect(e.w.triggerCheck, &QCheckBox::toggled,
                     [draft](bool on) { draft->triggerChecked = on; });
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

  trigger->onPaint = [ed](QPainter& painter) { DrawTriggerSlot(ed, painter); };
  trigger->onLeftClick = [ed](QPoint) { TriggerLeftClick(ed); };
  trigger->onRightClick = [ed](QPoint) { SlotRightClick(ed, ed.draft.trigger); };
  trigger->onMouseMove = [ed, trigger](QPoint) { SlotHover(ed, *trigger); };

  // The arrows' handlers do the counting; Qt's own step would count every click twice.
  if (e.w.countSpin) e.w.countSpin->setSingleStep(0);
  BindDraft(e);
}
