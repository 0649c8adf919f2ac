// A program with the main window's menu and accelerator table of a small utility (three
// popups, access keys with 0x1E and 0x1F, shortcut names after a tab), for the menu and
// accelerator tests. The tests steer it through `g_app` and drive it through the system
// queue as a user would.
#pragma once

#include "msg_recorder.h"

#include "win16/gdi/screen.h"
#include "win16/user/menu_internal.h"
#include "win16/user/resource_formats.h"
#include "win16/win16.h"

#include <vector>

namespace menutest {

inline constexpr WORD ID_ICON_SETTINGS = 0x8000;
inline constexpr WORD ID_ICON_DEFAULT = 0x8001;
inline constexpr WORD ID_OPTION_HIDE = 0x8002;
inline constexpr WORD ID_APP_ABOUT = 0xE140;
inline constexpr WORD ID_APP_EXIT = 0xE141;
inline constexpr WORD ID_HELP_INDEX = 0xE142;
inline constexpr WORD ID_HELP_USING = 0xE143;
inline constexpr WORD ID_CONTEXT_HELP = 0xE144;
inline constexpr WORD ID_HELP = 0xE145;
// Commands of the extra accelerator entries, in no menu.
inline constexpr WORD ID_ALT_Q = 0x9000;
inline constexpr WORD ID_CHAR_A = 0x9001;
inline constexpr WORD ID_ALT_CHAR_B = 0x9002;
inline constexpr int kPaneId = 5;
inline constexpr UINT kMakeDocument = WM_USER + 10;

// Item texts in code page 932.
inline constexpr char kIcon[] = "\xB1\xB2\xBA\xDD(\x1E" "F\x1F\xCC)";
inline constexpr char kSettings[] = "\x90\xDD\x92\xE8(\x1ES\x1F\xBE)...\x09" "Enter";
inline constexpr char kDefault[] = "\x83" "f\x83t\x83H\x83\x8B\x83g\x82\xC9\x96\xDF\x82\xB7(\x1E" "D\x1F\xC3)\x09" "Del";
inline constexpr char kExit[] = "\x8FI\x97\xB9(\x1EX\x1F\xD8)";
inline constexpr char kOption[] = "\xB5\xCC\xDF\xBC\xAE\xDD(\x1EO\x1F\xB5)";
inline constexpr char kHide[] = "\x83" "E\x83" "B\x83\x93\x83h\x83" "E\x82\xF0\x89" "B\x82\xB7(\x1EH\x1F\xB6)";
inline constexpr char kHelp[] = "\xCD\xD9\xCC\xDF(\x1EH\x1F\xCD)";
inline constexpr char kContents[] = "\x96\xDA\x8E\x9F(\x1E" "C\x1F\xD3)";
inline constexpr char kUsing[] = "\x83w\x83\x8B\x83v\x82\xCC\x8Eg\x82\xA2\x95\xFB(\x1EH\x1F\xCD)";
inline constexpr char kAbout[] = "\x83o\x81[\x83W\x83\x87\x83\x93\x8F\xEE\x95\xF1(\x1E" "A\x1F\xCA)...";

inline std::vector<win16::MenuItemTemplate> MainMenuTemplate() {
    using T = win16::MenuItemTemplate;
    T separator;
    return {
        T{MF_POPUP, 0, kIcon, {T{0, ID_ICON_SETTINGS, kSettings, {}}, T{0, ID_ICON_DEFAULT, kDefault, {}},
                               separator, T{0, ID_APP_EXIT, kExit, {}}}},
        T{MF_POPUP, 0, kOption, {T{0, ID_OPTION_HIDE, kHide, {}}}},
        T{MF_POPUP, 0, kHelp, {T{0, ID_HELP_INDEX, kContents, {}}, T{0, ID_HELP_USING, kUsing, {}},
                               separator, T{0, ID_APP_ABOUT, kAbout, {}}}},
    };
}

inline std::vector<win16::AccelEntry> AcceleratorEntries() {
    return {
        {FVIRTKEY | FNOINVERT, VK_DELETE, ID_ICON_DEFAULT},
        {FVIRTKEY | FNOINVERT, VK_F1, ID_HELP},
        {FVIRTKEY | FNOINVERT | FSHIFT, VK_F1, ID_CONTEXT_HELP},
        {FVIRTKEY | FNOINVERT, VK_RETURN, ID_ICON_SETTINGS},
        {FVIRTKEY | FCONTROL, 'O', ID_OPTION_HIDE},  // the bar item is highlighted meanwhile
        {FVIRTKEY | FALT | FNOINVERT, 'Q', ID_ALT_Q},
        {0, 'a', ID_CHAR_A},
        {FALT, 'b', ID_ALT_CHAR_B},
        {FVIRTKEY | FCONTROL | FNOINVERT, VK_F4, SC_CLOSE},  // a system-menu command
    };
}

// What the program does and saw. One test runs at a time; the tasks pass one baton.
struct AppControl {
    WORD greyOnInit = 0;  // greyed by WM_INITMENUPOPUP of the first popup
    int translated = 0;   // keys that TranslateAccelerator took
    std::vector<WORD> commands;
    std::vector<bool> barHilitedDuringCommand;  // the Options bar item, as each command ran
};
inline AppControl g_app;

inline LRESULT AppProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITMENUPOPUP:
        if (LOWORD(lParam) == 0 && !HIWORD(lParam) && g_app.greyOnInit)
            EnableMenuItem(HMENU(WORD(wParam)), g_app.greyOnInit, MF_BYCOMMAND | MF_GRAYED);
        return 0;
    case WM_COMMAND:
        g_app.commands.push_back(WORD(wParam));
        g_app.barHilitedDuringCommand.push_back((GetMenuState(GetMenu(hwnd), 1, MF_BYPOSITION) & MF_HILITE) != 0);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case kMakeDocument:  // a child with a caption and a system menu of its own
        return CreateWindow("Pane", "Doc", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 20, 20,
                            160, 80, hwnd, HMENU(6), HINSTANCE(WORD(GetWindowWord(hwnd, GWW_HINSTANCE))), nullptr)
            .value();
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline int MenuAppMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    WNDCLASS wc;
    wc.lpfnWndProc = AppProc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
    wc.lpszClassName = "MenuApp";
    RegisterClass(&wc);
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Pane";
    RegisterClass(&wc);
    HMENU menu = LoadMenu(instance, MAKEINTRESOURCE(2));
    HWND main = CreateWindow("MenuApp", "Menu test", WS_OVERLAPPEDWINDOW, 40, 40, 360, 220, HWND(), menu,
                             instance, nullptr);
    CreateWindow("Pane", "", WS_CHILD | WS_VISIBLE, 200, 100, 60, 40, main, HMENU(kPaneId), instance, nullptr);
    HACCEL accel = LoadAccelerators(instance, MAKEINTRESOURCE(2));
    ShowWindow(main, cmdShow);
    UpdateWindow(main);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        if (TranslateAccelerator(main, accel, &m)) {
            g_app.translated += 1;
            continue;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

class MenuTest : public msgtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_app = AppControl();
        win16::SetScreenSize(640, 480);
        win16::ModuleDesc desc{"MENUAPP", {}, MenuAppMain};
        desc.resources.push_back({RT_MENU, 2, "", win16::BuildMenuTemplate(MainMenuTemplate())});
        desc.resources.push_back({RT_ACCELERATOR, 2, "", win16::BuildAcceleratorTable(AcceleratorEntries())});
        // Damaged copies: the menu's last level never ends, the table has no end mark.
        std::vector<BYTE> menu = win16::BuildMenuTemplate(MainMenuTemplate());
        menu.resize(menu.size() - 3);
        desc.resources.push_back({RT_MENU, 7, "", menu});
        std::vector<BYTE> accel = win16::BuildAcceleratorTable(AcceleratorEntries());
        accel[accel.size() - 5] &= BYTE(~win16::kAccelEnd);
        desc.resources.push_back({RT_ACCELERATOR, 7, "", accel});
        ASSERT_TRUE(win16::RegisterModule(desc));
        ASSERT_NE(win16::StartProgram("MENUAPP", "C:\\MENUAPP.EXE", SW_SHOWNORMAL), 0);
        win16::RunUntilIdle();
        m_main = FindWindow("MenuApp", nullptr);
        for (const win16::TaskInfo& t : win16::Tasks())
            m_instance = t.instance;
        ASSERT_TRUE(m_main);
        m_bar = GetMenu(m_main);
        ASSERT_TRUE(m_bar);
    }

