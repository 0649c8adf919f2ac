// Input through the system queue: hit testing, activation by a click, double clicks,
// keys to the focus window, GetKeyState, capture, minimised and disabled windows.
#include "msg_recorder.h"

#include "win16/gdi/screen.h"
#include "win16/kernel/instance.h"
#include "win16/win16.h"

namespace {

using namespace msgtest;

// Drives a small program with mouse and key events made by the host and checks which messages
// reach its windows. The fixture starts the program, which creates a main window with a child pane
// and then runs its own message loop. The helpers post events and run the platform until it is
// idle, so the messages have been handled when they return. A Recorder logs the watched windows
// meanwhile, and each test compares the log, or the resulting window state, with what it expects.
win16::Global<int> g_nShiftSeen(0);
// A plain global: the test sets it from outside the program's task, and InputProc reads it inside.
LRESULT g_mainMouseActivate = 0;  // what the main window answers; 0: DefWindowProc's

LRESULT InputProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The pane uses this procedure too, but lets DefWindowProc ask its parent, so only the
    // top-level window gives the chosen answer.
    if (msg == WM_MOUSEACTIVATE && !GetParent(hwnd) && g_mainMouseActivate)
        return g_mainMouseActivate;
    // GetKeyState is negative while the key is down.
    if (msg == WM_KEYDOWN && wParam == 'A' && GetKeyState(VK_SHIFT) < 0)
        g_nShiftSeen += 1;
    // Read through a message because the count belongs to the program's instance, whose data is in
    // place while its procedure runs.
    if (msg == WM_USER)
        return g_nShiftSeen;
    // The pane gets WM_DESTROY as well; only the top-level window may end the message loop.
    if (msg == WM_DESTROY && !GetParent(hwnd))
        PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int InputMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = InputProc;
    wc.hInstance = instance;
    wc.lpszClassName = "Input";
    RegisterClass(&wc);
    // Pane differs from Input only in its name and in lacking CS_DBLCLKS, which the double-click
    // test relies on.
    wc.style = 0;
    wc.lpszClassName = "Pane";
    RegisterClass(&wc);
    char title[16];
    // The task number tells instances apart; Start builds the same title to find the window, so
    // the two must agree. The buffer has room for nine digits after "Input ".
    wsprintf(title, "Input %d", GetCurrentTask().value());
    HWND main = CreateWindow("Input", title, WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, HWND(), HMENU(), instance,
                             nullptr);
    // For a child the menu argument is its id; SetUp finds the pane by this 5.
    CreateWindow("Pane", "pane", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, main, HMENU(5), instance, nullptr);
    ShowWindow(main, cmdShow);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        // Makes the WM_CHAR messages the key tests expect; dispatching alone would give only key
        // downs and ups.
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

class Input : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Large enough for all the windows the tests place, the farthest ending at (500, 400).
        win16::SetScreenSize(640, 480);
        win16::ModuleDesc desc{"INPUT", {}, InputMain};
        ASSERT_TRUE(win16::RegisterModule(desc));
        m_main = Start(SW_SHOWNORMAL);
        m_pane = GetDlgItem(m_main, 5);
        ASSERT_TRUE(m_pane);
    }
    HWND Start(int show) {
        int task = win16::StartProgram("INPUT", "C:\\INPUT.EXE", show);
        // The new task has to run before its window exists to be found.
        win16::RunUntilIdle();
        std::string title = "Input " + std::to_string(task);
        return FindWindow("Input", title.c_str());
    }
    // Posted mouse events take screen coordinates; converting from the client area keeps the tests
    // independent of border and caption sizes.
    static POINT InClient(HWND hwnd, int x, int y) {
        POINT p{INT16(x), INT16(y)};
        ClientToScreen(hwnd, &p);
        return p;
    }
    // The clock does not move here, so two calls at one point make a double click unless the test
    // advances it between them.
    static void Click(POINT p) {
        win16::PostMouseButton(win16::MouseButton::Left, true, p);
        win16::PostMouseButton(win16::MouseButton::Left, false, p);
        win16::RunUntilIdle();
    }
    static void Key(WORD vk, bool down) {
        win16::PostKeyEvent(vk, down);
        win16::RunUntilIdle();
    }
    // WM_ACTIVATE and WM_MOUSEACTIVATE are left out because the click test checks them; tests that
    // don't care ignore them on their own.
    static void IgnoreActivationNoise(Recorder& rec) {
        for (UINT m : {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCPAINT, WM_ERASEBKGND, WM_PAINT, WM_ACTIVATEAPP,
                       WM_NCACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_GETTEXT})
            rec.Ignore(m);
    }
    HWND m_main, m_pane;
};

