// The scroll bars of windows: ranges and positions, showing and hiding with the client area
// that follows, the mouse on each part of a bar, and the list box that hides its bar while
// its items fit.
#include "msg_recorder.h"

#include "win16/controls/controls.h"
#include "win16/kernel/accounting.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace msgtest;

// What a window heard: scroll messages with their code and position, sizes, and the mouse
// messages around a press on a bar.
struct Heard {
    UINT message;
    WPARAM wParam;
    int value;  // WM_NCHITTEST: the result; WM_[VH]SCROLL: the position; WM_SIZE: the width
    bool operator==(const Heard&) const = default;
};
std::vector<Heard> s_heard;
int s_pageStep = 0;  // when set, the window moves its vertical thumb by it for SB_PAGEDOWN

LRESULT ScrollProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_VSCROLL:
        if (s_pageStep && wParam == SB_PAGEDOWN)
            SetScrollPos(hwnd, SB_VERT, GetScrollPos(hwnd, SB_VERT) + s_pageStep, TRUE);
        [[fallthrough]];
    case WM_HSCROLL: s_heard.push_back({msg, wParam, INT16(LOWORD(lParam))}); return 0;
    case WM_SIZE: s_heard.push_back({msg, 0, LOWORD(lParam)}); break;
    case WM_NCHITTEST: {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        s_heard.push_back({msg, 0, int(r)});
        return r;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: s_heard.push_back({msg, wParam, 0}); break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

constexpr DWORD kBoth = WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;

RECT ClientOf(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

// ---- the calls, without a running program -------------------------------------------------

class ScrollCalls : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        s_heard.clear();
        WNDCLASS wc;
        wc.lpfnWndProc = ScrollProc;
        wc.lpszClassName = "ScrollTest";
        ASSERT_NE(RegisterClass(&wc), 0);
        m_hwnd = CreateWindow("ScrollTest", "", kBoth, 0, 0, 300, 200, HWND(), HMENU(), HINSTANCE(), nullptr);
        ASSERT_TRUE(m_hwnd);
        s_heard.clear();
    }
    DWORD Bars() const { return DWORD(GetWindowLong(m_hwnd, GWL_STYLE)) & (WS_VSCROLL | WS_HSCROLL); }
    HWND m_hwnd;
};

TEST_F(ScrollCalls, RangesAndPositionsAreKeptPerBarAndClamped) {
    int lo = -1, hi = -1;
    GetScrollRange(m_hwnd, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);  // a new window's bars run 0..100
    EXPECT_EQ(hi, 100);

    SetScrollRange(m_hwnd, SB_VERT, 10, 20, FALSE);
    SetScrollRange(m_hwnd, SB_HORZ, -5, 5, TRUE);
    EXPECT_EQ(GetScrollPos(m_hwnd, SB_VERT), 10);  // the old position 0 is pulled into the range
    EXPECT_EQ(GetScrollPos(m_hwnd, SB_HORZ), 0);

    struct Case {
        int bar, set, old, now;
    } cases[] = {
        {SB_VERT, 15, 10, 15},
        {SB_VERT, 99, 15, 20},   // past the maximum
        {SB_VERT, -3, 20, 10},   // before the minimum
        {SB_HORZ, -5, 0, -5},
        {SB_HORZ, 7, -5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetScrollPos(m_hwnd, c.bar, c.set, TRUE), c.old) << c.bar << " " << c.set;
        EXPECT_EQ(GetScrollPos(m_hwnd, c.bar), c.now) << c.bar << " " << c.set;
    }
    GetScrollRange(m_hwnd, SB_HORZ, &lo, &hi);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 5);

    // Refused: upside down, wider than 32767; the range stays.
    SetScrollRange(m_hwnd, SB_VERT, 30, 20, TRUE);
    SetScrollRange(m_hwnd, SB_VERT, -1, 32767, TRUE);
    GetScrollRange(m_hwnd, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 20);
    SetScrollRange(m_hwnd, SB_VERT, 0, 32767, TRUE);  // exactly 32767 wide is allowed
    GetScrollRange(m_hwnd, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 32767);

    // No such window, no such bar: nothing, and zeros.
    HWND gone(WORD(0x7777));
    EXPECT_EQ(SetScrollPos(gone, SB_VERT, 5, TRUE), 0);
    EXPECT_EQ(GetScrollPos(gone, SB_VERT), 0);
    EXPECT_EQ(SetScrollPos(m_hwnd, 9, 5, TRUE), 0);
    GetScrollRange(gone, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    EXPECT_EQ(Bars(), DWORD(WS_VSCROLL | WS_HSCROLL));
}

