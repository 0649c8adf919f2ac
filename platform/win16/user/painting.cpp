// Painting: update regions, WM_PAINT made when a queue is empty, BeginPaint/EndPaint with
// the erase messages, DCs with visible regions, the non-client area (nonclient.h), and
// minimised windows.
#include "win16/user/internal.h"
#include "win16/user/menu_internal.h"

#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"

namespace win16::user {

namespace {

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom)
        return RECT{};
    return r;
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT Offset(RECT r, int dx, int dy) {
    return {INT16(r.left + dx), INT16(r.top + dy), INT16(r.right + dx), INT16(r.bottom + dy)};
}

// Where the title of a minimised window goes: a band under its icon.
RECT IconTitleArea(const Window* w) {
    RECT r = WindowRectScreen(w);
    return {INT16(r.left - 20), r.bottom, INT16(r.right + 20), INT16(r.bottom + kIconTitleHeight)};
}

bool Shown(const Window* w) {
    // Children of a minimised window are not drawn.
    for (const Window* p = w->parent; p && !IsDesktop(p); p = p->parent)
        if (p->style & WS_MINIMIZE)
            return false;
    return ReallyVisible(w);
}

bool NeedsPaint(const Window* w) {
    return !w->update.IsEmpty() || w->internalPaint || w->ncPaint;
}

Window* FindPaintIn(Window* w, int task) {
    for (Window* c : w->children) {
        if (!(c->style & WS_VISIBLE) || !c->redraw)
            continue;
        if (c->task == task && NeedsPaint(c))
            return c;
        if (!(c->style & WS_MINIMIZE))
            if (Window* found = FindPaintIn(c, task))
                return found;
    }
    return nullptr;
}

}  // namespace

// The part of the screen where a window (or its client area) shows: inside its ancestors'
// client areas, not under windows above it, not over its children when it clips them.
Region VisibleRegion(const Window* w, bool clientOnly) {
    Region region(clientOnly ? ClientRectScreen(w) : WindowRectScreen(w));
    if (!Shown(w))
        return Region();
    const Surface& s = Screen();
    region.Intersect(RECT{0, 0, INT16(s.width), INT16(s.height)});
    if (clientOnly && (w->style & WS_CLIPCHILDREN) && !(w->style & WS_MINIMIZE))
        for (const Window* c : w->children)
            if (c->style & WS_VISIBLE)
                region.Subtract(WindowRectScreen(c));
    for (const Window* cur = w; cur && !IsDesktop(cur); cur = cur->parent) {
        const Window* parent = cur->parent;
        if (!parent)
            break;
        if (!IsDesktop(parent))
            region.Intersect(ClientRectScreen(parent));
        for (const Window* sibling : parent->children) {
            if (sibling == cur)
                break;
            if (sibling->style & WS_VISIBLE)
                region.Subtract(WindowRectScreen(sibling));
        }
    }
    return region;
}

namespace {

// Where a window and what belongs to it (the title under an icon) lie, in its parent's
// client coordinates.
RECT Footprint(const Window* w) {
    RECT r = w->rect;
    if (w->style & WS_MINIMIZE)
        r = {INT16(r.left - 20), r.top, INT16(r.right + 20), INT16(r.bottom + kIconTitleHeight)};
    return r;
}

// Marks part of a window's client area (client coordinates) for repainting, and, when
// asked, the children that lie over it. Works in the parent's coordinates throughout, so
// that a walk over many children costs a rectangle test each.
void Damage(Window* w, const RECT& local, bool erase, bool frame, bool children,
            const Window* below = nullptr) {
    RECT all = {0, 0, INT16(w->client.right - w->client.left), INT16(w->client.bottom - w->client.top)};
    RECT r = Intersect(all, local);
    if (!Empty(r))
        w->update.Add(r);
    if (frame)
        w->ncPaint = true;
    if (erase && (!Empty(r) || frame))
        w->erase = true;
    if (!children || (w->style & WS_MINIMIZE))
        return;
    // Children above `below` were not covered by it: they keep what they show.
    bool skipping = below != nullptr;
    for (Window* c : w->children) {
        if (skipping) {
            skipping = c != below;
            continue;
        }
        if (!(c->style & WS_VISIBLE) || Empty(Intersect(Footprint(c), local)))
            continue;
        RECT inChild = Offset(local, -c->client.left, -c->client.top);
        Damage(c, inChild, erase, true, true);
    }
}

}  // namespace

