// Positions, showing, placement, z-order, activation, focus and capture.
#include "win16/user/internal.h"

#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace win16::user {

namespace {

// A stored handle may name a window that is gone, so ActiveWindow, FocusWindow and GetCapture look
// it up first and then answer null. defaultCount drives the cascade of default positions.
struct WinposState {
    HWND active;
    HWND focus;
    HWND capture;
    int defaultCount = 0;
};

WinposState& S() {
    static WinposState state;
    return state;
}

constexpr int kIconSize = 36;  // 32 x 32 icon plus 2 on each side

bool IsDefault(int v) { return v == CW_USEDEFAULT || v == 0x8000; }

// The result starts at 0, 0 because a child's rectangle is measured from the corner of its
// parent's client area. A window with no parent, or directly under the desktop, gets the whole
// screen.
RECT ParentClientArea(const Window* w) {
    const Window* p = w->parent;
    if (!p || IsDesktop(p)) {
        const Surface& s = Screen();
        return {0, 0, INT16(s.width), INT16(s.height)};
    }
    return {0, 0, INT16(p->client.right - p->client.left), INT16(p->client.bottom - p->client.top)};
}

// Icon slots fill rows from the bottom left of the parent's client area (the icon
// spacing of the system metrics per cell, the icon centred at the top of its cell, the
// title under it).
POINT IconSlot(const RECT& area, int index) {
    // With cells of 75 by 75 in an area of 640 by 480, a row holds 8 icons. Index 9 is then column
    // 1, row 1, and its icon stands at x = 75 + 19 = 94, y = 480 - 150 + 2 = 332.
    int cellW = GetSystemMetrics(SM_CXICONSPACING);
    int cellH = GetSystemMetrics(SM_CYICONSPACING);
    // At least one column, or an area narrower than a cell would make the index arithmetic below
    // divide by zero.
    int perRow = std::max(1, (area.right - area.left) / cellW);
    int col = index % perRow, row = index / perRow;
    return {INT16(area.left + col * cellW + (cellW - kIconSize) / 2),
            INT16(area.bottom - (row + 1) * cellH + 2)};
}

// Slots are tried from index 0 upward, so the lowest free one wins. An icon blocks a slot only
// when it stands exactly on the slot's corner. Past index 1000 the search gives up and returns the
// slot even if it is taken. The window must have a parent.
POINT FreeIconSlot(Window* w) {
    RECT area = ParentClientArea(w);
    // The places of the other icons, gathered once: a desktop of many icons would
    // otherwise walk every sibling for every slot tried.
    std::vector<std::pair<INT16, INT16>> taken;
    for (Window* s : w->parent->children)
        if (s != w && (s->style & WS_MINIMIZE))
            taken.emplace_back(s->rect.left, s->rect.top);
    std::sort(taken.begin(), taken.end());
    for (int i = 0;; ++i) {
        POINT p = IconSlot(area, i);
        if (!std::binary_search(taken.begin(), taken.end(), std::make_pair(p.x, p.y)) || i > 1000)
            return p;
    }
}

// The frame is pushed outside the parent's area so that the inside fills it. With an area of 640
// by 480 and a frame 4 wide, the position is -4, -4 and the size 648 by 488, giving the rectangle
// -4, -4, 644, 484.
RECT MaximizedRect(Window* w) {
    RECT area = ParentClientArea(w);
    nonclient::FrameInfo f = FrameOf(w);
    f.style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    f.window = area;
    int fw = nonclient::ComputeLayout(f).frameWidth;
    // The window may say otherwise (an MDI child puts its caption out of view).
    MINMAXINFO info;
    info.ptMaxSize = {INT16(area.right - area.left + 2 * fw), INT16(area.bottom - area.top + 2 * fw)};
    info.ptMaxPosition = {INT16(area.left - fw), INT16(area.top - fw)};
    info.ptMinTrackSize = {INT16(GetSystemMetrics(SM_CXMINTRACK)), INT16(GetSystemMetrics(SM_CYMINTRACK))};
    info.ptMaxTrackSize = info.ptMaxSize;
    // The handler edits info in place, and the rectangle is built from what it leaves in
    // ptMaxPosition and ptMaxSize.
    SendMessage(w->hwnd, WM_GETMINMAXINFO, 0, LPARAM(&info));
    return {info.ptMaxPosition.x, info.ptMaxPosition.y, INT16(info.ptMaxPosition.x + info.ptMaxSize.x),
            INT16(info.ptMaxPosition.y + info.ptMaxSize.y)};
}

// Changes the style for a minimise, maximise or restore and gives the rectangle to move to.
RECT MinMaximize(Window* w, int cmd) {
    // The normal rectangle is saved only on leaving the normal state. From maximised to icon, rect
    // holds the maximised size, and saving it would lose the place to restore to.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        w->normal = w->rect;
    switch (cmd) {
    case SW_MINIMIZE: {
        // restoreToMaximized records what the icon was made from. A maximised window that is
        // minimised and restored comes back maximised, and a second restore takes it to normal.
        // Minimising an icon again leaves the flag as it was.
        if (w->style & WS_MAXIMIZE) {
            w->restoreToMaximized = true;
            w->style &= ~WS_MAXIMIZE;
        } else if (!(w->style & WS_MINIMIZE)) {
            w->restoreToMaximized = false;
        }
        w->style |= WS_MINIMIZE;
        // A negative x means that the icon has no place yet. The slot found is kept in iconPos, so
        // the next minimise returns the icon there.
        POINT p = w->iconPos.x >= 0 ? w->iconPos : FreeIconSlot(w);
        w->iconPos = p;
        return {p.x, p.y, INT16(p.x + kIconSize), INT16(p.y + kIconSize)};
    }
    case SW_MAXIMIZE:
        w->style &= ~WS_MINIMIZE;
        w->style |= WS_MAXIMIZE;
        return MaximizedRect(w);
    default:  // SW_RESTORE
        if ((w->style & WS_MINIMIZE) && w->restoreToMaximized) {
            w->style &= ~WS_MINIMIZE;
            w->style |= WS_MAXIMIZE;
            return MaximizedRect(w);
        }
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        return w->normal;
    }
}

void SendActivateApp(int task, bool active, int otherTask) {
    // The handles are gathered before anything is sent, since a handler may create, destroy or
    // reorder top-level windows while the list is being walked.
    std::vector<HWND> list;
    for (Window* t : Desktop()->children)
        if (t->task == task)
            list.push_back(t->hwnd);
    for (HWND h : list)
        if (Get(h))
            SendMessage(h, WM_ACTIVATEAPP, active, LPARAM(otherTask));
}

bool CanActivate(Window* w) {
    return w && !IsChildWindow(w) && ReallyVisible(w) && !(w->style & WS_DISABLED) && !w->destroying;
}

}  // namespace

