// MDI: the "MDIClient" class, its children, DefFrameProc and DefMDIChildProc.
//
// Written against the public USER API only, as a program of the time could have written it:
// the window manager's inside can change without touching this file. Each client keeps its
// state in one private descriptor (ClientInfo) kept with the client's window.
#include "win16/user/mdi_internal.h"

#include "win16/gdi/gdi.h"
#include "win16/user/user.h"
#include "win16/user/window_state.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace win16 {
namespace mdi {
namespace {

constexpr char kClientClass[] = "MDIClient";

struct ChildInfo {
    HWND hwnd;
};

struct ClientInfo {
    HWND hwndClient;
    HWND hwndFrame;
    HMENU hWindowMenu;
    UINT idFirstChild = 0;
    // Children by id: children[i] has the id idFirstChild + i. A destroyed child's id goes
    // to the child with the last id, so that the ids stay contiguous (as on Windows 3.1).
    std::vector<ChildInfo> children;
    std::unordered_map<WORD, std::size_t> indexOf;
    HWND active;
    HWND maximized;  // the maximised child, if any
    HWND merged;     // the maximised child whose box and button are in the frame's bar
    std::string frameTitle;  // the frame's own title while it shows the merged one
    bool destroying = false;  // the client got WM_DESTROY: its children go with it
    std::size_t listed = 0;   // children the window menu lists now (after a separator)

