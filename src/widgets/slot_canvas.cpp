/*
 * Turns the widget's Qt events into calls of the callbacks its owner sets. Painting goes to
 * onPaint, or to a white fill when none is set. A button released inside the canvas goes to
 * onLeftClick or onRightClick, every pointer move to onMouseMove, and a left double click to
 * onDoubleClick. A drag is accepted only where acceptsDrop welcomes its data, and a drop then goes
 * to onDrop. Any other callback left unset makes its event do nothing.
 */
#include "widgets/slot_canvas.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

SlotCanvas::SlotCanvas(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // the editor changes the cursor as the pointer moves
  // Qt does not clear the background before paintEvent, so onPaint or the white fill has to cover
  // all of rect().
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAcceptDrops(true);
}

void SlotCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (onPaint) {
    onPaint(painter);
  } else {
    painter.fillRect(rect(), Qt::white);
  }
}

void SlotCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A button pressed inside and released outside is no click, so nothing fires.
  if (!rect().contains(at)) return;
  if (event->button() == Qt::LeftButton) {
    if (onLeftClick) onLeftClick(at);
  } else if (event->button() == Qt::RightButton) {
    if (onRightClick) onRightClick(at);
  }
}

void SlotCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove) onMouseMove(event->position().toPoint());
}

void SlotCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onDoubleClick)
    onDoubleClick(event->position().toPoint());
}

void SlotCanvas::dragEnterEvent(QDragEnterEvent* event) {
  if (acceptsDrop && event->mimeData() && acceptsDrop(*event->mimeData())) {
    event->acceptProposedAction();
  }
}

void SlotCanvas::dragMoveEvent(QDragMoveEvent* event) {
  if (acceptsDrop && event->mimeData() && acceptsDrop(*event->mimeData())) {
    event->acceptProposedAction();
  }
}

void SlotCanvas::dropEvent(QDropEvent* event) {
  // The data is checked again at the drop, and the drop needs both callbacks; otherwise it stays
  // unaccepted.
  if (!onDrop || !event->mimeData() || !acceptsDrop || !acceptsDrop(*event->mimeData())) return;
  onDrop(event->position().toPoint(), *event->mimeData(), event->modifiers());
  event->acceptProposedAction();
}
