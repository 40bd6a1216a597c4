// Slot drawing: what the crafting grid, the result slot and the trigger slot show, pixel for
// pixel. White canvases, black frames, an item as its icon with its name on up to two lines,
// a "＋" button in the corner of each grid cell, lists of alternatives that scroll one line a
// second when they do not fit, and tags shown with one of their members' icons in turn.
// Every paint draws the whole canvas from the draft; icons are drawn as decoded at load. The
// grid canvas shows what the draft's kind has: nine cells, one big ingredient slot, or named
// slots side by side.
#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QFontMetrics;
class QPainter;
struct Editor;
struct Item;

// L: the height of "＋" in the slot font. Measured on the first call and kept in the editor look,
// so drawing and the hit tests always agree.
int LineHeight(const Editor& e);

// What the drawing operations need besides the painter: L and the tick that steps tag
// members and long lists.
struct SlotDrawing {
  QPainter& painter;
  int lineHeight;
  qint32 tick;
};

// Width of a text in pixels; WrapLine measures through it so it can be tested without fonts.
using TextWidth = std::function<int(const QString&)>;

// One display line of `text`: the part after the first `skip` characters (trimmed of spaces)
// that fits into `maxWidth`, broken after the last space, "_", ".", ":" or "-" seen, or else
// one character before the point where it got too wide.
QString WrapLine(const QString& text, int maxWidth, qsizetype skip, const TextWidth& width);
QString WrapLine(const QString& text, int maxWidth, qsizetype skip, const QFontMetrics& metrics);

// Vertical offset of a list of `count` lines in a 96 pixel cell: centred when it fits, else
// scrolled up one line per tick, starting over after the last line came into view.
int ListOffset(int count, int lineHeight, qint32 tick);

// A 1-pixel black outline covering exactly w by h pixels from (x, y); clipping removed.
void DrawFrame(QPainter& painter, int x, int y, int w, int h);
// The big form of an item: icon centred over its name, wrapped on up to two lines.
void DrawSlotContent(SlotDrawing& d, int x, int y, int w, int h, const Item& item);
// The small form: icon scaled to one line, then the name.
void DrawListLine(SlotDrawing& d, int x, int y, const Item& item);
// The "＋" square in the bottom-right corner of the cell whose top-left corner is (x, y).
void DrawPlusButton(SlotDrawing& d, int x, int y);

// Where slot `slot` of a kind with `count` named slots (smithing's template, base, addition;
// transmute's input, material) lies on the grid canvas: 100 pixels square, side by side,
// centred in the middle row, the slot's name above it.
QRect NamedSlotRect(int count, int slot);

// Whole-canvas paints, plugged into the three canvases' paint hooks.
void DrawCraftingGrid(const Editor& e, QPainter& painter);
void DrawResultSlot(const Editor& e, QPainter& painter);
void DrawTriggerSlot(const Editor& e, QPainter& painter);

// Ask the canvases to paint again (coalesced into the next paint).
void RedrawCraftingGrid(const Editor& e);
void RedrawResultSlot(const Editor& e);
void RedrawTriggerSlot(const Editor& e);
void RedrawAllSlots(const Editor& e);
