// Painting: minimised windows with and without a class icon, the erase messages of
// BeginPaint, WM_SETREDRAW and UpdateWindow, checked in messages and in screen pixels.
#include "msg_recorder.h"

#include "win16/gdi/icon_object.h"
#include "win16/gdi/screen.h"
#include "win16/win16.h"

namespace {

using namespace msgtest;

// The tests put windows on a 640 by 480 screen, let their messages run and compare the messages
// and single pixels with what painting must leave. Flat icon colours tell who drew: blue is the
// class icon drawn by default processing, green the one SelfDrawingProc draws. Where messages are
// checked, a Recorder starts once the window stands, Pump runs the pending paints, and Matches and
// At look at the outcome. Icons and the class Group are made afresh for each test.
HICON MakeIcon(std::uint32_t argb) {
    win16::IconImage image;
    image.color.assign(32 * 32, argb);
    image.mask.assign(32 * 32, 0);
    return win16::CreateIconFromImage(image);
}

// A COLORREF keeps red in its low byte while the screen keeps blue there, so the two ends swap:
// 0x00030201 becomes 0x010203.
std::uint32_t PixelOf(COLORREF c) {
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

HICON s_ownIcon;

// Draws itself while minimised, as a program that takes over its icon does.
LRESULT SelfDrawingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT && IsIconic(hwnd)) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        // While iconic, WM_ERASEBKGND is answered below without drawing, so the background comes
        // from this call. It goes straight to DefWindowProc, not through SendMessage, which is why
        // the expected lists for a self-drawn icon have no WM_ICONERASEBKGND.
        DefWindowProc(hwnd, WM_ICONERASEBKGND, ps.hdc.value(), 0);
        DrawIcon(ps.hdc, 2, 2, s_ownIcon);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND && IsIconic(hwnd))
        return 1;
    // WM_PAINTICON has no case above, so it ends here and the class icon is drawn instead of
    // s_ownIcon.
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class Painting : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        win16::SetScreenSize(640, 480);
        m_classIcon = MakeIcon(0xFF0000FF);  // blue
        s_ownIcon = MakeIcon(0xFF00FF00);    // green
        WNDCLASS wc;
        wc.lpfnWndProc = SelfDrawingProc;
        wc.hIcon = m_classIcon;
        wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
        wc.lpszClassName = "Group";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override {
        DestroyIcon(m_classIcon);
        DestroyIcon(s_ownIcon);
        PlatformTest::TearDown();
    }
    // PeekMessage does not wait, so the loop ends once nothing is queued and no window needs
    // painting. A window procedure that took WM_PAINT without validating, as BeginPaint does,
    // would keep it running forever.
    static void Pump() {
        MSG m;
        while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE))
            DispatchMessage(&m);
    }
    // x and y count from the window's corner, not the client area's. A minimised window is 36
    // pixels wide, 32 of icon and 2 on each side, so the icon's centre is at (18, 18).
    static std::uint32_t At(HWND hwnd, int x, int y) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return win16::Screen().At(r.left + x, r.top + y);
    }
    HICON m_classIcon;
};

TEST_F(Painting, AMinimisedWindowWithAClassIconIsDrawnByThePlatform) {
    HWND hwnd = CreateWindow("Group", "Games", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
    ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    Recorder rec;
    rec.Watch(hwnd);
    Pump();
    static const Expected kSeq[] = {
        {WM_PAINTICON, posted},
        {WM_NCPAINT, sent | defwinproc},
        {WM_ICONERASEBKGND, sent | defwinproc},
    };
    EXPECT_TRUE(rec.Matches(kSeq, "class icon paint"));
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.right - r.left, 36);
    EXPECT_EQ(At(hwnd, 2 + 16, 2 + 16), 0x0000FFu);  // the class icon at (2, 2)
    EXPECT_EQ(At(hwnd, 2, 2), 0x0000FFu);
    EXPECT_EQ(At(hwnd, 1, 1), PixelOf(GetSysColor(COLOR_DESKTOP)));  // the desktop around it
    EXPECT_EQ(SendMessage(hwnd, WM_QUERYDRAGICON, 0, 0), LRESULT(m_classIcon.value()));
}

