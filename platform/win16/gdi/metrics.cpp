// System colours and metrics with the Windows 3.1 defaults (VGA, 16-pixel system font).
#include "win16/gdi/dc.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"

#include <array>

namespace {

// The highest index plus one, 20 + 1 = 21. A COLOR_* value is used directly as the subscript, so
// the default table must stay in index order.
constexpr int kColorCount = COLOR_ENDCOLORS + 1;

// The "Windows Default" colour scheme of Windows 3.1.
constexpr std::array<COLORREF, kColorCount> kDefaultColors = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(192, 192, 192),  // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

// The live colours start as a copy of the defaults on first use. Returning a reference lets
// SetSysColors and ResetSysColors change what GetSysColor reads afterwards.
std::array<COLORREF, kColorCount>& Colors() {
    static std::array<COLORREF, kColorCount> colors = kDefaultColors;
    return colors;
}

}  // namespace

COLORREF GetSysColor(int index) {
    // An index outside 0 to 20 gives 0, which is also black, so a caller cannot tell it from a
    // real black entry.
    if (index < 0 || index >= kColorCount)
        return 0;
    return Colors()[std::size_t(index)];
}

void SetSysColors(int count, const int* indices, const COLORREF* colors) {
    // Entry i of both arrays forms a pair. A bad index is skipped while the others still apply, a
    // repeated index keeps its last colour, and a count of zero or less changes nothing. The mask
    // clears the top byte, so 0x02123456 is stored as 0x00123456.
    for (int i = 0; i < count; ++i)
        if (indices[i] >= 0 && indices[i] < kColorCount)
            Colors()[std::size_t(indices[i])] = colors[i] & 0x00FFFFFF;
}

void win16::ResetSysColors() { Colors() = kDefaultColors; }

int GetSystemMetrics(int index) {
    // Only the screen and full-screen sizes follow the actual surface; the other metrics are
    // constants.
    const win16::Surface& screen = win16::Screen();
    switch (index) {
    case SM_CXSCREEN: return screen.width;
    case SM_CYSCREEN: return screen.height;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;  // the caption's 18-pixel bar plus one border line
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 4;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXICON: case SM_CYICON: return 32;
    case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return screen.width;
    // The 20 is the SM_CYCAPTION height, so the two must change together: a 480-line screen leaves
    // 460.
    case SM_CYFULLSCREEN: return screen.height - 20;
    case SM_CYKANJIWINDOW: return 0;
    case SM_MOUSEPRESENT: return 1;
    case SM_DEBUG: case SM_SWAPBUTTON: case SM_MENUDROPALIGNMENT: case SM_PENWINDOWS: return 0;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return 27;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: return 4;
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING: return 72;
    case SM_CYICONSPACING: return 72;
    case SM_DBCSENABLED: return 1;
    // Unlisted indices give 0, the same answer as metrics that really are 0.
    default: return 0;
    }
}

int GetDeviceCaps(HDC hdc, int index) {
    const win16::gdi::DeviceContext* dc = win16::gdi::LookupDC(hdc);
    if (!dc)
        return 0;
    // The size is that of the surface behind this DC, read on each call.
    const int w = dc->surface->width, h = dc->surface->height;
    switch (index) {
    case HORZRES: return w;
    case VERTRES: return h;
    // 25.4 mm an inch over 96 pixels, scaled by ten to stay in integers. Multiplying first
    // matters, since 254 / 960 alone would be 0; 640 pixels give 169 after truncation.
    case HORZSIZE: return w * 254 / 960;  // millimetres at 96 pixels an inch
    case VERTSIZE: return h * 254 / 960;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;  // more than a palette holds
    case ASPECTX: case ASPECTY: return 10;
    // The diagonal of the 10 by 10 aspect above, about 14.14, cut to an integer.
    case ASPECTXY: return 14;
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    default: return 0;
    }
}