TEST_F(Input, AClickActivatesTheWindowThenGoesToTheWindowUnderIt) {
    HWND other = Start(SW_SHOWNORMAL);  // another instance, on top and active
    // The main window covers (100, 100) to (400, 300), so this one starts just past its corner and
    // cannot take the click.
    MoveWindow(other, 400, 300, 100, 100, TRUE);
    win16::RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), other);
    Recorder rec;
    rec.Watch(m_pane);
    rec.MarkParent(m_main);
    IgnoreActivationNoise(rec);
    Click(InClient(m_pane, 4, 6));
    // The pane sits at (10, 10) in its parent, so its (4, 6) is the parent's (14, 16). Press and
    // release are each hit-tested, and the release carries 0 because the button is no longer down.
    const Expected kClick[] = {
        {WM_NCHITTEST, sent},
        {WM_MOUSEACTIVATE, sent},
        {WM_MOUSEACTIVATE, sent | parent | defwinproc},
        {WM_ACTIVATE, sent | parent | wparam, WA_CLICKACTIVE},
        // The parent hears of the press at the point in its own client coordinates.
        {WM_PARENTNOTIFY, sent | parent | wparam | lparam, WM_LBUTTONDOWN, MAKELPARAM(14, 16)},
        {WM_LBUTTONDOWN, posted | wparam | lparam, MK_LBUTTON, MAKELPARAM(4, 6)},
        {WM_NCHITTEST, sent},
        {WM_LBUTTONUP, posted | wparam | lparam, 0, MAKELPARAM(4, 6)},
    };
    EXPECT_TRUE(rec.Matches(kClick, "click"));
    EXPECT_EQ(GetActiveWindow(), m_main);
}

// What the pressed window's top-level parent answers to WM_MOUSEACTIVATE decides whether
// it is activated (and brought to the top) and whether the press still comes.
TEST_F(Input, TheAnswerToMouseActivateDecidesActivationAndThePress) {
    struct Case {
        LRESULT answer;
        bool activated;
        bool pressed;
    };
    const Case kCases[] = {
        {0, true, true},  // DefWindowProc: MA_ACTIVATE
        {MA_ACTIVATE, true, true},
        {MA_NOACTIVATE, false, true},
        {MA_ACTIVATEANDEAT, true, false},
        {MA_NOACTIVATEANDEAT, false, false},
    };
    HWND other = Start(SW_SHOWNORMAL);
    // It covers up to (300, 200), overlapping the main window, which starts at (100, 100).
    MoveWindow(other, 0, 0, 300, 200, TRUE);  // over the main window's top left
    for (const Case& c : kCases) {
        // An earlier case may have activated the main window, so each starts again with the other
        // one active.
        SetActiveWindow(other);
        win16::RunUntilIdle();
        ASSERT_EQ(GetActiveWindow(), other);
        g_mainMouseActivate = c.answer;
        Recorder rec;
        rec.Watch(m_main);
        rec.Only(WM_LBUTTONDOWN);
        // Every case clicks the same point and the clock stands still: without this the next press
        // could come as WM_LBUTTONDBLCLK, which the recorder does not count.
        win16::ForgetLastClick();
        // Client (250, 150) is at least (350, 250) on the screen, beyond the other window's corner
        // at (300, 200).
        Click(InClient(m_main, 250, 150));  // not under the other window
        g_mainMouseActivate = 0;
        EXPECT_EQ(GetActiveWindow() == m_main, c.activated) << c.answer;
        EXPECT_EQ(GetWindow(other, GW_HWNDFIRST) == m_main, c.activated) << c.answer;
        EXPECT_EQ(rec.Log().size(), c.pressed ? 1u : 0u) << c.answer;
    }
}

