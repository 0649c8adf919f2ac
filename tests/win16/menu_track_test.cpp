// The menu loop: opening by mouse and keyboard with the messages the owner hears, access
// keys with 0x1E and 0x1F, greyed items, the system menu, and the loop's modality (it
// dispatches the program's other messages and lets other tasks run).
#include "menu_fixture.h"

#include "win16/kernel/accounting.h"

#include <algorithm>
#include <functional>

namespace {

using namespace menutest;
using namespace msgtest;

// WM_ENTERIDLE comes as often as the loop waits (the last test below checks it).
void IgnoreNoise(Recorder& rec) {
    for (UINT m : {WM_ENTERIDLE, WM_NCHITTEST, WM_MOUSEACTIVATE, WM_MOUSEMOVE, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                   WM_NCPAINT, WM_ERASEBKGND, WM_PAINT, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,
                   WM_KILLFOCUS, WM_GETTEXT, WM_MOVE, WM_SIZE, WM_GETMINMAXINFO, WM_SHOWWINDOW})
        rec.Ignore(m);
}

constexpr unsigned kMenuMsg = sent | defwinproc | wparam | lparam;

TEST_F(MenuTest, AltThenArrowsAndEnterChooseAnItem) {
    HMENU icon = GetSubMenu(m_bar, 0);
    Recorder rec;
    rec.Watch(m_main);
    IgnoreNoise(rec);
    Press(VK_MENU);
    EXPECT_FALSE(OpenPopup());  // the bar is selected, no popup is open
    EXPECT_EQ(GetMenuState(m_bar, 0, MF_BYPOSITION) & MF_HILITE, UINT(MF_HILITE));
    Press(VK_DOWN);
    EXPECT_EQ(OpenPopupMenu(), icon);
    EXPECT_EQ(SelectedItem(), 0);
    Press(VK_DOWN);
    Press(VK_RETURN);
    // The order of a keyboard menu on Windows 3.1: the loop starts in DefWindowProc's
    // SC_KEYMENU, WM_INITMENU first, WM_INITMENUPOPUP just before the popup shows, and the
    // command posted after the loop has ended.
    const Expected kKeyboard[] = {
        {WM_SYSKEYDOWN, posted | wparam, VK_MENU},
        {WM_SYSKEYUP, posted | wparam, VK_MENU},
        {WM_SYSCOMMAND, sent | defwinproc | wparam, SC_KEYMENU},
        {WM_INITMENU, sent | defwinproc | wparam, m_bar.value()},
        {WM_MENUSELECT, kMenuMsg, icon.value(), MAKELPARAM(MF_POPUP | MF_HILITE, m_bar.value())},
        {WM_INITMENUPOPUP, kMenuMsg, icon.value(), MAKELPARAM(0, FALSE)},
        {WM_MENUSELECT, kMenuMsg, ID_ICON_SETTINGS, MAKELPARAM(MF_HILITE, icon.value())},
        {WM_MENUSELECT, kMenuMsg, ID_ICON_DEFAULT, MAKELPARAM(MF_HILITE, icon.value())},
        {WM_MENUSELECT, kMenuMsg, 0, MAKELPARAM(0xFFFF, 0)},
        {WM_COMMAND, posted | wparam | lparam, ID_ICON_DEFAULT, 0},
        {WM_KEYUP, posted | wparam, VK_RETURN},
    };
    EXPECT_TRUE(rec.Matches(kKeyboard, "Alt, Down, Down, Enter"));
    EXPECT_FALSE(OpenPopup());
    EXPECT_EQ(GetMenuState(m_bar, 0, MF_BYPOSITION) & MF_HILITE, 0u);
    EXPECT_EQ(GetMenuState(icon, ID_ICON_DEFAULT, MF_BYCOMMAND) & MF_HILITE, 0u);
    EXPECT_EQ(g_app.translated, 0);  // the loop took the keys, not the accelerators
}

TEST_F(MenuTest, AClickOnTheBarOpensThePopupAndAClickOnAnItemChoosesIt) {
    HMENU icon = GetSubMenu(m_bar, 0);
    Recorder rec;
    rec.Watch(m_main);
    IgnoreNoise(rec);
    Click(BarItem(0));
    ASSERT_EQ(OpenPopupMenu(), icon);
    EXPECT_EQ(SelectedItem(), -1);  // opened by the mouse: nothing selected yet
    // The popup hangs under its bar item.
    RECT popup;
    GetWindowRect(OpenPopup(), &popup);
    RECT item = win16::user::MenuBarItemRects(win16::user::Get(m_main))[0];
    EXPECT_EQ(popup.left, item.left);
    EXPECT_EQ(popup.top, item.bottom + 1);
    Click(PopupItem(3));
    const Expected kMouse[] = {
        {WM_NCLBUTTONDOWN, posted | wparam, HTMENU},
        {WM_SYSCOMMAND, sent | defwinproc | wparam, SC_MOUSEMENU | HTMENU},
        {WM_INITMENU, sent | defwinproc | wparam, m_bar.value()},
        {WM_MENUSELECT, kMenuMsg, icon.value(), MAKELPARAM(MF_POPUP | MF_HILITE, m_bar.value())},
        {WM_INITMENUPOPUP, kMenuMsg, icon.value(), MAKELPARAM(0, FALSE)},
        {WM_MENUSELECT, kMenuMsg, ID_APP_EXIT, MAKELPARAM(MF_HILITE, icon.value())},
        {WM_MENUSELECT, kMenuMsg, 0, MAKELPARAM(0xFFFF, 0)},
        {WM_COMMAND, posted | wparam | lparam, ID_APP_EXIT, 0},
    };
    EXPECT_TRUE(rec.Matches(kMouse, "click on the bar, click on Exit"));
    EXPECT_FALSE(OpenPopup());
    EXPECT_FALSE(GetCapture());
}

TEST_F(MenuTest, PressDragAndReleaseChoosesAndPressingOutsideCloses) {
    win16::PostMouseButton(win16::MouseButton::Left, true, BarItem(1));
    win16::PostMouseMove(BarItem(2));  // across the bar: the Help popup replaces Options
    win16::RunUntilIdle();
    EXPECT_EQ(OpenPopupMenu(), GetSubMenu(m_bar, 2));
    win16::PostMouseMove(PopupItem(1));
    win16::PostMouseButton(win16::MouseButton::Left, false, PopupItem(1));
    win16::RunUntilIdle();
    EXPECT_EQ(g_app.commands, std::vector<WORD>{ID_HELP_USING});

    Click(BarItem(0));
    ASSERT_TRUE(OpenPopup());
    Click(POINT{600, 400});  // the desktop
    EXPECT_FALSE(OpenPopup());
    Click(BarItem(0));
    Click(BarItem(0));  // a second press on the open item closes it
    EXPECT_FALSE(OpenPopup());
    EXPECT_EQ(g_app.commands, std::vector<WORD>{ID_HELP_USING});
    EXPECT_FALSE(GetCapture());
}

TEST_F(MenuTest, AccessKeysWithEitherMarkOpenAndChoose) {
    struct Case {
        const char* keys;
        std::function<void()> type;
        WORD command;
    } cases[] = {
        {"Alt+F, the key X", [] { Chord({VK_MENU}, 'F'); Press('X'); }, ID_APP_EXIT},
        {"Alt+F, the character x", [] { Chord({VK_MENU}, 'F'); Char('x'); }, ID_APP_EXIT},
        // Alt ends an open menu (as F10 does); the next Alt+letter starts anew.
        {"Alt+F, Alt+O, H", [] { Chord({VK_MENU}, 'F'); Chord({VK_MENU}, 'O'); Char('h'); }, ID_OPTION_HIDE},
        {"Alt, kana fu, kana ri", [] { Press(VK_MENU); Char(0xCC); Char(0xD8); }, ID_APP_EXIT},
        {"F10, O, H", [] { Press(VK_F10); Press('O'); Press('H'); }, ID_OPTION_HIDE},
        {"Alt with kana o as the character, kana ka",
         [] {
             win16::PostKeyEvent(VK_MENU, true);
             win16::PostCharEvent(0xB5);
             win16::PostKeyEvent(VK_MENU, false);
             win16::RunUntilIdle();
             Char(0xB6);
         },
         ID_OPTION_HIDE},
        {"Alt+H, H", [] { Chord({VK_MENU}, 'H'); Char('H'); }, ID_HELP_USING},
        // A keyboard that sends the character with Alt too: the h chooses nothing twice.
        {"Alt+H with the character h, then C",
         [] {
             win16::PostKeyEvent(VK_MENU, true);
             win16::PostKeyEvent('H', true);
             win16::PostCharEvent('h');
             win16::PostKeyEvent('H', false);
             win16::PostKeyEvent(VK_MENU, false);
             win16::RunUntilIdle();
             Char('c');
         },
         ID_HELP_INDEX},
        {"Alt, Right, Right, Down, Up, Enter",
         [] { for (WORD vk : {VK_MENU, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_UP, VK_RETURN}) Press(vk); },
         ID_APP_ABOUT},
        {"Alt, Down, Right (the next popup opens), Enter",
         [] { for (WORD vk : {VK_MENU, VK_DOWN, VK_RIGHT, VK_RETURN}) Press(vk); }, ID_OPTION_HIDE},
        {"Alt, Left, Left (past the system menu to the last popup), Down, Enter",
         [] { for (WORD vk : {VK_MENU, VK_LEFT, VK_LEFT, VK_DOWN, VK_RETURN}) Press(vk); }, ID_HELP_INDEX},
        {"Alt, Down, Esc, Right, Enter, Enter",
         [] { for (WORD vk : {VK_MENU, VK_DOWN, VK_ESCAPE, VK_RIGHT, VK_RETURN, VK_RETURN}) Press(vk); },
         ID_OPTION_HIDE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        g_app.commands.clear();
        c.type();
        EXPECT_EQ(g_app.commands, std::vector<WORD>{c.command});
        EXPECT_FALSE(OpenPopup());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(GetMenuState(m_bar, UINT(i), MF_BYPOSITION) & MF_HILITE, 0u);
    }
    // A letter that names no bar item starts no loop; Esc leaves a loop without a command.
    g_app.commands.clear();
    Chord({VK_MENU}, 'Z');
    EXPECT_FALSE(GetCapture());
    Press(VK_MENU);
    Press(VK_ESCAPE);
    EXPECT_FALSE(GetCapture());
    EXPECT_TRUE(g_app.commands.empty());
}

TEST_F(MenuTest, GreyedItemsAreSelectedButSendNothing) {
    g_app.greyOnInit = ID_ICON_SETTINGS;
    HMENU icon = GetSubMenu(m_bar, 0);
    Recorder rec;
    rec.Watch(m_main);
    IgnoreNoise(rec);
    rec.Ignore(WM_SYSKEYDOWN);
    rec.Ignore(WM_SYSKEYUP);
    rec.Ignore(WM_KEYUP);
    rec.Ignore(WM_SYSCOMMAND);
    rec.Ignore(WM_INITMENU);
    Chord({VK_MENU}, 'F');
    Press(VK_RETURN);  // on the greyed first item
    Char('s');         // its access key
    EXPECT_EQ(OpenPopupMenu(), icon);
    Press(VK_ESCAPE);  // the popup closes, the bar stays selected
    EXPECT_FALSE(OpenPopup());
    EXPECT_EQ(GetMenuState(m_bar, 0, MF_BYPOSITION) & MF_HILITE, UINT(MF_HILITE));
    Press(VK_ESCAPE);
    const Expected kGreyed[] = {
        {WM_MENUSELECT, kMenuMsg, icon.value(), MAKELPARAM(MF_POPUP | MF_HILITE, m_bar.value())},
        {WM_INITMENUPOPUP, kMenuMsg, icon.value(), MAKELPARAM(0, FALSE)},
        {WM_MENUSELECT, kMenuMsg, ID_ICON_SETTINGS, MAKELPARAM(MF_GRAYED | MF_HILITE, icon.value())},
        {WM_MENUSELECT, kMenuMsg, 0, MAKELPARAM(0xFFFF, 0)},
    };
    EXPECT_TRUE(rec.Matches(kGreyed, "Enter and the access key on a greyed item"));

    Click(BarItem(0));
    Click(PopupItem(0));  // greyed: the menu stays open
    EXPECT_TRUE(OpenPopup());
    Click(PopupItem(2));  // the separator
    EXPECT_TRUE(OpenPopup());
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_FALSE(OpenPopup());
    EXPECT_TRUE(g_app.commands.empty());
}

TEST_F(MenuTest, TheSystemMenuMinimisesMaximisesRestoresAndCloses) {
    struct Step {
        BYTE key;
        UINT grayedBefore;  // system-menu items greyed when the popup opens
        bool iconic, zoomed;
    } steps[] = {
        {'n', 1u << 0, true, false},             // Restore greyed on a normal window
        {'r', 1u << 1, false, false},            // iconic: Minimise greyed
        {'x', 1u << 0, false, true},
        {'r', 1u << 2, false, false},            // zoomed: Maximise greyed
    };
    const UINT commands[] = {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        Chord({VK_MENU}, VK_SPACE);
        HMENU system = OpenPopupMenu();
        ASSERT_TRUE(system);
        UINT grayed = 0;
        for (int i = 0; i < 3; ++i)
            if (GetMenuState(system, commands[i], MF_BYCOMMAND) & MF_GRAYED)
                grayed |= 1u << i;
        EXPECT_EQ(grayed, s.grayedBefore);
        Press(WORD(s.key - 'a' + 'A'));  // also on an iconic window, which has no focus
        EXPECT_FALSE(OpenPopup());
        // Minimising the only window leaves none active; the user selects the icon again.
        if (IsIconic(m_main))
            SetActiveWindow(m_main);
        EXPECT_EQ(bool(IsIconic(m_main)), s.iconic);
        EXPECT_EQ(bool(IsZoomed(m_main)), s.zoomed);
    }
    // The loop's own system menu is gone with it; the program holds only its bar.
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Menu), 0);
    EXPECT_EQ(win16::HeldBy("MENUAPP", win16::Held::Menu), 4);

