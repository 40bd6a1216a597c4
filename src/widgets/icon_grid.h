// IconGrid: the program's own list control. One entry per row, each a small icon and a text,
// with heading rows that the mouse cannot select, a vertical scroll bar that appears only when
// the list overflows, single selection by mouse and keyboard (several rows with Ctrl and Shift
// where the owner allows it), a tooltip per row and five optional parameterless callbacks.
// Used for the item browser and the recipe list.
//
// Fillers call ClearGrid, AddGridItem for every entry, then RedrawGrid. RedrawGrid settles all
// of the grid's state (rows, scroll position, scroll bar) before it returns; the pixels follow
// in the next paint.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QScrollBar;

struct IconGridItem {
  QString text;
  QImage image;           // null for none; drawn as it is, never converted per paint
  quintptr userData = 0;  // chosen by the filler (the item browser keeps an Item pointer here)
  qint32 flags = 0;
  QString tooltip;
};

// Flag bit of IconGridItem::flags: a grey band that the mouse never selects.
inline constexpr qint32 kGridHeading = 1;

class QMimeData;

class IconGrid : public QWidget {
  Q_OBJECT

 public:
  // Creates the grid with an empty list, no selection and its scroll bar, and draws it once
  // (which fixes the row height for good).
  explicit IconGrid(const QFont& font, QWidget* parent = nullptr);

  // Appends without redrawing.
  void AddGridItem(const QString& text, const QImage& image, quintptr userData,
                   const QString& tooltip, qint32 flags);
  // Empties the list, clears the selection and scrolls to the top, without redrawing.
  void ClearGrid();
  // All rows at once, then RedrawGrid. With `keepView` the list stays scrolled where it was
  // and the selected row stays selected where a row of its text still is; otherwise as
  // ClearGrid.
  void SetGridItems(std::vector<IconGridItem> items, bool keepView);
  void RedrawGrid();

  // The selected row: the one clicked or reached by a key last; -1 for none.
  int GridSelectedIndex() const { return selected_; }
  // With it on, a left click with Ctrl adds a row to the selection or takes it out, and one
  // with Shift selects every row from the row clicked last without Shift to it; a plain click
  // or a key selects one row again. Off by default.
  void SetMultiSelection(bool on) { multiSelection_ = on; }
  // Every selected row in list order (the selected row among them); empty for none.
  std::vector<int> GridSelectedIndices() const;
  // 0 for an index outside the list.
  quintptr GridItemData(int index) const;
  // "" without a selection.
  QString GridSelectedText() const;

  // Scrolls so that the selected row is whole on screen, then redraws.
  void EnsureSelectedVisible();
  // The change callback, then changed().
  void FireGridChange();

  // Row under a pointer at vertical position py; may lie outside the list.
  int RowUnderPointer(int py) const;
  // Size at which an icon of the given size is drawn in a row of the given height.
  static QSize IconDrawSize(QSize image, int rowHeight);

  // State, as left by the last RedrawGrid.
  int lastIndex() const { return lastIndex_; }
  int visibleRows() const { return visibleRows_; }
  int rowHeight() const { return rowHeight_; }
  int topRow() const { return topRow_; }
  bool isFocused() const { return focused_; }
  const QString& shownTooltip() const { return shownTooltip_; }
  QScrollBar* scrollBar() const { return scrollBar_; }
  const std::vector<IconGridItem>& items() const { return items_; }

  // What a row carries when it is dragged out of the grid; without it (or for a heading, or
  // when it gives null) rows cannot be dragged.
  std::function<QMimeData*(const IconGridItem& row)> dragData;

 signals:
  // A release of the left or right button over the grid, after the row under it is selected.
  void clicked();
  void rightClicked();
  void doubleClicked();
  void rightDoubleClicked();
  // Raised by every FireGridChange: a click, a key or the wheel moved the selection or the view.
  void changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPoint pressAt_{-1, -1};  // where the left button went down, for starting a drag
  void selectRowAt(int py);
  // A left click with Ctrl or Shift where several rows may be selected.
  void extendSelectionAt(int py, bool range);
  void setScrollPosition(int position);

  std::vector<IconGridItem> items_;
  QScrollBar* scrollBar_ = nullptr;
  QFont font_;
  int lastIndex_ = -1;
  int visibleRows_ = 0;
  int rowHeight_ = 0;
  int topRow_ = 0;
  // Where the list is scrolled to. Kept apart from the scroll bar because the bar is hidden
  // (and its range stale) while the list almost fits, yet the wheel and keys still scroll.
  int scrollPosition_ = 0;
  int wheelRemainder_ = 0;
  bool drawing_ = false;
  int selected_ = -1;
  bool multiSelection_ = false;
  std::vector<int> extra_;  // rows selected besides selected_, ascending
  int anchor_ = -1;         // where a Shift click's range starts
  bool focused_ = false;
  QString shownTooltip_;
};