TEST_F(ScrollCalls, AnEmptyRangeOrShowScrollBarChangesTheStyleAndTheClientArea) {
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    ASSERT_EQ(ClientOf(m_hwnd).right, 300 - cx);
    ASSERT_EQ(ClientOf(m_hwnd).bottom, 200 - cy);

    struct Step {
        const char* what;
        void (*act)(HWND);
        DWORD bars;
        int width, height;
    } steps[] = {
        {"vertical range 0..0", [](HWND h) { SetScrollRange(h, SB_VERT, 0, 0, TRUE); }, WS_HSCROLL, 300, 200 - cy},
        {"same again", [](HWND h) { SetScrollRange(h, SB_VERT, 3, 3, TRUE); }, WS_HSCROLL, 300, 200 - cy},
        {"vertical range 0..5", [](HWND h) { SetScrollRange(h, SB_VERT, 0, 5, TRUE); }, WS_VSCROLL | WS_HSCROLL,
         300 - cx, 200 - cy},
        {"hide both", [](HWND h) { ShowScrollBar(h, SB_BOTH, FALSE); }, 0, 300, 200},
        {"show horizontal", [](HWND h) { ShowScrollBar(h, SB_HORZ, TRUE); }, WS_HSCROLL, 300, 200 - cy},
        {"show both", [](HWND h) { ShowScrollBar(h, SB_BOTH, TRUE); }, WS_VSCROLL | WS_HSCROLL, 300 - cx, 200 - cy},
    };
    int lastWidth = 300 - cx, lastHeight = 200 - cy;
    for (const Step& s : steps) {
        s_heard.clear();
        s.act(m_hwnd);
        EXPECT_EQ(Bars(), s.bars) << s.what;
        RECT c = ClientOf(m_hwnd);
        EXPECT_EQ(c.right, s.width) << s.what;
        EXPECT_EQ(c.bottom, s.height) << s.what;
        RECT w;
        GetWindowRect(m_hwnd, &w);
        EXPECT_EQ(w.right - w.left, 300) << s.what;  // the window keeps its size
        // WM_SIZE tells the new client width when the client area changed, and only then.
        std::vector<Heard> sizes;
        for (const Heard& h : s_heard)
            if (h.message == WM_SIZE)
                sizes.push_back(h);
        const bool resized = s.width != lastWidth || s.height != lastHeight;
        ASSERT_EQ(sizes.size(), resized ? 1u : 0u) << s.what;
        if (resized) {
            EXPECT_EQ(sizes[0].value, s.width) << s.what;
        }
        lastWidth = s.width;
        lastHeight = s.height;
    }
    // A hidden bar keeps its range and position for when it comes back.
    SetScrollPos(m_hwnd, SB_VERT, 4, FALSE);
    ShowScrollBar(m_hwnd, SB_VERT, FALSE);
    EXPECT_EQ(GetScrollPos(m_hwnd, SB_VERT), 4);
    s_heard.clear();
    ShowScrollBar(m_hwnd, SB_VERT, FALSE);  // no change: no WM_SIZE
    EXPECT_TRUE(s_heard.empty());
}

