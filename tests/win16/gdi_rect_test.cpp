// The rectangle helpers, and device contexts as handles.
#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"

#include <gtest/gtest.h>

namespace {

// Checks rectangle arithmetic on plain values, then the life of DC handles and the system metrics
// and colours. Right and bottom edges count as outside throughout. The DC test creates, frees and
// queries handles to show that a freed one is refused. The metrics test changes the process-wide
// screen size and colours, and sets them back for the tests that follow.
TEST(GdiRect, IntersectUnionAndEmptiness) {
    struct Case {
        RECT a, b;
        BOOL intersects;
        RECT intersection, onion;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {5, 5, 10, 10}, {0, 0, 20, 20}},
        // Touching edges do not intersect: right and bottom are outside.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {}, {0, 0, 20, 10}},
        {{0, 0, 10, 10}, {2, 2, 4, 4}, TRUE, {2, 2, 4, 4}, {0, 0, 10, 10}},
        // An empty rectangle adds nothing to a union.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, FALSE, {}, {0, 0, 10, 10}},
        {{-5, -5, 0, 0}, {-10, -1, -4, 3}, TRUE, {-5, -1, -4, 0}, {-10, -5, 0, 3}},
    };
    for (const Case& c : cases) {
        // Filled with other values first, so that a failed intersection is seen to clear the
        // result.
        RECT r{1, 2, 3, 4};
        EXPECT_EQ(IntersectRect(&r, &c.a, &c.b), c.intersects);
        EXPECT_EQ(r, c.intersection);
        EXPECT_TRUE(UnionRect(&r, &c.a, &c.b));
        EXPECT_EQ(r, c.onion);
    }
    // One has no width; the other has its bottom above its top, which also counts as empty.
    RECT e1{5, 5, 5, 9}, e2{0, 3, 9, 1}, r;
    EXPECT_FALSE(UnionRect(&r, &e1, &e2));
    EXPECT_TRUE(IsRectEmpty(&r));
    EXPECT_TRUE(IsRectEmpty(&e1));
    EXPECT_TRUE(IsRectEmpty(&e2));
}

TEST(GdiRect, MoveGrowAndPoints) {
    RECT r;
    SetRect(&r, 10, 20, 30, 40);
    OffsetRect(&r, -5, 5);
    EXPECT_EQ(r, (RECT{5, 25, 25, 45}));
    // Each side moves outwards by the amount given, so -3 pulls in: top 25 + 3 = 28, bottom 45 - 3
    // = 42.
    InflateRect(&r, 2, -3);
    EXPECT_EQ(r, (RECT{3, 28, 27, 42}));
    RECT copy;
    CopyRect(&copy, &r);
    EXPECT_TRUE(EqualRect(&copy, &r));
    EXPECT_TRUE(PtInRect(&r, POINT{3, 28}));
    EXPECT_FALSE(PtInRect(&r, POINT{27, 30}));
    EXPECT_FALSE(PtInRect(&r, POINT{10, 42}));
    SetRectEmpty(&copy);
    EXPECT_FALSE(EqualRect(&copy, &r));
    EXPECT_EQ(copy, RECT{});
}

TEST(GdiDC, WindowDCsAreHandlesThatGoStale) {
    win16::DCSetup setup{HWND(7), POINT{10, 10}, win16::Region(RECT{10, 10, 50, 50})};
    HDC dc = win16::CreateWindowDC(setup);
    ASSERT_TRUE(dc);
    EXPECT_EQ(win16::WindowFromDC(dc), HWND(7));
    HDC other = win16::CreateWindowDC(setup);
    EXPECT_FALSE(other == dc);
    EXPECT_TRUE(win16::FreeWindowDC(dc));
    EXPECT_FALSE(win16::FreeWindowDC(dc));
    EXPECT_EQ(win16::WindowFromDC(dc), HWND());
    EXPECT_TRUE(win16::FreeWindowDC(other));

    // A DC tells its origin and its clip in its own coordinates.
    HDC third = win16::CreateWindowDC(setup);
    EXPECT_EQ(GetDCOrg(third), MAKELONG(10, 10));
    RECT box;
    EXPECT_EQ(GetClipBox(third, &box), SIMPLEREGION);
    // The screen clip 10 to 50 less the origin 10.
    EXPECT_EQ(box, (RECT{0, 0, 40, 40}));
    EXPECT_EQ(IntersectClipRect(third, 5, 5, 50, 8), SIMPLEREGION);
    EXPECT_EQ(GetClipBox(third, &box), SIMPLEREGION);
    // The right edge asked for was 50, but the clip already ended at 40.
    EXPECT_EQ(box, (RECT{5, 5, 40, 8}));
    EXPECT_TRUE(win16::FreeWindowDC(third));
    EXPECT_EQ(GetClipBox(third, &box), ERROR);

    win16::Surface surface;
    surface.Resize(4, 3);
    // Compared as a difference, since other DCs may be alive already.
    const std::size_t live = win16::LiveDCCount();
    HDC mem = win16::CreateSurfaceDC(surface);
    EXPECT_EQ(win16::LiveDCCount(), live + 1);
    EXPECT_EQ(win16::WindowFromDC(mem), HWND());
    EXPECT_EQ(GetDeviceCaps(mem, HORZRES), 4);
    EXPECT_EQ(GetDeviceCaps(mem, VERTRES), 3);
    EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSY), 96);
    EXPECT_TRUE(win16::FreeWindowDC(mem));
    EXPECT_EQ(win16::LiveDCCount(), live);
    EXPECT_EQ(GetDeviceCaps(mem, HORZRES), 0);
}

TEST(GdiMetrics, Windows31Defaults) {
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), win16::Screen().width);
    win16::SetScreenSize(320, 200);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 200);
    EXPECT_EQ(win16::Screen().At(319, 199), 0xC0C0C0u) << "the empty desktop";
    win16::SetScreenSize(640, 480);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    int index = COLOR_WINDOW;
    COLORREF color = RGB(1, 2, 3);
    SetSysColors(1, &index, &color);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
    win16::ResetSysColors();
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
}

}  // namespace
