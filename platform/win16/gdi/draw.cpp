// DC state and the drawing primitives: rectangles, lines, pixels, icons, focus frames.
#include "win16/gdi/dc.h"
#include "win16/gdi/icon_object.h"

#include <cstdlib>

using namespace win16::gdi;

namespace {

std::uint32_t BrushPixel(const GdiObject& brush) { return ToPixel(brush.color); }

// A brush handle that names a brush, or null.
const GdiObject* Brush(HBRUSH h) { return LookupBrush(h); }

// The clip spans stay inside both the clip region and the surface, so the row pointer can be
// indexed without further checks. Each span is half-open: x1 itself is not written.
void Fill(const DeviceContext& dc, const RECT& screen, std::uint32_t pixel) {
    ForEachSpan(dc, screen, [&](int x0, int x1, int y) {
        std::uint32_t* row = &dc.surface->At(0, y);
        std::fill(row + x0, row + x1, pixel);
    });
}

// Needs clip rectangles that do not overlap, since a pixel visited twice would be XORed back to
// its old value. Fill has no such need, because writing the same pixel twice changes nothing.
void Xor(const DeviceContext& dc, const RECT& screen, std::uint32_t pixel) {
    ForEachSpan(dc, screen, [&](int x0, int x1, int y) {
        std::uint32_t* row = &dc.surface->At(0, y);
        for (int x = x0; x < x1; ++x)
            row[x] ^= pixel;
    });
}

void Plot(const DeviceContext& dc, int sx, int sy, std::uint32_t pixel) {
    // The surface bounds are tested on the full ints before the clip test narrows them to 16 bits;
    // in the other order a far-off coordinate such as 65541 could wrap to 5 and pass the clip
    // test.
    if (sx < 0 || sy < 0 || sx >= dc.surface->width || sy >= dc.surface->height)
        return;
    if (!dc.state.clip.Contains(INT16(sx), INT16(sy)))
        return;
    dc.surface->At(sx, sy) = pixel;
}

// Rectangles in DC coordinates with any corner order become ordered screen rectangles.
RECT Ordered(const DeviceContext& dc, int l, int t, int r, int b) {
    // Swapping lets PatBlt take negative extents: x = 10 with width -4 arrives as l = 10, r = 6
    // and covers columns 6 to 9.
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    return ToScreen(dc, l, t, r, b);
}

// On/off run lengths of the styled pens.
const std::vector<int>& PenPattern(int style) {
    // Even entries are pen-down runs and odd entries are gaps, so each list needs an even length
    // to repeat properly. The lists are static because callers keep a reference. An empty list
    // means an unbroken line.
    static const std::vector<int> solid{}, dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
        dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
    }
}