TEST_F(ScrollCalls, ANewWindowWithBarsHasTheirHitCodes) {
    RECT w;
    GetWindowRect(m_hwnd, &w);
    RECT c = ClientOf(m_hwnd);
    struct Case {
        POINT p;
        int hit;
    } cases[] = {
        {{INT16(c.right + 3), 50}, HTVSCROLL},
        {{50, INT16(c.bottom + 3)}, HTHSCROLL},
        {{50, 50}, HTCLIENT},
    };
    for (const Case& k : cases)
        EXPECT_EQ(SendMessage(m_hwnd, WM_NCHITTEST, 0, MAKELPARAM(k.p.x, k.p.y)), k.hit) << k.p.x << "," << k.p.y;
}

// ---- the mouse on a bar, in a running program ----------------------------------------------

HWND s_main;

int ScrollProgram(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    WNDCLASS wc;
    wc.lpfnWndProc = ScrollProc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "ScrollMain";
    if (!RegisterClass(&wc))
        return 1;
    s_main = CreateWindow("ScrollMain", "", kBoth, 0, 0, 300, 200, HWND(), HMENU(), instance, nullptr);
    ShowWindow(s_main, cmdShow);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

class ScrollMouse : public ::testing::Test {
protected:
    void SetUp() override {
        win16::ResetPlatform();
        s_main = HWND();
        ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"SCROLL", {}, ScrollProgram}));
        ASSERT_NE(win16::StartProgram("SCROLL", "C:\\SCROLL.EXE", SW_SHOWNORMAL), 0);
        win16::RunUntilIdle();
        ASSERT_TRUE(IsWindow(s_main));
        s_heard.clear();
    }
    void TearDown() override { win16::ResetPlatform(); }

    static void Press(POINT p) {
        win16::PostMouseMove(p);
        win16::PostMouseButton(win16::MouseButton::Left, true, p);
        win16::RunUntilIdle();
    }
    static void Move(POINT p) {
        win16::PostMouseMove(p);
        win16::RunUntilIdle();
    }
    static void Release(POINT p) {
        win16::PostMouseButton(win16::MouseButton::Left, false, p);
        win16::RunUntilIdle();
    }
    // Only what the bar sent and the press itself (moves bring hit tests of their own).
    static std::vector<Heard> Taken() {
        std::vector<Heard> out;
        for (const Heard& h : s_heard)
            if (h.message != WM_SIZE && h.message != WM_NCHITTEST)
                out.push_back(h);
        s_heard.clear();
        return out;
    }
    // Points on the vertical bar (x in it), measured from the client area: the bar runs
    // down the right side from the top to the horizontal bar; its arrow boxes are square.
    static POINT OnVertical(int y) {
        RECT c = ClientOf(s_main);
        return {INT16(c.right + GetSystemMetrics(SM_CXVSCROLL) / 2), INT16(y)};
    }
    static POINT OnHorizontal(int x) {
        RECT c = ClientOf(s_main);
        return {INT16(x), INT16(c.bottom + GetSystemMetrics(SM_CYHSCROLL) / 2)};
    }
};

