// What a list box puts on the screen: text items in the system font with the highlight
// colours for the selection, and, for an empty list with the focus, a focus rectangle only.
#include "listbox_fixture.h"

#include <ostream>

namespace lbtest {
namespace {

std::uint32_t ScreenColor(int sysColor) {
    COLORREF c = GetSysColor(sysColor);
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

class ListBoxPixels : public ListBoxTest {
protected:
    int Count(const RECT& r, std::uint32_t color) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += Pixel(x, y) == color;
        return n;
    }
    // The client area as a window-coloured surface with a focus rectangle drawn over the
    // first row by DrawFocusRect itself; an empty list with the focus must look like it.
    std::vector<std::uint32_t> EmptyWithFocus(int width, int height, int rowHeight, bool focus,
                                              int cellWidth = 0) {
        win16::Surface s;
        s.Resize(width, height, ScreenColor(COLOR_WINDOW));
        if (focus) {
            HDC dc = win16::CreateSurfaceDC(s);
            RECT r{0, 0, INT16(cellWidth ? cellWidth : width), INT16(rowHeight)};
            DrawFocusRect(dc, &r);
            win16::FreeWindowDC(dc);
        }
        return s.pixels;
    }
    std::vector<std::uint32_t> Client(int width, int height) const {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(Pixel(x, y));
        return out;
    }
};

TEST_F(ListBoxPixels, TextItemsAndTheSelectionInHighlightColours) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    AddStrings(m_list, {"Abc", "Def"});
    Send(LB_SETCURSEL, 1);
    UpdateWindow(m_list);
    const RECT item0{0, 0, 100, 16}, item1{0, 16, 100, 32}, below{0, 32, 100, 64};
    const std::uint32_t window = ScreenColor(COLOR_WINDOW), text = ScreenColor(COLOR_WINDOWTEXT);
    const std::uint32_t highlight = ScreenColor(COLOR_HIGHLIGHT), highlightText = ScreenColor(COLOR_HIGHLIGHTTEXT);
    ASSERT_NE(highlight, window);
    // Each item is its background and its text colour, nothing else.
    int item0Text = Count(item0, text);
    EXPECT_GT(item0Text, 10);
    EXPECT_EQ(Count(item0, window) + item0Text, 100 * 16);
    int item1Text = Count(item1, highlightText);
    EXPECT_GT(item1Text, 10);
    EXPECT_EQ(Count(item1, highlight) + item1Text, 100 * 16);
    // The selection's highlight covers the whole width, the margin before the text too.
    for (int x : {0, 1, 99})
        EXPECT_EQ(Pixel(x, 16), highlight) << x;
    EXPECT_EQ(Count(below, window), 100 * 32);
    // Text starts a little in from the left edge.
    EXPECT_EQ(Count(RECT{0, 0, 2, 16}, text), 0);
    EXPECT_EQ(Count(RECT{0, 16, 2, 32}, highlightText), 0);

    // The selection moves: the old item returns to the window colours at once.
    Send(LB_SETCURSEL, 0);
    EXPECT_EQ(Count(item1, highlight), 0);
    EXPECT_EQ(Count(item1, text), item1Text);
    EXPECT_GT(Count(item0, highlight), 0);
}

TEST_F(ListBoxPixels, FocusRectangleOnTheCaretItemComesAndGoes) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    AddStrings(m_list, {"", "", ""});
    UpdateWindow(m_list);
    auto before = Client(100, 64);
    SetFocus(m_list);
    UpdateWindow(m_list);
    EXPECT_EQ(Client(100, 64), EmptyWithFocus(100, 64, 16, true));
    Key(VK_DOWN);  // selects item 0 (no selection before): the rectangle stays on it
    Key(VK_DOWN);  // item 1: highlighted with the rectangle
    EXPECT_EQ(Pixel(50, 8), ScreenColor(COLOR_WINDOW));
    EXPECT_EQ(Pixel(50, 20), ScreenColor(COLOR_HIGHLIGHT));
    Send(LB_SETCURSEL, WPARAM(-1));
    Send(LB_SETCARETINDEX, 0);
    UpdateWindow(m_list);
    EXPECT_EQ(Client(100, 64), EmptyWithFocus(100, 64, 16, true));
    SetFocus(m_parent);
    UpdateWindow(m_list);
    EXPECT_EQ(Client(100, 64), before);
}

struct EmptyCase {
    const char* name;
    DWORD style;
    int cell = 0;  // multi-column: column width and item height
};

