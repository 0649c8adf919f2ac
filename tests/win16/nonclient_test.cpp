// The non-client area of the Windows 3.1 look: client rectangles, hit testing, drawing.
#include "win16/gdi/gdi.h"
#include "win16/user/nonclient.h"
#include "win16/user/user.h"

#include "gdi_test_util.h"

#include <gtest/gtest.h>

namespace {

using win16::nonclient::FrameInfo;

// 300 pixels square and away from the origin, so that a result that leaves out the window's
// position shows up. Right and bottom are exclusive: the last pixel is 399, 349.
constexpr RECT kWindow{100, 50, 400, 350};

FrameInfo Frame(DWORD style, DWORD exStyle = 0, bool menu = false) {
    FrameInfo f;
    f.style = style;
    f.exStyle = exStyle;
    f.window = kWindow;
    f.hasMenu = menu;
    return f;
}

// The expected values follow from kWindow. For the overlapped window the top is 50 + 4 + 18 + 1 =
// 73, and a menu bar adds 19 to give 92. A vertical scroll bar moves the right edge to 396 - 17 +
// 1 = 380; a bare popup has no frame to share a line with, so there it is 400 - 17 = 383.
TEST(NonClient, ClientRectPerStyle) {
    struct Case {
        const char* name;
        DWORD style, exStyle;
        bool menu;
        RECT client;
    } cases[] = {
        // Sizing frame 4, caption bar 18 plus its line.
        {"overlapped window", WS_OVERLAPPEDWINDOW, 0, false, {104, 73, 396, 346}},
        {"with menu bar", WS_OVERLAPPEDWINDOW, 0, true, {104, 92, 396, 346}},
        // A scroll bar is 17 wide and shares one line with the frame.
        {"vertical scroll", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, false, {104, 73, 380, 346}},
        {"both scroll bars", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, false, {104, 73, 380, 330}},
        {"caption, thin border", WS_CAPTION | WS_SYSMENU, 0, false, {101, 70, 399, 349}},
        {"modal dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, 1, false, {104, 73, 396, 346}},
        {"dialog frame, no caption", WS_POPUP | WS_DLGFRAME, 0, false, {104, 54, 396, 346}},
        {"popup with border", WS_POPUP | WS_BORDER, 0, false, {101, 51, 399, 349}},
        {"bare popup", WS_POPUP, 0, false, kWindow},
        {"bare popup, vertical scroll", WS_POPUP | WS_VSCROLL, 0, false, {100, 50, 383, 350}},
        {"child ignores menu", WS_CHILD | WS_BORDER, 0, true, {101, 51, 399, 349}},
        {"minimised", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 0, true, kWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win16::nonclient::ClientRect(Frame(c.style, c.exStyle, c.menu)), c.client);
    }
}

// Many points sit on the two sides of an edge. A corner reaches 4 + 18 = 22 pixels along the
// frame, so at the top 121 is still HTTOPLEFT and 122 is HTTOP, and HTTOPRIGHT starts at 400 - 22
// = 378. This holds on the frame's own pixels only: 121, 71 lies inside the frame and is
// HTSYSMENU.
TEST(NonClient, HitTestOverlappedWindow) {
    struct Case {
        INT16 x, y;
        int code;
    } cases[] = {
        {99, 60, HTNOWHERE},     {400, 60, HTNOWHERE},     {100, 50, HTTOPLEFT},
        {121, 51, HTTOPLEFT},    {122, 51, HTTOP},         {250, 53, HTTOP},
        {378, 51, HTTOPRIGHT},   {101, 71, HTTOPLEFT},     {101, 72, HTLEFT},
        {102, 327, HTLEFT},      {102, 328, HTBOTTOMLEFT}, {399, 349, HTBOTTOMRIGHT},
        {104, 54, HTSYSMENU},    {121, 71, HTSYSMENU},     {122, 60, HTCAPTION},
        {250, 72, HTCAPTION},    {359, 60, HTCAPTION},     {360, 60, HTMINBUTTON},
        {377, 60, HTMINBUTTON},  {378, 60, HTMAXBUTTON},   {395, 71, HTMAXBUTTON},
        {250, 80, HTMENU},       {250, 91, HTMENU},        {250, 92, HTCLIENT},
        {379, 200, HTCLIENT},    {380, 200, HTVSCROLL},    {395, 345, HTVSCROLL},
    };
    FrameInfo f = Frame(WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(win16::nonclient::HitTest(f, POINT{c.x, c.y}), c.code);
    }
}

TEST(NonClient, HitTestBordersThatDoNotSize) {
    EXPECT_EQ(win16::nonclient::HitTest(Frame(WS_POPUP | WS_BORDER), POINT{100, 200}), HTBORDER);
    EXPECT_EQ(win16::nonclient::HitTest(Frame(WS_POPUP | WS_CAPTION, 1), POINT{102, 200}), HTBORDER);
    // Maximised, the window keeps its sizing style, but the corner no longer sizes.
    EXPECT_EQ(win16::nonclient::HitTest(Frame(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE), POINT{100, 50}), HTBORDER);
    // Minimised, a point that would otherwise be in the client area counts as caption, which is
    // what lets the icon be dragged.
    EXPECT_EQ(win16::nonclient::HitTest(Frame(WS_OVERLAPPEDWINDOW | WS_MINIMIZE), POINT{200, 200}), HTCAPTION);
    // The corner between two scroll bars sizes only a sizing frame.
    FrameInfo both = Frame(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL);
    // With both bars the client ends at 380, 330, so 390, 340 is in the corner beyond it, while
    // 200, 340 is on the horizontal bar.
    EXPECT_EQ(win16::nonclient::HitTest(both, POINT{390, 340}), HTSIZE);
    EXPECT_EQ(win16::nonclient::HitTest(both, POINT{200, 340}), HTHSCROLL);
    FrameInfo thin = Frame(WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL);
    // Inside the window, yet HTNOWHERE: with a thin border there is nothing to size from this
    // corner.
    EXPECT_EQ(win16::nonclient::HitTest(thin, POINT{390, 340}), HTNOWHERE);
}

TEST(NonClient, LayoutPartsDoNotOverlapTheClient) {
    FrameInfo f = Frame(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, true);
    win16::nonclient::Layout l = win16::nonclient::ComputeLayout(f);
    RECT out;
    for (const RECT* part : {&l.caption, &l.menuBar, &l.vscroll, &l.hscroll, &l.sizeBox}) {
        // An empty part would pass the next check without proving anything.
        EXPECT_FALSE(IsRectEmpty(part));
        EXPECT_FALSE(IntersectRect(&out, part, &l.client));
    }
    // The two bars share only the corner pixel of their outlines.
    EXPECT_TRUE(IntersectRect(&out, &l.vscroll, &l.hscroll));
    // The client ends at 380, 330, so the shared pixel is the rectangle from 380, 330 to 381, 331.
    // The INT16 casts are needed because the sums are int, and braces refuse to narrow.
    EXPECT_EQ(out, (RECT{l.client.right, l.client.bottom, INT16(l.client.right + 1),
                         INT16(l.client.bottom + 1)}));
    EXPECT_FALSE(IntersectRect(&out, &l.sizeBox, &l.vscroll));
    EXPECT_FALSE(IntersectRect(&out, &l.sizeBox, &l.hscroll));
}

TEST(NonClient, DrawFramePaintsExactlyTheNonClientArea) {
    // A colour the theme never uses shows which pixels the frame painted.
    constexpr std::uint32_t kSentinel = 0x123456;
    struct Case {
        const char* name;
        DWORD style, exStyle;
        bool menu, active;
        RECT window;
        bool coversAll;  // false for a window too small for its parts
    } cases[] = {
        {"overlapped, active", WS_OVERLAPPEDWINDOW, 0, false, true, {10, 10, 210, 150}, true},
        {"menu and scroll bars", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, true, false, {5, 7, 190, 160}, true},
        {"maximised child", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | WS_VSCROLL, 0, false, true, {0, 0, 150, 100}, true},
        {"modal dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, 1, false, true, {20, 20, 180, 120}, true},
        {"thin border, hscroll", WS_POPUP | WS_BORDER | WS_HSCROLL, 0, false, false, {3, 3, 100, 60}, true},
        {"bare popup, vscroll", WS_POPUP | WS_VSCROLL, 0, false, false, {3, 3, 100, 60}, true},
        {"too small", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, true, true, {30, 30, 45, 42}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gdi_test::Canvas canvas(240, 180, kSentinel);
        FrameInfo f = Frame(c.style, c.exStyle, c.menu);
        f.window = c.window;
        f.active = c.active;
        f.title = "Title";
        // The window's DC may touch the whole surface: the frame itself must stay inside.
        HDC dc = win16::CreateSurfaceDC(canvas.surface, POINT{c.window.left, c.window.top},
                                        win16::Region(RECT{0, 0, 240, 180}));
        win16::nonclient::DrawFrame(dc, f);
        win16::FreeWindowDC(dc);
        // Taken from the same FrameInfo, so drawing and ClientRect are held to one another: where
        // coversAll is set, a pixel of the window is either the client's or painted.
        const RECT client = win16::nonclient::ClientRect(f);
        int uncovered = 0;
        for (INT16 y = 0; y < 180; ++y)
            for (INT16 x = 0; x < 240; ++x) {
                const bool painted = canvas.At(x, y) != kSentinel;
                const POINT p{x, y};
                // Nothing may be painted outside the window or in its client area. ASSERT stops at
                // the first such pixel, rather than reporting up to 240 * 180 of them.
                if (!PtInRect(&c.window, p) || PtInRect(&client, p)) {
                    ASSERT_FALSE(painted) << x << "," << y;
                } else if (!painted) {
                    // Gaps are counted, not failed at once, because the 15 by 12 window has no
                    // room for its 4-pixel frame and 19-pixel caption and may leave some.
                    ++uncovered;
                }
            }
        if (c.coversAll) {
            EXPECT_EQ(uncovered, 0);
        }
    }
}

TEST(NonClient, IconTitlesDrawWhereIconTitleRectSays) {
    constexpr std::uint32_t kSentinel = 0x123456;
    const RECT icon{100, 20, 136, 56};
    const char* titles[] = {
        "Main",
        "Games and more things",  // wraps at blanks within the icon spacing
        "\x83\x41\x83\x4E\x83\x5A\x83\x54\x83\x8A",  // wraps between full-width characters
        "Averyveryverylongword",  // a word wider than the spacing is cut
    };
    for (const char* title : titles) {
        SCOPED_TRACE(title);
        const RECT where = win16::nonclient::IconTitleRect(icon, title);
        // The title hangs right under the icon, from 56 on, and is centred on 118, the middle of
        // 100 and 136.
        EXPECT_EQ(where.top, icon.bottom);
        EXPECT_EQ((where.left + where.right) / 2, (icon.left + icon.right) / 2);
        EXPECT_LE(where.right - where.left, GetSystemMetrics(SM_CXICONSPACING));
        for (bool active : {true, false}) {
            // A fresh canvas for both states, as marks left by the active title would widen the
            // bounds of the other.
            gdi_test::Canvas c(240, 120, kSentinel);
            win16::nonclient::DrawIconTitle(c.dc, icon, title, active);
            RECT painted = c.InkBounds(kSentinel);
            if (active) {
                EXPECT_EQ(painted, where);  // the caption colour fills exactly that
            } else {
                RECT both;
                UnionRect(&both, &painted, &where);
                // The union equals where just when painted lies inside it. An empty painted would
                // pass as well, hence the next check.
                EXPECT_EQ(both, where) << "transparent text stays inside";
                EXPECT_FALSE(IsRectEmpty(&painted));
            }
        }
    }
    const RECT none = win16::nonclient::IconTitleRect(icon, "");
    EXPECT_TRUE(IsRectEmpty(&none));
}

}  // namespace