nonclient::FrameInfo FrameOf(const Window* w) {
    nonclient::FrameInfo f;
    f.style = w->style;
    f.exStyle = w->exStyle;
    f.window = WindowRectScreen(w);
    f.active = w->ncActive;
    // For a child the id is a control number, so a nonzero id means a menu only on other windows.
    f.hasMenu = !IsChildWindow(w) && w->id != 0;
    f.title = w->title;
    f.vscroll = w->vscroll;
    f.hscroll = w->hscroll;
    return f;
}

// The frame layout works in screen coordinates, while rect and the result are relative to the
// parent. If the parent's client origin is 100, 50, a left edge of 10 becomes 110; a client edge
// found at 114 comes back as 14.
RECT ComputeClient(Window* w, const RECT& rect) {
    nonclient::FrameInfo f = FrameOf(w);
    RECT screen = ToScreen(w->parent, rect);
    f.window = screen;
    RECT c = nonclient::ClientRect(f);
    int dx = screen.left - rect.left, dy = screen.top - rect.top;
    return {INT16(c.left - dx), INT16(c.top - dy), INT16(c.right - dx), INT16(c.bottom - dy)};
}

// Only x and cx are tested: a default x replaces y as well, and a default cx replaces cy. Other
// windows than children get three quarters of the screen, so 640 by 480 gives 480 by 360.
bool DefaultPlacement(bool child, int& x, int& y, int& cx, int& cy) {
    if (child) {
        if (IsDefault(x))
            x = y = 0;
        if (IsDefault(cx))
            cx = cy = 0;
        return true;
    }
    const Surface& s = Screen();
    if (IsDefault(x)) {
        // Cascaded from the top left, one caption's height further for each new window.
        int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        // The count wraps after 8. With a step of 24 the positions run 0, 24, 48 and on to 168,
        // and the ninth window starts at 0 again.
        int k = S().defaultCount++ % 8;
        x = y = k * step;
    }
    if (IsDefault(cx)) {
        cx = s.width * 3 / 4;
        cy = s.height * 3 / 4;
    }
    return true;
}

