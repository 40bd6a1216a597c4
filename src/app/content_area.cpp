/*
 * Base resize handling runs first, then onResize when one is set.
 */
#include "app/content_area.h"

void ContentArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResize) onResize();
}