// A line from (x0, y0) to (x1, y1) in DC coordinates, the last point left out.
void Line(const DeviceContext& dc, const GdiObject& pen, int x0, int y0, int x1, int y1) {
    // Works in DC coordinates and adds the origin only when plotting. Clipping is left to Plot for
    // each pixel, so a line that starts or ends off the surface keeps its true slope and dash
    // phase.
    if (pen.null)
        return;
    const std::uint32_t ink = ToPixel(pen.color), gap = ToPixel(dc.state.bkColor);
    const std::vector<int>& pattern = PenPattern(pen.penStyle);
    int period = 0;
    for (int n : pattern)
        period += n;
    // Only solid and inside-frame pens use their width; a dashed or dotted pen is drawn one pixel
    // wide whatever penWidth says.
    const int width = pen.penStyle == PS_SOLID || pen.penStyle == PS_INSIDEFRAME ? pen.penWidth : 1;
    const int ox = dc.state.origin.x, oy = dc.state.origin.y;
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Integer Bresenham, with dy held negative so that one error term serves every direction. From
    // (0, 0) to (3, 1), dx = 3, dy = -1 and err starts at 2; the pixels are (0, 0), (1, 0) and (2,
    // 1).
    int err = dx + dy, step = 0;
    int x = x0, y = y0;
    // The test comes before the plot, so the end point is left out and a line whose two ends are
    // equal draws nothing.
    while (!(x == x1 && y == y1)) {
        bool on = true;
        if (period) {
            // Finds the run that holds this step. For the dash pattern 18, 6 the period is 24:
            // step 20 is past the first run and falls in entry 1, a gap.
            int at = step % period, acc = 0;
            for (std::size_t i = 0; i < pattern.size(); ++i) {
                acc += pattern[i];
                if (at < acc) {
                    on = i % 2 == 0;
                    break;
                }
            }
        }
        // In OPAQUE mode the gaps are painted with the background colour; in TRANSPARENT mode they
        // leave the surface as it was.
        if (on || dc.state.bkMode == OPAQUE) {
            std::uint32_t p = on ? ink : gap;
            // A wide pen stamps a square at every step, shifted back by width / 2: width 3 covers
            // x - 1 to x + 1, width 2 covers x - 1 and x.
            for (int w = 0; w < width; ++w)
                for (int v = 0; v < width; ++v)
                    Plot(dc, ox + x + w - width / 2, oy + y + v - width / 2, p);
        }
        ++step;
        // Both tests use the error as it was before either move, so a single step can advance x
        // and y together, which makes the diagonal moves.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace

void win16::gdi::FillColor(HDC hdc, const RECT& r, COLORREF color) {
    if (DeviceContext* dc = LookupDC(hdc))
        Fill(*dc, ToScreen(*dc, r.left, r.top, r.right, r.bottom), ToPixel(color));
}

// --- DC state --------------------------------------------------------------------------

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->state.bkColor;
    // The top byte is masked off, so the stored colour holds nothing but red, green and blue.
    dc->state.bkColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->state.textColor;
    dc->state.textColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = LookupDC(hdc);
    // An unknown mode is refused with 0 and leaves the current mode in place; Line depends on the
    // mode being one of these two.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = dc->state.bkMode;
    dc->state.bkMode = mode;
    return previous;
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->state.bkMode : 0;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    // The saved copy names the same brush, pen and font as the current state, so they are counted
    // a second time. The value returned is the level for RestoreDC, starting at 1, which leaves 0
    // free to mean failure.
    dc->saved.push_back(dc->state);
    RetainObjects(dc->state);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    int depth = int(dc->saved.size());
    // With three states saved, -1 gives level 3 and -2 gives level 2. Level 0 and levels beyond
    // the depth are refused before anything is changed.
    int level = saved < 0 ? depth + 1 + saved : saved;  // -1 is the state saved last
    if (level < 1 || level > depth)
        return FALSE;
    // The states saved after `level` are dropped, and `level` itself becomes current.
    while (int(dc->saved.size()) > level) {
        ReleaseObjects(dc->saved.back());
        dc->saved.pop_back();
    }
    // The state about to be overwritten gives up its own selections first; otherwise their counts
    // would never fall and DeleteObject would go on refusing those objects.
    ReleaseObjects(dc->state);
    dc->state = std::move(dc->saved.back());  // its retain now belongs to the current state
    dc->saved.pop_back();
    return TRUE;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return ERROR;
    // Intersecting can only shrink the clip region. To widen it again, a caller brackets the call
    // with SaveDC and RestoreDC, which bring back the region as well.
    dc->state.clip.Intersect(Ordered(*dc, left, top, right, bottom));
    std::size_t n = dc->state.clip.Rects().size();
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int GetClipBox(HDC hdc, RECT* rect) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !rect)
        return ERROR;
    RECT b = dc->state.clip.Bounds();
    if (dc->state.clip.IsEmpty()) {
        *rect = RECT{};
        return NULLREGION;
    }
    // The region is held in screen coordinates, so the origin is subtracted to give the caller DC
    // coordinates.
    const int ox = dc->state.origin.x, oy = dc->state.origin.y;
    *rect = RECT{INT16(b.left - ox), INT16(b.top - oy), INT16(b.right - ox), INT16(b.bottom - oy)};
    return dc->state.clip.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

DWORD GetDCOrg(HDC hdc) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    // x goes in the low word and y in the high word. An origin of (0, 0) gives the same 0 as a bad
    // handle.
    return MAKELONG(WORD(dc->state.origin.x), WORD(dc->state.origin.y));
}

DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    POINT previous = dc->state.position;
    dc->state.position = POINT{INT16(x), INT16(y)};
    return MAKELONG(WORD(previous.x), WORD(previous.y));
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    // The position moves even when no pen is found or the pen is null. As Line omits its last
    // point, a following LineTo starts with that pixel and chained segments do not draw the joint
    // twice.
    if (const GdiObject* pen = LookupObject(dc->state.pen))
        Line(*dc, *pen, dc->state.position.x, dc->state.position.y, x, y);
    dc->state.position = POINT{INT16(x), INT16(y)};
    return TRUE;
}