// MinMaximize changes the style first and SetWindowPos then applies the rectangle.
// SWP_FRAMECHANGED has the client area calculated for the new style even if the size stays the
// same. If both bits are set, minimising wins.
void MinMaximizeAtCreation(Window* w, DWORD initialStyle) {
    RECT r = MinMaximize(w, (initialStyle & WS_MINIMIZE) ? SW_MINIMIZE : SW_MAXIMIZE);
    SetWindowPos(w->hwnd, HWND(), r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

HWND ActiveWindow() { return Get(S().active) ? S().active : HWND(); }
HWND FocusWindow() { return Get(S().focus) ? S().focus : HWND(); }

// Forgets the window without sending any message. A handle can be given to a new window later,
// which would otherwise seem active, focused or capturing from its birth.
void WindowGone(HWND hwnd) {
    if (S().active == hwnd)
        S().active = HWND();
    if (S().focus == hwnd)
        S().focus = HWND();
    if (S().capture == hwnd)
        S().capture = HWND();
}

// Also starts the cascade of default positions again from 0.
void ResetWinpos() { S() = WinposState(); }

// The old window hears first that it loses the activation, then the new handle is recorded, the
// window raised, the tasks told if they differ, and the new window told last. A handler may
// destroy windows or activate another one at each step, hence the repeated lookups. A null hwnd
// leaves no window active.
void SetActiveInternal(HWND hwnd, bool mouse) {
    HWND previous = ActiveWindow();
    if (hwnd == previous)
        return;
    Window* w = Get(hwnd);
    if (hwnd && !w)
        return;
    int oldTask = previous ? Get(previous)->task : -1;
    int newTask = w ? w->task : -1;
    if (previous) {
        SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
        if (Get(previous))
            SendMessage(previous, WM_ACTIVATE, WA_INACTIVE,
                        MAKELPARAM(hwnd.value(), IsIconic(previous) ? 1 : 0));
    }
    if (hwnd && !Get(hwnd))
        return;
    // Recorded before the messages that follow, so that their handlers see the new active window,
    // and so that the comparisons with hwnd below reveal a nested activation.
    S().active = hwnd;
    if (!hwnd) {
        if (oldTask >= 0)
            SendActivateApp(oldTask, false, 0);
        return;
    }
    // GetLastActivePopup reads this back from the owner.
    if (w->owner)
        if (Window* owner = Get(w->owner))
            owner->lastActivePopup = hwnd;
    // The window comes to the top of the z-order before it hears of the activation.
    if (Desktop()->children.empty() || Desktop()->children.front() != w)
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    if (oldTask != newTask) {
        if (oldTask >= 0)
            SendActivateApp(oldTask, false, newTask);
        SendActivateApp(newTask, true, oldTask < 0 ? 0 : oldTask);
    }
    // If a handler has activated another window meanwhile, that nested call has sent its own
    // messages, and continuing would tell this window that it is active when it is not.
    if (S().active != hwnd || !Get(hwnd))
        return;
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (S().active == hwnd && Get(hwnd))
        SendMessage(hwnd, WM_ACTIVATE, mouse ? WA_CLICKACTIVE : WA_ACTIVE,
                    MAKELPARAM(previous.value(), IsIconic(hwnd) ? 1 : 0));
    // The keyboard follows the activation: focus left in another window goes (a minimised
    // window, which DefWindowProc gives no focus, then has none).
    HWND focus = FocusWindow();
    if (S().active == hwnd && focus && focus != hwnd && !IsChild(hwnd, focus))
        SetFocus(HWND());
}

// The owner is preferred if it can take the activation. Otherwise the first suitable top-level
// window in z-order gets it, passing over the window itself and those it owns. With no candidate,
// nothing stays active.
void ActivateOtherThan(HWND hwnd) {
    Window* w = Get(hwnd);
    Window* next = nullptr;
    if (w && w->owner && CanActivate(Get(w->owner)))
        next = Get(w->owner);
    if (!next)
        for (Window* t : Desktop()->children)
            if (t != w && CanActivate(t) && !(t->owner == hwnd)) {
                next = t;
                break;
            }
    SetActiveInternal(next ? next->hwnd : HWND(), false);
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

// ---- rectangles and coordinates -------------------------------------------------------

void GetWindowRect(HWND hwnd, RECT* rect) {
    // A null handle stands for the desktop, but a handle that names no window gives an empty
    // rectangle. GetClientRect makes the same distinction.
    Window* w = Get(hwnd);
    if (!rect)
        return;
    *rect = w ? WindowRectScreen(w) : (hwnd ? RECT{} : Desktop()->rect);
}

void GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = Get(hwnd);
    if (!rect)
        return;
    if (!w) {
        *rect = hwnd ? RECT{} : Desktop()->rect;
        return;
    }
    *rect = {0, 0, INT16(w->client.right - w->client.left), INT16(w->client.bottom - w->client.top)};
}

void ClientToScreen(HWND hwnd, POINT* point) {
    Window* w = Get(hwnd);
    if (!w || !point)
        return;
    POINT o = ClientOrigin(w);
    point->x = INT16(point->x + o.x);
    point->y = INT16(point->y + o.y);
}

void ScreenToClient(HWND hwnd, POINT* point) {
    Window* w = Get(hwnd);
    if (!w || !point)
        return;
    POINT o = ClientOrigin(w);
    point->x = INT16(point->x - o.x);
    point->y = INT16(point->y - o.y);
}

// A null or unknown handle counts as origin 0, 0, which means screen coordinates. With client
// origins 100, 50 for the source and 30, 20 for the target, the point 5, 5 becomes 75, 35.
void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a = from ? (Get(from) ? ClientOrigin(Get(from)) : POINT{}) : POINT{};
    POINT b = to ? (Get(to) ? ClientOrigin(Get(to)) : POINT{}) : POINT{};
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x = INT16(points[i].x + a.x - b.x);
        points[i].y = INT16(points[i].y + a.y - b.y);
    }
}

