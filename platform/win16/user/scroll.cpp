// The scroll bars of windows: their ranges and positions, showing and hiding them, and the
// mouse on them.
#include "win16/user/internal.h"
#include "win16/user/modal_loop.h"

#include "win16/gdi/gdi.h"

#include <algorithm>

using namespace win16;
using namespace win16::user;

namespace {

theme::ScrollBarState* BarOf(Window* w, int bar) {
    if (!w)
        return nullptr;
    if (bar == SB_VERT)
        return &w->vscroll;
    if (bar == SB_HORZ)
        return &w->hscroll;
    return nullptr;
}

DWORD StyleOf(int bar) {
    switch (bar) {
    case SB_VERT: return WS_VSCROLL;
    case SB_HORZ: return WS_HSCROLL;
    case SB_BOTH: return WS_VSCROLL | WS_HSCROLL;
    }
    return 0;
}

// The bar's look changed, not the client area's size.
void RedrawBars(Window* w) {
    RECT none{};
    if (ReallyVisible(w))
        InvalidateWindow(w, &none, false, true);
}

// Adds or removes scroll bar styles; a change resizes the client area as a frame change does.
void ChangeBarStyle(HWND hwnd, DWORD bits, bool show) {
    Window* w = Get(hwnd);
    if (!w || !bits)
        return;
    DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    if (style == w->style)
        return;
    w->style = style;
    SetWindowPos(hwnd, HWND(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    theme::ScrollBarState* s = BarOf(Get(hwnd), bar);
    // A range wider than 32767 is refused, as is one upside down.
    if (!s || minPos > maxPos || long(maxPos) - minPos > 32767)
        return;
    s->min = minPos;
    s->max = maxPos;
    s->pos = std::clamp(s->pos, minPos, maxPos);
    Window* w = Get(hwnd);
    bool shown = (w->style & StyleOf(bar)) != 0;
    bool wanted = minPos != maxPos;
    bool enabling = wanted && !s->enabled;
    if (wanted)
        s->enabled = true;
    if (shown != wanted)
        ChangeBarStyle(hwnd, StyleOf(bar), wanted);
    else if ((redraw || enabling) && shown)
        RedrawBars(w);
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    const theme::ScrollBarState* s = BarOf(Get(hwnd), bar);
    if (minPos)
        *minPos = s ? s->min : 0;
    if (maxPos)
        *maxPos = s ? s->max : 0;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    theme::ScrollBarState* s = BarOf(Get(hwnd), bar);
    if (!s)
        return 0;
    int old = s->pos;
    s->pos = std::clamp(pos, s->min, s->max);
    Window* w = Get(hwnd);
    if (redraw && s->pos != old && (w->style & StyleOf(bar)))
        RedrawBars(w);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    const theme::ScrollBarState* s = BarOf(Get(hwnd), bar);
    return s ? s->pos : 0;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (bar == SB_CTL) {
        if (Get(hwnd))
            ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return;
    }
    ChangeBarStyle(hwnd, StyleOf(bar), show != 0);
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    // FIXME: one arrow alone; the look has a single enabled state per bar.
    if (arrows != ESB_ENABLE_BOTH && arrows != ESB_DISABLE_BOTH)
        return FALSE;
    Window* w = Get(hwnd);
    const bool enable = arrows == ESB_ENABLE_BOTH;
    bool changed = false;
    for (int one : {SB_HORZ, SB_VERT}) {
        if (bar != UINT(one) && bar != SB_BOTH)
            continue;
        theme::ScrollBarState* s = BarOf(w, one);
        if (s && s->enabled != enable) {
            s->enabled = enable;
            changed = true;
        }
    }
    if (changed && (w->style & StyleOf(int(bar))))
        RedrawBars(w);
    return changed ? TRUE : FALSE;
}

namespace win16::user {

namespace {

// A held arrow or page area repeats after a pause, then at a steady rate, while the mouse
// stays on it.
constexpr UINT kScrollTimer = 0xFFFE;
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeatRate = 100;

// What a point on the bar presses: an SB_ code, kThumb, or -1 for nothing.
constexpr int kThumb = -2;

struct BarGeometry {
    RECT rect;
    bool vertical = false;
    int Offset(POINT p) const { return vertical ? p.y - rect.top : p.x - rect.left; }
    bool Contains(POINT p) const { return PtInRect(&rect, p) != FALSE; }
};

int PartAt(const BarGeometry& bar, const theme::ScrollBarState& state, POINT p) {
    const theme::ScrollBarParts parts = theme::ScrollBarGeometry(bar.rect, bar.vertical, state);
    const int at = bar.Offset(p);
    if (at < parts.box)
        return SB_LINEUP;
    if (at >= parts.length - parts.box)
        return SB_LINEDOWN;
    if (parts.thumb < 0)
        return -1;  // a track without a thumb does nothing
    if (at < parts.thumb)
        return SB_PAGEUP;
    if (at >= parts.thumb + parts.box)
        return SB_PAGEDOWN;
    return kThumb;
}

}  // namespace

void TrackScrollBar(HWND hwnd, bool vertical, POINT screen) {
    Window* w = Get(hwnd);
    if (!w)
        return;
    const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    const nonclient::Layout layout = nonclient::ComputeLayout(FrameOf(w));
    const BarGeometry bar{vertical ? layout.vscroll : layout.hscroll, vertical};
    const theme::ScrollBarState state = vertical ? w->vscroll : w->hscroll;
    const theme::ScrollBarParts parts = theme::ScrollBarGeometry(bar.rect, vertical, state);
    if (parts.length <= 0 || !state.enabled)
        return;
    const int code = PartAt(bar, state, screen);
    if (code == -1)
        return;
    const bool thumb = code == kThumb;

    // The position the thumb's place stands for while it is dragged.
    const int grab = bar.Offset(screen) - parts.thumb;
    auto positionAt = [&](POINT p) {
        if (parts.room <= 0)
            return state.min;
        int place = std::clamp(bar.Offset(p) - grab - parts.trackStart, 0, parts.room);
        long span = long(state.max) - state.min;
        return int(state.min + (place * span + parts.room / 2) / parts.room);
    };
    // Whether a held part still lies under the mouse (the thumb moves as the page scrolls).
    auto stillUnder = [&](POINT p) {
        Window* now = Get(hwnd);
        return now && bar.Contains(p) && PartAt(bar, vertical ? now->vscroll : now->hscroll, p) == code;
    };

    if (!thumb) {
        SendMessage(hwnd, message, WPARAM(code), 0);
        SetSystemTimer(hwnd, kScrollTimer, kFirstRepeat, nullptr);
    }
    int lastPos = state.pos;
    POINT mouse = screen;
    bool released = false;
    SetCapture(hwnd);
    ModalLoop loop;
    loop.hwnd = hwnd;
    loop.filter = MSGF_SCROLLBAR;
    loop.done = [&] { return released || GetCapture() != hwnd; };
    loop.take = [&](MSG& m) {
        if (m.message == WM_LBUTTONUP) {
            if (thumb)
                SendMessage(hwnd, message, SB_THUMBPOSITION, MAKELPARAM(WORD(positionAt(m.pt)), 0));
            released = true;
            return true;
        }
        if (m.message == WM_MOUSEMOVE) {
            mouse = m.pt;
            if (thumb) {
                int pos = positionAt(m.pt);
                if (pos != lastPos) {
                    lastPos = pos;
                    SendMessage(hwnd, message, SB_THUMBTRACK, MAKELPARAM(WORD(pos), 0));
                }
            }
            return true;
        }
        if (m.message == WM_SYSTIMER && m.hwnd == hwnd && m.wParam == kScrollTimer) {
            SetSystemTimer(hwnd, kScrollTimer, kRepeatRate, nullptr);  // steady from now on
            if (stillUnder(mouse))
                SendMessage(hwnd, message, WPARAM(code), 0);
            return true;
        }
        // Other buttons are ignored while the bar holds the mouse.
        return m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST;
    };
    ModalResult ran = RunModalLoop(loop);
    KillSystemTimer(hwnd, kScrollTimer);
    if (ran.quit)
        PostQuitMessage(ran.quitCode);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (Get(hwnd))
        SendMessage(hwnd, message, SB_ENDSCROLL, 0);
}

}  // namespace win16::user
