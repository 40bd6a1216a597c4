#include "editor/slot_drawing.h"

#include "catalogue/item.h"
#include "editor/editor.h"
#include "editor/result_tooltip.h"
#include "widgets/slot_canvas.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace {

const QString kPlusGlyph = QStringLiteral("\uFF0B");  // "＋", full width

bool IsBreakCharacter(QChar ch) {
  return ch == u' ' || ch == u'_' || ch == u'.' || ch == u':' || ch == u'-';
}

// The picture of an item: its own icon, or for a tag without one the icon of the member whose
// turn it is, so a tag shows its members one after the other, a second each. Null for none.
const QImage* IconOf(const Item& item, qint32 tick) {
  if (!item.icon.isNull()) return &item.icon;
  if (!item.isTag) return nullptr;
  const auto* tag = dynamic_cast<const ItemTag*>(&item);
  if (!tag || tag->members.empty()) return nullptr;
  const auto count = static_cast<qint64>(tag->members.size());
  // The tick is never negative (the timer wraps it to 0), but a modulo must not go below 0.
  const qint64 turn = ((static_cast<qint64>(tick) % count) + count) % count;
  const Item* member = tag->members[static_cast<std::size_t>(turn)];
  if (!member || member->icon.isNull()) return nullptr;
  return &member->icon;
}

// Text is placed by the top of its line, the way the layout arithmetic counts.
void DrawTextAt(QPainter& painter, int x, int top, const QString& text) {
  painter.drawText(QPoint(x, top + painter.fontMetrics().ascent()), text);
}

void PreparePainter(QPainter& painter, const QFont& font) {
  painter.setFont(font);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
}

void DrawCraftingCells(const Editor& e, SlotDrawing& d) {
  QPainter& p = d.painter;
  const int L = d.lineHeight;
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      const int x = 100 * c;
      const int y = 100 * r;
      const GridCellList& cell = e.draft.cells[c][r];
      const int n = static_cast<int>(cell.size());
      DrawFrame(p, x, y, 100, 100);
      p.setClipRect(x + 2, y + 2, 96, 96);
      if (n == 1) {
        DrawSlotContent(d, x + 2, y + 2, 96, 96, *cell[0]);
      } else if (n > 1) {
        const int offset = ListOffset(n, L, d.tick);
        for (int k = 0; k < n; ++k) DrawListLine(d, x + 2, y + offset + 2 + k * L, *cell[k]);
      }
      DrawPlusButton(d, x, y);
    }
  }
}

// Smelting has one ingredient: cell (0, 0) fills the whole canvas, its alternatives side by
// side in the big form while nine fit, as a plain list beyond that.
void DrawSmeltingIngredient(const Editor& e, SlotDrawing& d) {
  QPainter& p = d.painter;
  DrawFrame(p, 0, 0, 300, 300);
  p.setClipRect(2, 2, 296, 296);
  const GridCellList& cell = e.draft.cells[0][0];
  const int n = static_cast<int>(cell.size());
  if (n > 9) {
    for (int k = 0; k < n; ++k) DrawListLine(d, 2, 2 + k * d.lineHeight, *cell[k]);
    return;
  }
  for (int k = 0; k < n; ++k) {
    const int col = k % 3;
    const int row = k / 3;
    p.setClipRect(100 * col + 2, 100 * row + 2, 96, 96);
    DrawSlotContent(d, 100 * col + 2, 100 * row + 2, 96, 96, *cell[k]);
  }
}

// Smithing and transmute: one cell per slot, side by side in the middle of the canvas, each
// under its name ("Template", "Base", "Addition"), each filled as a grid cell is.
void DrawNamedSlots(const Editor& e, SlotDrawing& d, const QStringList& names) {
  QPainter& p = d.painter;
  const int count = static_cast<int>(std::min<qsizetype>(names.size(), 3));
  for (int i = 0; i < count; ++i) {
    const QRect cell = NamedSlotRect(count, i);
    QString name = names[i];
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    p.setClipping(false);
    p.setPen(Qt::black);
    const int width = p.fontMetrics().horizontalAdvance(name);
    DrawTextAt(p, cell.x() + (cell.width() - width) / 2, cell.y() - d.lineHeight - 4, name);
    const GridCellList& items = e.draft.cells[i][0];
    const int n = static_cast<int>(items.size());
    DrawFrame(p, cell.x(), cell.y(), 100, 100);
    if (n == 1) {
      DrawSlotContent(d, cell.x() + 2, cell.y() + 2, 96, 96, *items[0]);
    } else if (n > 1) {
      p.setClipRect(cell.x() + 2, cell.y() + 2, 96, 96);
      const int offset = ListOffset(n, d.lineHeight, d.tick);
      for (int k = 0; k < n; ++k) {
        DrawListLine(d, cell.x() + 2, cell.y() + offset + 2 + k * d.lineHeight, *items[k]);
      }
    }
    DrawPlusButton(d, cell.x(), cell.y());
  }
}

