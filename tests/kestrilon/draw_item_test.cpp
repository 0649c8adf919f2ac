// The look of the group list: 32-pixel items with the icon 4 pixels from the left edge and
// flush with the top, the title from 40 pixels on, centred in the height, the highlight over
// the whole item when selected, and only a focus frame when the list is empty.
#include "kestrilon_fixture.h"

#include "win16/gdi/screen.h"

namespace kestest {
namespace {

class DrawItem : public KestrilonTest {
protected:
    void SetUp() override
    {
        KestrilonTest::SetUp();
        StartProgman();
        StartKestrilon();
        // Shown beside Program Manager, with the list filling it and holding the focus.
        InKestrilon([&](CTestMainWnd& w) {
            w.MoveWindow(300, 100, 300, 220);
            w.ShowWindow(SW_SHOWNORMAL);
            w.m_list.SetFocus();
        });
    }

    // The item's rectangle on the screen; an empty one for -1 on an empty list.
    RECT ItemRect(int index)
    {
        RECT rect{};
        InKestrilon([&](CTestMainWnd& w) {
            if (index >= 0) {
                w.m_list.GetItemRect(index, &rect);
            } else {
                w.m_list.GetClientRect(&rect);
                rect.bottom = INT16(GetSystemMetrics(SM_CYICON));
            }
            POINT origin{0, 0};
            w.m_list.ClientToScreen(&origin);
            OffsetRect(&rect, origin.x, origin.y);
        });
        return rect;
    }

    static std::uint32_t Pixel(int x, int y) { return win16::Screen().At(x, y) & 0xFFFFFF; }
    static std::uint32_t Colour(int index)
    {
        COLORREF c = GetSysColor(index);
        return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    }

    // The leftmost column and the top and bottom rows holding the text colour, right of the
    // icon's area (x from 36 on).
    struct Extent {
        int left = 9999, top = 9999, bottom = -1;
    };
    static Extent TextExtent(const RECT& item, std::uint32_t text)
    {
        Extent e;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left + 36; x < item.right; ++x)
                if (Pixel(x, y) == text) {
                    e.left = std::min(e.left, x - item.left);
                    e.top = std::min(e.top, y - item.top);
                    e.bottom = std::max(e.bottom, y - item.top);
                }
        return e;
    }
};

TEST_F(DrawItem, LayoutAndSelectedState)
{
    std::vector<Item> items = Items();
    ASSERT_EQ(items.size(), 4u);
    HICON icon;
    InKestrilon([&](CTestMainWnd& w) {
        icon = w.m_list.GetEntry(0)->GetIcon();
        w.m_list.SetCurSel(1);
    });
    TEXTMETRIC tm;
    HDC dc = GetDC(HWND());
    GetTextMetrics(dc, &tm);
    ReleaseDC(HWND(), dc);
    const int textTop = (32 - tm.tmHeight + 1) / 2;

    struct State {
        int index;
        int background;
        int text;
    };
    for (State s : {State{0, COLOR_WINDOW, COLOR_WINDOWTEXT}, State{1, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT}}) {
        SCOPED_TRACE(s.index);
        RECT item = ItemRect(s.index);
        EXPECT_EQ(item.bottom - item.top, 32);
        EXPECT_TRUE(ShowsIcon(icon, item.left + 4, item.top));
        // The background reaches behind the icon and to the right end.
        EXPECT_EQ(Pixel(item.left + 2, item.top + 16), Colour(s.background));
        EXPECT_EQ(Pixel(item.right - 3, item.top + 16), Colour(s.background));
        Extent text = TextExtent(item, Colour(s.text));
        EXPECT_GE(text.left, 40);
        EXPECT_LT(text.left, 44);  // the first glyph's own left bearing
        EXPECT_GE(text.top, textTop);
        EXPECT_LT(text.bottom, textTop + tm.tmHeight);
    }
    // The focused item wears the dotted frame on its top row; the other item has none.
    auto dotted = [&](int index, int background) {
        RECT r = ItemRect(index);
        int n = 0;
        for (int x = r.left; x < r.right; ++x)
            n += Pixel(x, r.top) != Colour(background);
        return n;
    };
    EXPECT_GT(dotted(1, COLOR_HIGHLIGHT), 20);
    EXPECT_EQ(dotted(0, COLOR_WINDOW), 0);
}

TEST_F(DrawItem, TheEmptyListWithTheFocusShowsOnlyTheFocusFrame)
{
    for (const std::string& title : {kMain, kAccessories, kGames, kStartup})
        ASSERT_TRUE(progman::CloseGroup(title));
    ASSERT_TRUE(Items().empty());
    InKestrilon([&](CTestMainWnd& w) { w.m_list.SetFocus(); w.m_list.Invalidate(); });
    RECT first = ItemRect(-1);
    int inverted = 0, other = 0;
    const std::uint32_t window = Colour(COLOR_WINDOW);
    for (int y = first.top; y < first.bottom + 40; ++y)
        for (int x = first.left; x < first.right; ++x) {
            bool border = y == first.top || y == first.bottom - 1 || x == first.left || x == first.right - 1;
            if (Pixel(x, y) == window)
                continue;
            (border && y < first.bottom ? inverted : other)++;
        }
    EXPECT_GT(inverted, 20);
    EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace kestest