    Recorder rec;
    rec.Watch(m_main);
    IgnoreNoise(rec);
    RECT box = win16::nonclient::ComputeLayout(win16::user::FrameOf(win16::user::Get(m_main))).sysMenu;
    Click(Centre(box));
    ASSERT_TRUE(OpenPopup());
    Click(PopupItem(6));  // Close, after Restore, Move, Size, Minimise, Maximise and a line
    const Expected kClose[] = {
        {WM_NCLBUTTONDOWN, posted | wparam, HTSYSMENU},
        {WM_SYSCOMMAND, sent | defwinproc | wparam, SC_MOUSEMENU | HTSYSMENU},
        {WM_INITMENU, sent | defwinproc},
        {WM_MENUSELECT, sent | defwinproc},
        {WM_INITMENUPOPUP, sent | defwinproc | lparam, 0, MAKELPARAM(0, TRUE)},
        {WM_MENUSELECT, sent | defwinproc | wparam, SC_CLOSE},
        {WM_MENUSELECT, kMenuMsg, 0, MAKELPARAM(0xFFFF, 0)},
        {WM_SYSCOMMAND, posted | wparam, SC_CLOSE},
        {WM_CLOSE, sent | defwinproc},
        {WM_DESTROY, sent | defwinproc},
        {WM_NCDESTROY, sent | defwinproc},
    };
    // The system menu's handle is the loop's own: its flags are checked apart.
    auto select = std::find_if(rec.Log().begin(), rec.Log().end(),
                               [](const Recorded& r) { return r.message == WM_MENUSELECT; });
    ASSERT_NE(select, rec.Log().end());
    EXPECT_EQ(LOWORD(select->lParam), MF_POPUP | MF_HILITE | MF_SYSMENU);
    EXPECT_EQ(select->wParam, HIWORD(select->lParam));  // the system menu names itself
    EXPECT_TRUE(rec.Matches(kClose, "the system-menu box, then Close"));
    EXPECT_FALSE(IsWindow(m_main));
    EXPECT_TRUE(win16::Tasks().empty());
}

