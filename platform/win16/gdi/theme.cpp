// The shapes of the Windows 3.1 look shared by the window manager and the controls.
#include "win16/gdi/theme.h"

#include "win16/gdi/dc.h"
#include "win16/gdi/gdi.h"

#include <algorithm>

namespace win16::theme {

// Reversed edges collapse to an empty rectangle. Insetting left 5, right 6 by one gives 6 and 5,
// which becomes 6 and 6, and Fill then skips it. Callers can thus inset small boxes without
// checking.
RECT Span(int l, int t, int r, int b) {
    r = std::max(l, r);
    b = std::max(t, b);
    return RECT{INT16(l), INT16(t), INT16(r), INT16(b)};
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
    if (!IsRectEmpty(&r))
        gdi::FillColor(dc, r, color);
}
void FillSys(HDC dc, const RECT& r, int index) { Fill(dc, r, GetSysColor(index)); }
// x1 is exclusive, as y1 is in VLine, so a rectangle's edges can be passed as they are.
void HLine(HDC dc, int x0, int x1, int y, COLORREF c) { Fill(dc, Span(x0, y, x1, y + 1), c); }
void VLine(HDC dc, int x, int y0, int y1, COLORREF c) { Fill(dc, Span(x, y0, x + 1, y1), c); }
void Outline(HDC dc, const RECT& r, COLORREF c) {
    HLine(dc, r.left, r.right, r.top, c);
    HLine(dc, r.left, r.right, r.bottom - 1, c);
    VLine(dc, r.left, r.top, r.bottom, c);
    VLine(dc, r.right - 1, r.top, r.bottom, c);
}

// Stacks `size` lines, each 2 * half + 1 long. Size 4 pointing down gives lengths 7, 5, 3, 1 on
// rows cy - 2 to cy + 1; pointing up gives 1, 3, 5, 7.
void Triangle(HDC dc, int cx, int cy, int size, Arrow dir, COLORREF c) {
    const bool apexFirst = dir == Arrow::Up || dir == Arrow::Left;
    for (int i = 0; i < size; ++i) {
        const int half = apexFirst ? i : size - 1 - i;
        if (dir == Arrow::Up || dir == Arrow::Down)
            HLine(dc, cx - half, cx + half + 1, cy - size / 2 + i, c);
        else
            VLine(dc, cx - size / 2 + i, cy - half, cy + half + 1, c);
    }
}

SIZE MeasureDrawText(std::string_view text, UINT format, int width) {
    return gdi::MeasureDrawText(text, format, width);
}

void DrawButtonFace(HDC dc, const RECT& r, bool pressed) {
    FillSys(dc, r, COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    // A pressed face has a single shadow line at the top and left, and no light.
    if (pressed) {
        HLine(dc, r.left, r.right, r.top, shadow);
        VLine(dc, r.left, r.top, r.bottom, shadow);
        return;
    }
    // One light line at the top and left, two shadow lines at the bottom and right.
    HLine(dc, r.left, r.right - 1, r.top, light);
    VLine(dc, r.left, r.top, r.bottom - 1, light);
    // Drawn after the light lines, which stop one pixel short and leave the far corners to the
    // shadow. The inner shadow lines start one pixel in, so the outer light line stays whole.
    HLine(dc, r.left, r.right, r.bottom - 1, shadow);
    HLine(dc, r.left + 1, r.right - 1, r.bottom - 2, shadow);
    VLine(dc, r.right - 1, r.top, r.bottom, shadow);
    VLine(dc, r.right - 2, r.top + 1, r.bottom - 1, shadow);
}

void DrawComboButton(HDC dc, const RECT& box, bool pressed, bool enabled) {
    if (IsRectEmpty(&box))
        return;
    Outline(dc, box, GetSysColor(COLOR_WINDOWFRAME));
    const RECT face = Span(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
    DrawButtonFace(dc, face, pressed);
    // The arrow and its bar sit a little above the middle, as on the scroll bar's boxes.
    const int shift = pressed ? 1 : 0;
    const int cx = (face.left + face.right - 1) / 2 + shift;
    const int cy = (face.top + face.bottom - 1) / 2 - 1 + shift;
    const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    Triangle(dc, cx, cy, 4, Arrow::Down, ink);
    // The arrow ends on row cy + 1, so one row stays free above the bar, which is 7 pixels wide
    // like the arrow's top line.
    HLine(dc, cx - 3, cx + 4, cy + 3, ink);
}

void DrawScrollBar(HDC dc, const RECT& r, bool vertical, const ScrollBarState& state) {
    if (IsRectEmpty(&r))
        return;
    const COLORREF frameColor = GetSysColor(COLOR_WINDOWFRAME);
    FillSys(dc, r, COLOR_SCROLLBAR);
    Outline(dc, r, frameColor);
    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    const int thick = vertical ? r.right - r.left : r.bottom - r.top;
    // The arrow boxes are square; on a bar too short for two, they share its length.
    const int box = std::min(thick, length / 2);
    const COLORREF arrowColor = state.enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    // `offset` runs along the bar's length from its top or left end, the same measure as
    // ScrollBarGeometry's positions.
    auto boxAt = [&](int offset) {
        return vertical ? Span(r.left, r.top + offset, r.right, r.top + offset + box)
                        : Span(r.left + offset, r.top, r.left + offset + box, r.bottom);
    };
    auto drawBox = [&](const RECT& b, bool arrow, Arrow dir) {
        Outline(dc, b, frameColor);
        DrawButtonFace(dc, Span(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1), false);
        if (arrow)
            Triangle(dc, (b.left + b.right - 1) / 2, (b.top + b.bottom - 1) / 2,
                     std::max(1, (box - 2) / 4 + 1), dir, arrowColor);
    };
    drawBox(boxAt(0), true, vertical ? Arrow::Up : Arrow::Left);
    drawBox(boxAt(length - box), true, vertical ? Arrow::Down : Arrow::Right);
    const ScrollBarParts parts = ScrollBarGeometry(r, vertical, state);
    // A negative thumb means there is none to draw.
    if (parts.thumb >= 0)
        drawBox(boxAt(parts.thumb), false, Arrow::Up);
}

// A bar 100 long and 16 thick has box 16, trackStart 15, trackEnd 85 and room 54. For the range 0
// to 100, position 50 puts the thumb at 15 + 27 = 42. Position 100 puts it at 69, so its last
// line, 84, is the first line of the end box.
ScrollBarParts ScrollBarGeometry(const RECT& r, bool vertical, const ScrollBarState& state) {
    ScrollBarParts p;
    if (IsRectEmpty(&r))
        return p;
    p.length = vertical ? r.bottom - r.top : r.right - r.left;
    const int thick = vertical ? r.right - r.left : r.bottom - r.top;
    p.box = std::min(thick, p.length / 2);
    p.trackStart = p.box - 1;  // the boxes share their lines with the track
    const int trackEnd = p.length - p.box + 1;
    p.room = std::max(0, trackEnd - p.trackStart - p.box);
    // There is no thumb without a real range or where the track is shorter than a box: at length
    // 40 and thickness 16 the track is 10. Requiring max > min also keeps the division below from
    // dividing by zero.
    if (state.enabled && state.max > state.min && trackEnd - p.trackStart >= p.box) {
        const long span = long(state.max) - state.min;
        // Positions outside the range count as its nearer end, so the thumb stays on the track.
        const long pos = std::clamp<long>(state.pos, state.min, state.max) - state.min;
        p.thumb = p.trackStart + int(pos * p.room / span);
    }
    return p;
}

void DrawDesktop(HDC dc, const RECT& rect) { FillSys(dc, rect, COLOR_DESKTOP); }

}  // namespace win16::theme