TEST_F(Painting, WithoutAClassIconTheWindowsOwnProcedureErasesAndPaints) {
    HWND hwnd = CreateWindow("Group", "Games", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
    // This changes the class, not just the one window, and must come before the minimised window
    // paints: with a class icon it would get WM_PAINTICON instead of WM_PAINT.
    SetClassWord(hwnd, GCW_HICON, 0);
    ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    Recorder rec;
    rec.Watch(hwnd);
    Pump();
    // SelfDrawingProc calls BeginPaint itself here, not DefWindowProc, so the two sent messages
    // lack the defwinproc flag they have in the class icon case.
    static const Expected kSeq[] = {
        {WM_PAINT, posted},
        {WM_NCPAINT, sent},
        {WM_ERASEBKGND, sent},
    };
    EXPECT_TRUE(rec.Matches(kSeq, "own paint"));
    EXPECT_EQ(At(hwnd, 2 + 16, 2 + 16), 0x00FF00u);
    EXPECT_EQ(At(hwnd, 0, 0), PixelOf(GetSysColor(COLOR_DESKTOP)));

    // Invalidated again (a new icon), it paints again the same way; validated, it does not.
    InvalidateRect(hwnd, nullptr, TRUE);
    Pump();
    // InvalidateRect marks the client area alone, so WM_NCPAINT is absent this time. No Clear is
    // needed before it: the log holds just what came after the last Matches.
    static const Expected kAgain[] = {{WM_PAINT, posted}, {WM_ERASEBKGND, sent}};
    EXPECT_TRUE(rec.Matches(kAgain, "repaint"));
    InvalidateRect(hwnd, nullptr, TRUE);
    ValidateRect(hwnd, nullptr);
    Pump();
    EXPECT_TRUE(rec.Matches(std::vector<Expected>{}, "validated"));
}

TEST_F(Painting, RedrawOffHoldsPaintingAndUpdateWindowPaintsAtOnce) {
    HWND hwnd = CreateWindow("Group", "w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150, HWND(), HMENU(),
                             HINSTANCE(), nullptr);
    Pump();
    Recorder rec;
    rec.Watch(hwnd);
    SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    Pump();
    static const Expected kOff[] = {{WM_SETREDRAW, sent | wparam, FALSE}};
    EXPECT_TRUE(rec.Matches(kOff, "redraw off"));
    SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
    // Drops the WM_SETREDRAW just sent. No new InvalidateRect follows, so UpdateWindow has to find
    // an update area already there.
    rec.Clear();
    UpdateWindow(hwnd);  // sends, no queue involved
    static const Expected kUpdate[] = {{WM_PAINT, sent}, {WM_ERASEBKGND, sent | defwinproc}};
    EXPECT_TRUE(rec.Matches(kUpdate, "update window"));
    RECT c;
    GetClientRect(hwnd, &c);
    POINT p{INT16(c.right / 2), INT16(c.bottom / 2)};
    ClientToScreen(hwnd, &p);
    EXPECT_EQ(win16::Screen().At(p.x, p.y), PixelOf(GetSysColor(COLOR_WINDOW)));  // the class brush
    Pump();
    EXPECT_TRUE(rec.Matches(std::vector<Expected>{}, "nothing left"));
}

TEST_F(Painting, BeginPaintReportsTheUpdateAreaAndClipsToIt) {
    // Static because a member function of a local class cannot use the test's automatic variables.
    // Each WM_PAINT overwrites both, so the checks see the last one.
    static RECT s_paint;
    static BOOL s_erase;
    struct Local {
        static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
            if (msg == WM_ERASEBKGND)
                return 0;  // leaves the erasing to WM_PAINT
            if (msg == WM_PAINT) {
                PAINTSTRUCT ps;
                BeginPaint(hwnd, &ps);
                s_paint = ps.rcPaint;
                s_erase = ps.fErase;
                RECT all;
                GetClientRect(hwnd, &all);
                // Fills the whole client area, so that pixels outside rcPaint can keep their
                // colour only through the clipping of ps.hdc.
                FillRect(ps.hdc, &all, HBRUSH(WORD(COLOR_HIGHLIGHT + 1)));
                EndPaint(hwnd, &ps);
                return 0;
            }
            return DefWindowProc(hwnd, msg, wParam, lParam);
        }
    };
    WNDCLASS wc;
    wc.lpfnWndProc = Local::Proc;
    wc.lpszClassName = "Clip";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND hwnd = CreateWindow("Clip", "w", WS_POPUP | WS_VISIBLE, 100, 100, 100, 100, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
    Pump();
    // Written straight into the screen, these pixels invalidate no window, and the marker colour
    // stays wherever the next paint does not draw.
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 200; ++x)
            win16::Screen().At(x, y) = 0x123456;
    RECT part{10, 10, 20, 20};
    InvalidateRect(hwnd, &part, TRUE);
    Pump();
    EXPECT_EQ(s_paint, part);
    EXPECT_TRUE(s_erase);  // WM_ERASEBKGND returned 0
    std::uint32_t highlight = PixelOf(GetSysColor(COLOR_HIGHLIGHT));
    // The popup has no border, so client (15, 15) is screen (115, 115), inside the rectangle from
    // 10 to 20.
    EXPECT_EQ(win16::Screen().At(100 + 15, 100 + 15), highlight);
    EXPECT_EQ(win16::Screen().At(100 + 30, 100 + 30), 0x123456u);  // outside the update area
}