void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class ListBoxEmpty : public ListBoxPixels, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(ListBoxEmpty, WithTheFocusShowsOnlyAFocusRectangle) {
    const EmptyCase& c = GetParam();
    ASSERT_TRUE(CreateList(c.style, 100, 80));
    const int row = c.cell ? c.cell : 16, height = c.cell ? 80 : 80 / 16 * 16;
    if (c.cell) {
        Send(LB_SETCOLUMNWIDTH, WPARAM(c.cell));
        Send(LB_SETITEMHEIGHT, 0, MAKELPARAM(WORD(c.cell), 0));
    }
    UpdateWindow(m_list);
    EXPECT_EQ(Client(100, height), EmptyWithFocus(100, height, row, false, c.cell));
    SetFocus(m_list);
    UpdateWindow(m_list);
    EXPECT_EQ(Client(100, height), EmptyWithFocus(100, height, row, true, c.cell));
    // A repaint with the focus still there leaves the same picture (no second inversion).
    InvalidateRect(m_list, nullptr, TRUE);
    UpdateWindow(m_list);
    EXPECT_EQ(Client(100, height), EmptyWithFocus(100, height, row, true, c.cell));
    SetFocus(m_parent);
    UpdateWindow(m_list);
    EXPECT_EQ(Client(100, height), EmptyWithFocus(100, height, row, false, c.cell));
}

// The owner-drawn case goes through the parent, which draws the focus rectangle for item -1
// as the program's own lists do.
const EmptyCase kEmptyCases[] = {
    {"text", 0},
    {"ownerdrawn", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT | LBS_NOINTEGRALHEIGHT},
    // The icon grid's list: the rectangle takes the place of the first cell.
    {"multicolumn", LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, 40},
};
INSTANTIATE_TEST_SUITE_P(Styles, ListBoxEmpty, ::testing::ValuesIn(kEmptyCases),
                         [](const ::testing::TestParamInfo<EmptyCase>& info) { return info.param.name; });

// An owner that gives no brush for WM_CTLCOLOR: the list paints in the window colours with a
// brush of its own, which it frees again (the fixture checks the GDI accounting).
TEST_F(ListBoxPixels, OwnerWithoutColoursGetsTheWindowColours) {
    Log().ctlColorGivesNoBrush = true;
    ASSERT_TRUE(CreateList(0, 100, 64));
    AddStrings(m_list, {"Abc"});
    SetFocus(m_list);  // draws the caret's item at once
    InvalidateRect(m_list, nullptr, TRUE);
    UpdateWindow(m_list);
    const RECT below{0, 16, 100, 64};
    EXPECT_EQ(Count(below, ScreenColor(COLOR_WINDOW)), 100 * 48);
    EXPECT_GT(Count(RECT{0, 0, 100, 16}, ScreenColor(COLOR_WINDOWTEXT)), 10);
    EXPECT_EQ(win16::HeldBy(win16::CurrentModuleName(), win16::Held::GdiObject), m_gdiBefore);
}

// An owner that draws nothing of its items still gets a clean background: an owner-drawn
// list is erased in the owner's colours before the items are asked for.
TEST_F(ListBoxPixels, OwnerDrawnListIsErasedBeforeItsItemsAreDrawn) {
    Log().paintItems = false;
    ASSERT_TRUE(CreateList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 100, 64));
    AddStrings(m_list, {"a", "b"});
    UpdateWindow(m_list);
    HDC dc = GetDC(m_list);
    RECT all{0, 0, 100, 64};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(m_list, dc);
    InvalidateRect(m_list, nullptr, TRUE);
    UpdateWindow(m_list);
    EXPECT_EQ(Count(all, ScreenColor(COLOR_WINDOW)), 100 * 64);
}

TEST_F(ListBoxPixels, ScrolledListDrawsFromTheTopIndex) {
    ASSERT_TRUE(CreateList(0, 100, 32));
    AddStrings(m_list, {"", "X", ""});
    Send(LB_SETCURSEL, 2);  // scrolls: top 1
    UpdateWindow(m_list);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 1);
    RECT first{0, 0, 100, 16}, second{0, 16, 100, 32};
    EXPECT_GT(Count(first, ScreenColor(COLOR_WINDOWTEXT)), 0);  // "X" in the first row
    EXPECT_EQ(Count(second, ScreenColor(COLOR_HIGHLIGHT)), 100 * 16);
}

}  // namespace
}  // namespace lbtest
