// The static control (class "STATIC"): text (SS_LEFT, SS_CENTER, SS_RIGHT, SS_SIMPLE,
// SS_LEFTNOWORDWRAP), icons (SS_ICON) and plain rectangles and frames.
//
// One private descriptor per window; the STATIC_* helpers take it. The control calls only
// the platform's public API. Text is drawn with DrawText, so the access-key marks 0x1E and
// 0x1F (and '&') underline the character after them unless SS_NOPREFIX is set.
#include "win16/controls/control_colors.h"
#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/shell/shell.h"
#include "win16/user/window_state.h"

#include <memory>
#include <string>

namespace win16 {
namespace {

struct ST_DESCR {
    HWND self;
    HWND parent;
    HICON icon;  // SS_ICON: shared icons of a module or of the system, never destroyed here
};

std::shared_ptr<ST_DESCR> STATIC_Find(HWND hwnd) { return GetWindowState<ST_DESCR>(hwnd); }

UINT Type(const ST_DESCR& d) { return UINT(GetWindowLong(d.self, GWL_STYLE) & 0x0F); }

// An icon control takes the icon's size, wherever its template put its corner.
void STATIC_SetIcon(ST_DESCR& d, HICON icon) {
    d.icon = icon;
    if (icon)
        SetWindowPos(d.self, HWND(), 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(d.self, nullptr, TRUE);
}

HBRUSH STATIC_PrepareColors(ST_DESCR& d, HDC dc) {
    return ControlColors(d.parent, d.self, dc, CTLCOLOR_STATIC);
}

void STATIC_PaintText(ST_DESCR& d, HDC dc, const RECT& client, HBRUSH background) {
    const DWORD style = DWORD(GetWindowLong(d.self, GWL_STYLE));
    UINT format = DT_EXPANDTABS;
    switch (style & 0x0F) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: format |= DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: break;
    default: format |= DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    FillRect(dc, &client, background);
    if (!IsWindowEnabled(d.self))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    char text[1024];
    int n = GetWindowText(d.self, text, sizeof text);
    RECT r = client;
    DrawText(dc, text, n, &r, format);
}

void STATIC_PaintShape(ST_DESCR& d, HDC dc, const RECT& client, HBRUSH background) {
    const UINT type = Type(d);
    int color = COLOR_WINDOWFRAME;
    if (type == SS_GRAYRECT || type == SS_GRAYFRAME)
        color = COLOR_BACKGROUND;
    else if (type == SS_WHITERECT || type == SS_WHITEFRAME)
        color = COLOR_WINDOW;
    HBRUSH brush = HBRUSH(WORD(color + 1));
    if (type >= SS_BLACKFRAME) {
        FillRect(dc, &client, background);
        FrameRect(dc, &client, brush);
    } else {
        FillRect(dc, &client, brush);
    }
}

void STATIC_Paint(ST_DESCR& d) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(d.self, &ps);
    RECT client;
    GetClientRect(d.self, &client);
    int saved = SaveDC(dc);
    HBRUSH background = STATIC_PrepareColors(d, dc);
    const UINT type = Type(d);
    if (type == SS_ICON) {
        FillRect(dc, &client, background);
        if (d.icon)
            DrawIcon(dc, 0, 0, d.icon);
    } else if (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) {
        STATIC_PaintShape(d, dc, client, background);
    } else {
        STATIC_PaintText(d, dc, client, background);
    }
    RestoreDC(dc, saved);
    EndPaint(d.self, &ps);
}

LRESULT STATIC_Create(HWND hwnd, const CREATESTRUCT* cs) {
    auto descr = std::make_shared<ST_DESCR>();
    ST_DESCR& d = *descr;
    d.self = hwnd;
    d.parent = GetParent(hwnd);
    SetWindowState(hwnd, descr);
    if (Type(d) == SS_ICON && cs && cs->lpszName && (IS_INTRESOURCE(cs->lpszName) || cs->lpszName[0])) {
        // The text names an icon resource of the instance that made the control.
        HINSTANCE instance{GetWindowWord(hwnd, GWW_HINSTANCE)};
        STATIC_SetIcon(d, LoadIcon(instance, cs->lpszName));
    }
    return 0;
}

}  // namespace

LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE)
        return STATIC_Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    std::shared_ptr<ST_DESCR> descr = STATIC_Find(hwnd);
    if (!descr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    ST_DESCR& d = *descr;

    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        return HTTRANSPARENT;  // clicks go to the window beneath
    case STM_SETICON: {
        HICON old = d.icon;
        STATIC_SetIcon(d, HICON(WORD(wParam)));
        return LRESULT(old.value());
    }
    case STM_GETICON:
        return LRESULT(d.icon.value());
    case WM_PAINT:
        STATIC_Paint(d);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills every pixel
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    case WM_NCDESTROY:
        ClearWindowState<ST_DESCR>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16