void InvalidateWindow(Window* w, const RECT* clientRect, bool erase, bool frame, bool allChildren) {
    if (!Shown(w))
        return;
    RECT all = {0, 0, INT16(w->client.right - w->client.left), INT16(w->client.bottom - w->client.top)};
    // Children lie over the parent's client area: they are damaged with it, unless the
    // parent clips them.
    Damage(w, clientRect ? *clientRect : all, erase, frame, allChildren || !(w->style & WS_CLIPCHILDREN));
}

void InvalidateIconTitle(Window* w) {
    // The title is drawn over what lies beneath it, which repaints first: an inactive title
    // has no background of its own to cover the highlight it had.
    if (Shown(w) && (w->style & WS_MINIMIZE))
        InvalidateScreenArea(IconTitleArea(w), IsChildWindow(w) ? w->parent : nullptr);
}

void InvalidateWindowAt(Window* w, const RECT& screen) {
    if (Empty(screen) || !Shown(w))
        return;
    POINT o = ClientOrigin(w);
    Damage(w, Offset(screen, -o.x, -o.y), true, true, true);
}

void InvalidateScreenArea(const RECT& screen, Window* within, const Window* below) {
    if (Empty(screen))
        return;
    if (within && !IsDesktop(within)) {
        // Inside a window's client area: only it and its children are concerned.
        if (!Shown(within))
            return;
        POINT o = ClientOrigin(within);
        Damage(within, Offset(screen, -o.x, -o.y), true, false, true, below);
        return;
    }
    Region desktop(screen);
    bool skipping = below != nullptr;
    for (Window* t : Desktop()->children) {
        if (skipping) {
            skipping = t != below;
            if (skipping && (t->style & WS_VISIBLE))
                desktop.Subtract(t->rect);  // above: it covers the desktop there
            continue;
        }
        if (!(t->style & WS_VISIBLE) || Empty(Intersect(Footprint(t), screen)))
            continue;
        RECT wr = t->rect;
        RECT inClient = Offset(screen, -t->client.left, -t->client.top);
        Damage(t, inClient, true, true, true);
        desktop.Subtract(wr);
    }
    if (desktop.IsEmpty())
        return;
    // The desktop is the platform's own: it is drawn at once.
    HDC dc = CreateWindowDC({HWND(), POINT{0, 0}, desktop});
    theme::DrawDesktop(dc, desktop.Bounds());
    FreeWindowDC(dc);
}

Window* FindPaintWindow(const Task& task) { return FindPaintIn(Desktop(), task.number); }

