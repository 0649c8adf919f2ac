/*
 * Asks a control's parent for its brush, falling back to system colours, and measures font height
 * through a temporarily acquired DC.
 */
#include "win16/controls/control_colors.h"

#include "win16/gdi/gdi.h"
#include "win16/user/user.h"

namespace win16 {

HBRUSH AskControlColors(HWND parent, HWND control, HDC dc, int kind) {
    if (!parent)
        return HBRUSH();
    // The reply's low word is the brush handle; the high word is dropped.
    return HBRUSH(WORD(SendMessage(parent, WM_CTLCOLOR, WPARAM(dc.value()), MAKELPARAM(control.value(), WORD(kind)))));
}

HBRUSH ControlColors(HWND parent, HWND control, HDC dc, int kind) {
    if (HBRUSH brush = AskControlColors(parent, control, dc, kind))
        return brush;
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return HBRUSH(WORD(COLOR_WINDOW + 1));
}

int ControlFontHeight(HWND control, HFONT font) {
    HDC dc = GetDC(control);
    if (!dc)
        return 16;
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    int height = GetTextMetrics(dc, &tm) ? tm.tmHeight : 16;
    // The DC gets its earlier font back before release, so the caller's font isn't left selected.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return height;
}

}  // namespace win16
