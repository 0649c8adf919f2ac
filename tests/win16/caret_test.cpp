// The caret: drawn by inverting the screen, off while hidden more often than shown, off
// while its window paints, one in the system and gone with its window.
#include "msg_recorder.h"

#include "win16/gdi/screen.h"
#include "win16/win16.h"

#include <vector>

namespace {

using namespace msgtest;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

bool s_paintSawCaret = false;
POINT s_caretProbe;  // client point the painting looks at

LRESULT CaretProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        POINT p = s_caretProbe;
        ClientToScreen(hwnd, &p);
        s_paintSawCaret = win16::Screen().At(p.x, p.y) != kWhite;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(ps.hdc, &r, HBRUSH(WORD(COLOR_WINDOW + 1)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class CaretTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        win16::SetScreenSize(640, 480);
        WNDCLASS wc;
        wc.lpfnWndProc = CaretProc;
        wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
        wc.lpszClassName = "CaretTest";
        ASSERT_NE(RegisterClass(&wc), 0);
        m_hwnd = Make(10, 10);
        s_caretProbe = POINT{4, 3};
    }
    static HWND Make(int x, int y) {
        HWND hwnd = CreateWindow("CaretTest", "", WS_POPUP | WS_VISIBLE, x, y, 100, 50, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        Pump();
        return hwnd;
    }
    static void Pump() {
        MSG m;
        while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE))
            DispatchMessage(&m);
    }
    static std::uint32_t At(HWND hwnd, int x, int y) {
        POINT p{INT16(x), INT16(y)};
        ClientToScreen(hwnd, &p);
        return win16::Screen().At(p.x, p.y);
    }
    // Every pixel of the caret's rectangle (client coordinates) is inverted, or none is.
    static bool Drawn(HWND hwnd, RECT r) {
        int inverted = 0, total = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x, ++total)
                inverted += At(hwnd, x, y) == kBlack;
        EXPECT_TRUE(inverted == 0 || inverted == total) << inverted << " of " << total << " inverted";
        return inverted == total;
    }
    HWND m_hwnd;
};

constexpr RECT kCaretAt43{4, 3, 6, 13};  // a 2 x 10 caret at (4, 3)

TEST_F(CaretTest, ShowsOnlyWhenShownAsOftenAsHidden) {
    ASSERT_TRUE(CreateCaret(m_hwnd, HBITMAP(), 2, 10));
    SetCaretPos(4, 3);
    enum Call { Show, Hide, ShowOther, HideNull };
    struct Step {
        Call call;
        bool drawn;
    };
    // A new caret is hidden once; a window that does not own it changes nothing; a hwnd of 0
    // names the caret of the current task's window.
    static const Step kSteps[] = {
        {ShowOther, false}, {Show, true},  {Show, true},  {Hide, false}, {Hide, false},
        {Show, false},      {Show, true},  {HideNull, false}, {Show, true}, {ShowOther, true},
    };
    HWND other = Make(200, 10);
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        switch (kSteps[i].call) {
        case Show: ShowCaret(m_hwnd); break;
        case Hide: HideCaret(m_hwnd); break;
        case ShowOther: ShowCaret(other); break;
        case HideNull: HideCaret(HWND()); break;
        }
        EXPECT_EQ(Drawn(m_hwnd, kCaretAt43), kSteps[i].drawn) << "step " << i;
    }
    // Moving a shown caret takes it away from the old place and draws it at the new one.
    SetCaretPos(30, 20);
    EXPECT_FALSE(Drawn(m_hwnd, kCaretAt43));
    EXPECT_TRUE(Drawn(m_hwnd, RECT{30, 20, 32, 30}));
    POINT pos;
    GetCaretPos(&pos);
    EXPECT_EQ(pos, (POINT{30, 20}));
    DestroyCaret();
    EXPECT_FALSE(Drawn(m_hwnd, RECT{30, 20, 32, 30}));
}