TEST_F(Painting, AChildIconIsErasedWithItsParentsBackground) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = HBRUSH(WORD(COLOR_APPWORKSPACE + 1));
    wc.lpszClassName = "Workspace";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND frame = CreateWindow("Workspace", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    HWND child = CreateWindow("Group", "g", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, 10, 10, 100, 80, frame,
                              HMENU(1), HINSTANCE(), nullptr);
    SetClassWord(child, GCW_HICON, 0);  // drawn by SelfDrawingProc, over DefWindowProc's erase
    ShowWindow(child, SW_SHOWMINNOACTIVE);
    Pump();
    ASSERT_TRUE(IsIconic(child));
    EXPECT_EQ(At(child, 0, 0), PixelOf(GetSysColor(COLOR_APPWORKSPACE)));
    EXPECT_EQ(At(child, 18, 18), 0x00FF00u);
    // Gives the class its icon back before the child is destroyed along with its parent.
    SetClassWord(child, GCW_HICON, m_classIcon.value());
    DestroyWindow(frame);
}

TEST_F(Painting, ARestoredIconLeavesNoTitleBehind) {
    InvalidateRect(HWND(), nullptr, TRUE);  // the whole desktop drawn first
    HWND hwnd = CreateWindow("Group", "A long icon title", WS_OVERLAPPEDWINDOW, 300, 20, 200, 120, HWND(), HMENU(),
                             HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    Pump();
    RECT icon;
    GetWindowRect(hwnd, &icon);
    ASSERT_LT(icon.bottom, 480 - 30);
    const std::uint32_t desktop = PixelOf(GetSysColor(COLOR_DESKTOP));
    // Counts pixels unlike the desktop in a band 32 rows high that reaches 18 pixels past the icon
    // on both sides. The rectangle was read while minimised, so the call after restoring scans the
    // same place.
    auto titlePixels = [&] {
        int n = 0;
        for (int y = icon.bottom; y < icon.bottom + 32; ++y)
            for (int x = icon.left - 18; x < icon.right + 18; ++x)
                n += win16::Screen().At(x, y) != desktop;
        return n;
    };
    ASSERT_GT(titlePixels(), 0);  // the title is drawn under the icon
    ShowWindow(hwnd, SW_RESTORE);
    Pump();
    EXPECT_EQ(titlePixels(), 0);
}

TEST_F(Painting, AShownWindowRepaintsChildrenItClips) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = HBRUSH(WORD(COLOR_HIGHLIGHT + 1));
    wc.lpszClassName = "Highlight";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND frame = CreateWindow("Group", "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 400, 300, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    HWND child = CreateWindow("Highlight", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame, HMENU(1), HINSTANCE(),
                              nullptr);
    MoveWindow(child, 10, 10, 300, 200, TRUE);  // grown while its parent is hidden
    ShowWindow(frame, SW_SHOWNOACTIVATE);
    Pump();
    // The child now covers x 10 to 310 and y 10 to 210, so this point lies in the grown part,
    // outside its first 50 by 50. WS_CLIPCHILDREN keeps the frame's erase off it, so the colour
    // must come from the child's own. (350, 250) is past the child and shows the frame's class
    // brush.
    EXPECT_EQ(win16::Screen().At(250, 180), PixelOf(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(win16::Screen().At(350, 250), PixelOf(GetSysColor(COLOR_WINDOW)));
}

TEST_F(Painting, OnlyWhatLayUnderAMovedWindowRepaints) {
    HWND below = CreateWindow("Group", "below", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150, HWND(), HMENU(),
                              HINSTANCE(), nullptr);
    // The windows overlap in x 100 to 200 and y 50 to 150, the part of the lower one that stays
    // hidden until this one moves.
    HWND above = CreateWindow("Group", "above", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 200, 150, HWND(), HMENU(),
                              HINSTANCE(), nullptr);
    Pump();
    Recorder rec;
    rec.Watch(below);
    rec.Watch(above);
    for (UINT m : {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_NCPAINT, WM_ERASEBKGND, WM_GETMINMAXINFO})
        rec.Ignore(m);
    // The lower window moves: the one above it keeps what it shows; the moved one repaints.
    MoveWindow(below, 0, 250, 200, 150, TRUE);
    Pump();
    // A single entry, so a paint of the upper window would fail the match too.
    const Expected kBelowMoved[] = {{WM_PAINT, posted}};
    EXPECT_TRUE(rec.Matches(kBelowMoved, "below moved"));
    MoveWindow(below, 0, 0, 200, 150, TRUE);  // back under the other one
    Pump();
    rec.Clear();
    // The upper window moves: what it uncovers of the lower one repaints, then itself.
    MoveWindow(above, 300, 300, 200, 150, TRUE);
    Pump();
    // One paint for each window; the loop only makes sure that the lower one is among them, in
    // either order.
    EXPECT_EQ(rec.Log().size(), 2u);
    bool belowPainted = false;
    for (const Recorded& r : rec.Log())
        belowPainted = belowPainted || (r.hwnd == below && r.message == WM_PAINT);
    EXPECT_TRUE(belowPainted);
}

}  // namespace