namespace {

// The right and bottom edges lie outside, so two windows that share an edge do not both claim a
// point on it.
bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

HWND ChildWindowFromPoint(HWND parent, POINT client) {
    Window* p = Get(parent);
    if (!p)
        return HWND();
    RECT all = {0, 0, INT16(p->client.right - p->client.left), INT16(p->client.bottom - p->client.top)};
    if (!Contains(all, client))
        return HWND();
    // The test goes one level down and takes the first child in z-order, hidden and disabled ones
    // included. A child's rect is already in the parent's client coordinates, so the point needs
    // no conversion.
    for (Window* c : p->children)
        if (Contains(c->rect, client))
            return c->hwnd;
    return parent;
}

HWND WindowFromPoint(POINT screen) {
    for (Window* t : Desktop()->children) {
        if (!(t->style & WS_VISIBLE) || !Contains(WindowRectScreen(t), screen))
            continue;
        Window* w = t;
        // Each round goes down into the first visible, enabled child under the point and ends when
        // there is none. Disabled children are passed over, so the point falls to a sibling below
        // or to the parent; a disabled top-level window is still returned. An icon's children are
        // not searched.
        for (bool deeper = true; deeper && !(w->style & WS_MINIMIZE);) {
            deeper = false;
            for (Window* c : w->children)
                if ((c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) &&
                    Contains(WindowRectScreen(c), screen)) {
                    w = c;
                    deeper = true;
                    break;
                }
        }
        return w->hwnd;
    }
    return HWND();
}

void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return;
    nonclient::FrameInfo f;
    f.style = style;
    f.exStyle = exStyle;
    f.hasMenu = menu != 0;
    // A trial window of 400 by 400 measures the frame. If its client area comes out as 4, 23, 396,
    // 396, the rectangle 0, 0, 100, 50 grows to -4, -23, 104, 54.
    f.window = {0, 0, 400, 400};
    RECT c = nonclient::ClientRect(f);
    rect->left = INT16(rect->left - c.left);
    rect->top = INT16(rect->top - c.top);
    rect->right = INT16(rect->right + (400 - c.right));
    rect->bottom = INT16(rect->bottom + (400 - c.bottom));
}

void AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { AdjustWindowRectEx(rect, style, menu, 0); }