TEST_F(CaretTest, IsOffWhileItsWindowPaintsAndWholeAfterwards) {
    ASSERT_TRUE(CreateCaret(m_hwnd, HBITMAP(), 2, 10));
    SetCaretPos(4, 3);
    ShowCaret(m_hwnd);
    ASSERT_TRUE(Drawn(m_hwnd, kCaretAt43));
    // Only the caret's top half is damaged: painting it over a drawn caret would leave the
    // lower half inverted and the upper half not.
    RECT top{0, 0, 100, 8};
    InvalidateRect(m_hwnd, &top, TRUE);
    Pump();
    EXPECT_FALSE(s_paintSawCaret);
    EXPECT_TRUE(Drawn(m_hwnd, kCaretAt43));
    // Hidden by the program, the caret stays off after a paint.
    HideCaret(m_hwnd);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    Pump();
    EXPECT_FALSE(Drawn(m_hwnd, kCaretAt43));
    ShowCaret(m_hwnd);
    EXPECT_TRUE(Drawn(m_hwnd, kCaretAt43));
}

TEST_F(CaretTest, OneInTheSystemAndGoneWithItsWindow) {
    ASSERT_TRUE(CreateCaret(m_hwnd, HBITMAP(), 2, 10));
    SetCaretPos(4, 3);
    ShowCaret(m_hwnd);
    HWND second = Make(200, 10);
    // A second caret takes the first away, from the screen too.
    ASSERT_TRUE(CreateCaret(second, HBITMAP(1), 2, 2));
    EXPECT_FALSE(Drawn(m_hwnd, kCaretAt43));
    ShowCaret(m_hwnd);
    EXPECT_FALSE(Drawn(m_hwnd, kCaretAt43));
    // A grey caret inverts every other pixel of its rectangle.
    SetCaretPos(6, 6);
    ShowCaret(second);
    EXPECT_EQ(At(second, 6, 6), kBlack);
    EXPECT_EQ(At(second, 7, 6), kWhite);
    EXPECT_EQ(At(second, 6, 7), kWhite);
    EXPECT_EQ(At(second, 7, 7), kBlack);
    EXPECT_EQ(At(second, 8, 6), kWhite);
    DestroyWindow(second);
    // The caret went with its window: the next window at its place shows none.
    HWND third = Make(200, 10);
    ShowCaret(third);
    ShowCaret(HWND());
    EXPECT_EQ(At(third, 6, 6), kWhite);
    POINT pos;
    GetCaretPos(&pos);
    EXPECT_EQ(pos, (POINT{0, 0}));
    EXPECT_FALSE(CreateCaret(HWND(WORD(0x7777)), HBITMAP(), 1, 1));
}

TEST_F(CaretTest, BlinksOnTheClockAndRestoresThePixels) {
    EXPECT_EQ(GetCaretBlinkTime(), 500u);
    ASSERT_TRUE(CreateCaret(m_hwnd, HBITMAP(), 2, 10));
    SetCaretPos(4, 3);
    ShowCaret(m_hwnd);
    struct Step {
        DWORD advance;
        bool drawn;
    };
    // On for a period, off for a period; a hidden caret does not blink, and showing it puts it
    // on for a whole period again.
    static const Step kBlink[] = {{499, true}, {1, false}, {499, false}, {1, true}, {500, false}};
    for (const Step& s : kBlink) {
        win16::AdvanceClock(s.advance);
        Pump();
        EXPECT_EQ(Drawn(m_hwnd, kCaretAt43), s.drawn) << "at " << GetTickCount();
    }
    EXPECT_EQ(At(m_hwnd, 4, 3), kWhite);  // taken away, the pixels are the window's again
    HideCaret(m_hwnd);
    win16::AdvanceClock(1500);
    Pump();
    EXPECT_FALSE(Drawn(m_hwnd, kCaretAt43));
    ShowCaret(m_hwnd);
    SetCaretBlinkTime(200);
    static const Step kFaster[] = {{199, true}, {1, false}, {200, true}};
    for (const Step& s : kFaster) {
        win16::AdvanceClock(s.advance);
        Pump();
        EXPECT_EQ(Drawn(m_hwnd, kCaretAt43), s.drawn) << "at " << GetTickCount();
    }
    // The blink is the platform's own: the window's procedure hears nothing of it.
    Recorder rec;
    rec.Watch(m_hwnd);
    win16::AdvanceClock(1000);
    Pump();
    EXPECT_TRUE(rec.Matches(std::vector<Expected>(), "blinking"));
}

}  // namespace