// --- Drawing ---------------------------------------------------------------------------

int FillRect(HDC hdc, const RECT* rect, HBRUSH hbrush) {
    DeviceContext* dc = LookupDC(hdc);
    const GdiObject* brush = Brush(hbrush);
    if (!dc || !brush || !rect)
        return 0;
    // A null brush counts as success although nothing is painted; 0 is kept for a bad DC, brush or
    // pointer. The corners are not reordered here, unlike in PatBlt.
    if (!brush->null)
        Fill(*dc, ToScreen(*dc, rect->left, rect->top, rect->right, rect->bottom), BrushPixel(*brush));
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH hbrush) {
    DeviceContext* dc = LookupDC(hdc);
    const GdiObject* brush = Brush(hbrush);
    if (!dc || !brush || !rect)
        return 0;
    const RECT& r = *rect;
    if (brush->null || r.left >= r.right || r.top >= r.bottom)
        return 1;
    std::uint32_t p = BrushPixel(*brush);
    // The top and bottom rows take the full width and the sides run between them. With a height of
    // 1 both rows are the same and the sides come out empty.
    Fill(*dc, ToScreen(*dc, r.left, r.top, r.right, r.top + 1), p);
    Fill(*dc, ToScreen(*dc, r.left, r.bottom - 1, r.right, r.bottom), p);
    Fill(*dc, ToScreen(*dc, r.left, r.top + 1, r.left + 1, r.bottom - 1), p);
    Fill(*dc, ToScreen(*dc, r.right - 1, r.top + 1, r.right, r.bottom - 1), p);
    return 1;
}

void InvertRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !rect)
        return;
    // Flips the 24 colour bits, so a second call with the same rectangle and clip restores the
    // pixels.
    Xor(*dc, ToScreen(*dc, rect->left, rect->top, rect->right, rect->bottom), 0x00FFFFFF);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    RECT r = Ordered(*dc, x, y, x + width, y + height);
    const GdiObject* brush = Brush(dc->state.brush);
    // Only the two pattern operations look at the selected brush, and they succeed without drawing
    // if it is missing or null. The other three ignore it, and an unlisted operation returns FALSE
    // with nothing drawn.
    switch (rop) {
    case PATCOPY:
        if (brush && !brush->null)
            Fill(*dc, r, BrushPixel(*brush));
        return TRUE;
    case PATINVERT:
        if (brush && !brush->null)
            Xor(*dc, r, BrushPixel(*brush));
        return TRUE;
    case DSTINVERT: Xor(*dc, r, 0x00FFFFFF); return TRUE;
    case BLACKNESS: Fill(*dc, r, 0); return TRUE;
    case WHITENESS: Fill(*dc, r, 0x00FFFFFF); return TRUE;
    default: return FALSE;
    }
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const GdiObject* pen = LookupObject(dc->state.pen);
    const GdiObject* brush = Brush(dc->state.brush);
    // The interior is filled inside the outline; without a visible pen the inset is 0 and the
    // brush covers the whole rectangle.
    int inset = pen && !pen->null ? pen->penWidth : 0;
    if (brush && !brush->null)
        Fill(*dc, ToScreen(*dc, left + inset, top + inset, right - inset, bottom - inset),
             BrushPixel(*brush));
    if (inset) {
        std::uint32_t p = ToPixel(pen->color);
        if (pen->penStyle == PS_SOLID || pen->penStyle == PS_INSIDEFRAME) {
            // The border is limited to half the size, rounded up, so opposite edges meet but never
            // pass the far side. A 5 by 5 rectangle with a pen of 4 gets w = 3: rows 0 to 2 and 2
            // to 4 cover it.
            int w = std::min({inset, (right - left + 1) / 2, (bottom - top + 1) / 2});
            Fill(*dc, ToScreen(*dc, left, top, right, top + w), p);
            Fill(*dc, ToScreen(*dc, left, bottom - w, right, bottom), p);
            Fill(*dc, ToScreen(*dc, left, top + w, left + w, bottom - w), p);
            Fill(*dc, ToScreen(*dc, right - w, top + w, right, bottom - w), p);
        } else {
            // The sides are chained so that each one's omitted last point is the next one's first,
            // and every corner is drawn once. The dash pattern starts afresh on each side.
            Line(*dc, *pen, left, top, right - 1, top);
            Line(*dc, *pen, right - 1, top, right - 1, bottom - 1);
            Line(*dc, *pen, right - 1, bottom - 1, left, bottom - 1);
            Line(*dc, *pen, left, bottom - 1, left, top);
        }
    }
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    int sx = dc->state.origin.x + x, sy = dc->state.origin.y + y;
    // A pixel off the surface or outside the clip region is not written, and the caller learns
    // this from CLR_INVALID.
    if (sx < 0 || sy < 0 || sx >= dc->surface->width || sy >= dc->surface->height ||
        !dc->state.clip.Contains(INT16(sx), INT16(sy)))
        return CLR_INVALID;
    dc->surface->At(sx, sy) = ToPixel(color);
    return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    int sx = dc->state.origin.x + x, sy = dc->state.origin.y + y;
    // Reading obeys the clip region too: a pixel that exists on the surface but is clipped away
    // gives CLR_INVALID.
    if (sx < 0 || sy < 0 || sx >= dc->surface->width || sy >= dc->surface->height ||
        !dc->state.clip.Contains(INT16(sx), INT16(sy)))
        return CLR_INVALID;
    return FromPixel(dc->surface->At(sx, sy));
}

void DrawFocusRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !rect || rect->left >= rect->right || rect->top >= rect->bottom)
        return;
    // Every other pixel of the outline, chosen by screen position, is inverted once; a
    // second call inverts the same pixels back.
    RECT s = ToScreen(*dc, rect->left, rect->top, rect->right, rect->bottom);
    auto invert = [&](int x, int y) {
        if (((x + y) & 1) != 0)
            return;
        if (x < 0 || y < 0 || x >= dc->surface->width || y >= dc->surface->height ||
            !dc->state.clip.Contains(INT16(x), INT16(y)))
            return;
        dc->surface->At(x, y) ^= 0x00FFFFFF;
    };
    // r and b are the last column and row inside the rectangle. The b != t and r != l tests below
    // keep an outline one pixel thick from being inverted twice, which would erase it.
    const int l = s.left, t = s.top, r = s.right - 1, b = s.bottom - 1;
    for (int x = l; x <= r; ++x) {
        invert(x, t);
        if (b != t)
            invert(x, b);
    }
    // Starts below the top row and stops above the bottom one, because the corners were already
    // inverted with those rows.
    for (int y = t + 1; y < b; ++y) {
        invert(l, y);
        if (r != l)
            invert(r, y);
    }
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON hicon) {
    DeviceContext* dc = LookupDC(hdc);
    const win16::IconObject* icon = win16::GetIconObject(hicon);
    if (!dc || !icon)
        return FALSE;
    const win16::IconImage& image = icon->image;
    RECT area = ToScreen(*dc, x, y, x + image.width, y + image.height);
    // The unclipped corner is kept to index the image, so clipping skips source pixels instead of
    // shifting the picture: with ox = -5, screen column 0 shows image column 5.
    const int ox = dc->state.origin.x + x, oy = dc->state.origin.y + y;
    ForEachSpan(*dc, area, [&](int x0, int x1, int sy) {
        std::uint32_t* row = &dc->surface->At(0, sy);
        const std::size_t base = std::size_t(sy - oy) * std::size_t(image.width);
        for (int sx = x0; sx < x1; ++sx) {
            const std::size_t i = base + std::size_t(sx - ox);
            const std::uint32_t color = image.color[i];
            std::uint32_t& dst = row[sx];
            if (image.hasAlpha) {
                // Blends each channel by the top byte's alpha, with 127 added to round to nearest:
                // c = 200 over d = 100 at a = 128 gives 38427 / 255 = 150. Alpha 0 keeps the
                // background and 255 replaces it exactly.
                const std::uint32_t a = color >> 24;
                std::uint32_t out = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    std::uint32_t c = (color >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
                    out |= ((c * a + d * (255 - a) + 127) / 255) << shift;
                }
                dst = out;
            } else {
                // The AND mask keeps or clears the background, then the image is XORed on.
                dst = ((image.mask[i] ? dst : 0u) ^ color) & 0x00FFFFFF;
            }
        }
    });
    return TRUE;
}