    ChildInfo* Find(HWND child) {
        auto it = indexOf.find(child.value());
        if (it == indexOf.end() || children[it->second].hwnd != child)
            return nullptr;
        return &children[it->second];
    }
    bool Owns(HWND child) { return child && Find(child) != nullptr; }
};

// The client's descriptor goes with its window (window_state.h), so no newcomer with a
// reused handle can meet it.
ClientInfo* InfoOf(HWND client) { return GetWindowState<ClientInfo>(client).get(); }

ClientInfo* InfoOfChild(HWND child) {
    ClientInfo* info = InfoOf(GetParent(child));
    return info && info->Owns(child) ? info : nullptr;
}

// ---- The window menu --------------------------------------------------------------------

// The frame's window menu ends with a line and the children by id, "1 Title" to "9 Title",
// the active one checked; it is written anew whenever one of these changes.
constexpr std::size_t kListedChildren = 9;

// Takes the list (and the line before it) out of the window menu.
void ClearWindowMenu(ClientInfo& info) {
    HMENU menu = info.hWindowMenu;
    std::size_t listed = std::exchange(info.listed, 0);
    if (!menu || listed == 0 || GetMenuItemCount(menu) < 0)
        return;
    for (std::size_t i = 0; i < listed; ++i)
        DeleteMenu(menu, UINT(info.idFirstChild + i), MF_BYCOMMAND);
    int last = GetMenuItemCount(menu) - 1;
    if (last >= 0 && (GetMenuState(menu, UINT(last), MF_BYPOSITION) & MF_SEPARATOR))
        DeleteMenu(menu, UINT(last), MF_BYPOSITION);
}

void UpdateWindowMenu(ClientInfo& info) {
    ClearWindowMenu(info);
    HMENU menu = info.hWindowMenu;
    if (!menu || GetMenuItemCount(menu) < 0 || info.destroying || info.children.empty())
        return;
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    info.listed = std::min(info.children.size(), kListedChildren);
    for (std::size_t i = 0; i < info.listed; ++i) {
        HWND child = info.children[i].hwnd;
        char title[128] = {};
        GetWindowText(child, title, sizeof title);
        // '&' marks the digit as the access key (0x1E marks only letters).
        std::string text = "&" + std::to_string(i + 1) + " " + title;
        AppendMenu(menu, MF_STRING | (child == info.active ? MF_CHECKED : MF_UNCHECKED),
                   UINT(info.idFirstChild + i), text.c_str());
    }
}

// ---- The maximised child in the frame ----------------------------------------------------
//
// A maximised child's caption lies above the client, out of view, when the frame has a menu
// bar: the child's system-menu box goes to the bar's left end (a popup of the child's system
// menu), its restore button to the right end (SC_RESTORE, which DefFrameProc passes on to
// the child), and the frame's caption shows "Frame - [Child]". A frame without a bar has
// nowhere to put them: the child keeps its caption in view.

std::string TextOf(HWND hwnd) {
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// The frame's text is set as DefWindowProc sets it: the frame's program is not asked.
void SetFrameText(HWND frame, const std::string& text) {
    DefWindowProc(frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void UpdateFrameText(ClientInfo& info) {
    if (info.merged && IsWindow(info.hwndFrame))
        SetFrameText(info.hwndFrame, info.frameTitle + " - [" + TextOf(info.merged) + "]");
}

void Unmerge(ClientInfo& info) {
    HWND child = info.merged;
    if (!child)
        return;
    info.merged = HWND();
    HWND frame = info.hwndFrame;
    if (!IsWindow(frame))
        return;
    if (HMENU bar = GetMenu(frame)) {
        HMENU box = IsWindow(child) ? GetSystemMenu(child, FALSE) : HMENU();
        for (int i = GetMenuItemCount(bar) - 1; i >= 0; --i) {
            bool ours = (box && GetSubMenu(bar, i) == box) ||
                        ((GetMenuState(bar, UINT(i), MF_BYPOSITION) & MF_BITMAP) &&
                         GetMenuItemID(bar, i) == SC_RESTORE);
            if (ours)
                RemoveMenu(bar, UINT(i), MF_BYPOSITION);
        }
        DrawMenuBar(frame);
    }
    SetFrameText(frame, info.frameTitle);
}

void Merge(ClientInfo& info, HWND child) {
    if (info.merged == child) {
        UpdateFrameText(info);
        return;
    }
    Unmerge(info);
    HWND frame = info.hwndFrame;
    HMENU bar = IsWindow(frame) ? GetMenu(frame) : HMENU();
    HMENU box = bar ? GetSystemMenu(child, FALSE) : HMENU();
    if (!box)
        return;
    InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, UINT(box.value()), MAKEINTRESOURCE(OBM_CLOSE));
    AppendMenu(bar, MF_BITMAP | MF_HELP, SC_RESTORE, MAKEINTRESOURCE(OBM_RESTORE));
    info.merged = child;
    info.frameTitle = TextOf(frame);
    UpdateFrameText(info);
    DrawMenuBar(frame);
}

// Where a maximised child goes, in the client's coordinates: its client area over the whole
// client, with the caption above it when the frame's bar takes the child's buttons, else
// only the frame outside.
RECT MaximizedChildRect(ClientInfo& info, HWND child) {
    RECT rc;
    GetClientRect(info.hwndClient, &rc);
    DWORD style = DWORD(GetWindowLong(child, GWL_STYLE));
    if (!(IsWindow(info.hwndFrame) && GetMenu(info.hwndFrame)))
        style &= ~DWORD(WS_CAPTION & ~WS_BORDER);
    AdjustWindowRect(&rc, style, FALSE);
    return rc;
}

// ---- Activation -------------------------------------------------------------------------

// Makes `child` the active child (0: none). The old one hears WM_NCACTIVATE(FALSE) and
// WM_MDIACTIVATE(FALSE), the new one comes to the top of its siblings and hears
// WM_NCACTIVATE(TRUE) and WM_MDIACTIVATE(TRUE); lParam carries (activated, deactivated).
void Activate(ClientInfo& info, HWND child) {
    HWND previous = info.active;
    if (previous == child)
        return;
    if (previous && !IsWindow(previous))
        previous = HWND();
    info.active = child;
    UpdateWindowMenu(info);
    LPARAM pair = MAKELPARAM(child.value(), previous.value());
    if (previous) {
        SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
        SendMessage(previous, WM_MDIACTIVATE, FALSE, pair);
    }
    if (!child)
        return;
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessage(child, WM_NCACTIVATE, TRUE, 0);
    SendMessage(child, WM_MDIACTIVATE, TRUE, pair);
    if (info.hwndFrame && GetActiveWindow() == info.hwndFrame)
        SetFocus(child);
    // The maximised view stays: the new active child takes it over (its WM_SIZE restores
    // the one that had it).
    HWND zoomed = info.maximized;
    if (zoomed && zoomed == previous && IsZoomed(zoomed) && IsWindow(child) && !IsIconic(child) &&
        !IsZoomed(child))
        ShowWindow(child, SW_SHOWMAXIMIZED);
}

bool Eligible(ClientInfo& info, HWND hwnd, bool skipIconic) {
    return info.Owns(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) &&
           (!skipIconic || !IsIconic(hwnd));
}

// The child after (or before) `from` in z-order, wrapping round, that is visible and
// enabled (and not minimised, when asked); 0 when there is none but `from`.
HWND Neighbour(ClientInfo& info, HWND from, bool next, bool skipIconic = false) {
    HWND first = GetWindow(info.hwndClient, GW_CHILD);
    if (!first)
        return HWND();
    HWND wrap = next ? first : GetWindow(first, GW_HWNDLAST);
    HWND h = GetWindow(from, next ? GW_HWNDNEXT : GW_HWNDPREV);
    // Bounded by the number of handles, should `from` have left the sibling list.
    for (long steps = 0; steps < 0x10000; ++steps) {
        if (!h)
            h = wrap;
        if (h == from)
            return HWND();
        if (Eligible(info, h, skipIconic))
            return h;
        h = GetWindow(h, next ? GW_HWNDNEXT : GW_HWNDPREV);
    }
    return HWND();
}

// The active child is going away: the next one takes over, or none is active.
void SwitchFrom(ClientInfo& info, HWND child) {
    if (info.active != child)
        return;
    HWND next = Neighbour(info, child, true);
    if (next) {
        Activate(info, next);
        return;
    }
    info.active = HWND();
    UpdateWindowMenu(info);
    SendMessage(child, WM_NCACTIVATE, FALSE, 0);
    SendMessage(child, WM_MDIACTIVATE, FALSE, MAKELPARAM(0, child.value()));
}

void Forget(ClientInfo& info, HWND child) {
    auto it = info.indexOf.find(child.value());
    if (it == info.indexOf.end() || info.children[it->second].hwnd != child)
        return;
    std::size_t index = it->second;
    info.indexOf.erase(it);
    if (info.active == child)
        info.active = HWND();
    if (info.maximized == child)
        info.maximized = HWND();
    std::size_t last = info.children.size() - 1;
    if (index != last) {
        info.children[index] = info.children[last];
        info.indexOf[info.children[index].hwnd.value()] = index;
        SetWindowLong(info.children[index].hwnd, GWL_ID, LONG(info.idFirstChild + index));
    }
    info.children.pop_back();
    UpdateWindowMenu(info);
}

// ---- Arrangement --------------------------------------------------------------------------

RECT ClientRectOf(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc;
}

std::vector<HWND> ChildrenInZOrder(ClientInfo& info) {
    std::vector<HWND> out;
    for (HWND h = GetWindow(info.hwndClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (info.Owns(h))
            out.push_back(h);
    return out;
}

bool AnyIconic(ClientInfo& info) {
    for (const ChildInfo& c : info.children)
        if (IsIconic(c.hwnd) && IsWindowVisible(c.hwnd))
            return true;
    return false;
}

// The children that cascading or tiling moves: visible, not minimised, in z-order. A
// maximised one is restored first.
std::vector<HWND> Arrangeable(ClientInfo& info, bool skipDisabled) {
    std::vector<HWND> out;
    for (HWND h : ChildrenInZOrder(info)) {
        if (!IsWindowVisible(h) || IsIconic(h) || (skipDisabled && !IsWindowEnabled(h)))
            continue;
        if (IsZoomed(h))
            ShowWindow(h, SW_SHOWNOACTIVATE);
        out.push_back(h);
    }
    return out;
}

// The area cascading and tiling use: the client less a row of icons when there are icons.
RECT ArrangeArea(ClientInfo& info) {
    RECT rc = ClientRectOf(info.hwndClient);
    if (AnyIconic(info))
        rc.bottom = INT16(std::max<int>(rc.top, rc.bottom - GetSystemMetrics(SM_CYICONSPACING)));
    return rc;
}

void Place(HWND hwnd, int x, int y, int cx, int cy) {
    SetWindowPos(hwnd, HWND(), x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Cascade: the bottom window at the top left, each one above it one caption further down
// and to the right, the active (top) one last; all of one size.
BOOL Cascade(ClientInfo& info, WPARAM flags) {
    ArrangeIconicWindows(info.hwndClient);
    std::vector<HWND> windows = Arrangeable(info, flags & MDITILE_SKIPDISABLED);
    if (windows.empty())
        return FALSE;
    RECT area = ArrangeArea(info);
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    int n = int(windows.size());
    int cx = std::max(width - step * (n - 1), width / 2);
    int cy = std::max(height - step * (n - 1), height / 2);
    int fit = std::max(1, (height - cy) / step + 1);  // positions before it starts again
    for (int i = 0; i < n; ++i) {
        int k = i % fit;
        Place(windows[std::size_t(n - 1 - i)], area.left + k * step, area.top + k * step, cx, cy);
    }
    return TRUE;
}

// Tile: a grid of ceil(sqrt(n)) columns (MDITILE_VERTICAL, side by side) or rows
// (MDITILE_HORIZONTAL, one above the other); the last lines take one window more when n
// does not divide evenly. The top window gets the first cell.
BOOL Tile(ClientInfo& info, WPARAM flags) {
    ArrangeIconicWindows(info.hwndClient);
    std::vector<HWND> windows = Arrangeable(info, flags & MDITILE_SKIPDISABLED);
    if (windows.empty())
        return FALSE;
    RECT area = ArrangeArea(info);
    bool horizontal = flags & MDITILE_HORIZONTAL;
    int n = int(windows.size());
    int lines = 1;
    while (lines * lines < n)
        ++lines;
    int base = n / lines;
    int extra = n % lines;
    int along = horizontal ? area.bottom - area.top : area.right - area.left;
    int across = horizontal ? area.right - area.left : area.bottom - area.top;
    std::size_t w = 0;
    for (int line = 0; line < lines; ++line) {
        int inLine = base + (line >= lines - extra ? 1 : 0);
        int a0 = along * line / lines, a1 = along * (line + 1) / lines;
        for (int j = 0; j < inLine; ++j) {
            int b0 = across * j / inLine, b1 = across * (j + 1) / inLine;
            if (horizontal)
                Place(windows[w++], area.left + b0, area.top + a0, b1 - b0, a1 - a0);
            else
                Place(windows[w++], area.left + a0, area.top + b0, a1 - a0, b1 - b0);
        }
    }
    return TRUE;
}

// ---- Children ---------------------------------------------------------------------------

HWND CreateChild(ClientInfo& info, MDICREATESTRUCT* mcs) {
    if (!mcs)
        return HWND();
    DWORD style = mcs->style;
    if (!(DWORD(GetWindowLong(info.hwndClient, GWL_STYLE)) & MDIS_ALLCHILDSTYLES)) {
        // The client decides the frame; the program chooses only these.
        style &= WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL;
        style |= WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    }
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    bool minimize = style & WS_MINIMIZE;
    bool maximize = style & WS_MAXIMIZE;
    bool visible = style & WS_VISIBLE;
    style &= ~(WS_MINIMIZE | WS_MAXIMIZE | WS_VISIBLE);

    // Default places step down and right by one caption, starting again at the top left
    // when a window would leave the client.
    RECT rc = ClientRectOf(info.hwndClient);
    int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
    if (cx == CW_USEDEFAULT || cy == CW_USEDEFAULT) {
        cx = std::max(rc.right * 3 / 4, 1);
        cy = std::max(rc.bottom * 3 / 4, 1);
    }
    if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
        int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        int room = std::max(1, std::min(rc.right - cx, rc.bottom - cy) / step + 1);
        int k = int(info.children.size() % std::size_t(room));
        x = k * step;
        y = k * step;
    }

    UINT id = UINT(info.idFirstChild + info.children.size());
    HWND client = info.hwndClient;
    HWND child = CreateWindowEx(0, mcs->szClass, mcs->szTitle, style, x, y, cx, cy, client,
                                HMENU(WORD(id)), mcs->hOwner, mcs);
    // The child's own messages may have destroyed the client.
    ClientInfo* live = InfoOf(client);
    if (!child || !IsWindow(child) || live != &info)
        return child;
    info.indexOf[child.value()] = info.children.size();
    info.children.push_back(ChildInfo{child});
    UpdateWindowMenu(info);

    if (minimize) {
        ShowWindow(child, SW_SHOWMINNOACTIVE);
        if (!info.active && InfoOf(client) == &info && info.Owns(child))
            Activate(info, child);
    } else if (visible) {
        ShowWindow(child, maximize ? SW_SHOWMAXIMIZED : SW_SHOW);
        if (InfoOf(client) == &info && info.Owns(child))
            Activate(info, child);
    }
    return child;
}

void DestroyChild(ClientInfo& info, HWND child) {
    if (!info.Owns(child))
        return;
    HWND client = info.hwndClient;
    SwitchFrom(info, child);
    DestroyWindow(child);
    if (ClientInfo* live = InfoOf(client))
        Forget(*live, child);
}

}  // namespace

}  // namespace mdi

using namespace mdi;

LRESULT CALLBACK MdiClientWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto info = std::make_shared<ClientInfo>();
        info->hwndClient = hwnd;
        info->hwndFrame = GetParent(hwnd);
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (cs && cs->lpCreateParams) {
            auto* ccs = static_cast<CLIENTCREATESTRUCT*>(cs->lpCreateParams);
            info->hWindowMenu = ccs->hWindowMenu;
            info->idFirstChild = ccs->idFirstChild;
        }
        SetWindowState(hwnd, std::move(info));
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    ClientInfo* info = InfoOf(hwnd);
    if (!info)
        return DefWindowProc(hwnd, msg, wParam, lParam);

    switch (msg) {
    case WM_MDICREATE:
        return LRESULT(CreateChild(*info, reinterpret_cast<MDICREATESTRUCT*>(lParam)).value());
    case WM_MDIDESTROY:
        DestroyChild(*info, HWND(wParam));
        return 0;
    case WM_MDIACTIVATE:
        if (info->Owns(HWND(wParam)))
            Activate(*info, HWND(wParam));
        return 0;
    case WM_MDIGETACTIVE: {
        HWND active = info->active;
        return MAKELRESULT(active.value(), active && IsZoomed(active) ? 1 : 0);
    }
    case WM_MDINEXT: {
        HWND from = wParam ? HWND(wParam) : info->active;
        if (!info->Owns(from))
            return 0;
        HWND to = Neighbour(*info, from, lParam == 0);
        if (!to)
            return 0;
        Activate(*info, to);
        // Going forward sends the one left behind to the bottom, so that repeating the
        // step visits every child in turn.
        if (lParam == 0 && IsWindow(from))
            SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    case WM_MDIRESTORE:
        if (info->Owns(HWND(wParam)))
            SendMessage(HWND(wParam), WM_SYSCOMMAND, SC_RESTORE, 0);
        return 0;
    case WM_MDIMAXIMIZE:
        if (info->Owns(HWND(wParam)))
            SendMessage(HWND(wParam), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        return 0;
    case WM_MDIICONARRANGE:
        ArrangeIconicWindows(hwnd);
        return 0;
    case WM_MDICASCADE:
        return Cascade(*info, wParam);
    case WM_MDITILE:
        return Tile(*info, wParam);
    case WM_MDISETMENU: {
        // The list leaves the old window menu and goes to the new one.
        HMENU windowMenu = HMENU(HIWORD(lParam));
        if (windowMenu && windowMenu != info->hWindowMenu) {
            ClearWindowMenu(*info);
            info->hWindowMenu = windowMenu;
        }
        UpdateWindowMenu(*info);
        return 0;
    }
    case WM_SETFOCUS:
        if (info->active && IsWindow(info->active))
            SetFocus(info->active);
        return 0;
    case WM_NCACTIVATE:
        if (info->active && IsWindow(info->active))
            SendMessage(info->active, WM_NCACTIVATE, wParam, lParam);
        break;
    case WM_PARENTNOTIFY:
        // A press on a child that is not the active one (its caption, frame, inside or
        // icon) brings it to the top, and WM_CHILDACTIVATE makes it the active child.
        if (wParam == WM_LBUTTONDOWN) {
            POINT pt{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))};
            HWND child = ChildWindowFromPoint(hwnd, pt);
            if (info->Owns(child) && child != info->active && IsWindowVisible(child))
                SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        return 0;
    case WM_SIZE:
        if (info->active && IsZoomed(info->active)) {
            RECT rc = MaximizedChildRect(*info, info->active);
            SetWindowPos(info->active, HWND(), rc.left, rc.top, rc.right - rc.left,
                         rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        break;
    case WM_DESTROY:
        info->destroying = true;
        break;
    case WM_NCDESTROY: {
        LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
        ClearWindowState<ClientInfo>(hwnd);
        return result;
    }
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void user::RegisterMdiClasses() { RegisterMdiClientClass(); }

bool RegisterMdiClientClass() {
    WNDCLASS wc;
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = WNDPROC(&MdiClientWndProc);
    wc.hbrBackground = HBRUSH(WORD(COLOR_APPWORKSPACE + 1));
    wc.lpszClassName = kClientClass;
    return RegisterClass(&wc) != 0;
}

}  // namespace win16

using namespace win16::mdi;

LRESULT DefFrameProc(HWND hwnd, HWND hwndMDIClient, UINT msg, WPARAM wParam, LPARAM lParam) {
    ClientInfo* info = InfoOf(hwndMDIClient);
    switch (msg) {
    case WM_COMMAND:
        // The maximised child's box and button in the bar give system commands: its own.
        if (info && info->merged && (wParam & 0xF000) == 0xF000 && IsWindow(info->merged)) {
            SendMessage(info->merged, WM_SYSCOMMAND, wParam, lParam);
            return 0;
        }
        // The window menu's entries carry the children's ids.
        if (info && wParam >= info->idFirstChild &&
            wParam < info->idFirstChild + info->children.size()) {
            HWND child = info->children[wParam - info->idFirstChild].hwnd;
            SendMessage(hwndMDIClient, WM_MDIACTIVATE, child.value(), 0);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (hwndMDIClient && IsWindow(hwndMDIClient)) {
            SetFocus(hwndMDIClient);
            return 0;
        }
        break;
    case WM_SIZE:
        if (hwndMDIClient && IsWindow(hwndMDIClient)) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            MoveWindow(hwndMDIClient, 0, 0, rc.right, rc.bottom, TRUE);
            return 0;
        }
        break;
    case WM_NCACTIVATE:
        if (info)
            SendMessage(hwndMDIClient, WM_NCACTIVATE, wParam, lParam);
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ClientInfo* info = InfoOfChild(hwnd);
    HWND client = GetParent(hwnd);
    switch (msg) {
    case WM_SETTEXT: {
        // The window menu shows the new title, and the frame's caption while it is maximised.
        LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
        if (ClientInfo* live = InfoOfChild(hwnd)) {
            UpdateWindowMenu(*live);
            if (live->merged == hwnd)
                UpdateFrameText(*live);
        }
        return result;
    }
    case WM_CHILDACTIVATE:
        if (info)
            Activate(*info, hwnd);
        return 0;
    case WM_SETFOCUS:
        if (info && info->active != hwnd)
            Activate(*info, hwnd);
        break;
    case WM_CLOSE:
        if (info) {
            SendMessage(client, WM_MDIDESTROY, hwnd.value(), 0);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
        case SC_RESTORE:
            // Opened or maximised, a child is the active one, on top of its siblings.
            ShowWindow(hwnd, (wParam & 0xFFF0) == SC_MAXIMIZE ? SW_SHOWMAXIMIZED : SW_RESTORE);
            if (ClientInfo* live = InfoOfChild(hwnd))
                Activate(*live, hwnd);
            return 0;
        case SC_CLOSE:
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_NEXTWINDOW:
            if (info)
                SendMessage(client, WM_MDINEXT, 0, 0);
            return 0;
        case SC_PREVWINDOW:
            if (info)
                SendMessage(client, WM_MDINEXT, 0, 1);
            return 0;
        default:
            break;
        }
        break;
    case WM_GETMINMAXINFO:
        if (info) {
            // Maximised, a child's client fills its MDI client's.
            auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
            RECT rc = MaximizedChildRect(*info, hwnd);
            mmi->ptMaxSize = POINT{INT16(rc.right - rc.left), INT16(rc.bottom - rc.top)};
            mmi->ptMaxPosition = POINT{rc.left, rc.top};
            return 0;
        }
        break;
    case WM_SIZE:
        if (!info)
            break;
        if (wParam == SIZE_MAXIMIZED) {
            // One child at a time is maximised.
            HWND before = info->maximized;
            info->maximized = hwnd;
            if (before && before != hwnd && IsWindow(before) && IsZoomed(before))
                ShowWindow(before, SW_SHOWNOACTIVATE);
            if (ClientInfo* live = InfoOfChild(hwnd); live && live->maximized == hwnd && IsZoomed(hwnd))
                Merge(*live, hwnd);
        } else if (info->maximized == hwnd) {
            info->maximized = HWND();
        }
        if (wParam != SIZE_MAXIMIZED && info->merged == hwnd)
            Unmerge(*info);
        // Minimising the active child hands activation to the next one still open.
        if (wParam == SIZE_MINIMIZED && info->active == hwnd) {
            if (HWND next = Neighbour(*info, hwnd, true, true))
                Activate(*info, next);
        }
        break;
    case WM_DESTROY:
        // Also reached when a program destroys a child itself instead of WM_MDIDESTROY.
        if (info) {
            if (info->merged == hwnd)
                Unmerge(*info);
            if (!info->destroying)
                SwitchFrom(*info, hwnd);
            if (ClientInfo* live = InfoOf(client))
                Forget(*live, hwnd);
        }
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

BOOL TranslateMDISysAccel(HWND hwndClient, MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    ClientInfo* info = InfoOf(hwndClient);
    if (!info || !info->active || !IsWindow(info->active))
        return FALSE;
    if (!(GetKeyState(VK_CONTROL) & 0x8000))
        return FALSE;
    UINT command;
    switch (msg->wParam) {
    case VK_F6:
    case VK_TAB:
        command = (GetKeyState(VK_SHIFT) & 0x8000) ? SC_PREVWINDOW : SC_NEXTWINDOW;
        break;
    case VK_F4:
        command = SC_CLOSE;
        break;
    default:
        return FALSE;
    }
    SendMessage(info->active, WM_SYSCOMMAND, command, MAKELPARAM(msg->wParam, 0));
    return TRUE;
}