void DrawSingleSlot(const Editor& e, QPainter& painter, const Item* item) {
  const int L = LineHeight(e);
  PreparePainter(painter, e.look.slotFont);
  painter.fillRect(0, 0, 100, 100, Qt::white);
  DrawFrame(painter, 0, 0, 100, 100);
  painter.setClipRect(2, 2, 100, 100);
  if (item) {
    SlotDrawing d{painter, L, e.look.TickCounter};
    DrawSlotContent(d, 2, 2, 96, 96, *item);
  }
}

}  // namespace

QRect NamedSlotRect(int count, int slot) {
  const int left = (300 - 100 * count) / 2;
  return QRect(left + 100 * slot, 100, 100, 100);
}

int LineHeight(const Editor& e) {
  if (e.look.LineHeight == 0) {
    const QFontMetrics metrics(e.look.slotFont);
    // Never 0: the list arithmetic divides by it.
    e.look.LineHeight = std::max(1, metrics.size(Qt::TextSingleLine, kPlusGlyph).height());
  }
  return e.look.LineHeight;
}

QString WrapLine(const QString& text, int maxWidth, qsizetype skip, const TextWidth& width) {
  const QString rest = text.mid(skip).trimmed();
  qsizetype end = 0;       // the prefix walked so far is rest.left(end)
  qsizetype breakAt = -1;  // none yet
  while (end < rest.size() && width(rest.left(end)) < maxWidth) {
    if (IsBreakCharacter(rest[end])) breakAt = end;
    ++end;
    if (end == rest.size()) breakAt = end;
  }
  if (breakAt >= 0) return rest.left(breakAt);
  return rest.left(std::max<qsizetype>(0, end - 1));
}

QString WrapLine(const QString& text, int maxWidth, qsizetype skip, const QFontMetrics& metrics) {
  return WrapLine(text, maxWidth, skip,
                  [&metrics](const QString& part) { return metrics.horizontalAdvance(part); });
}

int ListOffset(int count, int lineHeight, qint32 tick) {
  const int L = std::max(1, lineHeight);
  const int offset = (96 - count * L) / 2;
  if (offset >= 0) return offset;
  // Lines scrolled off the top before the list starts over; with tiny line heights the count
  // could reach 0 or less, and there is nothing to scroll then.
  const int steps = std::max(1, count - 100 / L + 2);
  const qint64 turn = ((static_cast<qint64>(tick) % steps) + steps) % steps;
  return -static_cast<int>(turn * L);
}

void DrawFrame(QPainter& painter, int x, int y, int w, int h) {
  painter.setClipping(false);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  // A 1-pixel pen outlines w + 1 pixels for a rectangle w wide; the frame covers exactly w.
  painter.drawRect(x, y, w - 1, h - 1);
}

void DrawSlotContent(SlotDrawing& d, int x, int y, int w, int h, const Item& item) {
  QPainter& p = d.painter;
  const int L = d.lineHeight;
  p.setClipRect(x + 2, y + 2, w - 4, h - 4);
  const QFontMetrics metrics = p.fontMetrics();
  const QString line1 = WrapLine(item.name, w - 4, 0, metrics);
  const QString line2 = WrapLine(item.name, w - 4, line1.size(), metrics);

  int textY = 0;
  if (const QImage* icon = IconOf(item, d.tick)) {
    const int top = y + (h - (icon->height() + L + 5)) / 2;
    // Centred on the canvas width, not on w: the slots are laid out that way.
    p.drawImage(QPoint(x + (100 - icon->width()) / 2, top), *icon);
    textY = top + icon->height() + 5;
  } else {
    textY = y + (h - L) / 2;
  }
  p.setPen(Qt::black);
  DrawTextAt(p, x + (w - metrics.horizontalAdvance(line1)) / 2, textY, line1);
  textY += metrics.height();
  DrawTextAt(p, x + (w - metrics.horizontalAdvance(line2)) / 2, textY, line2);
}

