/*
 * A scrolling list of rows, each an optional icon and text, with heading rows, single or multiple
 * selection, tooltips and dragging rows out. Its state is the items, the current row `selected_`,
 * the sorted other selected rows `extra_`, the anchor for range selection and a scroll position.
 * RedrawGrid turns the scroll position into a clamped top row, sizes and shows the scroll bar, and
 * schedules a repaint, while paintEvent only reads that state. Mouse and key handlers change the
 * selection, bring the current row into view and emit `changed` through FireGridChange.
 */
#include "widgets/icon_grid.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kScrollBarWidth = 20;
constexpr int kWheelNotch = 120;  // angle delta of one notch, in eighths of a degree

const QColor kBackground(255, 255, 255);
const QColor kOutline(0, 0, 0);
const QColor kHeadingBand(240, 240, 240);
const QColor kHeadingText(60, 60, 60);
const QColor kFocusedBand(60, 60, 255);
const QColor kUnfocusedBand(200, 200, 200);

}  // namespace

IconGrid::IconGrid(const QFont& font, QWidget* parent) : QWidget(parent), font_(font) {
  setFont(font);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // tooltips follow the row under the pointer
  // paintEvent fills its whole rectangle, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);

  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setRange(0, 100);
  scrollBar_->setPageStep(1);
  scrollBar_->setGeometry(0, 0, kScrollBarWidth, height());
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->installEventFilter(this);  // its wheel turns go through ours: one row a notch
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (drawing_) return;  // our own RedrawGrid moving the bar
    // Moving the bar sets the top row directly, and RedrawGrid then clamps it.
    scrollPosition_ = value;
    RedrawGrid();
  });

  RedrawGrid();
}

void IconGrid::AddGridItem(const QString& text, const QImage& image, quintptr userData,
                           const QString& tooltip, qint32 flags) {
  // Appends without redrawing or touching the selection.
  items_.push_back(IconGridItem{text, image, userData, flags, tooltip});
}

// Resets the selection and scrolling along with the items, but does not redraw.
void IconGrid::ClearGrid() {
  items_.clear();
  selected_ = -1;
  extra_.clear();
  anchor_ = -1;
  scrollPosition_ = 0;
}

void IconGrid::SetGridItems(std::vector<IconGridItem> items, bool keepView) {
  // The text is captured before the items are replaced, because `selected_` indexes the old list;
  // without keepView the selection is simply dropped.
  const QString selectedText = keepView ? GridSelectedText() : QString();
  const int was = selected_;
  items_ = std::move(items);
  selected_ = -1;
  if (!keepView) scrollPosition_ = 0;
  if (!selectedText.isEmpty()) {
    const int count = static_cast<int>(items_.size());
    // A row added or removed above it moves it by one; look there first.
    for (const int near : {was, was + 1, was - 1}) {
      if (near >= 0 && near < count && items_[near].text == selectedText &&
          !(items_[near].flags & kGridHeading)) {
        selected_ = near;
        break;
      }
    }
    // As a fallback, the first matching non-heading row anywhere becomes current.
    for (int row = 0; selected_ < 0 && row < count; ++row) {
      if (items_[row].text == selectedText && !(items_[row].flags & kGridHeading)) selected_ = row;
    }
  }
  RedrawGrid();
}

// Out-of-range indices give 0.
quintptr IconGrid::GridItemData(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return 0;
  return items_[index].userData;
}

// Gives the union of the current row and the other selected rows, sorted and without duplicates;
// the current row counts only when it is in range.
std::vector<int> IconGrid::GridSelectedIndices() const {
  std::vector<int> rows = extra_;
  if (selected_ >= 0 && selected_ < static_cast<int>(items_.size())) rows.push_back(selected_);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

QString IconGrid::GridSelectedText() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(items_.size())) return QString();
  return items_[selected_].text;
}