void DrawNonClient(Window* w) {
    if (!Shown(w))
        return;
    if (w->style & WS_MINIMIZE) {
        // The title under the icon, over whatever lies there (not over windows above).
        RECT area = IconTitleArea(w);
        Region clip(area);
        for (const Window* cur = w; cur && !IsDesktop(cur); cur = cur->parent) {
            if (!cur->parent)
                break;
            if (!IsDesktop(cur->parent))
                clip.Intersect(ClientRectScreen(cur->parent));
            for (const Window* s : cur->parent->children) {
                if (s == cur)
                    break;
                if (s->style & WS_VISIBLE)
                    clip.Subtract(WindowRectScreen(s));
            }
        }
        HDC dc = CreateWindowDC({w->hwnd, POINT{0, 0}, clip});
        if (!w->ncActive) {
            // An inactive title stands on the background it lies on, which also covers the
            // highlight it had while it was active (the same rectangle).
            RECT r = nonclient::IconTitleRect(WindowRectScreen(w), w->title);
            if (IsChildWindow(w) && w->parent->cls && w->parent->cls->hbrBackground)
                FillRect(dc, &r, w->parent->cls->hbrBackground);
            else
                theme::DrawDesktop(dc, r);
        }
        nonclient::DrawIconTitle(dc, WindowRectScreen(w), w->title, w->ncActive);
        FreeWindowDC(dc);
        return;
    }
    Region clip = VisibleRegion(w, false);
    clip.Subtract(ClientRectScreen(w));
    if (clip.IsEmpty())
        return;
    RECT wr = WindowRectScreen(w);
    HDC dc = CreateWindowDC({w->hwnd, POINT{wr.left, wr.top}, clip});
    nonclient::DrawFrame(dc, FrameOf(w));
    DrawMenuBarItems(dc, w);
    FreeWindowDC(dc);
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = Get(hwnd);
    if (!w || !ps)
        return HDC();
    *ps = PAINTSTRUCT();
    // The caret is off while its window paints, so that no painting meets it half drawn.
    HideCaret(hwnd);
    if (w->ncPaint) {
        w->ncPaint = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = Get(hwnd)))
            return HDC();
    }
    Region update = w->update;
    w->update.Clear();
    w->internalPaint = false;
    bool erase = w->erase;
    w->erase = false;
    POINT origin = ClientOrigin(w);
    Region clip = VisibleRegion(w, true);
    Region screenUpdate = update;
    screenUpdate.Offset(origin.x, origin.y);
    clip.Intersect(screenUpdate);
    HDC dc = CreateWindowDC({hwnd, origin, clip});
    ps->hdc = dc;
    ps->rcPaint = update.Bounds();
    if (erase) {
        bool icon = (w->style & WS_MINIMIZE) && w->cls && w->cls->hIcon;
        LRESULT done = SendMessage(hwnd, icon ? WM_ICONERASEBKGND : WM_ERASEBKGND, dc.value(), 0);
        ps->fErase = done ? FALSE : TRUE;
    }
    return dc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc)
        FreeWindowDC(ps->hdc);
    ShowCaret(hwnd);
}

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        const Surface& s = Screen();
        InvalidateScreenArea(rect ? *rect : RECT{0, 0, INT16(s.width), INT16(s.height)});
        return;
    }
    if (Window* w = Get(hwnd))
        InvalidateWindow(w, rect, erase != 0, false);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = Get(hwnd);
    if (!w)
        return;
    if (!rect) {
        w->update.Clear();
        w->erase = false;
        w->internalPaint = false;
        return;
    }
    w->update.Subtract(*rect);
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    Window* w = Get(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->update.Bounds();
    return w->update.IsEmpty() ? FALSE : TRUE;
}

void UpdateWindow(HWND hwnd) {
    Window* w = Get(hwnd);
    if (!w)
        return;
    if (!w->update.IsEmpty() || w->internalPaint || w->ncPaint) {
        bool icon = (w->style & WS_MINIMIZE) && w->cls && w->cls->hIcon;
        SendMessage(hwnd, icon ? WM_PAINTICON : WM_PAINT, 0, 0);
        if (!(w = Get(hwnd)))
            return;
    }
    std::vector<HWND> children;
    for (Window* c : w->children)
        children.push_back(c->hwnd);
    for (HWND c : children)
        UpdateWindow(c);
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
    Window* w = Get(hwnd);
    if (!w)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateWindow(w, rect, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0);
    if (flags & RDW_INTERNALPAINT)
        w->internalPaint = true;
    if (flags & RDW_VALIDATE)
        ValidateRect(hwnd, rect);
    if (flags & RDW_NOINTERNALPAINT)
        w->internalPaint = false;
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(hwnd);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd) {
        const Surface& s = Screen();
        return CreateWindowDC({HWND(), POINT{0, 0}, Region(RECT{0, 0, INT16(s.width), INT16(s.height)})});
    }
    Window* w = Get(hwnd);
    if (!w)
        return HDC();
    return CreateWindowDC({hwnd, ClientOrigin(w), VisibleRegion(w, true)});
}

HDC GetWindowDC(HWND hwnd) {
    Window* w = Get(hwnd);
    if (!w)
        return GetDC(HWND());
    RECT wr = WindowRectScreen(w);
    return CreateWindowDC({hwnd, POINT{wr.left, wr.top}, VisibleRegion(w, false)});
}

int ReleaseDC(HWND, HDC dc) { return FreeWindowDC(dc) ? 1 : 0; }
