// The inside of a device context, shared by the GDI files. Not for programs.
#pragma once

#include "win16/gdi/gdi.h"
#include "win16/gdi/region.h"
#include "win16/gdi/screen.h"
#include "win16/types.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win16::gdi {

// What SaveDC keeps and RestoreDC brings back.
struct DCState {
    POINT origin;  // screen position of the DC's (0, 0)
    Region clip;   // screen coordinates, already within the surface
    HBRUSH brush;
    HPEN pen;
    HFONT font;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    POINT position;  // current position of MoveTo/LineTo, DC coordinates
};

struct DeviceContext {
    Surface* surface = nullptr;
    HWND hwnd;
    DCState state;
    std::vector<DCState> saved;
};

// The DC behind a handle, or null.
DeviceContext* LookupDC(HDC dc);

// Pixel helpers in screen coordinates, clipped to the DC's clip region.
inline std::uint32_t ToPixel(COLORREF c) {
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF FromPixel(std::uint32_t p) {
    return RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p));
}

// Calls fn(x0, x1, y) for every clipped horizontal run of the screen rectangle r.
template <class F>
void ForEachSpan(const DeviceContext& dc, const RECT& r, F&& fn) {
    const int w = dc.surface->width, h = dc.surface->height;
    for (const RECT& c : dc.state.clip.Rects()) {
        int left = std::max({int(r.left), int(c.left), 0});
        int right = std::min({int(r.right), int(c.right), w});
        int top = std::max({int(r.top), int(c.top), 0});
        int bottom = std::min({int(r.bottom), int(c.bottom), h});
        if (left >= right || top >= bottom)
            continue;
        for (int y = top; y < bottom; ++y)
            fn(left, right, y);
    }
}

// The screen rectangle of a rectangle in DC coordinates, clamped to the 16-bit range.
RECT ToScreen(const DeviceContext& dc, int left, int top, int right, int bottom);

// Fills a rectangle in DC coordinates with a colour, clipped (the theme's painting).
void FillColor(HDC dc, const RECT& rect, COLORREF color);

// The widest line and the height of what DrawText would draw into a rectangle `width` wide.
SIZE MeasureDrawText(std::string_view text, UINT format, int width);

// Internals of the object table used by drawing.
enum class ObjectKind { Brush, Pen, Font };
struct GdiObject {
    ObjectKind kind = ObjectKind::Brush;
    COLORREF color = 0;
    bool null = false;  // NULL_BRUSH, NULL_PEN
    int penStyle = PS_SOLID;
    int penWidth = 1;
    bool stock = false;
    long selections = 0;  // DCs (and saved DC states) that have it selected
    std::string owner;
};
GdiObject* LookupObject(HGDIOBJ object);
// A brush handle, or a system colour index plus one, as a brush; null for anything else.
inline constexpr WORD kSysColorBrushLast = COLOR_ENDCOLORS + 1;
const GdiObject* LookupBrush(HBRUSH brush);
// Selection counts of a state's objects, kept so that DeleteObject can refuse a selected one.
void RetainObjects(const DCState& state);
void ReleaseObjects(const DCState& state);

}  // namespace win16::gdi
