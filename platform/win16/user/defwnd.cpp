// DefWindowProc: what the platform does with a message a procedure passes on.
#include "win16/user/internal.h"
#include "win16/user/menu_internal.h"

#include "win16/gdi/gdi.h"

#include <algorithm>
#include <cstring>

using namespace win16;
using namespace win16::user;

namespace {

struct DefProcScope {
    Task& task = CurrentTask();
    DefProcScope() { ++task.defProcDepth; }
    ~DefProcScope() { --task.defProcDepth; }
};

// A change of activation or title shows with the window's next paint (WM_NCPAINT from
// BeginPaint), not at once as on Windows 3.1: a burst of activations, such as a thousand
// MDI children made in one go, then draws each caption once instead of twice per window.
void RedrawFrame(Window* w) {
    RECT none{};
    if (ReallyVisible(w))
        InvalidateWindow(w, &none, false, true);
}

LRESULT HandleSysCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    switch (command & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE: {
        Window* w = Get(hwnd);
        const bool iconPress = (command & 0xFFF0) == SC_MOVE && (command & 0x000F) == HTCAPTION && w &&
                               (w->style & WS_MINIMIZE);
        const RECT before = w ? w->rect : RECT{};
        TrackMoveSize(hwnd, command, POINT{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))});
        // A click on an icon that did not move it opens the icon's system menu, as on
        // Windows 3.1 (a second click soon after, in the menu, opens the window).
        w = Get(hwnd);
        if (iconPress && w && (w->style & WS_MINIMIZE) && (w->style & WS_SYSMENU) &&
            w->rect.left == before.left && w->rect.top == before.top && GetKeyState(VK_LBUTTON) >= 0)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
        break;
    }
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_TASKLIST: ShowTaskList(); break;
    }
    return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Get(hwnd);
    if (!w)
        return 0;
    DefProcScope scope;
    if (LRESULT result; MenuDefWindowProc(hwnd, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->title = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (r)
            *r = ComputeClient(w, *r);
        return 0;
    }
    case WM_NCHITTEST: {
        POINT pt{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))};
        return nonclient::HitTest(FrameOf(w), pt);
    }
    case WM_NCPAINT:
        DrawNonClient(w);
        return 0;
    case WM_NCACTIVATE:
        w->ncActive = wParam != 0;
        RedrawFrame(w);
        return TRUE;
    case WM_ERASEBKGND: {
        if (!w->cls || !w->cls->hbrBackground)
            return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(HDC(WORD(wParam)), &r, w->cls->hbrBackground);
        return 1;
    }
    case WM_ICONERASEBKGND: {
        // What lies behind the icon: the desktop, or for a child (an MDI child's icon) its
        // parent's background.
        RECT r;
        GetClientRect(hwnd, &r);
        HDC dc{WORD(wParam)};
        if (IsChildWindow(w) && w->parent->cls && w->parent->cls->hbrBackground)
            FillRect(dc, &r, w->parent->cls->hbrBackground);
        else
            theme::DrawDesktop(dc, r);
        return 1;
    }
    case WM_PAINTICON: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if ((w = Get(hwnd)) && w->cls && w->cls->hIcon)
            DrawIcon(dc, 2, 2, w->cls->hIcon);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        std::size_t n = std::min<std::size_t>(w->title.size(), std::size_t(wParam) - 1);
        std::memcpy(buffer, w->title.data(), n);
        buffer[n] = 0;
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(w->title.size());
    case WM_SETTEXT: {
        auto* text = reinterpret_cast<const char*>(lParam);
        w->title = text && !IS_INTRESOURCE(text) ? text : "";
        InvalidateIconTitle(w);
        if ((w = Get(hwnd)))
            RedrawFrame(w);
        return TRUE;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return TRUE;
    case WM_SYSCOMMAND:
        return HandleSysCommand(hwnd, wParam, lParam);
    case WM_CHAR:
    case WM_SYSCHAR:
        // Enter on an icon opens it: a minimised top-level window hears keys as system
        // keys (it has no focus), a minimised MDI child that is the active one has the focus.
        if (wParam == VK_RETURN && (w->style & WS_MINIMIZE))
            PostMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window, also from the control that has the focus.
        if (wParam == VK_F4) {
            Window* top = TopLevelOf(w);
            if (top && !(top->cls && (top->cls->style & CS_NOCLOSE)))
                SendMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_NCLBUTTONDOWN: {
        Window* top = TopLevelOf(w);
        if (top && top->hwnd != ActiveWindow())
            SetActiveWindow(top->hwnd);
        if (!Get(hwnd))
            return 0;
        // A press on the caption (or an icon) moves the window, one on the frame sizes it.
        if (wParam == HTCAPTION) {
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
            return 0;
        }
        if (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT) {
            SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | (wParam - (HTLEFT - 1)), lParam);
            return 0;
        }
        if (wParam == HTSIZE) {
            SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | (HTBOTTOMRIGHT - (HTLEFT - 1)), lParam);
            return 0;
        }
        if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
            TrackScrollBar(hwnd, wParam == HTVSCROLL, POINT{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))});
            return 0;
        }
        if (wParam == HTMINBUTTON)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
        else if (wParam == HTMAXBUTTON)
            SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    }
    case WM_NCLBUTTONDBLCLK:
        // A quick second press on a scroll bar is one more press: arrows are clicked fast.
        if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
            TrackScrollBar(hwnd, wParam == HTVSCROLL, POINT{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))});
            return 0;
        }
        if (wParam == HTCAPTION && (w->style & WS_MINIMIZE))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
        else if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
            SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        else if (wParam == HTSYSMENU)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case WM_MOUSEACTIVATE:
        if (IsChildWindow(w)) {
            LRESULT r = SendMessage(w->parent->hwnd, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE && !(w->style & WS_MINIMIZE))
            SetFocus(hwnd);
        return 0;
    case WM_SHOWWINDOW:
        // Only an owner's popups act on it, when told why (ShowWindow itself says 0).
        if (!lParam || !(w->style & WS_POPUP) || !w->owner)
            return 0;
        if (bool(w->style & WS_VISIBLE) == (wParam != 0))
            return 0;
        ShowWindow(hwnd, wParam ? SW_SHOWNOACTIVATE : SW_HIDE);
        return 0;
    case WM_SETREDRAW:
        w->redraw = wParam != 0;
        return 0;
    case WM_CTLCOLOR: {
        HDC dc{WORD(wParam)};
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return LRESULT(GetStockObject(WHITE_BRUSH).value());
    }
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!pos)
            return 0;
        if (!(pos->flags & kSwpNoClientMove))
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(w->client.left), WORD(w->client.top)));
        if (!(w = Get(hwnd)))
            return 0;
        if (!(pos->flags & kSwpNoClientSize)) {
            WPARAM type = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                          : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                     : SIZE_RESTORED;
            SendMessage(hwnd, WM_SIZE, type,
                        MAKELPARAM(WORD(w->client.right - w->client.left),
                                   WORD(w->client.bottom - w->client.top)));
        }
        return 0;
    }
    case WM_QUERYDRAGICON:
        return w->cls ? LRESULT(w->cls->hIcon.value()) : 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    }
    return 0;
}
