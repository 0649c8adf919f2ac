// Drawing primitives: fills, inversions, lines, focus frames, icons, clipping, DC state,
// and GDI objects in the accounting.
#include "gdi_test_util.h"

#include "win16/gdi/icon_object.h"
#include "win16/kernel/accounting.h"
#include "win16/kernel/instance.h"

#include <gtest/gtest.h>

namespace {

using gdi_test::Canvas;

// Runs each drawing call on a small in-memory surface, or on the shared screen, and then reads
// pixels back to see what changed. Most tests take a Canvas filled with one colour, draw through
// its DC, and check single pixels, the count of changed pixels or their bounding box. Expected
// pixels are 0xRRGGBB, while RGB() builds a COLORREF with red in the low byte, so RGB(255, 0, 0)
// must arrive as kRed. Objects are selected out of a DC before they are deleted, because
// DeleteObject refuses one that is still selected.
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00,
                        kMagenta = 0xFF00FF, kBlue = 0x0000FF;

// A background where every pixel differs from its neighbours, so inversions show.
void Pattern(win16::Surface& s) {
    // One step in x or y changes the value before masking by 37 or 91 times 0x010203: (0, 0) is 0,
    // (1, 0) is 0x254A6F and (0, 1) is 0x5BB711.
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            s.At(x, y) = std::uint32_t((x * 37 + y * 91) * 0x010203) & 0xFFFFFF;
}

TEST(GdiDraw, FillRectStaysInsideClipAndSurface) {
    // A window DC on the screen: origin (20, 10), allowed to touch two disjoint pieces.
    win16::SetScreenSize(64, 48);
    win16::Surface& screen = win16::Screen();
    std::fill(screen.pixels.begin(), screen.pixels.end(), kWhite);
    // The clip is in screen coordinates, not relative to the origin, which is why the loop below
    // can ask it about screen pixels directly. Cutting 10 x 10 out of 20 x 20 leaves 300 pixels to
    // paint.
    win16::Region clip(RECT{20, 10, 40, 30});
    clip.Subtract(RECT{25, 15, 35, 25});
    HDC dc = win16::CreateWindowDC({HWND(1), POINT{20, 10}, clip});
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Moved by the origin (20, 10), this spans -80 to 120 across and -90 to 110 down, so it covers
    // the whole 64 x 48 screen and only the clip limits the fill.
    RECT r{-100, -100, 100, 100};  // far beyond the window and the screen
    EXPECT_EQ(FillRect(dc, &r, red), 1);
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            ASSERT_EQ(screen.At(x, y), clip.Contains(INT16(x), INT16(y)) ? kRed : kWhite);
        }
    // DC coordinates are relative to the origin.
    std::fill(screen.pixels.begin(), screen.pixels.end(), kWhite);
    // With the origin added this covers columns 21 and 22 and rows 12 and 13. That is clear of the
    // hole in the clip, which starts at (25, 15).
    RECT small{1, 2, 3, 4};
    FillRect(dc, &small, red);
    EXPECT_EQ(screen.At(21, 12), kRed);
    EXPECT_EQ(screen.At(22, 13), kRed);
    EXPECT_EQ(screen.At(23, 13), kWhite);
    EXPECT_EQ(screen.At(21, 11), kWhite);
    // A window partly off the screen draws nothing outside it.
    HDC off = win16::CreateWindowDC({HWND(2), POINT{50, 40}, win16::Region(RECT{50, 40, 90, 90})});
    // The clip runs on to (90, 90) but the surface ends at (63, 47), so the fill has to be cut to
    // the surface as well as to the clip.
    FillRect(off, &r, red);
    EXPECT_EQ(screen.At(63, 47), kRed);
    EXPECT_TRUE(win16::FreeWindowDC(off));
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(win16::FreeWindowDC(dc));
    // The screen is shared by the whole process, so its size is put back for tests that run later.
    win16::SetScreenSize(640, 480);
}