    static void Press(WORD vk) {
        win16::PostKeyEvent(vk, true);
        win16::PostKeyEvent(vk, false);
        win16::RunUntilIdle();
    }
    // A key with modifiers held around it (VK_SHIFT, VK_CONTROL, VK_MENU).
    static void Chord(std::initializer_list<WORD> modifiers, WORD vk) {
        for (WORD m : modifiers)
            win16::PostKeyEvent(m, true);
        win16::PostKeyEvent(vk, true);
        win16::PostKeyEvent(vk, false);
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
            win16::PostKeyEvent(*it, false);
        win16::RunUntilIdle();
    }
    // A character that no key makes, as the host's `type` gives it (keys make theirs in
    // TranslateMessage).
    static void Char(BYTE c) {
        win16::PostCharEvent(c);
        win16::RunUntilIdle();
    }
    static void Click(POINT p) {
        win16::PostMouseButton(win16::MouseButton::Left, true, p);
        win16::PostMouseButton(win16::MouseButton::Left, false, p);
        win16::RunUntilIdle();
    }
    static POINT Centre(const RECT& r) { return {INT16((r.left + r.right) / 2), INT16((r.top + r.bottom) / 2)}; }

    POINT BarItem(int index) const {
        std::vector<RECT> rects = win16::user::MenuBarItemRects(win16::user::Get(m_main));
        EXPECT_LT(std::size_t(index), rects.size());
        return std::size_t(index) < rects.size() ? Centre(rects[std::size_t(index)]) : POINT{};
    }
    // The open popup window, 0 when none is open.
    static HWND OpenPopup() { return FindWindow(win16::user::kPopupMenuClass, nullptr); }
    static HMENU OpenPopupMenu() {
        HWND popup = OpenPopup();
        return popup ? HMENU(GetWindowWord(popup, 0)) : HMENU();
    }
    static POINT PopupItem(int index) {
        HWND popup = OpenPopup();
        EXPECT_TRUE(popup);
        std::vector<RECT> rects = win16::user::PopupItemRects(HMENU(GetWindowWord(popup, 0)));
        if (!popup || std::size_t(index) >= rects.size())
            return POINT{};
        POINT p = Centre(rects[std::size_t(index)]);
        ClientToScreen(popup, &p);
        return p;
    }
    // The selected item of the open popup, -1 for none.
    static int SelectedItem() {
        HMENU menu = OpenPopupMenu();
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_HILITE)
                return i;
        return -1;
    }

    HWND m_main;
    HMENU m_bar;
    HINSTANCE m_instance;
};

}  // namespace menutest
