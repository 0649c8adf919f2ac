// CDC and CBrush on a surface of the test's own.
#include "afx_fixture.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/accounting.h"

#include <gtest/gtest.h>

namespace {

// Draws through a CDC on a 64 by 32 white surface that the test owns, and checks single pixels and
// the number of GDI objects held. The body runs during Start and fills a local structure that is
// compared afterwards. The surface is declared outside the body and so outlives the device context
// made on it. The CDC has to give up its handle before that handle is freed, or its destructor
// would act on it again.
TEST(CDC, DrawsThroughItsHandleAndBrushesFreeThemselves) {
    struct {
        bool attached = false, temp = false;
        COLORREF oldBk = 0;
        std::uint32_t filled = 0, brushed = 0, focusTwice = 0, focusOnce = 0;
        long gdiWithBrush = -1, gdiAfter = -1, gdiBefore = -1;
        CSize extent;
        bool tempKeepsBrush = false;
    } seen;
    win16::Surface surface;
    surface.Resize(64, 32, 0x00FFFFFF);
    afxtest::ResetWithModule();
    afxtest::SetBody([&] {
        HDC hdc = win16::CreateSurfaceDC(surface);
        CDC dc;
        dc.Attach(hdc);
        seen.attached = CDC::FromHandle(hdc) == &dc;
        seen.oldBk = dc.SetBkColor(RGB(0, 0, 128));
        CRect all(0, 0, 64, 32);
        // The string is empty, so ETO_OPAQUE just fills the rectangle with the background colour.
        // RGB(0, 0, 128) is 0x800000 as a COLORREF, but the surface reports it as 0x000080, red
        // byte first.
        dc.ExtTextOut(0, 0, ETO_OPAQUE | ETO_CLIPPED, &all, "", 0);
        seen.filled = surface.At(63, 31);

        seen.gdiBefore = win16::HeldBy("AFXTEST", win16::Held::GdiObject);
        {
            // The inner scope ends the brush's life before the objects are counted again.
            CBrush red(RGB(255, 0, 0));
            seen.gdiWithBrush = win16::HeldBy("AFXTEST", win16::Held::GdiObject);
            CRect corner(0, 0, 4, 4);
            dc.FillRect(&corner, &red);
            seen.brushed = surface.At(3, 3);
        }
        seen.gdiAfter = win16::HeldBy("AFXTEST", win16::Held::GdiObject);

        CRect box(10, 10, 30, 20);
        dc.DrawFocusRect(&box);
        seen.focusOnce = surface.At(10, 10);
        // Focus rectangles are drawn by XOR, so the same rectangle drawn again restores the
        // pixels.
        dc.DrawFocusRect(&box);
        seen.focusTwice = surface.At(10, 10);
        seen.extent = dc.GetTextExtent("ab", 2);

        // A temporary object for a brush made without the framework: deleting the object
        // leaves the brush alone.
        HBRUSH green = ::CreateSolidBrush(RGB(0, 255, 0));
        CBrush* temp = CBrush::FromHandle(green);
        // From here on the pointer is just tested for null, as its object is gone.
        AfxDeleteTempMaps();
        CRect spot(40, 0, 41, 1);
        ::FillRect(hdc, &spot, green);
        // One object more than before is the green brush itself, still alive and still able to
        // paint.
        seen.tempKeepsBrush = temp && surface.At(40, 0) == 0x00FF00u &&
                               win16::HeldBy("AFXTEST", win16::Held::GdiObject) == seen.gdiBefore + 1;
        ::DeleteObject(green);

        dc.Detach();
        seen.temp = CDC::FromHandle(hdc) != &dc;
        win16::FreeWindowDC(hdc);
        return FALSE;
    });
    afxtest::Start();
    EXPECT_TRUE(seen.attached);
    EXPECT_EQ(seen.oldBk, RGB(255, 255, 255));
    EXPECT_EQ(seen.filled, 0x000080u);
    EXPECT_EQ(seen.brushed, 0xFF0000u);
    EXPECT_EQ(seen.gdiWithBrush, seen.gdiBefore + 1);
    EXPECT_EQ(seen.gdiAfter, seen.gdiBefore);
    EXPECT_NE(seen.focusOnce, 0x000080u);  // inverted
    EXPECT_EQ(seen.focusTwice, 0x000080u); // and back
    EXPECT_EQ(seen.extent.cx, 16);
    EXPECT_EQ(seen.extent.cy, 16);
    EXPECT_TRUE(seen.tempKeepsBrush);
    EXPECT_TRUE(seen.temp);
    EXPECT_EQ(afxtest::Leftovers(), "");
}

}  // namespace