TEST(GdiDraw, IntersectClipRectNarrowsAndRestoreDCWidensAgain) {
    Canvas c(10, 10);
    HBRUSH black = GetStockObject(BLACK_BRUSH);
    int level = SaveDC(c.dc);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(IntersectClipRect(c.dc, 2, 2, 5, 5), SIMPLEREGION);
    RECT all{0, 0, 10, 10};
    FillRect(c.dc, &all, black);
    // Columns 2 to 4 and rows 2 to 4 are painted, 3 x 3 pixels, as the right and bottom edges are
    // outside.
    EXPECT_EQ(c.CountNot(kWhite), 9);
    EXPECT_EQ(c.InkBounds(kWhite), (RECT{2, 2, 5, 5}));
    // Clips only narrow: 7 to 9 has nothing in common with the 2 to 5 already set, so the result
    // is empty rather than the new rectangle.
    EXPECT_EQ(IntersectClipRect(c.dc, 7, 7, 9, 9), NULLREGION);
    EXPECT_TRUE(RestoreDC(c.dc, level));
    FillRect(c.dc, &all, black);
    EXPECT_EQ(c.CountNot(kWhite), 100);
    EXPECT_FALSE(RestoreDC(c.dc, -1));  // nothing saved any more
}

TEST(GdiDraw, SaveDCKeepsColoursModesAndObjects) {
    Canvas c(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    SetBkColor(c.dc, RGB(10, 20, 30));
    // Level 1 holds the white brush, background (10, 20, 30), black text and OPAQUE. All of the
    // changes below must be gone once this level is restored.
    EXPECT_EQ(SaveDC(c.dc), 1);
    HGDIOBJ old = SelectObject(c.dc, brush);
    EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
    SetBkColor(c.dc, RGB(40, 50, 60));
    SetTextColor(c.dc, RGB(255, 0, 0));
    EXPECT_EQ(SetBkMode(c.dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SaveDC(c.dc), 2);
    SetBkMode(c.dc, OPAQUE);
    // A negative level counts back from the latest save, so -1 takes level 2 off the stack. That
    // state was saved after the brush was selected, which keeps the brush in use.
    EXPECT_TRUE(RestoreDC(c.dc, -1));
    EXPECT_EQ(GetBkMode(c.dc), TRANSPARENT);
    EXPECT_EQ(GetBkColor(c.dc), RGB(40, 50, 60));
    EXPECT_FALSE(DeleteObject(brush)) << "still selected";
    EXPECT_TRUE(RestoreDC(c.dc, 1));
    EXPECT_EQ(GetBkColor(c.dc), RGB(10, 20, 30));
    EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
    // Restoring a level also uses it up, so a second attempt finds nothing.
    EXPECT_FALSE(RestoreDC(c.dc, 1));
    // SelectObject returns the object it replaces, which shows that the white brush came back with
    // level 1.
    EXPECT_EQ(SelectObject(c.dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush)) << "no DC holds it after RestoreDC";
}

TEST(GdiDraw, PatBltOperations) {
    // The expected value starts from a green canvas and brush 0x123456. PATINVERT XORs the two,
    // giving 0x12CB56, and DSTINVERT ignores the brush.
    struct Case {
        DWORD rop;
        std::uint32_t inside;
    } cases[] = {
        {PATCOPY, 0x123456},
        {PATINVERT, 0x123456 ^ 0x00FF00},
        {DSTINVERT, 0xFF00FF},
        {BLACKNESS, kBlack},
        {WHITENESS, kWhite},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.rop);
        Canvas c(8, 8, kGreen);
        HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
        SelectObject(c.dc, brush);
        // A negative extent counts from the other side.
        EXPECT_TRUE(PatBlt(c.dc, 6, 1, -4, 3, k.rop));
        // Starting at x = 6 with width -4 covers columns 2 to 5, and y = 1 with height 3 covers
        // rows 1 to 3.
        EXPECT_EQ(c.InkBounds(kGreen), (RECT{2, 1, 6, 4}));
        EXPECT_EQ(c.At(2, 1), k.inside);
        EXPECT_EQ(c.At(5, 3), k.inside);
        SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }
    Canvas c(2, 2);
    EXPECT_FALSE(PatBlt(c.dc, 0, 0, 2, 2, 0x00CC0020));  // needs a source
    // A refused operation must leave the surface as it was, not half drawn.
    EXPECT_EQ(c.CountNot(kWhite), 0);
}

TEST(GdiDraw, FrameInvertRectangleAndLines) {
    Canvas c(10, 10);
    RECT r{1, 1, 5, 4};
    EXPECT_EQ(FrameRect(c.dc, &r, GetStockObject(BLACK_BRUSH)), 1);
    // 12 pixels in all, less the two inside at (2, 2) and (3, 2).
    EXPECT_EQ(c.CountNot(kWhite), 10);  // the outline of a 4 x 3 rectangle
    EXPECT_EQ(c.At(2, 2), kWhite);
    InvertRect(c.dc, &r);
    EXPECT_EQ(c.At(1, 1), kWhite);
    EXPECT_EQ(c.At(2, 2), kBlack);
    InvertRect(c.dc, &r);
    EXPECT_EQ(c.At(1, 1), kBlack);

    Canvas d(10, 10);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(d.dc, pen);
    SelectObject(d.dc, blue);
    EXPECT_TRUE(Rectangle(d.dc, 1, 1, 6, 5));
    EXPECT_EQ(d.At(1, 1), kRed);
    EXPECT_EQ(d.At(5, 4), kRed);
    EXPECT_EQ(d.At(3, 3), kBlue);
    EXPECT_EQ(d.At(6, 5), kWhite);  // right and bottom are outside
    // Without a pen there is no border, so the brush has to reach the corner pixel itself.
    SelectObject(d.dc, GetStockObject(NULL_PEN));
    EXPECT_TRUE(Rectangle(d.dc, 7, 7, 9, 9));
    EXPECT_EQ(d.At(7, 7), kBlue);
    // LineTo leaves out its last point and moves the current position.
    SelectObject(d.dc, pen);
    // MoveTo returns the position it replaces, packed as x and y; a new DC starts at (0, 0).
    EXPECT_EQ(MoveTo(d.dc, 0, 9), MAKELONG(0, 0));
    EXPECT_TRUE(LineTo(d.dc, 4, 9));
    EXPECT_EQ(d.At(0, 9), kRed);
    EXPECT_EQ(d.At(3, 9), kRed);
    EXPECT_EQ(d.At(4, 9), kWhite);
    // The position is the end point (4, 9) although that pixel was not painted, so the next LineTo
    // would start there and the lines would join.
    EXPECT_EQ(MoveTo(d.dc, 0, 0), MAKELONG(4, 9));
    SelectObject(d.dc, GetStockObject(BLACK_PEN));
    SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(blue));
}