TEST_F(MenuTest, AChildsSystemMenuIsItsOwn) {
    HWND doc = HWND(WORD(SendMessage(m_main, kMakeDocument, 0, 0)));
    ASSERT_TRUE(doc);
    win16::RunUntilIdle();
    Recorder rec;
    rec.Watch(doc);
    rec.Watch(m_main);
    IgnoreNoise(rec);
    rec.Ignore(WM_PARENTNOTIFY);
    RECT box = win16::nonclient::ComputeLayout(win16::user::FrameOf(win16::user::Get(doc))).sysMenu;
    Click(Centre(box));
    ASSERT_TRUE(OpenPopup());
    EXPECT_TRUE(GetMenuState(OpenPopupMenu(), SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);  // no maximise box
    Click(PopupItem(6));  // Close, after Restore, Move, Size, Minimise, Maximise and a line
    const Expected kChild[] = {
        {WM_NCLBUTTONDOWN, posted | wparam, HTSYSMENU},
        {WM_SYSCOMMAND, sent | defwinproc | wparam, SC_MOUSEMENU | HTSYSMENU},
        {WM_INITMENU, sent | defwinproc},
        {WM_MENUSELECT, sent | defwinproc},
        {WM_INITMENUPOPUP, sent | defwinproc | lparam, 0, MAKELPARAM(0, TRUE)},
        {WM_MENUSELECT, sent | defwinproc | wparam, SC_CLOSE},
        {WM_MENUSELECT, kMenuMsg, 0, MAKELPARAM(0xFFFF, 0)},
        {WM_SYSCOMMAND, posted | wparam, SC_CLOSE},
        {WM_CLOSE, sent | defwinproc},
        {WM_DESTROY, sent | defwinproc},
        {WM_NCDESTROY, sent | defwinproc},
    };
    EXPECT_TRUE(rec.Matches(kChild, "a child's system-menu box, then Close"));
    EXPECT_FALSE(IsWindow(doc));
    EXPECT_TRUE(IsWindow(m_main));
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Menu), 0);
}