void DrawListLine(SlotDrawing& d, int x, int y, const Item& item) {
  QPainter& p = d.painter;
  const int L = d.lineHeight;
  if (const QImage* icon = IconOf(item, d.tick)) {
    // Scaled while drawing, into the target rectangle: no scaled copy is made.
    p.drawImage(QRect(x, y, L * icon->width() / icon->height(), L), *icon);
  }
  p.setPen(Qt::black);
  DrawTextAt(p, x + L + 2, y, item.name);
}

void DrawPlusButton(SlotDrawing& d, int x, int y) {
  QPainter& p = d.painter;
  const int L = d.lineHeight;
  p.setClipping(false);
  const int side = L + 2;
  const int left = x + 100 - L - 2;
  const int top = y + 100 - L - 2;
  p.fillRect(left, top, side, side, Qt::white);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(left, top, side - 1, side - 1);
  const int glyphWidth = p.fontMetrics().horizontalAdvance(kPlusGlyph);
  DrawTextAt(p, x + 100 - L + (L - glyphWidth) / 2, y + 100 - L, kPlusGlyph);
}

void DrawCraftingGrid(const Editor& e, QPainter& painter) {
  painter.fillRect(0, 0, 300, 300, Qt::white);
  PreparePainter(painter, e.look.slotFont);
  SlotDrawing d{painter, LineHeight(e), e.look.TickCounter};
  const RecipeKind& kind = e.draft.Kind();
  if (e.draft.UsesGrid()) {
    DrawCraftingCells(e, d);
  } else if (kind.slotMembers.size() == 1) {
    DrawSmeltingIngredient(e, d);
  } else {
    DrawNamedSlots(e, d, kind.slotMembers);
  }
}

void DrawResultSlot(const Editor& e, QPainter& painter) {
  DrawSingleSlot(e, painter, e.draft.result);
  const bool hasResult = e.draft.result != nullptr && e.draft.Kind().result != KindResult::None;
  const ItemComponents& data = e.draft.resultComponents;
  if (hasResult && ResultGlints(data)) {
    // The enchantment glint: a violet sheen swept across the slot.
    QLinearGradient sheen(2, 2, 98, 98);
    sheen.setColorAt(0.0, QColor(128, 64, 255, 40));
    sheen.setColorAt(0.45, QColor(170, 100, 255, 100));
    sheen.setColorAt(0.55, QColor(200, 140, 255, 120));
    sheen.setColorAt(1.0, QColor(128, 64, 255, 40));
    painter.fillRect(2, 2, 96, 96, sheen);
  }
  const qint64 count = e.draft.Kind().hasCount() ? e.draft.countText.toLongLong() : 0;
  if (hasResult && count > 1) {
    // The stack size in the top-right corner, clear of the name below the icon.
    const QString text = QStringLiteral("\u00D7%1").arg(count);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QRect box(4, 3, 92, 94);
    painter.setPen(QColor(63, 63, 63));
    painter.drawText(box.translated(1, 1), Qt::AlignRight | Qt::AlignTop, text);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignRight | Qt::AlignTop, text);
  }
  if (SlotCanvas* canvas = e.w.resultCanvas) {
    const QString tip = hasResult ? ResultTooltip(e.draft.result, data) : QString();
    if (canvas->toolTip() != tip) canvas->setToolTip(tip);
  }
}

void DrawTriggerSlot(const Editor& e, QPainter& painter) {
  DrawSingleSlot(e, painter, e.draft.trigger);
}

void RedrawCraftingGrid(const Editor& e) {
  if (e.w.craftingGridCanvas) e.w.craftingGridCanvas->Redraw();
}

void RedrawResultSlot(const Editor& e) {
  if (e.w.resultCanvas) e.w.resultCanvas->Redraw();
}

void RedrawTriggerSlot(const Editor& e) {
  if (e.w.triggerCanvas) e.w.triggerCanvas->Redraw();
}

void RedrawAllSlots(const Editor& e) {
  RedrawCraftingGrid(e);
  RedrawResultSlot(e);
  RedrawTriggerSlot(e);
}