TEST(GdiDraw, DrawFocusRectTwiceLeavesThePixelsAsTheyWere) {
    const RECT rects[] = {
        {2, 2, 20, 12},   // even corner
        {3, 2, 18, 11},   // odd corner
        {5, 5, 6, 15},    // one pixel wide
        {4, 7, 19, 8},    // one pixel high
        {-5, -5, 40, 40}, // beyond the surface
        {6, 6, 6, 9},     // empty
    };
    for (const RECT& r : rects) {
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
        Canvas c(24, 16);
        Pattern(c.surface);
        // A copy of the surface, kept to compare with after one call and again after two.
        const win16::Surface before = c.surface;
        DrawFocusRect(c.dc, &r);
        bool empty = r.left >= r.right || r.top >= r.bottom;
        if (!empty) {
            // Once: only pixels of the outline changed, each inverted, every other one.
            int changed = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 24; ++x) {
                    // For a rectangle one pixel wide, left and right - 1 are the same column,
                    // which must be inverted once, not twice, or it would look unchanged.
                    bool outline = (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1) &&
                                   x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    if (c.At(x, y) != before.At(x, y)) {
                        ++changed;
                        EXPECT_TRUE(outline) << x << "," << y;
                        EXPECT_EQ(c.At(x, y), before.At(x, y) ^ 0xFFFFFF);
                        // The dots follow the parity of the surface coordinates, not the distance
                        // from the corner: with its corner at (3, 2) the sum is 5, so that corner
                        // stays as it was.
                        EXPECT_EQ((x + y) % 2, 0);
                    }
                }
            // The rectangle from -5 to 40 has its whole outline off the 24 x 16 surface, so there
            // no change is right.
            if (r.left >= 0) {
                EXPECT_GT(changed, 0);
            }
        }
        DrawFocusRect(c.dc, &r);
        // XOR with 0xFFFFFF undoes itself, provided the second call picks exactly the same pixels.
        EXPECT_TRUE(c.surface.pixels == before.pixels);
    }
}

// Icons: a 5 x 1 image with a transparent, an opaque, an inverted, an opaque black and a
// tinting (XOR over the background) pixel.
win16::IconImage Row(std::vector<std::uint32_t> color, std::vector<std::uint8_t> mask, bool alpha) {
    win16::IconImage image;
    // The width has to be read before color is moved from.
    image.width = int(color.size());
    image.height = 1;
    image.color = std::move(color);
    image.mask = std::move(mask);
    image.hasAlpha = alpha;
    return image;
}