TEST_F(MenuTest, ADoubleClickOnTheSystemBoxCloses) {
    RECT box = win16::nonclient::ComputeLayout(win16::user::FrameOf(win16::user::Get(m_main))).sysMenu;
    Click(Centre(box));
    win16::AdvanceClock(win16::kDoubleClickTime);
    Click(Centre(box));  // too slow: the second press only closes the menu
    EXPECT_FALSE(OpenPopup());
    EXPECT_TRUE(IsWindow(m_main));
    Click(Centre(box));
    Click(Centre(box));
    EXPECT_FALSE(IsWindow(m_main));
    EXPECT_TRUE(win16::Tasks().empty());
}

TEST_F(MenuTest, TheSessionEndsWhileAMenuIsOpen) {
    Chord({VK_MENU}, 'F');
    ASSERT_TRUE(OpenPopup());
    EXPECT_TRUE(win16::EndSession(false));
    EXPECT_TRUE(win16::Tasks().empty());
    EXPECT_FALSE(OpenPopup());
    EXPECT_FALSE(GetCapture());
}

TEST_F(MenuTest, AltF4FromAChildClosesTheTopLevelWindow) {
    SetFocus(GetDlgItem(m_main, kPaneId));
    Chord({VK_MENU}, VK_F4);
    EXPECT_FALSE(IsWindow(m_main));
    EXPECT_TRUE(win16::Tasks().empty());
}

