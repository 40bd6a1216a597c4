// LayoutWindow: places every control of the main window in four fixed-width columns from the
// controls' natural sizes (their sizeHint), lets the two icon grids take the height, and fixes
// the window's content width at 925 with a minimum content height. Runs on every resize of
// the content area; hidden controls are placed too, so showing them never moves anything.
#pragma once

class QWidget;
struct AppState;
struct MainWindowWidgets;

inline constexpr int kContentWidth = 925;

// The four ways of placing one control. Each moves and sizes it and returns a height; a width
// of -1 means the control's natural width.
// At x, y; height = max(natural, minHeight).
int PlaceAt(QWidget* control, int x, int y, int width, int minHeight);
// Natural height, centred vertically in a band starting at y (band 0 = the natural height);
// returns the band.
int PlaceCentred(QWidget* control, int x, int y, int width, int band);
// Bottom edge on the line `bottom`; height = max(natural, minHeight).
int PlaceAbove(QWidget* control, int x, int bottom, int width, int minHeight);
// Natural width, right edge on the right edge of the box x..x+boxWidth.
int PlaceRightAligned(QWidget* control, int x, int y, int boxWidth, int minHeight);

// Places all controls for a content area `contentHeight` high and returns the minimum content
// height: the bottom of the editor column plus 5.
int PlaceControls(MainWindowWidgets& widgets, int contentHeight);
void LayoutWindow(AppState& state);