TEST_F(ScrollMouse, APressOnEachPartSendsItsCodeAndTheReleaseEndsTheScroll) {
    const int box = GetSystemMetrics(SM_CXVSCROLL);
    const int bottom = ClientOf(s_main).bottom;  // where the vertical bar ends
    const int right = ClientOf(s_main).right;
    struct Case {
        const char* part;
        int pos;  // the thumb's position (range 0..100) before the press
        POINT p;
        UINT message;
        WPARAM code;
    } cases[] = {
        {"up arrow", 50, OnVertical(2), WM_VSCROLL, SB_LINEUP},
        {"down arrow", 50, OnVertical(bottom - 2), WM_VSCROLL, SB_LINEDOWN},
        {"above the thumb", 100, OnVertical(bottom / 2), WM_VSCROLL, SB_PAGEUP},
        {"below the thumb", 0, OnVertical(bottom / 2), WM_VSCROLL, SB_PAGEDOWN},
        {"left arrow", 50, OnHorizontal(2), WM_HSCROLL, SB_LINELEFT},
        {"right arrow", 50, OnHorizontal(right - 2), WM_HSCROLL, SB_LINERIGHT},
        {"left of the thumb", 100, OnHorizontal(right / 2), WM_HSCROLL, SB_PAGELEFT},
        {"right of the thumb", 0, OnHorizontal(right / 2), WM_HSCROLL, SB_PAGERIGHT},
    };
    ASSERT_GT(bottom, 4 * box);  // room for the thumb away from the middle
    for (const Case& c : cases) {
        const int bar = c.message == WM_VSCROLL ? SB_VERT : SB_HORZ;
        const int hit = c.message == WM_VSCROLL ? HTVSCROLL : HTHSCROLL;
        SetScrollPos(s_main, bar, c.pos, TRUE);
        win16::AdvanceClock(2 * win16::kDoubleClickTime);  // each press a new click
        s_heard.clear();
        Press(c.p);
        EXPECT_EQ(s_heard.back(), (Heard{c.message, c.code, 0})) << c.part;
        EXPECT_EQ(GetCapture(), s_main) << c.part;
        Release(c.p);
        const std::vector<Heard> expected = {
            {WM_NCLBUTTONDOWN, WPARAM(hit), 0},
            {c.message, c.code, 0},
            {c.message, SB_ENDSCROLL, 0},
        };
        EXPECT_EQ(Taken(), expected) << c.part;  // the release goes to the bar, not the window
        EXPECT_FALSE(GetCapture()) << c.part;
        // The window moves the thumb itself; the bar leaves the position alone.
        EXPECT_EQ(GetScrollPos(s_main, bar), c.pos) << c.part;
    }
}

TEST_F(ScrollMouse, AQuickSecondClickOnAnArrowScrollsAgain) {
    const POINT arrow = OnVertical(2);
    Press(arrow);
    Release(arrow);
    Press(arrow);  // within the double-click time: a double click in the non-client area
    Release(arrow);
    const std::vector<Heard> expected = {
        {WM_NCLBUTTONDOWN, HTVSCROLL, 0},   {WM_VSCROLL, SB_LINEUP, 0},
        {WM_VSCROLL, SB_ENDSCROLL, 0},      {WM_NCLBUTTONDBLCLK, HTVSCROLL, 0},
        {WM_VSCROLL, SB_LINEUP, 0},         {WM_VSCROLL, SB_ENDSCROLL, 0},
    };
    EXPECT_EQ(Taken(), expected);
    EXPECT_FALSE(GetCapture());
}

std::vector<std::pair<int, UINT>> s_filtered;  // (code, message) the hook saw

LRESULT CALLBACK RecordFilter(int code, WPARAM, LPARAM lParam) {
    s_filtered.push_back({code, reinterpret_cast<const MSG*>(lParam)->message});
    return 0;
}