TEST_F(MenuTest, KeysFromAFocusedChildReachTheFramesMenu) {
    SetFocus(GetDlgItem(m_main, kPaneId));
    Chord({VK_MENU}, 'O');
    EXPECT_EQ(OpenPopupMenu(), GetSubMenu(m_bar, 1));
    Press(VK_RETURN);
    EXPECT_EQ(g_app.commands, std::vector<WORD>{ID_OPTION_HIDE});
}

TEST_F(MenuTest, TheLoopDispatchesOtherMessagesAndOtherTasksRun) {
    ASSERT_NE(win16::StartProgram("MENUAPP", "C:\\MENUAPP.EXE", SW_SHOWNOACTIVATE), 0);
    win16::RunUntilIdle();
    HWND other;
    for (HWND h = GetTopWindow(HWND()); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h != m_main && GetMenu(h))
            other = h;
    ASSERT_TRUE(other);
    SetActiveWindow(m_main);
    Chord({VK_MENU}, 'F');
    ASSERT_TRUE(OpenPopup());

    Recorder rec;
    rec.Watch(m_main);
    rec.Watch(other);
    IgnoreNoise(rec);
    // The owner's message is dispatched by the loop as by the program's own loop (not as
    // from DefWindowProc); the other task's window gets its own meanwhile.
    PostMessage(m_main, WM_USER + 1, 0, 0);
    win16::RunUntilIdle();
    const Expected kOwner[] = {{WM_USER + 1, posted}};
    EXPECT_TRUE(rec.Matches(kOwner, "the owner's message while its menu is open"));
    PostMessage(other, WM_USER + 2, 0, 0);
    win16::RunUntilIdle();
    const Expected kOther[] = {{WM_USER + 2, posted}};
    EXPECT_TRUE(rec.Matches(kOther, "another task's message while the menu is open"));
    EXPECT_TRUE(OpenPopup());

    // The owner destroyed while its menu is open: the loop ends, its popup goes.
    PostMessage(m_main, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_FALSE(IsWindow(m_main));
    EXPECT_FALSE(OpenPopup());
    EXPECT_EQ(win16::Tasks().size(), 1u);
    EXPECT_FALSE(GetCapture());
    EXPECT_EQ(win16::HeldBy("MENUAPP", win16::Held::Menu), 4);  // the other instance's
}

}  // namespace

