// The colours and shapes of the Windows 3.1 look that more than one part of the platform
// draws: scroll bars, button faces, the combo box's button, the desktop, and the lines and
// arrows they are made of. The window manager's non-client area (win16/user/nonclient.h)
// and the controls draw with these, so a bevel or an arrow looks the same everywhere.
#pragma once

#include "win16/types.h"

#include <string_view>

namespace win16::theme {

// Where a scroll bar's thumb stands, as the window manager or a control keeps it.
struct ScrollBarState {
    int min = 0;
    int max = 100;
    int pos = 0;
    bool enabled = true;  // a disabled bar (LBS_DISABLENOSCROLL, EnableScrollBar) has no thumb
};

// A scroll bar with its outline into a rectangle of the DC (also for scroll bar controls).
void DrawScrollBar(HDC dc, const RECT& rect, bool vertical, const ScrollBarState& state);
// Where DrawScrollBar puts the parts, as offsets along the bar from its top or left end:
// the arrow boxes are `box` long at both ends; the thumb (`box` long) starts at `thumb`,
// -1 when the bar has none; it moves between trackStart and trackStart + room.
struct ScrollBarParts {
    int length = 0;
    int box = 0;
    int trackStart = 0;
    int room = 0;
    int thumb = -1;
};
ScrollBarParts ScrollBarGeometry(const RECT& rect, bool vertical, const ScrollBarState& state);
// A raised (or pressed) button face with the Windows 3.1 bevel, inside `rect`.
void DrawButtonFace(HDC dc, const RECT& rect, bool pressed);
// A combo box's drop-down button: a frame line round a bevelled face with a down arrow over
// a short bar, moved down and right by a pixel while pressed, grey when disabled.
void DrawComboButton(HDC dc, const RECT& box, bool pressed, bool enabled = true);
// Fills a rectangle (DC coordinates) with the desktop background.
void DrawDesktop(HDC dc, const RECT& rect);

// --- Primitives ------------------------------------------------------------------------
// Solid fills straight in a colour, clipped by the DC: no brush objects are made and
// deleted on the painting path. All take DC coordinates.

// A rectangle whose right and bottom never fall short of its left and top.
RECT Span(int left, int top, int right, int bottom);
void Fill(HDC dc, const RECT& rect, COLORREF color);
void FillSys(HDC dc, const RECT& rect, int colorIndex);  // in a GetSysColor colour
void HLine(HDC dc, int x0, int x1, int y, COLORREF color);  // x0 up to, not with, x1
void VLine(HDC dc, int x, int y0, int y1, COLORREF color);
void Outline(HDC dc, const RECT& rect, COLORREF color);  // the rectangle's innermost ring
enum class Arrow { Up, Down, Left, Right };
// A filled triangle of `size` rows (or columns) pointing one way, its base centred on (cx, cy).
void Triangle(HDC dc, int cx, int cy, int size, Arrow dir, COLORREF color);
// The widest line and the height of what DrawText would draw into a rectangle `width` wide.
SIZE MeasureDrawText(std::string_view text, UINT format, int width);

}  // namespace win16::theme