// A held arrow repeats on the desktop's clock, which moves only when the host lets it: a
// pause first, then a steady rate, while the mouse stays on the arrow. The tracking runs
// in the platform's modal loop, whose messages the task's filter hooks see as
// MSGF_SCROLLBAR.
TEST_F(ScrollMouse, AHeldArrowRepeatsAfterAPauseThenSteadily) {
    s_filtered.clear();
    ASSERT_EQ(win16::Tasks().size(), 1u);
    HHOOK hook = SetWindowsHookEx(WH_MSGFILTER, RecordFilter, HINSTANCE(), HTASK(WORD(win16::Tasks()[0].task)));
    const int bottom = ClientOf(s_main).bottom;
    const POINT arrow = OnVertical(bottom - 2);
    const Heard kLine{WM_VSCROLL, SB_LINEDOWN, 0};
    Press(arrow);
    EXPECT_EQ(Taken(), (std::vector<Heard>{{WM_NCLBUTTONDOWN, HTVSCROLL, 0}, kLine}));
    struct Step {
        const char* what;
        DWORD wait;
        POINT mouse;
        int lines;  // SB_LINEDOWN sent meanwhile
    };
    const Step kSteps[] = {
        {"the pause", 399, arrow, 0},
        {"the first repeat", 1, arrow, 1},
        {"the steady rate", 250, arrow, 2},
        {"off the arrow", 500, OnVertical(bottom / 2), 0},
        {"back on it", 100, arrow, 1},
    };
    for (const Step& s : kSteps) {
        Move(s.mouse);
        win16::RunClock(s.wait);
        EXPECT_EQ(Taken(), std::vector<Heard>(std::size_t(s.lines), kLine)) << s.what;
    }
    Release(arrow);
    EXPECT_EQ(Taken(), (std::vector<Heard>{{WM_VSCROLL, SB_ENDSCROLL, 0}}));
    win16::RunClock(1000);
    EXPECT_TRUE(Taken().empty());  // released, the arrow repeats no more

    ASSERT_FALSE(s_filtered.empty());
    for (const auto& [code, message] : s_filtered)
        EXPECT_EQ(code, MSGF_SCROLLBAR) << win16::MessageName(message);
    EXPECT_EQ(s_filtered.back().second, UINT(WM_LBUTTONUP));
    UnhookWindowsHookEx(hook);
}