TEST_F(Input, DoubleClicksNeedTheClassStyleAndComeOnlyWhenQuick) {
    Recorder rec;
    rec.Watch(m_main);
    rec.Watch(m_pane);
    rec.Ignore(WM_NCHITTEST);
    rec.Ignore(WM_MOUSEACTIVATE);
    rec.Ignore(WM_PARENTNOTIFY);
    IgnoreActivationNoise(rec);
    // Outside the pane, which covers (10, 10) to (110, 60) of the client area.
    POINT inMain = InClient(m_main, 200, 120);
    Click(inMain);
    Click(inMain);
    Click(inMain);  // a third press starts a new pair
    const Expected kMain[] = {
        {WM_LBUTTONDOWN, posted}, {WM_LBUTTONUP, posted},
        {WM_LBUTTONDBLCLK, posted}, {WM_LBUTTONUP, posted},
        {WM_LBUTTONDOWN, posted}, {WM_LBUTTONUP, posted},
    };
    EXPECT_TRUE(rec.Matches(kMain, "CS_DBLCLKS"));

    // Keeps the last press in the main window from pairing with what follows.
    win16::AdvanceClock(1000);
    Click(InClient(m_pane, 5, 5));
    Click(InClient(m_pane, 5, 5));  // Pane has no CS_DBLCLKS
    win16::AdvanceClock(1000);
    Click(inMain);
    // A gap of exactly the double-click time already counts as two single clicks.
    win16::AdvanceClock(win16::kDoubleClickTime);
    Click(inMain);  // too late
    const Expected kRest[] = {
        {WM_LBUTTONDOWN, posted}, {WM_LBUTTONUP, posted},
        {WM_LBUTTONDOWN, posted}, {WM_LBUTTONUP, posted},
        {WM_LBUTTONDOWN, posted}, {WM_LBUTTONUP, posted},
        {WM_LBUTTONDOWN, posted}, {WM_LBUTTONUP, posted},
    };
    EXPECT_TRUE(rec.Matches(kRest, "no double clicks"));
}

TEST_F(Input, KeysGoToTheFocusWindowAndKeyStateFollowsThem) {
    SetFocus(m_pane);
    Recorder rec;
    rec.Watch(m_pane);
    Key(VK_SHIFT, true);
    Key('A', true);
    Key('A', false);
    Key(VK_SHIFT, false);
    Key('A', true);
    Key('A', false);
    Key(VK_RETURN, true);
    Key(VK_RETURN, false);
    // Characters from the host come as they are, with no key.
    win16::PostCharEvent(0x83);
    win16::PostCharEvent(0x41);
    win16::RunUntilIdle();
    // Both presses of the letter key carry 'A' as the key code; only WM_CHAR shows the case, 'A'
    // with Shift and 'a' without. Shift itself makes no character.
    const Expected kKeys[] = {
        {WM_KEYDOWN, posted | wparam, VK_SHIFT},
        {WM_KEYDOWN, posted | wparam, 'A'},
        {WM_CHAR, posted | wparam, 'A'},  // made by TranslateMessage
        {WM_KEYUP, posted | wparam, 'A'},
        {WM_KEYUP, posted | wparam, VK_SHIFT},
        {WM_KEYDOWN, posted | wparam, 'A'},
        {WM_CHAR, posted | wparam, 'a'},
        {WM_KEYUP, posted | wparam, 'A'},
        {WM_KEYDOWN, posted | wparam, VK_RETURN},
        {WM_CHAR, posted | wparam, '\r'},
        {WM_KEYUP, posted | wparam, VK_RETURN},
        {WM_CHAR, posted | wparam, 0x83},
        {WM_CHAR, posted | wparam, 0x41},
    };
    EXPECT_TRUE(rec.Matches(kKeys, "keys"));
    // The program saw Shift down during the first 'A' only.
    EXPECT_EQ(SendMessage(m_pane, WM_USER, 0, 0), 1);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // Without a focus window, keys go to the active window as system keys.
    SetFocus(HWND());
    rec.Watch(m_main);
    // Drops what the WM_USER send and the loss of focus have logged.
    rec.Clear();
    Key(VK_RETURN, true);
    Key(VK_RETURN, false);
    const Expected kNoFocus[] = {
        {WM_SYSKEYDOWN, posted | wparam, VK_RETURN},
        {WM_SYSCHAR, posted | wparam, '\r'},
        {WM_SYSKEYUP, posted | wparam, VK_RETURN},
    };
    EXPECT_TRUE(rec.Matches(kNoFocus, "no focus"));
}

TEST_F(Input, AltF4ClosesTheActiveWindowAndEndsTheProgram) {
    SetFocus(m_main);
    // With Alt down, F4 comes as a system key, which DefWindowProc turns into a close command.
    // Destroying the main window posts the quit message, so InputMain returns and its task ends.
    Key(VK_MENU, true);
    Key(VK_F4, true);
    Key(VK_F4, false);
    Key(VK_MENU, false);
    EXPECT_FALSE(IsWindow(m_main));
    EXPECT_TRUE(win16::Tasks().empty());
}

