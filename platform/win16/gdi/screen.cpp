/*
 * Owns the screen surface and the table that turns HDC values into device contexts. Both are
 * created on first use. The public creation functions all go through MakeDC, which sets the
 * defaults, limits the clip to the surface and retains the selected objects; FreeWindowDC undoes
 * this by taking the context out of the table and releasing them. A context keeps a plain pointer
 * to its surface, so the surface must outlive it.
 */
#include "win16/gdi/screen.h"

#include "win16/gdi/dc.h"
#include "win16/kernel/handle_table.h"

#include <algorithm>
#include <memory>

namespace win16 {

void Surface::Resize(int w, int h, std::uint32_t fill) {
    // Negative sizes become 0 before the multiplication, where they would turn into huge unsigned
    // counts.
    width = std::max(0, w);
    height = std::max(0, h);
    // Replaces every pixel, so earlier contents are lost.
    pixels.assign(std::size_t(width) * std::size_t(height), fill);
}

// A new screen shows the empty desktop until windows draw over it.
Surface& Screen() {
    static Surface screen = [] {
        Surface s;
        s.Resize(640, 480, gdi::ToPixel(GetSysColor(COLOR_DESKTOP)));
        return s;
    }();
    return screen;
}

void SetScreenSize(int width, int height) {
    // Resizes the surface in place, so the pointers held by existing contexts stay valid.
    Screen().Resize(width, height, gdi::ToPixel(GetSysColor(COLOR_DESKTOP)));
}

namespace gdi {

namespace {

HandleTable<DeviceContext>& DCs() {
    static HandleTable<DeviceContext> dcs;
    return dcs;
}

// Saturates where a bare cast would wrap: 40000 gives 32767, not -25536.
INT16 Clamp16(long v) { return INT16(std::clamp<long>(v, -32768, 32767)); }

HDC MakeDC(Surface& surface, HWND hwnd, POINT origin, Region clip) {
    auto dc = std::make_unique<DeviceContext>();
    dc->surface = &surface;
    dc->hwnd = hwnd;
    dc->state.origin = origin;
    clip.Intersect(RECT{0, 0, Clamp16(surface.width), Clamp16(surface.height)});
    dc->state.clip = std::move(clip);
    dc->state.brush = GetStockObject(WHITE_BRUSH);
    dc->state.pen = GetStockObject(BLACK_PEN);
    dc->state.font = GetStockObject(SYSTEM_FONT);
    // Zero means the table gave no handle; objects are then not retained, and the caller gets a
    // zero HDC.
    WORD value = DCs().Add(std::move(dc));
    if (value)
        RetainObjects(DCs().Get(value)->state);
    return HDC(value);
}

}  // namespace

DeviceContext* LookupDC(HDC dc) { return DCs().Get(dc.value()); }

RECT ToScreen(const DeviceContext& dc, int left, int top, int right, int bottom) {
    // The sums are made in `long` and then clamped: origin 100 plus right 32767 stops at 32767
    // instead of turning negative.
    long x = dc.state.origin.x, y = dc.state.origin.y;
    return RECT{Clamp16(x + left), Clamp16(y + top), Clamp16(x + right), Clamp16(y + bottom)};
}

}  // namespace gdi

HDC CreateWindowDC(const DCSetup& setup) {
    return gdi::MakeDC(Screen(), setup.hwnd, setup.origin, setup.clip);
}

BOOL FreeWindowDC(HDC dc) {
    // Remove hands over ownership, so the context lives until the function returns and its states
    // can still be read.
    std::unique_ptr<gdi::DeviceContext> removed = gdi::DCs().Remove(dc.value());
    if (!removed)
        return FALSE;
    gdi::ReleaseObjects(removed->state);
    // Saved states that were never restored have objects to release as well.
    for (const gdi::DCState& saved : removed->saved)
        gdi::ReleaseObjects(saved);
    return TRUE;
}

HWND WindowFromDC(HDC dc) {
    gdi::DeviceContext* p = gdi::LookupDC(dc);
    return p ? p->hwnd : HWND();
}

HDC CreateSurfaceDC(Surface& surface) {
    RECT all{0, 0, INT16(std::min(surface.width, 32767)), INT16(std::min(surface.height, 32767))};
    return gdi::MakeDC(surface, HWND(), POINT{}, Region(all));
}

std::size_t LiveDCCount() { return gdi::DCs().Count(); }

HDC CreateSurfaceDC(Surface& surface, POINT origin, const Region& clip) {
    return gdi::MakeDC(surface, HWND(), origin, clip);
}

}  // namespace win16