namespace {

using namespace menutest;
using namespace msgtest;

std::vector<std::pair<int, UINT>> s_filtered;  // (code, message) of each key the hook saw

LRESULT CALLBACK RecordKeysFilter(int code, WPARAM, LPARAM lParam) {
    UINT message = reinterpret_cast<const MSG*>(lParam)->message;
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        s_filtered.push_back({code, message});
    return 0;
}

// The menu runs in the platform's one modal loop: the task's message-filter hooks see its
// messages as MSGF_MENU, and the owner hears WM_ENTERIDLE, naming the open popup, whenever
// the loop waits.
TEST_F(MenuTest, TheLoopCallsTheMessageFilterAndTellsTheOwnerWhenIdle) {
    s_filtered.clear();
    ASSERT_EQ(win16::Tasks().size(), 1u);
    HHOOK hook = SetWindowsHookEx(WH_MSGFILTER, RecordKeysFilter, HINSTANCE(),
                                  HTASK(WORD(win16::Tasks()[0].task)));
    ASSERT_NE(hook, 0u);
    Recorder rec;
    rec.Watch(m_main);
    Press(VK_MENU);  // the loop starts after the key goes up
    Press(VK_DOWN);
    HWND popup = OpenPopup();
    ASSERT_TRUE(popup);
    Press(VK_ESCAPE);  // closes the popup
    Press(VK_ESCAPE);  // ends the loop; its key going up is the window's again
    const std::vector<std::pair<int, UINT>> kFiltered = {
        {MSGF_MENU, WM_KEYDOWN}, {MSGF_MENU, WM_KEYUP}, {MSGF_MENU, WM_KEYDOWN},
        {MSGF_MENU, WM_KEYUP},   {MSGF_MENU, WM_KEYDOWN},
    };
    EXPECT_EQ(s_filtered, kFiltered);
    bool idleWithPopup = false;
    for (const Recorded& r : rec.Log()) {
        if (r.message != WM_ENTERIDLE)
            continue;
        EXPECT_EQ(r.wParam, WPARAM(MSGF_MENU));
        idleWithPopup = idleWithPopup || LOWORD(r.lParam) == popup.value();
    }
    EXPECT_TRUE(idleWithPopup);
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
}

}  // namespace