void IconGrid::RedrawGrid() {
  // This flag is set while the bar is adjusted, so the valueChanged that setValue emits below is
  // ignored instead of re-entering here.
  drawing_ = true;
  const int w = width();
  const int h = height();
  if (rowHeight_ == 0) {
    // The row height is measured once, from the font's single-line height plus 2 pixels.
    rowHeight_ = QFontMetrics(font_).size(Qt::TextSingleLine, "Minecraft:Something").height() + 2;
  }
  lastIndex_ = static_cast<int>(items_.size()) - 1;
  // The 4 pixels are the 2-pixel frame margin at top and bottom; a height of 100 with rows of 16
  // gives 6 whole rows.
  visibleRows_ = (h - 4) / rowHeight_;

  topRow_ = scrollPosition_;
  // Example: with 10 items (lastIndex_ 9) and 6 visible rows, the top row is at most 4, so the
  // last row sits at the bottom.
  if (topRow_ > lastIndex_ - visibleRows_ + 1) topRow_ = lastIndex_ - visibleRows_ + 1;
  if (topRow_ < 0) topRow_ = 0;
  // The position follows the clamped row, so a shrunken list or a wheel turned past the end
  // never leaves notches that do nothing on the way back.
  scrollPosition_ = topRow_;

  // Shown only when at least two rows lie beyond the whole rows that fit.
  if (visibleRows_ < lastIndex_) {
    // The bar is placed inside the 1-pixel outline at the right edge.
    scrollBar_->setGeometry(w - kScrollBarWidth - 1, 1, kScrollBarWidth, h - 2);
    // The bar's maximum is the item count minus the visible rows, for example 10 - 6 = 4, which
    // matches the top-row clamp above.
    scrollBar_->setRange(0, static_cast<int>(items_.size()) - visibleRows_);
    scrollBar_->setPageStep(visibleRows_);
    scrollBar_->setValue(topRow_);
    scrollBar_->show();
  } else {
    scrollBar_->hide();
  }

  update();
  drawing_ = false;
}

// Fits the image into a square of rowHeight while keeping its aspect ratio. A 32x16 image at row
// height 16 first gets width 32, which is too wide, so it becomes 16x8; a 16x32 image becomes
// 8x16. An image with no area gives 0x0.
QSize IconGrid::IconDrawSize(QSize image, int rowHeight) {
  if (image.width() <= 0 || image.height() <= 0) return QSize(0, 0);
  int drawHeight = rowHeight;
  int drawWidth = rowHeight * image.width() / image.height();
  if (drawWidth > rowHeight) {
    drawWidth = rowHeight;
    drawHeight = rowHeight * image.height() / image.width();
  }
  return QSize(drawWidth, drawHeight);
}

void IconGrid::paintEvent(QPaintEvent*) {
  const int w = width();
  const int h = height();
  QPainter painter(this);
  painter.setFont(font_);
  painter.fillRect(0, 0, w, h, kBackground);
  painter.setPen(kOutline);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(0, 0, w - 1, h - 1);
  // Clipping inside the margin keeps partly scrolled rows and bands off the frame.
  painter.setClipRect(2, 2, w - 4, h - 4);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);

  const QFontMetrics metrics(font_);
  const int x = 2;
  // Drawing starts topRow_ rows above the top, so earlier rows fall out of view and are skipped.
  int y = 2 - topRow_ * rowHeight_;
  for (int index = 0; index < static_cast<int>(items_.size()); ++index) {
    if (y > h) break;
    // A row partly above the clip is still drawn, so its visible part appears.
    if (y >= 2 - rowHeight_) {
      const IconGridItem& item = items_[index];
      if (!item.image.isNull()) {
        const QSize size = IconDrawSize(item.image.size(), rowHeight_);
        painter.drawImage(QRect(QPoint(x, y + 1), size), item.image);
      }
      QColor textColour(0, 0, 0);
      // The band starts right of the icon column, which is rowHeight_ wide, and runs to the full
      // width; the clip trims it.
      const QRect band(x + rowHeight_ + 1, y, w, rowHeight_);
      if (item.flags & kGridHeading) {
        painter.fillRect(band, kHeadingBand);
        textColour = kHeadingText;
      } else if (index == selected_ || std::binary_search(extra_.begin(), extra_.end(), index)) {
        painter.fillRect(band, focused_ ? kFocusedBand : kUnfocusedBand);
        textColour = focused_ ? QColor(255, 255, 255) : QColor(0, 0, 0);
      }
      painter.setPen(textColour);
      painter.drawText(QPoint(x + rowHeight_ + 2, y + 1 + metrics.ascent()), item.text);
    }
    y += rowHeight_;
  }
}

