// The Program Manager stand-in: a frame window "Progman" with its menu, its MDI client,
// and one group window ("PMGroup") per group, all group windows sharing one window
// procedure and one class icon, as the shell of Windows 3.1 has them.
#include "platform/progman/progman.h"
#include "platform/progman/res/resource.h"
#include "platform/progman/saved_groups.h"

#include "progman_icons.h"

#include "win16/kernel/instance.h"

namespace progman {
namespace {

using win16::Global;

// The instance's data. Groups are kept in the order of their creation.
Global<HINSTANCE> g_hInstance;
Global<HWND> g_hwndMain;
Global<HWND> g_hwndClient;
Global<std::vector<std::unique_ptr<Group>>> g_groups;
Global<Options> g_options;
Global<HICON> g_hGroupIcon;
Global<HICON> g_hMainIcon;
Global<std::vector<HICON>> g_ownedIcons;  // made here, not loaded: destroyed at the end

// ---- The main window --------------------------------------------------------------------

LRESULT CALLBACK ProgmanWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        CLIENTCREATESTRUCT ccs;
        // The window menu lists the group windows below its own commands.
        ccs.hWindowMenu = GetSubMenu(GetMenu(hwnd), 2);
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
    case WM_COMMAND:
        // System commands from the bar (a maximised group's box and button) are the frame's.
        if (wParam >= IDM_NEW && wParam < 0xF000) {
            OnCommand(hwnd, UINT(wParam));
            return 0;
        }
        break;  // a group of the window menu: the frame activates it
    case WM_INITMENUPOPUP:
        if (!HIWORD(lParam))
            OnInitMenuPopup(HMENU(WORD(wParam)));
        return 0;
    case WM_CLOSE:
        // Closing Program Manager ends the Windows session, once the user agrees.
        AskEndWindows(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_PM_CONTROL:
        RunQueuedControl(hwnd);
        return 0;
    case WM_ENDSESSION:
        if (wParam)
            SaveProgmanAtEnd(hwnd);
        return 0;
    case WM_DESTROY:
        // The platform destroys the client and then the groups after this: the client
        // hears WM_DESTROY while every group still exists.
        SaveProgmanAtEnd(hwnd);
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
HICON LoadOrMake(HINSTANCE instance, WORD id, HICON (*make)()) {
    if (HICON icon = LoadIcon(instance, MAKEINTRESOURCE(id)))
        return icon;
    HICON icon = make();
    if (icon)
        g_ownedIcons->push_back(icon);
    return icon;
}

void CreateIcons(HINSTANCE instance) {
    g_hGroupIcon = LoadOrMake(instance, kProgmanIcon_group, &CreateGroupIcon);
    g_hMainIcon = LoadOrMake(instance, kProgmanIcon_progman, &CreateMainIcon);
}

void DestroyIcons() {
    for (HICON icon : g_ownedIcons.get())
        DestroyIcon(icon);
    g_ownedIcons->clear();
    g_hGroupIcon = HICON();
    g_hMainIcon = HICON();
}

}  // namespace

HINSTANCE Instance() { return g_hInstance; }
HWND MainWindow() { return g_hwndMain; }
HWND ClientWindow() { return g_hwndClient; }
Options& CurrentOptions() { return g_options.get(); }
std::vector<std::unique_ptr<Group>>& Groups() { return g_groups.get(); }

Group* GroupOf(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    for (auto& group : g_groups.get())
        if (group->hwnd == hwnd)
            return group.get();
    return nullptr;
}

Group* ActiveGroup() {
    HWND client = g_hwndClient;
    if (!client)
        return nullptr;
    return GroupOf(HWND(WORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0))));
}

std::string LoadText(UINT id) {
    char text[256];
    int n = LoadString(g_hInstance, id, text, sizeof text);
    return std::string(text, std::size_t(n > 0 ? n : 0));
}

HWND CreateGroup(ProgramGroup data, bool minimized) {
    HWND client = g_hwndClient;
    if (!client)
        return HWND();
    auto record = std::make_unique<Group>();
    record->data = std::move(data);
    Group* group = record.get();
    g_groups->push_back(std::move(record));

    MDICREATESTRUCT mcs;
    mcs.szClass = kGroupClass;
    mcs.szTitle = group->data.title.c_str();
    mcs.hOwner = g_hInstance;
    mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
    const RECT& normal = group->data.placement.normal;
    if (normal.right > normal.left && normal.bottom > normal.top) {
        mcs.x = normal.left;
        mcs.y = normal.top;
        mcs.cx = normal.right - normal.left;
        mcs.cy = normal.bottom - normal.top;
    }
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
    // Items without a place of their own go on the grid; each gets its icon.
    bool placed = false;
    for (const ProgramItem& item : group->data.items)
        placed = placed || item.position.x != 0 || item.position.y != 0;
    if (!placed)
        ArrangeItems(*group);
    for (ProgramItem& item : group->data.items)
        if (!item.icon)
            LoadItemIcon(item);
    if (!group->data.items.empty())
        group->selected = 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    return hwnd;
}

HWND CreateGroup(const std::string& title, bool minimized) {
    return CreateGroup(GroupTitled(title), minimized);
}

HWND FindGroup(const std::string& title, int k) {
    if (k < 1)
        return HWND();
    // The record's title is the window's (both are set together), read without a message
    // to every group window.
    for (auto& group : g_groups.get()) {
        if (!group->hwnd || !IsWindow(group->hwnd))
            continue;
        if (lstrcmp(group->data.title.c_str(), title.c_str()) == 0 && --k == 0)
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
    HMENU menu = LoadMenu(instance, MAKEINTRESOURCE(IDR_PROGMAN));
    HWND hwnd = CreateWindow(kMainClass, kMainTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, HWND(),
                             menu, instance, nullptr);
    if (!hwnd) {
        if (menu)
            DestroyMenu(menu);
        UnregisterClass(kGroupClass, instance);
        UnregisterClass(kMainClass, instance);
        DestroyIcons();
        return 0;
    }
    g_hwndMain = hwnd;
    CheckOptions(menu);
    HACCEL accel = LoadAccelerators(instance, MAKEINTRESOURCE(IDR_PROGMAN));
    ShowWindow(hwnd, PlaceMainWindow(hwnd, cmdShow));
    UpdateWindow(hwnd);

    OpenSavedGroups(hwnd);

    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        HWND main = g_hwndMain;
        if (!TranslateMDISysAccel(g_hwndClient, &msg) &&
            !(main && accel && TranslateAccelerator(main, accel, &msg))) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        SyncSavedGroups(msg.message);  // what the message changed goes to the group files
    }

    // Every window is gone; the classes go before the icons they name.
    g_groups->clear();
    UnregisterClass(kGroupClass, instance);
    UnregisterClass(kMainClass, instance);
    DestroyIcons();
    return int(msg.wParam);
}

}  // namespace progman
