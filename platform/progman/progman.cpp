// The Program Manager stand-in: a frame window "Progman", its MDI client, and one group
// window ("PMGroup") per group, all group windows sharing one window procedure and one
// class icon, as the shell of Windows 3.1 has them.
#include "platform/progman/progman.h"

#include "progman_icons.h"

#include "win16/gdi/icon_object.h"
#include "win16/kernel/instance.h"

#include <memory>

namespace progman {
namespace {

using win16::Global;

struct Group {
    HWND hwnd;
    std::vector<StandardItem> items;
};

// The instance's data. Groups are kept in the order of their creation.
Global<HINSTANCE> g_hInstance;
Global<HWND> g_hwndMain;
Global<HWND> g_hwndClient;
Global<std::vector<std::unique_ptr<Group>>> g_groups;
Global<HICON> g_hGroupIcon;
Global<HICON> g_hMainIcon;
Global<std::vector<HICON>> g_itemIcons;   // by ItemIcon
Global<std::vector<HICON>> g_ownedIcons;  // made here, not loaded: destroyed at the end

// The resource number of an item's icon, 0 for the pictures the module does not carry.
WORD ResourceOf(ItemIcon kind) {
    switch (kind) {
    case ItemIcon::Files: return kProgmanIcon_fileman;
    case ItemIcon::Notes: return kProgmanIcon_notepad;
    case ItemIcon::Clock: return kProgmanIcon_clock;
    case ItemIcon::Calc: return kProgmanIcon_calc;
    case ItemIcon::Paint: return kProgmanIcon_paint;
    case ItemIcon::Dos: return kProgmanIcon_dosprompt;
    case ItemIcon::Terminal: return kProgmanIcon_terminal;
    default: return 0;
    }
}

Group* GroupOf(HWND hwnd) {
    for (auto& group : g_groups.get())
        if (group->hwnd == hwnd)
            return group.get();
    return nullptr;
}

// ---- Group windows ----------------------------------------------------------------------

// Items sit in rows of cells, the icon centred at the top of its cell, the caption below it.
constexpr int kItemCellWidth = 96;
constexpr int kItemCellHeight = 72;

void PaintItems(HWND hwnd, HDC dc, const Group& group) {
    RECT client;
    GetClientRect(hwnd, &client);
    int perRow = client.right / kItemCellWidth;
    if (perRow < 1)
        perRow = 1;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    int cxIcon = GetSystemMetrics(SM_CXICON);
    for (std::size_t i = 0; i < group.items.size(); ++i) {
        const StandardItem& item = group.items[i];
        int left = int(i % std::size_t(perRow)) * kItemCellWidth;
        int top = int(i / std::size_t(perRow)) * kItemCellHeight;
        std::size_t kind = std::size_t(item.icon);
        if (kind < g_itemIcons->size())
            DrawIcon(dc, left + (kItemCellWidth - cxIcon) / 2, top + 4, g_itemIcons.get()[kind]);
        RECT text{INT16(left + 2), INT16(top + 4 + cxIcon + 2), INT16(left + kItemCellWidth - 2),
                  INT16(top + kItemCellHeight)};
        DrawText(dc, item.caption.c_str(), int(item.caption.size()), &text,
                 DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
}

// The one procedure of every group window.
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
        // Minimised, the platform draws the class icon; without one, the window is left
        // to the platform's default drawing as well.
        if (!IsIconic(hwnd)) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            if (const Group* group = GroupOf(hwnd))
                PaintItems(hwnd, dc, *group);
            EndPaint(hwnd, &ps);
            return 0;
        }
        break;
    case WM_NCDESTROY: {
        auto& groups = g_groups.get();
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

// ---- The main window --------------------------------------------------------------------

LRESULT CALLBACK ProgmanWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        CLIENTCREATESTRUCT ccs;
        ccs.idFirstChild = kFirstGroupId;
        RECT rc;
        GetClientRect(hwnd, &rc);
        HWND client = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE,
                                   0, 0, rc.right, rc.bottom, hwnd, HMENU(WORD(kClientId)),
                                   g_hInstance, &ccs);
        if (!client)
            return -1;
        g_hwndClient = client;
        return 0;
    }
    case WM_PM_CONTROL:
        RunQueuedControl(hwnd);
        return 0;
    case WM_DESTROY:
        // The platform destroys the client and then the groups after this: the client
        // hears WM_DESTROY while every group still exists.
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        g_hwndMain = HWND();
        g_hwndClient = HWND();
        break;
    default:
        break;
    }
    return DefFrameProc(hwnd, g_hwndClient, msg, wParam, lParam);
}

