// The task list: Ctrl+Esc (or the system menu's Switch To...) opens it over whatever has
// the focus; it lists the top-level windows and switches to one, ends one, or cascades,
// tiles and arranges the desktop's windows once it has closed.
#include "msg_recorder.h"

#include "win16/gdi/screen.h"
#include "win16/win16.h"

#include <string>
#include <vector>

namespace {

using namespace msgtest;

int g_closes = 0;  // WM_CLOSE seen by any of the program's windows

LRESULT AppProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE)
        ++g_closes;
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// One window titled "App N" (N its task), sizable, 200 x 150 at (40 N, 30 N).
int AppMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    WNDCLASS wc;
    wc.lpfnWndProc = AppProc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "App";
    RegisterClass(&wc);
    const int n = GetCurrentTask().value();
    char title[16];
    wsprintf(title, "App %d", n);
    HWND main = CreateWindow("App", title, WS_OVERLAPPEDWINDOW, 40 * n, 30 * n, 200, 150, HWND(), HMENU(), instance,
                             nullptr);
    ShowWindow(main, cmdShow);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

std::string TitleOf(HWND hwnd) {
    char text[64];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

RECT RectOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

class TaskList : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        win16::SetScreenSize(640, 480);
        g_closes = 0;
        ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"APP", {}, AppMain}));
        for (int i = 0; i < 3; ++i) {
            int task = win16::StartProgram("APP", "C:\\APP.EXE", SW_SHOWNORMAL);
            win16::RunUntilIdle();
            m_apps.push_back(FindWindow("App", ("App " + std::to_string(task)).c_str()));
            ASSERT_TRUE(m_apps.back());
        }
    }
    static void Chord(std::initializer_list<WORD> held, WORD vk) {
        for (WORD h : held)
            win16::PostKeyEvent(h, true);
        win16::PostKeyEvent(vk, true);
        win16::PostKeyEvent(vk, false);
        for (WORD h : held)
            win16::PostKeyEvent(h, false);
        win16::RunUntilIdle();
    }
    // The open task list, or 0.
    static HWND Open() {
        HWND active = GetActiveWindow();
        return TitleOf(active) == "\x83\x5E\x83\x58\x83\x4E \x83\x8A\x83\x58\x83\x67" ? active : HWND();
    }
    static std::vector<std::string> Listed(HWND box) {
        std::vector<std::string> titles;
        HWND list = GetDlgItem(box, 100);
        for (LRESULT i = 0, n = SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
            char text[64] = {};
            SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
            titles.push_back(text);
        }
        return titles;
    }
    std::vector<HWND> m_apps;  // in the order started; the last is on top and active
};

TEST_F(TaskList, CtrlEscOpensItOverTheActiveWindowWithEveryTopLevelWindowListed) {
    ASSERT_EQ(GetActiveWindow(), m_apps[2]);
    Chord({VK_CONTROL}, VK_ESCAPE);
    HWND box = Open();
    ASSERT_TRUE(box);
    const std::vector<std::string> expected = {TitleOf(m_apps[2]), TitleOf(m_apps[1]), TitleOf(m_apps[0])};
    EXPECT_EQ(Listed(box), expected);  // in z-order, the active window first
    Chord({VK_CONTROL}, VK_ESCAPE);   // a second one is not opened
    EXPECT_EQ(Open(), box);
    Chord({}, VK_ESCAPE);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(GetActiveWindow(), m_apps[2]);
    EXPECT_EQ(g_closes, 0);
}

TEST_F(TaskList, TheSystemMenuOfATopLevelWindowOpensIt) {
    Chord({VK_MENU}, VK_SPACE);
    Chord({}, 'W');  // 切り替え(W)...
    HWND box = Open();
    ASSERT_TRUE(box);
    Chord({}, VK_ESCAPE);
    EXPECT_FALSE(IsWindow(box));
}

// Each button, with the list's selection moved down once (to the second window).
TEST_F(TaskList, EachButtonActsOnceTheListHasClosed) {
    const struct {
        const char* what;
        WORD key;  // with Alt
        bool minimiseSecond;
    } cases[] = {
        {"switch to a window", 'S', false},
        {"switch to an icon, which is restored", 'S', true},
        {"end a task", 'E', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND second = m_apps[1];
        if (c.minimiseSecond) {
            ShowWindow(second, SW_MINIMIZE);
            SetActiveWindow(m_apps[2]);
            win16::RunUntilIdle();
        }
        Chord({VK_CONTROL}, VK_ESCAPE);
        ASSERT_TRUE(Open());
        Chord({}, VK_DOWN);
        Chord({VK_MENU}, c.key);
        EXPECT_FALSE(Open());
        if (c.key == 'S') {
            EXPECT_EQ(GetActiveWindow(), second);
            EXPECT_FALSE(IsIconic(second));
            EXPECT_EQ(g_closes, 0);
            SetActiveWindow(m_apps[2]);
            win16::RunUntilIdle();
        } else {
            EXPECT_EQ(g_closes, 1);
            EXPECT_FALSE(IsWindow(second));
        }
    }
}

TEST_F(TaskList, CascadeTileAndArrangeLayOutTheDesktop) {
    ShowWindow(m_apps[0], SW_MAXIMIZE);  // restored first
    SetActiveWindow(m_apps[1]);
    SetActiveWindow(m_apps[2]);  // the z-order as started again
    win16::RunUntilIdle();
    Chord({VK_CONTROL}, VK_ESCAPE);
    Chord({VK_MENU}, 'C');
    // The back window at the top left, each next one a caption and a frame further; all of
    // one size that keeps the front one on the screen.
    EXPECT_FALSE(IsZoomed(m_apps[0]));
    const int step = 24;
    const RECT cascade[] = {{0, 0, INT16(640 - 2 * step), INT16(480 - 2 * step)},
                            {step, step, INT16(640 - step), INT16(480 - step)},
                            {2 * step, 2 * step, 640, 480}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RECT r = RectOf(m_apps[std::size_t(i)]);
        EXPECT_TRUE(EqualRect(&r, &cascade[i])) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }

    Chord({VK_CONTROL}, VK_ESCAPE);
    Chord({VK_MENU}, 'T');
    // Three windows: two columns, the front two stacked in the first.
    const RECT tile[] = {{320, 0, 640, 480}, {0, 240, 320, 480}, {0, 0, 320, 240}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RECT r = RectOf(m_apps[std::size_t(i)]);
        EXPECT_TRUE(EqualRect(&r, &tile[i])) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }

    for (HWND h : m_apps)
        ShowWindow(h, SW_MINIMIZE);
    MoveWindow(m_apps[0], 300, 100, 36, 36, TRUE);
    win16::RunUntilIdle();
    SetActiveWindow(m_apps[2]);
    win16::RunUntilIdle();
    Chord({VK_CONTROL}, VK_ESCAPE);
    Chord({VK_MENU}, 'A');
    EXPECT_FALSE(Open());
    for (HWND h : m_apps)
        EXPECT_EQ(RectOf(h).top, 480 - 72 + 2);  // all in the bottom row again
}

}  // namespace