// ---- SetWindowPos and friends ---------------------------------------------------------

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    // MoveWindow, BringWindowToTop and ShowWindow all end up here. The window may adjust the
    // request, then the rectangles, order and visibility are stored, the affected areas
    // invalidated and the activation made, and WM_WINDOWPOSCHANGED reports the outcome. Handlers
    // may destroy the window, so w is fetched again after them.
    Window* w = Get(hwnd);
    if (!w)
        return FALSE;
    // Showing a visible window or hiding a hidden one is dropped from the flags, so that it does
    // not count as a change and cause a repaint.
    bool visible = (w->style & WS_VISIBLE) != 0;
    if (visible)
        flags &= ~SWP_SHOWWINDOW;
    else
        flags &= ~SWP_HIDEWINDOW;
    WINDOWPOS pos;
    pos.hwnd = hwnd;
    pos.hwndInsertAfter = insertAfter;
    pos.x = (flags & SWP_NOMOVE) ? w->rect.left : x;
    pos.y = (flags & SWP_NOMOVE) ? w->rect.top : y;
    pos.cx = (flags & SWP_NOSIZE) ? w->rect.right - w->rect.left : std::max(0, cx);
    pos.cy = (flags & SWP_NOSIZE) ? w->rect.bottom - w->rect.top : std::max(0, cy);
    // A move or resize to the present values is turned into none, which spares the frame
    // calculation and the repaint.
    if (pos.x == w->rect.left && pos.y == w->rect.top)
        flags |= SWP_NOMOVE;
    if (pos.cx == w->rect.right - w->rect.left && pos.cy == w->rect.bottom - w->rect.top)
        flags |= SWP_NOSIZE;
    pos.flags = flags;
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, LPARAM(&pos));
    if (!(w = Get(hwnd)))
        return FALSE;
    // The handler may have rewritten the flags as well as the position, so both are taken from pos
    // from here on.
    flags = pos.flags;

    RECT oldScreen = WindowRectScreen(w);
    bool wasShown = ReallyVisible(w);
    // MinMaximize has already changed the style by the time it gets here, so the style cannot tell
    // how the window looked before. placedIconic holds the state at the last placement.
    bool wasIconic = w->placedIconic;
    RECT oldClient = w->client;
    RECT rect = {INT16(pos.x), INT16(pos.y), INT16(pos.x + pos.cx), INT16(pos.y + pos.cy)};
    RECT client = w->client;
    if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
        // On entry the three rectangles are the new window, the old window and the old client
        // area. The handler replaces the first with the new client area.
        NCCALCSIZE_PARAMS params;
        params.rgrc[0] = rect;
        params.rgrc[1] = w->rect;
        params.rgrc[2] = w->client;
        params.lppos = &pos;
        SendMessage(hwnd, WM_NCCALCSIZE, TRUE, LPARAM(&params));
        if (!(w = Get(hwnd)))
            return FALSE;
        client = params.rgrc[0];
    } else if (!(flags & SWP_NOMOVE)) {
        // A pure move needs no frame calculation: the client area shifts by the same distance as
        // the window.
        int dx = rect.left - w->rect.left, dy = rect.top - w->rect.top;
        client = {INT16(client.left + dx), INT16(client.top + dy), INT16(client.right + dx),
                  INT16(client.bottom + dy)};
    }
    w->rect = rect;
    w->client = client;
    w->placedIconic = (w->style & WS_MINIMIZE) != 0;
    // Kept up to date while the window is neither icon nor maximised, so that a later restore
    // finds its latest ordinary place.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        w->normal = rect;
    // Siblings that the window covered and that now lie above it (it went down the
    // z-order): they show what it hid of them.
    std::vector<HWND> uncovered;
    if (!(flags & SWP_NOZORDER) && w->parent) {
        HWND after = pos.hwndInsertAfter;
        // Inserting a window after itself would look for a neighbour that has just been unlinked,
        // so the order is left alone.
        if (after != hwnd) {
            Window* parent = w->parent;
            auto& list = parent->children;
            // If A in the order A, B, C, D goes behind C, the order becomes B, C, A, D. A moves
            // from index 0 to 2, and the entries at 0 and 1, B and C, are the ones it uncovered. A
            // window that moves up gives an empty range.
            std::size_t before = std::size_t(std::find(list.begin(), list.end(), w) - list.begin());
            UnlinkWindow(w);
            LinkWindow(w, parent, after);
            std::size_t now = std::size_t(std::find(list.begin(), list.end(), w) - list.begin());
            for (std::size_t i = before; i < now && i < list.size(); ++i)
                uncovered.push_back(list[i]->hwnd);
        }
    }
    if (flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;

    bool shown = ReallyVisible(w);
    bool changed = (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) ||
                   !(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE) || !(flags & SWP_NOZORDER);
    if (!(flags & SWP_NOREDRAW) && changed) {
        if (wasShown) {
            RECT old = oldScreen;
            // An icon's title is drawn outside its rectangle, below it and wider on both sides, so
            // the area to repaint is enlarged to cover it.
            if (wasIconic)
                old.bottom = INT16(old.bottom + kIconTitleHeight), old.left = INT16(old.left - 20),
                old.right = INT16(old.right + 20);
            // The place left behind needs repainting only if the window went away from it, changed
            // size, was hidden or turned into or out of an icon.
            if (!shown || !(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE) || wasIconic != IsIconic(hwnd))
                InvalidateScreenArea(old, IsChildWindow(w) ? w->parent : nullptr, w);
            for (HWND h : uncovered)
                if (Window* s = Get(h); s && (s->style & WS_VISIBLE))
                    InvalidateWindowAt(s, old);
        }
        if ((w = Get(hwnd)) && shown)
            InvalidateWindow(w, nullptr, true, true, true);
    }
    // The placement has been carried out by now, so the loss of the window from here on still
    // counts as success.
    if (!(w = Get(hwnd)))
        return TRUE;
    // Activation waits until the window is in place and visible. A child cannot be the active
    // window and gets WM_CHILDACTIVATE instead.
    if (!(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && shown) {
        if (IsChildWindow(w))
            SendMessage(hwnd, WM_CHILDACTIVATE, 0, 0);
        else
            SetActiveInternal(hwnd, false);
    }
    if (!(w = Get(hwnd)))
        return TRUE;
    pos.flags = flags;
    // The client area is compared apart from the window, since a frame change can move or resize
    // it while the outer rectangle stays put.
    if (client.left == oldClient.left && client.top == oldClient.top)
        pos.flags |= kSwpNoClientMove;
    if (client.right - client.left == oldClient.right - oldClient.left &&
        client.bottom - client.top == oldClient.bottom - oldClient.top)
        pos.flags |= kSwpNoClientSize;
    // Read again from the window, because a handler run by the activation may have moved it
    // meanwhile.
    pos.x = w->rect.left;
    pos.y = w->rect.top;
    pos.cx = w->rect.right - w->rect.left;
    pos.cy = w->rect.bottom - w->rect.top;
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, LPARAM(&pos));
    return TRUE;
}