int IconGrid::RowUnderPointer(int py) const {
  if (rowHeight_ == 0) return -1;
  // This can give rows outside the list, so every caller checks the range.
  return (py - 2) / rowHeight_ + topRow_;
}

// A click on a heading leaves the selection as it was, while a click below the last row clears it.
void IconGrid::selectRowAt(int py) {
  const int row = RowUnderPointer(py);
  if (row >= 0 && row < static_cast<int>(items_.size())) {
    if (!(items_[row].flags & kGridHeading)) {
      selected_ = row;
      EnsureSelectedVisible();
    }
  } else {
    selected_ = -1;
  }
  RedrawGrid();
}

// Shift selects from the anchor to the row, skipping headings and replacing the other selected
// rows, and leaves the anchor where it was; Ctrl toggles one row and moves the anchor there.
// Example: with anchor 2 and a heading at 4, Shift on row 5 selects 2, 3 and 5, with 5 current.
void IconGrid::extendSelectionAt(int py, bool range) {
  const int row = RowUnderPointer(py);
  if (row < 0 || row >= static_cast<int>(items_.size()) || (items_[row].flags & kGridHeading)) {
    return;
  }
  std::vector<int> rows = GridSelectedIndices();
  if (range) {
    const int from = anchor_ >= 0 && anchor_ < static_cast<int>(items_.size()) ? anchor_ : row;
    rows.clear();
    for (int i = std::min(from, row); i <= std::max(from, row); ++i) {
      if (!(items_[i].flags & kGridHeading)) rows.push_back(i);
    }
    selected_ = row;
  } else if (std::binary_search(rows.begin(), rows.end(), row)) {
    std::erase(rows, row);
    // When the current row is deselected, the highest remaining row becomes current.
    if (selected_ == row) selected_ = rows.empty() ? -1 : rows.back();
    anchor_ = row;
  } else {
    rows.push_back(row);
    selected_ = row;
    anchor_ = row;
  }
  // The current row is kept out of `extra_`, which then holds only the other rows, sorted as
  // paintEvent's search needs.
  std::erase(rows, selected_);
  std::sort(rows.begin(), rows.end());
  extra_ = std::move(rows);
  EnsureSelectedVisible();
  RedrawGrid();
}

void IconGrid::mouseReleaseEvent(QMouseEvent* event) {
  // A click is a release over the grid; dragging off before letting go is no click.
  if (!rect().contains(event->position().toPoint())) return;
  const int py = event->position().toPoint().y();
  const Qt::KeyboardModifiers held = event->modifiers();
  // Ctrl or Shift extends the selection only when multiple selection is enabled; otherwise the
  // click counts as a plain one.
  if (event->button() == Qt::LeftButton && multiSelection_ &&
      (held & (Qt::ControlModifier | Qt::ShiftModifier))) {
    extendSelectionAt(py, held & Qt::ShiftModifier);
    emit clicked();
    FireGridChange();
  } else if (event->button() == Qt::LeftButton) {
    extra_.clear();
    selectRowAt(py);
    // A plain click sets the anchor for a later Shift range, which a right click leaves unchanged.
    anchor_ = selected_;
    emit clicked();
    FireGridChange();
  } else if (event->button() == Qt::RightButton) {
    extra_.clear();
    selectRowAt(py);
    // The row is selected before the signal, so handlers see it as current.
    emit rightClicked();
    FireGridChange();
  }
}

void IconGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    emit doubleClicked();
  } else if (event->button() == Qt::RightButton) {
    emit rightDoubleClicked();
  }
}

void IconGrid::mousePressEvent(QMouseEvent* event) {
  // Only a left press records a drag origin, and (-1,-1) means there is none.
  pressAt_ = event->button() == Qt::LeftButton ? event->position().toPoint() : QPoint(-1, -1);
  QWidget::mousePressEvent(event);
}

