// The device-independent side of GDI that the window manager and the host use: the screen
// surface and the device contexts the window manager hands out for windows.
#pragma once

#include "win16/gdi/region.h"
#include "win16/types.h"

#include <cstdint>
#include <vector>

namespace win16 {

// A true-colour surface; pixels are 0x00RRGGBB, rows from the top.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    void Resize(int w, int h, std::uint32_t fill = 0);
    std::uint32_t& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// The screen, 640 x 480 until SetScreenSize; a new or resized screen is filled with the
// desktop colour.
Surface& Screen();
void SetScreenSize(int width, int height);

// A device context the window manager makes for a window (GetDC, BeginPaint, window DCs):
// `origin` is where the DC's (0, 0) lies on the screen and `clip` is what it may touch, both
// in screen coordinates. The DC starts with the stock objects and default colours.
struct DCSetup {
    HWND hwnd;
    POINT origin;
    Region clip;
};
HDC CreateWindowDC(const DCSetup& setup);
// Frees a DC made by CreateWindowDC; FALSE for a handle that names none.
BOOL FreeWindowDC(HDC dc);
// The window a DC was made for (0 for a memory or test DC).
HWND WindowFromDC(HDC dc);
// A DC on a surface of the caller's (tests, icon rendering); the caller frees it with FreeWindowDC.
HDC CreateSurfaceDC(Surface& surface);
// DCs not freed yet (a window manager's tests check that GetDC is paired with ReleaseDC).
std::size_t LiveDCCount();
// The same with an origin and a clip region of the caller's (surface coordinates), e.g. for
// drawing a window's frame into a test surface.
HDC CreateSurfaceDC(Surface& surface, POINT origin, const Region& clip);

}  // namespace win16
