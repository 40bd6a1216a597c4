// SlotCanvas: a focusable drawing surface for the recipe editor's slots (the crafting grid,
// the result slot and the trigger slot). It knows nothing of recipes: the editor plugs in the
// drawing and the mouse handlers, and the canvas only turns Qt's events into those calls.
// A click is a button released over the canvas.
#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

class QMimeData;
class QPainter;

class SlotCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit SlotCanvas(QWidget* parent = nullptr);

  // Paints the whole canvas; without it the canvas is plain white.
  std::function<void(QPainter&)> onPaint;
  std::function<void(QPoint)> onLeftClick;
  std::function<void(QPoint)> onRightClick;
  std::function<void(QPoint)> onMouseMove;
  std::function<void(QPoint)> onDoubleClick;
  // Dropping: whether a drag's data is welcome here, and what a drop at a point does.
  std::function<bool(const QMimeData&)> acceptsDrop;
  std::function<void(QPoint, const QMimeData&, Qt::KeyboardModifiers)> onDrop;

  // Repaints soon (coalesced with other requests).
  void Redraw() { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};