bool RegisterClasses(HINSTANCE instance) {
    WNDCLASS wc;
    wc.style = 0;
    wc.lpfnWndProc = WNDPROC(&ProgmanWndProc);
    wc.hInstance = instance;
    wc.hIcon = g_hMainIcon;
    wc.hbrBackground = HBRUSH(WORD(COLOR_APPWORKSPACE + 1));
    wc.lpszClassName = kMainClass;
    if (!RegisterClass(&wc))
        return false;

    WNDCLASS gc;
    gc.style = CS_DBLCLKS;
    gc.lpfnWndProc = WNDPROC(&GroupWndProc);
    gc.hInstance = instance;
    gc.hIcon = g_hGroupIcon;
    gc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
    gc.lpszClassName = kGroupClass;
    return RegisterClass(&gc) != 0;
}

// The icon of Program Manager's resources with that number, or, where the module carries
// none, the built-in picture, which this instance then owns and destroys at its end.
HICON LoadOrMake(HINSTANCE instance, WORD id, HICON (*make)(ItemIcon), ItemIcon kind) {
    if (id) {
        if (HICON icon = LoadIcon(instance, MAKEINTRESOURCE(id)))
            return icon;
    }
    HICON icon = make(kind);
    if (icon)
        g_ownedIcons->push_back(icon);
    return icon;
}

void CreateIcons(HINSTANCE instance) {
    g_hGroupIcon = LoadOrMake(instance, kProgmanIcon_group, [](ItemIcon) { return CreateGroupIcon(); },
                              ItemIcon::Count);
    g_hMainIcon = LoadOrMake(instance, kProgmanIcon_progman, [](ItemIcon) { return CreateMainIcon(); },
                             ItemIcon::Count);
    for (int kind = 0; kind < int(ItemIcon::Count); ++kind)
        g_itemIcons->push_back(LoadOrMake(instance, ResourceOf(ItemIcon(kind)), &CreateItemIcon,
                                          ItemIcon(kind)));
}

void DestroyIcons() {
    for (HICON icon : g_ownedIcons.get())
        DestroyIcon(icon);
    g_ownedIcons->clear();
    g_itemIcons->clear();
    g_hGroupIcon = HICON();
    g_hMainIcon = HICON();
}

}  // namespace

HWND ClientWindow() { return g_hwndClient; }

HWND CreateGroup(const std::string& title, bool minimized) {
    HWND client = g_hwndClient;
    if (!client)
        return HWND();
    auto record = std::make_unique<Group>();
    record->items = ItemsFor(title);
    Group* group = record.get();
    g_groups->push_back(std::move(record));

    MDICREATESTRUCT mcs;
    mcs.szClass = kGroupClass;
    mcs.szTitle = title.c_str();
    mcs.hOwner = g_hInstance;
    mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
    mcs.style = minimized ? WS_MINIMIZE : 0;
    mcs.lParam = reinterpret_cast<LPARAM>(group);
    HWND hwnd = HWND(WORD(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs))));
    if (!hwnd || !IsWindow(hwnd)) {
        // Creation failed, or the window is already gone: drop a record that names none.
        auto& groups = g_groups.get();
        for (auto it = groups.begin(); it != groups.end(); ++it)
            if (it->get() == group) {
                if (!group->hwnd || !IsWindow(group->hwnd))
                    groups.erase(it);
                break;
            }
        return HWND();
    }
    return hwnd;
}

HWND FindGroup(const std::string& title, int k) {
    if (k < 1)
        return HWND();
    char text[256];
    for (auto& group : g_groups.get()) {
        if (!group->hwnd || !IsWindow(group->hwnd))
            continue;
        GetWindowText(group->hwnd, text, sizeof text);
        if (lstrcmp(text, title.c_str()) == 0 && --k == 0)
            return group->hwnd;
    }
    return HWND();
}

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int cmdShow) {
    if (previous) {
        // One Program Manager at a time: a second start brings the first one forward.
        if (HWND running = FindWindow(kMainClass, nullptr)) {
            if (IsIconic(running))
                ShowWindow(running, SW_RESTORE);
            BringWindowToTop(running);
        }
        return 0;
    }
    g_hInstance = instance;
    CreateIcons(instance);
    if (!RegisterClasses(instance)) {
        DestroyIcons();
        return 0;
    }
    HWND hwnd = CreateWindow(kMainClass, kMainTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, HWND(),
                             HMENU(), instance, nullptr);
    if (!hwnd) {
        UnregisterClass(kGroupClass, instance);
        UnregisterClass(kMainClass, instance);
        DestroyIcons();
        return 0;
    }
    g_hwndMain = hwnd;
    ShowWindow(hwnd, cmdShow);
    UpdateWindow(hwnd);

    std::vector<InitialGroup> groups = GroupsFromIni();
    if (groups.empty())
        groups = DefaultGroups();
    for (const InitialGroup& group : groups)
        CreateGroup(group.title, group.minimized);

    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        if (!TranslateMDISysAccel(g_hwndClient, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // Every window is gone; the classes go before the icons they name.
    g_groups->clear();
    UnregisterClass(kGroupClass, instance);
    UnregisterClass(kMainClass, instance);
    DestroyIcons();
    return int(msg.wParam);
}

}  // namespace progman