// A held page area repeats until the thumb, moved by the window, comes under the mouse.
TEST_F(ScrollMouse, AHeldPageAreaRepeatsUntilTheThumbReachesTheMouse) {
    s_pageStep = 10;
    SetScrollPos(s_main, SB_VERT, 0, TRUE);
    const POINT middle = OnVertical(ClientOf(s_main).bottom / 2);
    Press(middle);
    win16::RunClock(5000);
    std::vector<Heard> heard = Taken();
    const long pages = std::count(heard.begin(), heard.end(), Heard{WM_VSCROLL, SB_PAGEDOWN, 0});
    EXPECT_EQ(pages, long(heard.size()) - 1) << "the press besides";
    // The repeats stopped with the thumb halfway, under the mouse, and stay stopped.
    EXPECT_GT(pages, 2);
    EXPECT_GT(GetScrollPos(s_main, SB_VERT), 20);
    EXPECT_LT(GetScrollPos(s_main, SB_VERT), 80);
    win16::RunClock(1000);
    EXPECT_TRUE(Taken().empty());
    Release(middle);
    s_pageStep = 0;
    EXPECT_EQ(Taken(), (std::vector<Heard>{{WM_VSCROLL, SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollMouse, DraggingTheThumbTracksToTheEndsAndReportsWhereItWasLeft) {
    const int box = GetSystemMetrics(SM_CXVSCROLL);
    const int bottom = ClientOf(s_main).bottom;
    SetScrollPos(s_main, SB_VERT, 0, TRUE);
    const POINT start = OnVertical(box + 2);  // the thumb sits just below the up arrow
    Press(start);
    EXPECT_EQ(Taken(), (std::vector<Heard>{{WM_NCLBUTTONDOWN, HTVSCROLL, 0}}));  // nothing yet
    Move(OnVertical(box + 2));  // not moved: no track
    EXPECT_TRUE(Taken().empty());
    Move(OnVertical(bottom + 40));  // past the far end: the maximum
    Move(OnVertical(bottom / 2));   // about the middle
    std::vector<Heard> heard = Taken();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (Heard{WM_VSCROLL, SB_THUMBTRACK, 100}));
    EXPECT_EQ(heard[1].wParam, WPARAM(SB_THUMBTRACK));
    EXPECT_GT(heard[1].value, 30);
    EXPECT_LT(heard[1].value, 70);
    Move(OnVertical(-50));  // above the bar: the minimum
    Release(OnVertical(-50));
    const std::vector<Heard> expected = {
        {WM_VSCROLL, SB_THUMBTRACK, 0},
        {WM_VSCROLL, SB_THUMBPOSITION, 0},
        {WM_VSCROLL, SB_ENDSCROLL, 0},
    };
    EXPECT_EQ(Taken(), expected);
    EXPECT_FALSE(GetCapture());

    // A range of its own: positions are of that range.
    SetScrollRange(s_main, SB_HORZ, -10, 10, TRUE);
    SetScrollPos(s_main, SB_HORZ, -10, TRUE);
    Press(OnHorizontal(box + 2));
    Move(OnHorizontal(1000));
    Release(OnHorizontal(1000));
    const std::vector<Heard> horizontal = {
        {WM_NCLBUTTONDOWN, HTHSCROLL, 0},
        {WM_HSCROLL, SB_THUMBTRACK, 10},
        {WM_HSCROLL, SB_THUMBPOSITION, 10},
        {WM_HSCROLL, SB_ENDSCROLL, 0},
    };
    EXPECT_EQ(Taken(), horizontal);
}

TEST_F(ScrollMouse, TheThumbIsDrawnWhereThePositionSaysAndAHiddenBarIsNotHit) {
    // The thumb is a raised box on the track's colour: find its top along the bar's middle.
    const int bottom = ClientOf(s_main).bottom;
    auto thumbTop = [&] {
        RedrawWindow(s_main, nullptr, HRGN(), RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetWindowDC(s_main);
        const int x = OnVertical(0).x;
        const COLORREF track = GetPixel(dc, x, bottom / 2 + 40);
        const int box = GetSystemMetrics(SM_CXVSCROLL);
        int top = -1;
        for (int y = box + 1; y < bottom - box && top < 0; ++y)
            if (GetPixel(dc, x, y) != track)
                top = y;
        ReleaseDC(s_main, dc);
        return top;
    };
    SetScrollPos(s_main, SB_VERT, 100, TRUE);
    const int atEnd = thumbTop();
    SetScrollPos(s_main, SB_VERT, 0, TRUE);
    const int atStart = thumbTop();
    SetScrollPos(s_main, SB_VERT, 50, TRUE);
    const int inMiddle = thumbTop();
    EXPECT_GT(atStart, 0);
    EXPECT_LT(atStart, inMiddle);
    EXPECT_LT(inMiddle, atEnd);

    // Hidden, the bar takes no press: the window's right edge is its client area now.
    SetScrollRange(s_main, SB_VERT, 0, 0, TRUE);
    s_heard.clear();
    Press(OnVertical(bottom / 2));
    Release(OnVertical(bottom / 2));
    for (const Heard& h : Taken())
        EXPECT_NE(h.message, UINT(WM_VSCROLL));
}

// A disabled bar stays where it is and takes no press; a range of two values enables it again.
TEST_F(ScrollMouse, ADisabledBarStaysButTakesNoPress) {
    const RECT client = ClientOf(s_main);
    EXPECT_FALSE(EnableScrollBar(s_main, SB_VERT, ESB_ENABLE_BOTH));  // enabled already
    EXPECT_FALSE(EnableScrollBar(s_main, SB_VERT, ESB_DISABLE_LTUP));  // one arrow alone: not built
    EXPECT_TRUE(EnableScrollBar(s_main, SB_BOTH, ESB_DISABLE_BOTH));
    EXPECT_FALSE(EnableScrollBar(s_main, SB_VERT, ESB_DISABLE_BOTH));
    EXPECT_EQ(ClientOf(s_main), client);
    EXPECT_TRUE(GetWindowLong(s_main, GWL_STYLE) & WS_VSCROLL);
    s_heard.clear();
    for (POINT p : {OnVertical(2), OnVertical(client.bottom / 2), OnHorizontal(2)}) {
        Press(p);
        Release(p);
        win16::AdvanceClock(2 * win16::kDoubleClickTime);
    }
    for (const Heard& h : Taken())
        EXPECT_TRUE(h.message != WM_VSCROLL && h.message != WM_HSCROLL) << h.message;
    EXPECT_FALSE(GetCapture());

    SetScrollRange(s_main, SB_VERT, 0, 10, TRUE);
    Press(OnVertical(2));
    Release(OnVertical(2));
    std::vector<Heard> heard = Taken();
    EXPECT_NE(std::find(heard.begin(), heard.end(), Heard{WM_VSCROLL, SB_LINEUP, 0}), heard.end());
    // The horizontal bar was not given a range: still disabled.
    EXPECT_TRUE(EnableScrollBar(s_main, SB_HORZ, ESB_ENABLE_BOTH));
}

// ---- the list box --------------------------------------------------------------------------

class ListBoxBars : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = ScrollProc;
        wc.lpszClassName = "ListParent";
        ASSERT_NE(RegisterClass(&wc), 0);
        m_parent = CreateWindow("ListParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, HWND(), HMENU(),
                                HINSTANCE(), nullptr);
        ASSERT_TRUE(m_parent);
    }
    HWND MakeList(DWORD style) {
        return CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | style, 10, 10, 120, 64,
                            m_parent, HMENU(WORD(5)), HINSTANCE(), nullptr);
    }
    static void Add(HWND list, int n) {
        for (int i = 0; i < n; ++i) {
            std::string text = "item " + std::to_string(i);
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    static DWORD Bars(HWND list) { return DWORD(GetWindowLong(list, GWL_STYLE)) & (WS_VSCROLL | WS_HSCROLL); }
    HWND m_parent;
};

TEST_F(ListBoxBars, TheBarComesWhenItemsOverflowAndGoesWhenTheyFitAgain) {
    HWND list = MakeList(WS_VSCROLL | WS_HSCROLL);
    ASSERT_TRUE(list);
    const int itemHeight = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(itemHeight, 0);
    const int fit = 64 / itemHeight;
    EXPECT_EQ(Bars(list), 0u);  // empty: no bars, not even the horizontal one
    EXPECT_EQ(ClientOf(list).right, 120);

    Add(list, fit);
    EXPECT_EQ(Bars(list), 0u);
    Add(list, 3);
    EXPECT_EQ(Bars(list), DWORD(WS_VSCROLL));
    EXPECT_EQ(ClientOf(list).right, 120 - GetSystemMetrics(SM_CXVSCROLL));
    int lo = -1, hi = -1;
    GetScrollRange(list, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 3);  // the top index can go three items down

    // The thumb follows the top index, whichever way it moves.
    SendMessage(list, LB_SETTOPINDEX, 2, 0);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 2);
    SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 3);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 3);

    // Items go: the bar goes once all fit.
    SendMessage(list, LB_DELETESTRING, 0, 0);
    SendMessage(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(Bars(list), DWORD(WS_VSCROLL));
    SendMessage(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(Bars(list), 0u);
    EXPECT_EQ(ClientOf(list).right, 120);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
    Add(list, 1);
    EXPECT_EQ(Bars(list), DWORD(WS_VSCROLL));
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(Bars(list), 0u);

    // A horizontal extent wider than the list brings the horizontal bar.
    SendMessage(list, LB_SETHORIZONTALEXTENT, 500, 0);
    EXPECT_EQ(Bars(list), DWORD(WS_HSCROLL));
    SendMessage(list, LB_SETHORIZONTALEXTENT, 0, 0);
    EXPECT_EQ(Bars(list), 0u);

    DestroyWindow(list);
    DestroyWindow(m_parent);
    EXPECT_EQ(win16::HeldBy(win16::CurrentModuleName(), win16::Held::Window), 0);
}

}  // namespace
