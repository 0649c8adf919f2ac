// Drawing of menus: the items of a menu bar in the frame's non-client area, and popup menus
// as windows of their own class. Item texts keep their access-key marks (0x1E, 0x1F) and
// DrawText underlines the character after one; a tab separates the shortcut's name, drawn
// right aligned.
#include "win16/user/menu_internal.h"

#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/instance.h"

#include <algorithm>

namespace win16::user {

namespace {

constexpr int kBarPadding = 8;     // each side of a bar item's text
constexpr int kItemHeight = 18;    // a popup item: the 16-pixel font and a pixel each side
constexpr int kSeparatorHeight = 8;
constexpr int kCheckWidth = 16;    // the check mark's column left of the text
constexpr int kRightMargin = 16;
constexpr int kShortcutGap = 16;   // least space between the text and the shortcut's name

constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;

HBRUSH SysBrush(int color) { return HBRUSH(WORD(color + 1)); }

int TextWidth(const std::string& text) {
    if (text.empty())
        return 0;
    HDC dc = GetDC(HWND());
    RECT r{0, 0, 0, 0};
    DrawText(dc, text.c_str(), int(text.size()), &r, kTextFormat | DT_CALCRECT);
    ReleaseDC(HWND(), dc);
    return r.right - r.left;
}

// The item's text before the tab, and its shortcut's name after it.
std::pair<std::string, std::string> SplitAtTab(const std::string& text) {
    std::size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, std::string()};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

void DrawItemText(HDC dc, const std::string& text, RECT r, UINT align, int color) {
    if (text.empty())
        return;
    SetTextColor(dc, GetSysColor(color));
    DrawText(dc, text.c_str(), int(text.size()), &r, kTextFormat | align);
}

// The system colour of an item's text.
int TextColor(const MenuItem& item) {
    if (item.Inactive())
        return COLOR_GRAYTEXT;
    return (item.flags & MF_HILITE) ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
}

// A tick of 2 x 2 squares: down to the right for three steps, then up for six.
void DrawCheckMark(HDC dc, int x, int y, int color) {
    for (int i = 0; i < 9; ++i) {
        int dy = i < 3 ? i : 2 - (i - 3);
        RECT r{INT16(x + i), INT16(y + 5 + dy), INT16(x + i + 2), INT16(y + 7 + dy)};
        FillRect(dc, &r, SysBrush(color));
    }
}

void DrawPopupItems(HDC dc, HMENU menu) {
    Menu* m = GetMenuObject(menu);
    if (!m)
        return;
    std::vector<RECT> rects = PopupItemRects(menu);
    SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < m->items.size() && i < rects.size(); ++i) {
        const MenuItem& item = m->items[i];
        RECT r = rects[i];
        if (item.IsSeparator()) {
            RECT line{r.left, INT16((r.top + r.bottom) / 2), r.right, INT16((r.top + r.bottom) / 2 + 1)};
            FillRect(dc, &r, SysBrush(COLOR_MENU));
            FillRect(dc, &line, SysBrush(COLOR_MENUTEXT));
            continue;
        }
        bool hilite = (item.flags & MF_HILITE) != 0;
        FillRect(dc, &r, SysBrush(hilite ? COLOR_HIGHLIGHT : COLOR_MENU));
        int color = TextColor(item);
        if (item.flags & MF_CHECKED)
            DrawCheckMark(dc, r.left + 3, r.top + 2, color);
        auto [text, shortcut] = SplitAtTab(item.text);
        RECT textRect{INT16(r.left + kCheckWidth), r.top, INT16(r.right - kRightMargin), r.bottom};
        DrawItemText(dc, text, textRect, DT_LEFT, color);
        DrawItemText(dc, shortcut, textRect, DT_RIGHT, color);
    }
    RestoreDC(dc, -1);
}

LRESULT PopupMenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(HDC(WORD(wParam)), &r, SysBrush(COLOR_MENU));
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        DrawPopupItems(dc, HMENU(GetWindowWord(hwnd, 0)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void RegisterMenuClasses() {
    ScopedInstanceData system(HostInstanceData());
    WNDCLASS wc;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = WNDPROC(PopupMenuProc);
    wc.cbWndExtra = 2;  // the menu it shows
    wc.lpszClassName = kPopupMenuClass;
    RegisterClass(&wc);
}

namespace {

bool IsBarBitmap(const MenuItem& item) {
    return (item.flags & MF_BITMAP) && (item.bitmap == OBM_CLOSE || item.bitmap == OBM_RESTORE);
}

int BarItemWidth(const MenuItem& item) {
    if (IsBarBitmap(item))
        return GetSystemMetrics(SM_CXSIZE) + 1;
    return TextWidth(SplitAtTab(item.text).first) + 2 * kBarPadding;
}

// A bitmap of the bar: the box or button as a caption draws it, in the bar's height.
void DrawBarBitmap(HDC dc, const MenuItem& item, const RECT& r) {
    bool pressed = (item.flags & MF_HILITE) != 0;
    if (item.bitmap == OBM_CLOSE)
        nonclient::DrawCaptionBox(dc, r, nonclient::CaptionBox::ChildSysMenu, false);
    else
        nonclient::DrawCaptionBox(dc, r, nonclient::CaptionBox::Restore, pressed);
    if (pressed && item.bitmap == OBM_CLOSE)
        InvertRect(dc, &r);
}

}  // namespace

// Items go from the left; the first MF_HELP item and those after it stand at the right end.
std::vector<RECT> MenuBarItemRects(const Window* w) {
    std::vector<RECT> rects;
    const Menu* m = w && !IsChildWindow(w) ? GetMenuObject(HMENU(w->id)) : nullptr;
    if (!m)
        return rects;
    RECT bar = nonclient::ComputeLayout(FrameOf(w)).menuBar;
    std::size_t help = m->items.size();
    int rightPart = 0;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        if (help == m->items.size() && (m->items[i].flags & MF_HELP))
            help = i;
        if (i >= help)
            rightPart += BarItemWidth(m->items[i]);
    }
    int x = bar.left;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        if (i == help)
            x = std::max<int>(x, bar.right - rightPart);
        int right = std::min<int>(x + BarItemWidth(m->items[i]), bar.right);
        rects.push_back(RECT{INT16(std::min<int>(x, right)), bar.top, INT16(right), bar.bottom});
        x = right;
    }
    return rects;
}

void DrawMenuBarItems(HDC dc, const Window* w) {
    const Menu* m = w && !IsChildWindow(w) ? GetMenuObject(HMENU(w->id)) : nullptr;
    if (!m || (w->style & WS_MINIMIZE))
        return;
    RECT origin = WindowRectScreen(w);
    std::vector<RECT> rects = MenuBarItemRects(w);
    SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < m->items.size() && i < rects.size(); ++i) {
        const MenuItem& item = m->items[i];
        RECT r = rects[i];
        OffsetRect(&r, -origin.left, -origin.top);
        if (r.right <= r.left)
            continue;
        if (IsBarBitmap(item)) {
            DrawBarBitmap(dc, item, r);
            continue;
        }
        bool hilite = (item.flags & MF_HILITE) != 0;
        FillRect(dc, &r, SysBrush(hilite ? COLOR_HIGHLIGHT : COLOR_MENU));
        RECT text{INT16(r.left + kBarPadding), r.top, r.right, r.bottom};
        DrawItemText(dc, SplitAtTab(item.text).first, text, DT_LEFT, TextColor(item));
    }
    RestoreDC(dc, -1);
}