TEST_F(Input, AClickOnAMinimisedWindowOpensItsSystemMenuAndADoubleClickRestoresIt) {
    ShowWindow(m_main, SW_MINIMIZE);
    win16::RunUntilIdle();
    ASSERT_TRUE(IsIconic(m_main));
    Recorder rec;
    rec.Watch(m_main);
    IgnoreActivationNoise(rec);
    rec.Ignore(WM_NCHITTEST);
    rec.Ignore(WM_MOUSEACTIVATE);
    rec.Ignore(WM_ACTIVATE);
    RECT r;
    GetWindowRect(m_main, &r);
    // The window rectangle is now that of the icon, so the point is taken from it and not from the
    // client area.
    POINT p{INT16(r.left + 18), INT16(r.top + 18)};
    for (UINT m : {WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP, WM_ENTERIDLE})
        rec.Ignore(m);
    Click(p);
    // A click that does not move the icon opens its system menu; a second one soon after,
    // on the icon, opens the window.
    const Expected kClick[] = {
        {WM_NCLBUTTONDOWN, posted | wparam, HTCAPTION},
        {WM_SYSCOMMAND, sent | defwinproc | wparam, SC_MOVE | HTCAPTION},
        {WM_GETMINMAXINFO, sent | defwinproc},
        {WM_QUERYDRAGICON, sent | defwinproc},
        {WM_SYSCOMMAND, sent | defwinproc | wparam, SC_MOUSEMENU | HTSYSMENU},
    };
    // The icon counts as caption, so the press begins a move, which ends without motion and turns
    // into the menu command. The low four bits of a system command carry the hit-test code, hence
    // the ORed values.
    EXPECT_TRUE(rec.Matches(kClick, "click on the icon"));
    // #32768 is the system's class for popup menus.
    HWND popup = FindWindow("#32768", nullptr);
    EXPECT_TRUE(popup && IsWindowVisible(popup));
    // Same point, clock unmoved: this is the second half of a double click, which also has to
    // close the menu.
    Click(p);
    EXPECT_FALSE(IsIconic(m_main));
    EXPECT_FALSE(FindWindow("#32768", nullptr));
}

TEST_F(Input, CaptureTakesEveryMouseMessageAndDisabledWindowsGetNone) {
    SetCapture(m_pane);
    Recorder rec;
    rec.Watch(m_pane);
    rec.Watch(m_main);
    // The point lies left of and above the pane, so its client coordinates are negative and WORD
    // keeps their low 16 bits: with an origin at x = 115, 5 - 115 = -110 is packed as 65426. No
    // hit test is expected while the mouse is captured.
    win16::PostMouseMove(POINT{5, 5});  // far outside the pane
    win16::RunUntilIdle();
    POINT origin = InClient(m_pane, 0, 0);
    const Expected kCaptured[] = {
        {WM_MOUSEMOVE, posted | lparam, 0, MAKELPARAM(WORD(5 - origin.x), WORD(5 - origin.y))},
    };
    EXPECT_TRUE(rec.Matches(kCaptured, "captured"));
    ReleaseCapture();
    EnableWindow(m_main, FALSE);
    // EnableWindow itself sends messages such as WM_ENABLE, which are not part of the click.
    rec.Clear();
    Click(InClient(m_main, 200, 120));
    // A hit test may still be logged, and an empty log passes too; anything else means input got
    // through to the window or its pane.
    for (const Recorded& m : rec.Log())
        EXPECT_TRUE(m.message == WM_NCHITTEST) << win16::MessageName(m.message);
}

}  // namespace

namespace {

// The characters TranslateMessage makes of the punctuation keys (US layout), plain and
// with Shift, as a person typing a DOS path needs them.
TEST_F(Input, PunctuationKeysMakeTheirCharactersPlainAndShifted) {
    struct Case {
        WORD vk;
        char plain, shifted;
    };
    // The decimal key gives a point with Shift as well.
    const Case kCases[] = {
        {VK_OEM_1, ';', ':'},  {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
        {VK_OEM_3, '`', '~'},  {VK_OEM_4, '[', '{'},    {VK_OEM_5, '\\', '|'},
        {VK_OEM_6, ']', '}'},  {VK_OEM_7, '\'', '"'},   {VK_DECIMAL, '.', '.'},
    };
    SetFocus(m_pane);
    Recorder rec;
    rec.Watch(m_pane);
    // Leaves only the characters in the log, one for each of the two presses.
    rec.Ignore(WM_KEYDOWN);
    rec.Ignore(WM_KEYUP);
    for (const Case& c : kCases) {
        rec.Clear();
        Key(c.vk, true);
        Key(c.vk, false);
        Key(VK_SHIFT, true);
        Key(c.vk, true);
        Key(c.vk, false);
        // Shift must be up again before the next key's plain press.
        Key(VK_SHIFT, false);
        const Expected kChars[] = {
            {WM_CHAR, posted | wparam, WPARAM(BYTE(c.plain))},
            {WM_CHAR, posted | wparam, WPARAM(BYTE(c.shifted))},
        };
        EXPECT_TRUE(rec.Matches(kChars, "punctuation")) << "key 0x" << std::hex << c.vk;
    }
}

}  // namespace
