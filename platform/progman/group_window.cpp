// A group window: its program items as icons with titles on a grid, the selected one with
// its title highlighted, chosen by click or arrow keys, started by double click, dragged to
// another place or another group. Closing it makes it an icon.
#include "platform/progman/progman.h"
#include "platform/progman/res/resource.h"

#include "win16/kernel/instance.h"

#include <algorithm>
#include <cstdlib>

namespace progman {
namespace {

constexpr int kIconTop = 4;
constexpr int kTitleGap = 2;
// How far the mouse goes with the button down before an item is dragged.
constexpr int kDragDistance = 4;

// What the mouse is doing in one group window.
struct Drag {
    HWND hwnd;
    int index = -1;
    POINT start{0, 0};   // where the button went down (client)
    POINT offset{0, 0};  // from the item's cell to that point
    bool moving = false;
};
win16::Global<Drag> g_drag;

int ClientWidth(HWND hwnd) {
    if (IsIconic(hwnd)) {
        // An icon's own client says nothing of the grid: the restored window's does.
        WINDOWPLACEMENT wp;
        wp.length = sizeof wp;
        GetWindowPlacement(hwnd, &wp);
        return wp.rcNormalPosition.right - wp.rcNormalPosition.left -
               2 * GetSystemMetrics(SM_CXFRAME);
    }
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc.right;
}

int PerRow(HWND hwnd) { return std::max(1, ClientWidth(hwnd) / kCellWidth); }

POINT Cell(HWND hwnd, int k) {
    int perRow = PerRow(hwnd);
    return POINT{INT16((k % perRow) * kCellWidth), INT16((k / perRow) * kCellHeight)};
}

RECT IconRect(const ProgramItem& item) {
    int cx = GetSystemMetrics(SM_CXICON);
    int left = item.position.x + (kCellWidth - cx) / 2;
    int top = item.position.y + kIconTop;
    return RECT{INT16(left), INT16(top), INT16(left + cx), INT16(top + GetSystemMetrics(SM_CYICON))};
}

// Where the title is drawn: centred under the icon, broken into lines as wide as a cell.
RECT TitleRect(HDC dc, const ProgramItem& item) {
    int width = kCellWidth - 4;
    RECT r{0, 0, INT16(width), 0};
    int height = DrawText(dc, item.title.c_str(), int(item.title.size()), &r,
                          DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    int textWidth = LOWORD(GetTextExtent(dc, item.title.c_str(), int(item.title.size())));
    int w = std::min(width, textWidth) + 2;
    int left = item.position.x + (kCellWidth - w) / 2;
    int top = IconRect(item).bottom + kTitleGap;
    return RECT{INT16(left), INT16(top), INT16(left + w), INT16(top + height)};
}

RECT ItemRect(HWND hwnd, const ProgramItem& item) {
    HDC dc = GetDC(hwnd);
    RECT title = TitleRect(dc, item);
    ReleaseDC(hwnd, dc);
    RECT icon = IconRect(item);
    RECT all;
    UnionRect(&all, &icon, &title);
    return all;
}

void InvalidateItem(HWND hwnd, const Group& group, int index) {
    if (index < 0 || index >= int(group.data.items.size()))
        return;
    RECT r = ItemRect(hwnd, group.data.items[std::size_t(index)]);
    InflateRect(&r, 2, 2);
    InvalidateRect(hwnd, &r, TRUE);
}

bool IsActiveGroup(HWND hwnd) {
    HWND client = GetParent(hwnd);
    return HWND(WORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0))) == hwnd;
}

void Paint(HWND hwnd, HDC dc, const Group& group) {
    SetBkMode(dc, TRANSPARENT);
    bool active = IsActiveGroup(hwnd);
    for (std::size_t i = 0; i < group.data.items.size(); ++i) {
        const ProgramItem& item = group.data.items[i];
        RECT icon = IconRect(item);
        if (item.icon)
            DrawIcon(dc, icon.left, icon.top, item.icon.Get());
        RECT title = TitleRect(dc, item);
        bool highlighted = active && int(i) == group.selected;
        if (highlighted) {
            HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, &title, brush);
            DeleteObject(brush);
        }
        SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawText(dc, item.title.c_str(), int(item.title.size()), &title,
                 DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
}

// The item under a point of the client, the one drawn last where two overlap; -1 for none.
int ItemAt(HWND hwnd, const Group& group, POINT pt) {
    for (int i = int(group.data.items.size()) - 1; i >= 0; --i) {
        RECT r = ItemRect(hwnd, group.data.items[std::size_t(i)]);
        if (PtInRect(&r, pt))
            return i;
    }
    return -1;
}

// The item an arrow key goes to: along the rows for Left and Right, to the nearest one in
// the row above or below for Up and Down.
int Neighbour(const Group& group, UINT key) {
    const auto& items = group.data.items;
    int n = int(items.size());
    if (n == 0)
        return -1;
    int from = group.selected;
    if (from < 0 || from >= n)
        return 0;
    std::vector<int> order(std::size_t(n), 0);
    for (int i = 0; i < n; ++i)
        order[std::size_t(i)] = i;
    auto before = [&](int a, int b) {
        const POINT &pa = items[std::size_t(a)].position, &pb = items[std::size_t(b)].position;
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    };
    std::stable_sort(order.begin(), order.end(), before);
    int at = int(std::find(order.begin(), order.end(), from) - order.begin());
    switch (key) {
    case VK_LEFT: return order[std::size_t(std::max(0, at - 1))];
    case VK_RIGHT: return order[std::size_t(std::min(n - 1, at + 1))];
    case VK_HOME: return order.front();
    case VK_END: return order.back();
    default: break;
    }
    const POINT here = items[std::size_t(from)].position;
    int best = from;
    long bestCost = 0;
    for (int i = 0; i < n; ++i) {
        const POINT p = items[std::size_t(i)].position;
        int dy = key == VK_UP ? here.y - p.y : p.y - here.y;
        if (dy <= 0)
            continue;
        long cost = long(dy) * 4096 + std::abs(p.x - here.x);
        if (best == from || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

Group* GroupAtScreen(POINT screen) {
    for (HWND h = WindowFromPoint(screen); h; h = GetParent(h))
        if (Group* g = GroupOf(h))
            return g;
    return nullptr;
}

// The item the mouse let go of lands where it was dropped: in its own group at that place,
// in another group's window there, on another group's icon at its next free cell; with
// Ctrl held a copy goes and the item stays.
void Drop(Group& from, int index, POINT screen, POINT offset, bool copy) {
    Group* to = GroupAtScreen(screen);
    if (!to)
        return;
    POINT at = screen;
    ScreenToClient(to->hwnd, &at);
    at.x = INT16(std::max(0, at.x - offset.x));
    at.y = INT16(std::max(0, at.y - offset.y));
    if (to == &from && !copy) {
        ProgramItem& item = from.data.items[std::size_t(index)];
        InvalidateItem(from.hwnd, from, index);
        item.position = at;
        MarkChanged(from);
        if (CurrentOptions().autoArrange)
            ArrangeItems(from);
        InvalidateItem(from.hwnd, from, index);
        return;
    }
    ProgramItem moved = copy ? CopyItem(from.data.items[std::size_t(index)])
                             : std::move(from.data.items[std::size_t(index)]);
    if (!copy)
        RemoveItem(from, index);
    AddItem(*to, std::move(moved), IsIconic(to->hwnd) ? nullptr : &at);
}

}  // namespace

void ArrangeItems(Group& group) {
    for (std::size_t i = 0; i < group.data.items.size(); ++i)
        group.data.items[i].position = Cell(group.hwnd, int(i));
    MarkChanged(group);
    if (group.hwnd)
        InvalidateRect(group.hwnd, nullptr, TRUE);
}

POINT NextFreeCell(const Group& group) {
    for (int k = 0;; ++k) {
        POINT cell = Cell(group.hwnd, k);
        bool taken = false;
        for (const ProgramItem& item : group.data.items)
            taken = taken || (item.position.x == cell.x && item.position.y == cell.y);
        if (!taken)
            return cell;
    }
}

void SelectItem(Group& group, int index) {
    if (index >= int(group.data.items.size()))
        index = -1;
    if (index == group.selected)
        return;
    if (group.hwnd)
        InvalidateItem(group.hwnd, group, group.selected);
    group.selected = index;
    if (group.hwnd)
        InvalidateItem(group.hwnd, group, group.selected);
}

void AddItem(Group& group, ProgramItem item, const POINT* at) {
    item.position = at ? *at : NextFreeCell(group);
    if (!item.icon)
        LoadItemIcon(item);
    group.data.items.push_back(std::move(item));
    MarkChanged(group);
    if (CurrentOptions().autoArrange)
        ArrangeItems(group);
    int index = int(group.data.items.size()) - 1;
    group.selected = -1;
    SelectItem(group, index);
}

void RemoveItem(Group& group, int index) {
    if (index < 0 || index >= int(group.data.items.size()))
        return;
    if (group.hwnd)
        InvalidateRect(group.hwnd, nullptr, TRUE);
    group.data.items.erase(group.data.items.begin() + index);
    MarkChanged(group);
    int n = int(group.data.items.size());
    group.selected = n == 0 ? -1 : std::min(index, n - 1);
    if (CurrentOptions().autoArrange)
        ArrangeItems(group);
}

ProgramItem CopyItem(const ProgramItem& item) {
    ProgramItem copy;
    copy.title = item.title;
    copy.commandLine = item.commandLine;
    copy.workingDir = item.workingDir;
    copy.hotKey = item.hotKey;
    copy.runMinimized = item.runMinimized;
    copy.iconPath = item.iconPath;
    copy.iconIndex = item.iconIndex;
    copy.position = item.position;
    LoadItemIcon(copy);
    return copy;
}

LRESULT CALLBACK GroupWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        // The record was made before the window, so that it is found from the first message.
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        auto* mcs = static_cast<MDICREATESTRUCT*>(cs->lpCreateParams);
        if (mcs && mcs->lParam)
            reinterpret_cast<Group*>(mcs->lParam)->hwnd = hwnd;
        break;
    }
    case WM_PAINT:
        // Minimised, the platform draws the class icon.
        if (!IsIconic(hwnd)) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            if (const Group* group = GroupOf(hwnd))
                Paint(hwnd, dc, *group);
            EndPaint(hwnd, &ps);
            return 0;
        }
        break;
    case WM_MDIACTIVATE:
        // The selected title is highlighted only in the active group.
        if (const Group* group = GroupOf(hwnd))
            InvalidateItem(hwnd, *group, group->selected);
        break;
    case WM_SIZE:
        if (Group* group = GroupOf(hwnd); group && wParam != SIZE_MINIMIZED &&
                                          CurrentOptions().autoArrange)
            ArrangeItems(*group);
        break;
    case WM_KEYDOWN:
        if (Group* group = GroupOf(hwnd)) {
            switch (wParam) {
            case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
                SelectItem(*group, Neighbour(*group, UINT(wParam)));
                return 0;
            default:
                break;
            }
        }
        break;
    case WM_LBUTTONDOWN:
        if (Group* group = GroupOf(hwnd)) {
            POINT pt{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))};
            int index = ItemAt(hwnd, *group, pt);
            SelectItem(*group, index);
            if (index >= 0) {
                const POINT& cell = group->data.items[std::size_t(index)].position;
                g_drag = Drag{hwnd, index, pt, POINT{INT16(pt.x - cell.x), INT16(pt.y - cell.y)},
                              false};
                SetCapture(hwnd);
            }
        }
        break;
    case WM_MOUSEMOVE:
        if (g_drag->hwnd == hwnd && GetCapture() == hwnd && !g_drag->moving) {
            POINT pt{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))};
            if (std::abs(pt.x - g_drag->start.x) > kDragDistance ||
                std::abs(pt.y - g_drag->start.y) > kDragDistance)
                g_drag->moving = true;
        }
        break;
    case WM_LBUTTONUP:
        if (g_drag->hwnd == hwnd) {
            Drag drag = g_drag.get();
            g_drag = Drag{};
            if (GetCapture() == hwnd)
                ReleaseCapture();
            Group* group = GroupOf(hwnd);
            if (drag.moving && group && drag.index < int(group->data.items.size())) {
                POINT screen{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))};
                ClientToScreen(hwnd, &screen);
                Drop(*group, drag.index, screen, drag.offset, (wParam & MK_CONTROL) != 0);
            }
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (Group* group = GroupOf(hwnd)) {
            POINT pt{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))};
            int index = ItemAt(hwnd, *group, pt);
            if (index >= 0) {
                SelectItem(*group, index);
                ProgramItem& item = group->data.items[std::size_t(index)];
                StartItem(MainWindow(), item);
            }
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // Closing a group makes it an icon; only File > Delete removes it.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
            return 0;
        }
        break;
    case WM_CLOSE:
        ShowWindow(hwnd, SW_MINIMIZE);
        return 0;
    case WM_NCDESTROY: {
        auto& groups = Groups();
        for (auto it = groups.begin(); it != groups.end(); ++it)
            if ((*it)->hwnd == hwnd) {
                groups.erase(it);
                break;
            }
        break;
    }
    default:
        break;
    }
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

}  // namespace progman