void PaintMenuBar(Window* w) {
    if (!w || IsChildWindow(w) || !w->id || (w->style & WS_MINIMIZE))
        return;
    RECT bar = nonclient::ComputeLayout(FrameOf(w)).menuBar;
    Region clip = VisibleRegion(w, false);
    clip.Intersect(bar);
    if (clip.IsEmpty())
        return;
    RECT wr = WindowRectScreen(w);
    HDC dc = CreateWindowDC({w->hwnd, POINT{wr.left, wr.top}, clip});
    RECT local = bar;
    OffsetRect(&local, -wr.left, -wr.top);
    FillRect(dc, &local, SysBrush(COLOR_MENU));
    DrawMenuBarItems(dc, w);
    FreeWindowDC(dc);
}

std::vector<RECT> PopupItemRects(HMENU menu) {
    std::vector<RECT> rects;
    const Menu* m = GetMenuObject(menu);
    if (!m)
        return rects;
    int width = PopupMenuSize(menu).cx;
    int y = 0;
    for (const MenuItem& item : m->items) {
        int h = item.IsSeparator() ? kSeparatorHeight : kItemHeight;
        rects.push_back(RECT{0, INT16(y), INT16(width), INT16(y + h)});
        y += h;
    }
    return rects;
}

SIZE PopupMenuSize(HMENU menu) {
    const Menu* m = GetMenuObject(menu);
    if (!m)
        return SIZE{0, 0};
    int text = 0, shortcut = 0, height = 0;
    for (const MenuItem& item : m->items) {
        height += item.IsSeparator() ? kSeparatorHeight : kItemHeight;
        auto [left, right] = SplitAtTab(item.text);
        text = std::max(text, TextWidth(left));
        shortcut = std::max(shortcut, TextWidth(right));
    }
    int width = kCheckWidth + text + (shortcut ? kShortcutGap + shortcut : 0) + kRightMargin;
    return SIZE{INT16(width), INT16(height)};
}

}  // namespace win16::user