TEST(GdiDraw, DrawIconAppliesTheMaskThenTheImage) {
    // Mask 1 keeps the background and 0 clears it to black; then the colour is XORed in. White
    // with mask 1 therefore turns magenta into 0xFF00FF ^ 0xFFFFFF, which is green, and black with
    // mask 1 leaves it alone.
    HICON icon = win16::CreateIconFromImage(
        Row({0xFF000000, 0xFFFF0000, 0xFFFFFFFF, 0xFF000000, 0xFF0000FF}, {1, 0, 1, 0, 1}, false));
    ASSERT_TRUE(icon);
    struct Case {
        std::uint32_t background;
        std::uint32_t expected[5];
    } cases[] = {
        {kMagenta, {kMagenta, kRed, kGreen, kBlack, 0xFF00FF ^ 0x0000FF}},
        {kGreen, {kGreen, kRed, kMagenta, kBlack, 0x00FF00 ^ 0x0000FF}},
    };
    for (const Case& k : cases) {
        Canvas c(7, 3, k.background);
        EXPECT_TRUE(DrawIcon(c.dc, 1, 1, icon));
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(c.At(x + 1, 1), k.expected[x]) << "pixel " << x << std::hex << " on " << k.background;
        EXPECT_EQ(c.CountNot(k.background, 0, 0, 7, 1), 0);
        EXPECT_EQ(c.At(6, 1), k.background);
    }
    EXPECT_TRUE(DestroyIcon(icon));
    Canvas c(2, 2);
    EXPECT_FALSE(DrawIcon(c.dc, 0, 0, icon));  // a destroyed icon draws nothing
}

TEST(GdiDraw, DrawIconBlendsAlphaAndClips) {
    HICON icon = win16::CreateIconFromImage(
        Row({0x00FF0000, 0x80FF0000, 0xFFFF0000}, {1, 0, 0}, true));
    Canvas c(3, 1, kBlue);
    EXPECT_TRUE(DrawIcon(c.dc, 0, 0, icon));
    EXPECT_EQ(c.At(0, 0), kBlue);
    // Alpha 0x80 is 128 of 255: red gives 255 * 128 / 255 = 0x80, and the blue beneath keeps 255 *
    // 127 / 255 = 0x7F.
    EXPECT_EQ(c.At(1, 0), 0x80007Fu);
    EXPECT_EQ(c.At(2, 0), kRed);
    // Partly off the surface to the left: what is left of the image lands in place.
    Canvas d(3, 1, kBlue);
    EXPECT_TRUE(DrawIcon(d.dc, -2, 0, icon));
    // Drawn at x = -2, image column 2 lands on surface column 0; the two before it are cut off.
    EXPECT_EQ(d.At(0, 0), kRed);
    EXPECT_EQ(d.At(1, 0), kBlue);
    EXPECT_TRUE(DestroyIcon(icon));
}

TEST(GdiObjects, CountedAgainstTheirCreatorUntilDeleted) {
    win16::InstanceData program(HINSTANCE(0x40), "PAINTER");
    HBRUSH brush;
    HPEN pen;
    {
        // Makes the program current for this block only, so the deletions below happen outside it.
        win16::ScopedInstanceData in(program);
        brush = CreateSolidBrush(RGB(1, 1, 1));
        pen = CreatePen(PS_DOT, 1, RGB(2, 2, 2));
        ASSERT_TRUE(brush);
        ASSERT_TRUE(pen);
        EXPECT_FALSE(CreatePen(99, 1, 0));
    }
    // Two, not three: the pen with the rejected style was never counted.
    EXPECT_EQ(win16::HeldBy("PAINTER", win16::Held::GdiObject), 2);
    EXPECT_TRUE(DeleteObject(brush));  // counted against its creator whoever deletes it
    EXPECT_EQ(win16::HeldBy("PAINTER", win16::Held::GdiObject), 1);
    EXPECT_FALSE(DeleteObject(brush));  // a stale handle
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(win16::HeldBy("PAINTER", win16::Held::GdiObject), 0);
    // Stock objects are nobody's and survive DeleteObject.
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    EXPECT_TRUE(DeleteObject(white));
    Canvas c(1, 1, kBlack);
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(c.dc, &r, white), 1);
    EXPECT_EQ(c.At(0, 0), kWhite);
    EXPECT_FALSE(GetStockObject(9));
    EXPECT_FALSE(GetStockObject(17));
    EXPECT_EQ(FillRect(c.dc, &r, HBRUSH(WORD(0xFFFF))), 0);
}