void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    SetWindowPos(hwnd, HWND(), x, y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void BringWindowToTop(HWND hwnd) {
    Window* w = Get(hwnd);
    if (!w)
        return;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

// Each command is translated into SetWindowPos flags and perhaps a new rectangle from MinMaximize;
// activation, owned popups and focus are settled after the placement. The result tells whether the
// window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int cmd) {
    Window* w = Get(hwnd);
    if (!w)
        return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    bool wasIconicBefore = (w->style & WS_MINIMIZE) != 0;
    UINT swp = 0;
    RECT r = w->rect;
    bool minimizing = false;
    switch (cmd) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        swp |= SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE;
        // Hiding a window in the background must not disturb the z-order or the activation.
        if (hwnd != ActiveWindow())
            swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        if (cmd != SW_SHOWMINIMIZED)
            swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        swp |= SWP_SHOWWINDOW | SWP_FRAMECHANGED;
        if ((w->style & WS_MINIMIZE) && wasVisible && cmd != SW_SHOWMINIMIZED)
            return TRUE;
        // An existing icon is shown where it stands. Only a window that is not yet one needs a
        // rectangle from MinMaximize, which also changes its style.
        if (!(w->style & WS_MINIMIZE))
            r = MinMaximize(w, SW_MINIMIZE);
        else
            swp |= SWP_NOSIZE | SWP_NOMOVE;
        minimizing = true;
        break;
    case SW_SHOWMAXIMIZED:
        swp |= SWP_SHOWWINDOW | SWP_FRAMECHANGED;
        if (!(w->style & WS_MAXIMIZE))
            r = MinMaximize(w, SW_MAXIMIZE);
        else
            swp |= SWP_NOSIZE | SWP_NOMOVE;
        break;
    case SW_SHOWNA:
        // Shows the window in its present state, be it icon, maximised or normal, without
        // activating or raising it.
        swp |= SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER;
        break;
    case SW_SHOW:
        if (wasVisible)
            return TRUE;
        swp |= SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (cmd == SW_SHOWNOACTIVATE)
            swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        swp |= SWP_SHOWWINDOW | SWP_FRAMECHANGED;
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE))
            r = MinMaximize(w, SW_RESTORE);
        else
            swp |= SWP_NOSIZE | SWP_NOMOVE;
        break;
    default:
        return wasVisible;
    }
    bool show = cmd != SW_HIDE;
    // WM_SHOWWINDOW goes out only when the visibility really changes, and before the style bit
    // does, so the handler still sees the old state.
    if (show != wasVisible) {
        SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
        if (!(w = Get(hwnd)))
            return wasVisible;
    }
    // Under a hidden or minimised parent nothing of the child can be seen, so repainting is left
    // out.
    if (IsChildWindow(w) && (!ReallyVisible(w->parent) || (w->parent->style & WS_MINIMIZE)))
        swp |= SWP_NOREDRAW;
    // ShowWindow activates a child only when it maximises it (an MDI child then becomes
    // the active one through WM_CHILDACTIVATE).
    if (IsChildWindow(w) && cmd != SW_SHOWMAXIMIZED)
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
    SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, swp);
    if (!(w = Get(hwnd)))
        return wasVisible;
    // The window is already hidden or an icon when the activation is passed on. SW_SHOWMINIMIZED
    // is left out because it keeps the icon active.
    if (cmd == SW_HIDE || (minimizing && cmd != SW_SHOWMINIMIZED)) {
        if (hwnd == ActiveWindow())
            ActivateOtherThan(hwnd);
    }
    // An owner that becomes an icon takes its popups with it, and brings them back.
    if (!IsChildWindow(w)) {
        if (minimizing && !wasIconicBefore)
            ShowOwnedPopups(hwnd, FALSE);
        else if (wasIconicBefore && !IsIconic(hwnd) && cmd != SW_HIDE)
            ShowOwnedPopups(hwnd, TRUE);
        if (!(w = Get(hwnd)))
            return wasVisible;
    }
    // An active window that opens from its icon takes the keyboard back: a minimised window
    // has no focus, and no new activation will give it one (its WM_SETFOCUS hands the focus
    // on to the control that had it).
    if (wasIconicBefore && !IsIconic(hwnd) && cmd != SW_HIDE && !IsChildWindow(w) &&
        hwnd == ActiveWindow()) {
        HWND focus = FocusWindow();
        if (!focus || (focus != hwnd && !IsChild(hwnd, focus)))
            SetFocus(hwnd);
        if (!(w = Get(hwnd)))
            return wasVisible;
    }
    // The keyboard must not stay in a window that is hidden or an icon, nor in one of its
    // children. A child hands it to its parent; for other windows nothing has the focus.
    if (cmd == SW_HIDE || minimizing) {
        HWND focus = FocusWindow();
        if (focus && (focus == hwnd || IsChild(hwnd, focus)))
            SetFocus(IsChildWindow(w) ? w->parent->hwnd : HWND());
    }
    return wasVisible;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
    Window* w = Get(hwnd);
    if (!w || !wp)
        return FALSE;
    wp->length = sizeof(WINDOWPLACEMENT);
    // The flag is reported only for an icon, since it says what restoring that icon will lead to.
    wp->flags = w->restoreToMaximized && (w->style & WS_MINIMIZE) ? WPF_RESTORETOMAXIMIZED : 0;
    wp->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                  : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                             : SW_SHOWNORMAL;
    wp->ptMinPosition = w->iconPos;
    wp->ptMaxPosition = w->maxPos;
    // For an icon or a maximised window, rect is not the ordinary place, so the saved one is
    // given.
    wp->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normal : w->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
    Window* w = Get(hwnd);
    if (!w || !wp)
        return FALSE;
    // The values are stored before ShowWindow, because its MinMaximize takes the restore rectangle
    // and the icon place from them.
    w->normal = wp->rcNormalPosition;
    if (wp->flags & WPF_SETMINPOSITION)
        w->iconPos = wp->ptMinPosition;
    w->maxPos = wp->ptMaxPosition;
    w->restoreToMaximized = (wp->flags & WPF_RESTORETOMAXIMIZED) != 0;
    // A window in its normal state is moved first. MinMaximize saves the current rect as the
    // normal one, so without this move a following minimise or maximise would overwrite the
    // rectangle just stored.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        const RECT& r = wp->rcNormalPosition;
        SetWindowPos(hwnd, HWND(), r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else if ((w->style & WS_MINIMIZE) && (wp->flags & WPF_SETMINPOSITION)) {
        SetWindowPos(hwnd, HWND(), wp->ptMinPosition.x, wp->ptMinPosition.y, 0, 0,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    }
    if ((w = Get(hwnd)))
        ShowWindow(hwnd, wp->showCmd);
    return TRUE;
}

// Popups are hidden and shown through WM_SHOWWINDOW, whose handler does the actual work.
// hiddenByOwner marks those that went with the owner, so one that was already hidden before stays
// hidden when the owner opens.
void ShowOwnedPopups(HWND owner, BOOL show) {
    if (!Get(owner))
        return;
    for (HWND h : AllWindows()) {
        Window* p = Get(h);
        if (!p || p->owner != owner || IsChildWindow(p))
            continue;
        if (!show && (p->style & WS_VISIBLE)) {
            SendMessage(h, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
            // The mark is set only if the popup has really gone; a handler may have left it
            // visible or destroyed it.
            if ((p = Get(h)) && !(p->style & WS_VISIBLE))
                p->hiddenByOwner = true;
        } else if (show && p->hiddenByOwner && !(p->style & WS_VISIBLE)) {
            // Cleared before sending, since the handler may destroy the popup and leave p pointing
            // at nothing.
            p->hiddenByOwner = false;
            SendMessage(h, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
        }
    }
}

BOOL OpenIcon(HWND hwnd) {
    if (!IsIconic(hwnd))
        return FALSE;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return TRUE;
}

void CloseWindow(HWND hwnd) {
    Window* w = Get(hwnd);
    if (w && !IsChildWindow(w))
        ShowWindow(hwnd, SW_MINIMIZE);
}

UINT ArrangeIconicWindows(HWND parent) {
    Window* p = parent ? Get(parent) : Desktop();
    if (!p)
        return 0;
    std::vector<Window*> icons;
    for (Window* c : p->children)
        if ((c->style & WS_MINIMIZE) && (c->style & WS_VISIBLE))
            icons.push_back(c);
    if (icons.empty())
        return 0;
    // Left to right, then bottom to top, by where the icons stand now.
    std::stable_sort(icons.begin(), icons.end(), [](Window* a, Window* b) {
        // A larger top lies lower on the screen and comes first, matching the order in which
        // IconSlot counts its rows.
        if (a->rect.top != b->rect.top)
            return a->rect.top > b->rect.top;
        return a->rect.left < b->rect.left;
    });
    // Moving an icon sends messages that may destroy others, so the loop keeps handles and looks
    // each one up rather than holding pointers.
    std::vector<HWND> handles;
    for (Window* c : icons)
        handles.push_back(c->hwnd);
    RECT area = ParentClientArea(icons.front());
    for (std::size_t i = 0; i < handles.size(); ++i) {
        Window* c = Get(handles[i]);
        if (!c)
            continue;
        POINT slot = IconSlot(area, int(i));
        // Stored as well as applied, so that the icon returns to this slot after being opened and
        // minimised again.
        c->iconPos = slot;
        SetWindowPos(handles[i], HWND(), slot.x, slot.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return UINT(GetSystemMetrics(SM_CYICONSPACING));
}

HWND GetLastActivePopup(HWND hwnd) {
    Window* w = Get(hwnd);
    if (!w)
        return HWND();
    // The remembered popup may be gone, hidden or owned by another window by now; in those cases
    // the answer is the window itself.
    Window* popup = Get(w->lastActivePopup);
    if (!popup || popup->owner != hwnd || !ReallyVisible(popup))
        return hwnd;
    return popup->hwnd;
}

// ---- activation, focus, capture -------------------------------------------------------

HWND SetActiveWindow(HWND hwnd) {
    HWND previous = ActiveWindow();
    Window* w = Get(hwnd);
    if (!w)
        return HWND();
    // For a child, the top-level window above it is activated.
    w = TopLevelOf(w);
    SetActiveInternal(w->hwnd, false);
    return previous;
}

HWND GetActiveWindow() { return ActiveWindow(); }

HWND SetFocus(HWND hwnd) {
    HWND previous = FocusWindow();
    if (hwnd) {
        Window* w = Get(hwnd);
        if (!w)
            return HWND();
        Window* top = TopLevelOf(w);
        // The focus belongs in the active window, so its top-level window is activated first. That
        // may already move the focus, so previous is read again; if it has landed on hwnd, nothing
        // is left to do.
        if (top->hwnd != ActiveWindow()) {
            SetActiveInternal(top->hwnd, false);
            if (!Get(hwnd))
                return HWND();
            previous = FocusWindow();
        }
    }
    if (previous == hwnd)
        return previous;
    // Recorded before WM_KILLFOCUS, so that the handler sees the new focus. If it moves the focus
    // elsewhere or destroys the window, WM_SETFOCUS is not sent.
    S().focus = hwnd;
    if (previous)
        SendMessage(previous, WM_KILLFOCUS, hwnd.value(), 0);
    if (hwnd && S().focus == hwnd && Get(hwnd))
        SendMessage(hwnd, WM_SETFOCUS, previous.value(), 0);
    return previous;
}

HWND GetFocus() { return FocusWindow(); }

HWND SetCapture(HWND hwnd) {
    HWND previous = Get(S().capture) ? S().capture : HWND();
    // A handle that names no window ends the capture, just as ReleaseCapture does.
    S().capture = Get(hwnd) ? hwnd : HWND();
    return previous;
}

void ReleaseCapture() { S().capture = HWND(); }
HWND GetCapture() { return Get(S().capture) ? S().capture : HWND(); }
