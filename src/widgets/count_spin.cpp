/*
 * Runs the matching up or down handler after the base class applies each step.
 */
#include "widgets/count_spin.h"

CountSpin::CountSpin(QWidget* parent) : QSpinBox(parent) {
  setRange(1, 999);
  setValue(1);
}

void CountSpin::stepBy(int steps) {
  QSpinBox::stepBy(steps);
  if (steps > 0 && onStepUp) onStepUp();
  if (steps < 0 && onStepDown) onStepDown();
}