void IconGrid::mouseMoveEvent(QMouseEvent* event) {
  // A row pulled far enough with the left button held leaves the grid as a drag.
  if (dragData && (event->buttons() & Qt::LeftButton) && pressAt_.x() >= 0 &&
      (event->position().toPoint() - pressAt_).manhattanLength() >=
          QApplication::startDragDistance()) {
    const int row = RowUnderPointer(pressAt_.y());
    // The origin is cleared first, so one press starts at most one drag.
    pressAt_ = QPoint(-1, -1);
    if (row >= 0 && row < static_cast<int>(items_.size()) && !(items_[row].flags & kGridHeading)) {
      // A null result from dragData refuses the row, and handling goes on to the tooltip.
      if (QMimeData* data = dragData(items_[row])) {
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        if (!items_[row].image.isNull()) drag->setPixmap(QPixmap::fromImage(items_[row].image));
        // QDrag::exec blocks until the drop completes.
        drag->exec(Qt::CopyAction);
        return;
      }
    }
  }
  const int row = RowUnderPointer(event->position().toPoint().y());
  QString tooltip;
  if (row >= 0 && row < static_cast<int>(items_.size())) tooltip = items_[row].tooltip;
  // The tooltip is set only when it changes.
  if (tooltip != shownTooltip_) {
    shownTooltip_ = tooltip;
    setToolTip(tooltip);
  }
}

void IconGrid::wheelEvent(QWheelEvent* event) {
  // Fine-grained wheels deliver fractions of a notch; a row moves per whole notch.
  wheelRemainder_ += event->angleDelta().y();
  // Division truncates toward zero and the remainder keeps its sign: two deltas of 60 make one
  // step, and -180 gives one step down with -60 left over.
  const int steps = wheelRemainder_ / kWheelNotch;
  wheelRemainder_ -= steps * kWheelNotch;
  event->accept();
  if (steps == 0) return;
  // A positive delta, the wheel turned away from the user, moves toward row 0.
  setScrollPosition(scrollPosition_ - steps);
  RedrawGrid();
}

bool IconGrid::eventFilter(QObject* watched, QEvent* event) {
  // Wheel turns over the bar are handled as the grid's own and then consumed, so the bar never
  // applies its own step.
  if (watched == scrollBar_ && event->type() == QEvent::Wheel) {
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void IconGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      selected_ -= 1;
      break;
    case Qt::Key_Down:
      selected_ += 1;
      break;
    case Qt::Key_PageUp:
      // Away from the top row, PageUp goes to it; on it, PageUp goes a page further. Example: top
      // 4, 6 rows, current 7 gives 4, then -2, which is clamped to 0.
      selected_ = selected_ == topRow_ ? selected_ - visibleRows_ : topRow_;
      break;
    case Qt::Key_PageDown:
      // PageDown mirrors PageUp using the bottom visible row.
      selected_ = selected_ == topRow_ + visibleRows_ - 1 ? selected_ + visibleRows_
                                                          : topRow_ + visibleRows_ - 1;
      break;
    default:
      // Keys other than these four go to QWidget unchanged.
      QWidget::keyPressEvent(event);
      return;
  }
  extra_.clear();
  // Bottom first, then top, so an empty list keeps -1.
  if (selected_ < 0) selected_ = 0;
  if (selected_ > static_cast<int>(items_.size()) - 1)
    selected_ = static_cast<int>(items_.size()) - 1;
  // Moving by key also moves the anchor for a later Shift range.
  anchor_ = selected_;
  EnsureSelectedVisible();
  RedrawGrid();
  FireGridChange();
}

void IconGrid::EnsureSelectedVisible() {
  if (selected_ < 0) return;
  // Scrolls as little as possible: with top 0 and 6 visible rows, current row 8 makes row 3 the
  // top.
  int top = topRow_;
  if (selected_ < top) top = selected_;
  if (selected_ > top + visibleRows_ - 1) top = selected_ - visibleRows_ + 1;
  setScrollPosition(top);
  RedrawGrid();
}

void IconGrid::FireGridChange() {
  emit changed();
}

void IconGrid::setScrollPosition(int position) {
  // Only the lower bound is applied here; RedrawGrid clamps the upper one.
  scrollPosition_ = position < 0 ? 0 : position;
}

void IconGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The selection colours depend on focus, so the grid is redrawn.
  focused_ = true;
  RedrawGrid();
}

void IconGrid::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  focused_ = false;
  RedrawGrid();
}

void IconGrid::resizeEvent(QResizeEvent*) {
  // A resize during the grid's own redraw is skipped to avoid re-entering it.
  if (!drawing_) RedrawGrid();
}