TEST(GdiObjects, StockObjectsDraw) {
    struct Case {
        int stock;
        std::uint32_t pixel;
    } cases[] = {{WHITE_BRUSH, kWhite}, {LTGRAY_BRUSH, 0xC0C0C0}, {GRAY_BRUSH, 0x808080},
                 {DKGRAY_BRUSH, 0x404040}, {BLACK_BRUSH, kBlack}, {NULL_BRUSH, kGreen}};
    // Green is none of the painted colours, so a fill that did nothing shows up. Only NULL_BRUSH
    // may leave it.
    for (const Case& k : cases) {
        Canvas c(2, 2, kGreen);
        RECT r{0, 0, 2, 2};
        FillRect(c.dc, &r, GetStockObject(k.stock));
        EXPECT_EQ(c.At(1, 1), k.pixel) << k.stock;
    }
    // A system colour plus one, as a class background brush, fills in that colour.
    Canvas c(2, 2, kGreen);
    RECT r{0, 0, 2, 2};
    EXPECT_EQ(FillRect(c.dc, &r, HBRUSH(WORD(COLOR_HIGHLIGHT + 1))), 1);
    EXPECT_EQ(c.At(0, 0), 0x000080u);
    // Such a value is a colour number, not an object, so it can be neither deleted nor selected,
    // though FillRect accepts it.
    EXPECT_FALSE(DeleteObject(HBRUSH(WORD(COLOR_WINDOW + 1))));
    EXPECT_FALSE(SelectObject(c.dc, HBRUSH(WORD(COLOR_WINDOW + 1))));
}

}  // namespace

namespace {

// Every drawing call, at coordinates near and far beyond the edges (to the ends of the
// 16-bit range), leaves every pixel outside the DC's clip untouched.
TEST(GdiDraw, NothingLandsOutsideTheClip) {
    constexpr std::uint32_t kSentinel = 0x123456;
    // With the origin at (5, 4), x = 31 lands on column 36, which is on the surface but right of
    // the clip, and x = 0 lands on column 5, just left of it.
    const int coords[] = {-32768, -300, -9, -1, 0, 4, 17, 31, 300, 32767};
    win16::IconImage image;
    image.color.assign(32 * 32, 0xFF00FF00);
    image.mask.assign(32 * 32, 0);
    HICON icon = win16::CreateIconFromImage(image);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(4, 5, 6));
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(7, 8, 9));

    Canvas c(40, 30, kSentinel);
    // The clip is in surface coordinates and its two pieces do not touch, so clipping to their
    // bounding box alone would be caught.
    win16::Region clip(RECT{6, 5, 20, 14});
    clip.Add(RECT{22, 16, 30, 26});
    HDC dc = win16::CreateSurfaceDC(c.surface, POINT{5, 4}, clip);
    SelectObject(dc, brush);
    int n = 0;
    for (int x : coords)
        for (int y : coords) {
            RECT r;
            // At x = 32767 the right edge would be 32792, past the 16-bit range, so overflowing
            // edges are tried too.
            SetRect(&r, x, y, x + 25, y + 19);
            RECT far;
            SetRect(&far, x, y, 32767, 32767);
            FillRect(dc, &far, brush);
            FrameRect(dc, &r, brush);
            InvertRect(dc, &far);
            PatBlt(dc, x, y, 40, -40, PATINVERT);
            SelectObject(dc, (n++ % 2) ? wide : dotted);
            Rectangle(dc, x, y, x + 12, y + 9);
            MoveTo(dc, x, y);
            LineTo(dc, x + 50, y - 30);
            SetPixel(dc, x, y, RGB(9, 9, 9));
            TextOut(dc, x, y, "A\x82\xA0", 3);
            ExtTextOut(dc, x, y, ETO_OPAQUE, &r, "Wide", 4, nullptr);
            // DT_NOCLIP turns off clipping to r, leaving the DC's clip as the only limit on the
            // text.
            DrawText(dc, "&Text\nmore", -1, &r, DT_NOCLIP | DT_CENTER);
            DrawIcon(dc, x, y, icon);
            DrawFocusRect(dc, &r);
        }
    // Lines from one end of the range to the other.
    MoveTo(dc, -32768, -32768);
    // The distance is 65535 in each direction, which does not fit in a signed 16-bit number.
    LineTo(dc, 32767, 32767);
    LineTo(dc, -32768, 32767);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (!clip.Contains(INT16(x), INT16(y))) {
                ASSERT_EQ(c.At(x, y), kSentinel) << x << "," << y;
            }
    // Without this the test would also pass if nothing was drawn at all.
    EXPECT_GT(c.CountNot(kSentinel), 0);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    win16::FreeWindowDC(dc);
    DeleteObject(brush);
    DeleteObject(wide);
    DeleteObject(dotted);
    DestroyIcon(icon);
}

}  // namespace
