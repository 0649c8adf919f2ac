// Non-client geometry of the Windows 3.1 look: client rectangles and hit testing.
#include "win16/gdi/gdi.h"
#include "win16/gdi/theme.h"

#include "gdi_test_util.h"

#include <gtest/gtest.h>

namespace {

using win16::theme::FrameInfo;

// kCaption is the kBorder and kDlgFrame bits together, so a caption is present when both are set.
// Either bit alone gives a frame without a caption, as the "popup with border" and "dialog frame,
// no caption" cases rely on.
constexpr DWORD kPopup = 0x80000000, kChild = 0x40000000, kMinimize = 0x20000000,
                kMaximize = 0x01000000, kCaption = 0x00C00000, kBorder = 0x00800000,
                kDlgFrame = 0x00400000, kVScroll = 0x00200000, kHScroll = 0x00100000,
                kSysMenu = 0x00080000, kThick = 0x00040000, kMinBox = 0x00020000,
                kMaxBox = 0x00010000;
constexpr DWORD kOverlappedWindow = kCaption | kSysMenu | kThick | kMinBox | kMaxBox;
// Right and bottom are exclusive, so the window is 300 x 300 and its last pixel is (399, 349). The
// left and top are unequal and not zero, so a result relative to the window's corner, or with the
// axes swapped, would not match.
constexpr RECT kWindow{100, 50, 400, 350};

// Fills in what the geometry depends on and places the window at kWindow. A test that draws has to
// set the title, the active state and its own window rectangle afterwards.
FrameInfo Frame(DWORD style, DWORD exStyle = 0, bool menu = false) {
    FrameInfo f;
    f.style = style;
    f.exStyle = exStyle;
    f.window = kWindow;
    f.hasMenu = menu;
    return f;
}

// Expected rectangles are in the same coordinates as the window. With a sizing frame the client
// top is 50 + 4 + 19 = 73, and a menu bar takes 19 more rows, giving 92. A thin border gives 50 +
// 1 + 19 = 70. A vertical bar inside a frame costs the client 16 columns, 396 to 380, but the bare
// popup has no frame line to share and loses all 17, 400 to 383. A minimised window's client is
// the whole window, whatever its other styles.
TEST(GdiTheme, ClientRectPerStyle) {
    struct Case {
        const char* name;
        DWORD style, exStyle;
        bool menu;
        RECT client;
    } cases[] = {
        // Sizing frame 4, caption bar 18 plus its line.
        {"overlapped window", kOverlappedWindow, 0, false, {104, 73, 396, 346}},
        {"with menu bar", kOverlappedWindow, 0, true, {104, 92, 396, 346}},
        // A scroll bar is 17 wide and shares one line with the frame.
        {"vertical scroll", kOverlappedWindow | kVScroll, 0, false, {104, 73, 380, 346}},
        {"both scroll bars", kOverlappedWindow | kVScroll | kHScroll, 0, false, {104, 73, 380, 330}},
        {"caption, thin border", kCaption | kSysMenu, 0, false, {101, 70, 399, 349}},
        {"modal dialog frame", kPopup | kCaption | kSysMenu, 1, false, {104, 73, 396, 346}},
        {"dialog frame, no caption", kPopup | kDlgFrame, 0, false, {104, 54, 396, 346}},
        {"popup with border", kPopup | kBorder, 0, false, {101, 51, 399, 349}},
        {"bare popup", kPopup, 0, false, kWindow},
        {"bare popup, vertical scroll", kPopup | kVScroll, 0, false, {100, 50, 383, 350}},
        {"child ignores menu", kChild | kBorder, 0, true, {101, 51, 399, 349}},
        {"minimised", kOverlappedWindow | kMinimize, 0, true, kWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win16::theme::ClientRect(Frame(c.style, c.exStyle, c.menu)), c.client);
    }
}

// The points come mostly in pairs on either side of a boundary. A sizing corner reaches 22 pixels
// along each edge, the frame's 4 plus the bar's 18: x = 121 is still TOPLEFT and 122 is TOP, while
// TOPRIGHT starts at 400 - 22 = 378. The caption boxes are 18 wide: the system menu covers 104 to
// 121, minimise 360 to 377 and maximise 378 to 395. Row 72, the line under the bar, still counts
// as caption.
TEST(GdiTheme, HitTestOverlappedWindow) {
    // Window codes of WM_NCHITTEST.
    enum { NOWHERE = 0, CLIENT = 1, CAPTION = 2, SYSMENU = 3, MENU = 5, VSCROLL = 7,
           MINBUTTON = 8, MAXBUTTON = 9, LEFT = 10, TOP = 12, TOPLEFT = 13, TOPRIGHT = 14,
           BOTTOMLEFT = 16, BOTTOMRIGHT = 17 };
    struct Case {
        INT16 x, y;
        int code;
    } cases[] = {
        {99, 60, NOWHERE},     {400, 60, NOWHERE},     {100, 50, TOPLEFT},
        {121, 51, TOPLEFT},    {122, 51, TOP},         {250, 53, TOP},
        {378, 51, TOPRIGHT},   {101, 71, TOPLEFT},     {101, 72, LEFT},
        {102, 327, LEFT},      {102, 328, BOTTOMLEFT}, {399, 349, BOTTOMRIGHT},
        {104, 54, SYSMENU},    {121, 71, SYSMENU},     {122, 60, CAPTION},
        {250, 72, CAPTION},    {359, 60, CAPTION},     {360, 60, MINBUTTON},
        {377, 60, MINBUTTON},  {378, 60, MAXBUTTON},   {395, 71, MAXBUTTON},
        {250, 80, MENU},       {250, 91, MENU},        {250, 92, CLIENT},
        {379, 200, CLIENT},    {380, 200, VSCROLL},    {395, 345, VSCROLL},
    };
    // The menu and the vertical bar are both needed here, since the table expects MENU for rows 80
    // and 91 and VSCROLL from column 380.
    FrameInfo f = Frame(kOverlappedWindow | kVScroll, 0, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(win16::theme::HitTest(f, POINT{c.x, c.y}), c.code);
    }
}

TEST(GdiTheme, HitTestBordersThatDoNotSize) {
    const int BORDER = 18, CAPTION = 2, HSCROLL = 6, SIZE = 4, NOWHERE = 0;
    EXPECT_EQ(win16::theme::HitTest(Frame(kPopup | kBorder), POINT{100, 200}), BORDER);
    EXPECT_EQ(win16::theme::HitTest(Frame(kPopup | kCaption, 1), POINT{102, 200}), BORDER);
    // A maximised window keeps its sizing style bit but must not be resized by its edge, so even
    // the corner pixel answers BORDER.
    EXPECT_EQ(win16::theme::HitTest(Frame(kOverlappedWindow | kMaximize), POINT{100, 50}), BORDER);
    // A minimised window answers CAPTION in its middle too, as it has no client area to hit.
    EXPECT_EQ(win16::theme::HitTest(Frame(kOverlappedWindow | kMinimize), POINT{200, 200}), CAPTION);
    // The corner between two scroll bars sizes only a sizing frame.
    FrameInfo both = Frame(kOverlappedWindow | kVScroll | kHScroll);
    EXPECT_EQ(win16::theme::HitTest(both, POINT{390, 340}), SIZE);
    EXPECT_EQ(win16::theme::HitTest(both, POINT{200, 340}), HSCROLL);
    // With the thin border the client ends at 399 - 16 = 383 and 349 - 16 = 333, so (390, 340)
    // still falls in the corner between the bars.
    FrameInfo thin = Frame(kPopup | kBorder | kVScroll | kHScroll);
    EXPECT_EQ(win16::theme::HitTest(thin, POINT{390, 340}), NOWHERE);
}

TEST(GdiTheme, LayoutPartsDoNotOverlapTheClient) {
    // The style turns on every part checked below; leaving one out would make its rectangle fail
    // the test for being empty.
    FrameInfo f = Frame(kOverlappedWindow | kVScroll | kHScroll, 0, true);
    win16::theme::Layout l = win16::theme::ComputeLayout(f);
    RECT out;
    for (const RECT* part : {&l.caption, &l.menuBar, &l.vscroll, &l.hscroll, &l.sizeBox}) {
        EXPECT_FALSE(IsRectEmpty(part));
        EXPECT_FALSE(IntersectRect(&out, part, &l.client));
    }
    // The two bars share only the corner pixel of their outlines.
    EXPECT_TRUE(IntersectRect(&out, &l.vscroll, &l.hscroll));
    // Each bar starts on the client's edge and runs one pixel past the client's end, where the two
    // outlines cross. For a client ending at (380, 330) the overlap is {380, 330, 381, 331}. The
    // size box begins beyond that pixel, so it touches neither bar.
    EXPECT_EQ(out, (RECT{l.client.right, l.client.bottom, INT16(l.client.right + 1),
                         INT16(l.client.bottom + 1)}));
    EXPECT_FALSE(IntersectRect(&out, &l.sizeBox, &l.vscroll));
    EXPECT_FALSE(IntersectRect(&out, &l.sizeBox, &l.hscroll));
}

// Works in both directions: no pixel outside the window or inside the client may change, and each
// one between them must, unless the window is too small for its parts.
TEST(GdiTheme, DrawFramePaintsExactlyTheNonClientArea) {
    // A colour the theme never uses shows which pixels the frame painted.
    constexpr std::uint32_t kSentinel = 0x123456;
    struct Case {
        const char* name;
        DWORD style, exStyle;
        bool menu, active;
        RECT window;
        bool coversAll;  // false for a window too small for its parts
    } cases[] = {
        {"overlapped, active", kOverlappedWindow, 0, false, true, {10, 10, 210, 150}, true},
        {"menu and scroll bars", kOverlappedWindow | kVScroll | kHScroll, 0, true, false, {5, 7, 190, 160}, true},
        {"maximised child", kChild | kOverlappedWindow | kMaximize | kVScroll, 0, false, true, {0, 0, 150, 100}, true},
        {"modal dialog", kPopup | kCaption | kSysMenu, 1, false, true, {20, 20, 180, 120}, true},
        {"thin border, hscroll", kPopup | kBorder | kHScroll, 0, false, false, {3, 3, 100, 60}, true},
        {"bare popup, vscroll", kPopup | kVScroll, 0, false, false, {3, 3, 100, 60}, true},
        {"too small", kOverlappedWindow | kVScroll | kHScroll, 0, true, true, {30, 30, 45, 42}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gdi_test::Canvas canvas(240, 180, kSentinel);
        FrameInfo f = Frame(c.style, c.exStyle, c.menu);
        // Replaces kWindow, which would not fit on the 240 x 180 canvas. Window and surface share
        // one coordinate system here, so pixels can be compared with these rectangles directly.
        f.window = c.window;
        f.active = c.active;
        f.title = "Title";
        // The window's DC may touch the whole surface: the frame itself must stay inside.
        HDC dc = win16::CreateSurfaceDC(canvas.surface, POINT{c.window.left, c.window.top},
                                        win16::Region(RECT{0, 0, 240, 180}));
        win16::theme::DrawFrame(dc, f);
        win16::FreeWindowDC(dc);
        const RECT client = win16::theme::ClientRect(f);
        int uncovered = 0;
        for (INT16 y = 0; y < 180; ++y)
            for (INT16 x = 0; x < 240; ++x) {
                const bool painted = canvas.At(x, y) != kSentinel;
                const POINT p{x, y};
                if (!PtInRect(&c.window, p) || PtInRect(&client, p)) {
                    // An assertion rather than an expectation: the first stray pixel ends the test
                    // instead of reporting thousands of them.
                    ASSERT_FALSE(painted) << x << "," << y;
                } else if (!painted) {
                    // Gaps are counted, not failed at once, because the "too small" case allows
                    // them. Its window is 15 x 12, which leaves 7 x 4 inside the frame, less than
                    // the caption bar's height. That case still must not paint outside its window.
                    ++uncovered;
                }
            }
        if (c.coversAll) {
            EXPECT_EQ(uncovered, 0);
        }
    }
}

TEST(GdiTheme, IconTitlesDrawWhereIconTitleRectSays) {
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
        const RECT where = win16::theme::IconTitleRect(icon, title);
        EXPECT_EQ(where.top, icon.bottom);
        // Halving in integers tolerates an odd width: the icon's sum is 236, and a title whose
        // edges add up to 236 or 237 both give 118.
        EXPECT_EQ((where.left + where.right) / 2, (icon.left + icon.right) / 2);
        EXPECT_LE(where.right - where.left, GetSystemMetrics(SM_CXICONSPACING));
        for (bool active : {true, false}) {
            // A new canvas for each state, so the ink of the active title cannot count towards the
            // bounds of the inactive one.
            gdi_test::Canvas c(240, 120, kSentinel);
            win16::theme::DrawIconTitle(c.dc, icon, title, active);
            RECT painted = c.InkBounds(kSentinel);
            if (active) {
                EXPECT_EQ(painted, where);  // the caption colour fills exactly that
            } else {
                RECT both;
                // The union equals the title rectangle only if the painted box lies within it. An
                // empty box would pass as well, so the check that something was painted has to
                // stay.
                UnionRect(&both, &painted, &where);
                EXPECT_EQ(both, where) << "transparent text stays inside";
                EXPECT_FALSE(IsRectEmpty(&painted));
            }
        }
    }
    // An empty title must take no room at all, not a blank line under the icon.
    const RECT none = win16::theme::IconTitleRect(icon, "");
    EXPECT_TRUE(IsRectEmpty(&none));
}

}  // namespace
