// The icon grid's list box: owner-drawn, fixed height, no strings, several columns, a
// horizontal bar shown disabled when everything fits, drawing off during a refill. The list
// has the size and styles of the icon dialog's template (120 x 82 dialog units, 0x50931315)
// and 40 x 40 cells, and its owner draws each cell as the grid does: the window or
// highlight colour, the icon 4 pixels in, the focus rectangle over the whole cell.
#include "listbox_fixture.h"
#include "gdi_test_util.h"

#include "win16/gdi/icon_object.h"

#include <algorithm>
#include <ostream>

namespace lbtest {
namespace {

using Lines = std::vector<std::string>;

constexpr DWORD kGridStyle = 0x50931315;  // as the dialog template gives it
static_assert(kGridStyle == (WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_GROUP | WS_TABSTOP |
                             LBS_NOTIFY | LBS_NOREDRAW | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT |
                             LBS_MULTICOLUMN | LBS_DISABLENOSCROLL));
constexpr int kGridWidth = 240;   // 120 dialog units
constexpr int kGridHeight = 164;  // 82 dialog units
constexpr int kCell = 40;
constexpr int kMargin = 4;

// The client area is 238 x 146 inside the border and above the bar (which covers the bottom
// border line): three whole rows, five whole columns and part of a sixth.
constexpr int kRows = 3;
constexpr int kColumnsInView = 5;

class ListBoxGrid : public ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        const std::uint32_t colors[] = {0xFFFF0000, 0xFF008000, 0xFF0000FF};
        for (std::uint32_t color : colors) {
            // A disc on a transparent ground, so that the cell's colour shows around it.
            win16::IconImage image;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    bool inside = (x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) < 14 * 14;
                    image.color.push_back(inside ? color : 0xFF000000);
                    image.mask.push_back(inside ? 0 : 1);
                }
            m_icons.push_back(win16::CreateIconFromImage(image));
            ASSERT_TRUE(m_icons.back());
        }
        Log().drawItem = [](const DRAWITEMSTRUCT& dis) { DrawCell(dis); };
    }
    void TearDown() override {
        if (IsWindow(m_list))
            DestroyWindow(m_list);
        for (HICON icon : m_icons)
            DestroyIcon(icon);
        ListBoxTest::TearDown();
    }

    static void DrawCell(const DRAWITEMSTRUCT& dis) {
        RECT rect = dis.rcItem;
        if (dis.itemID != UINT(-1)) {
            HBRUSH brush = CreateSolidBrush(GetSysColor((dis.itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            FillRect(dis.hDC, &rect, brush);
            DrawIcon(dis.hDC, rect.left + kMargin, rect.top + kMargin, HICON(WORD(dis.itemData)));
            DeleteObject(brush);
        }
        if (dis.itemState & ODS_FOCUS)
            DrawFocusRect(dis.hDC, &rect);
    }

    // The grid as the dialog makes it, with its cell size set.
    void CreateGrid(DWORD style = kGridStyle) {
        m_list = CreateWindow("LISTBOX", "", style, kListX, kListY, kGridWidth, kGridHeight, m_parent,
                              HMENU(WORD(kListId)), HINSTANCE(), nullptr);
        ASSERT_TRUE(m_list);
        Send(LB_SETCOLUMNWIDTH, kCell);
        Send(LB_SETITEMHEIGHT, 0, MAKELPARAM(kCell, 0));
    }

    // Refills the grid as the grid does: drawing off, the items replaced, drawing on, one
    // invalidation of the whole list.
    void Fill(int count) {
        Send(WM_SETREDRAW, FALSE);
        Send(LB_RESETCONTENT);
        for (int i = 0; i < count; ++i) {
            LRESULT index = SendText(LB_ADDSTRING, 0, "");
            ASSERT_EQ(index, i);
            Send(LB_SETITEMDATA, WPARAM(index), MAKELPARAM(m_icons[std::size_t(i) % m_icons.size()].value(), 0));
        }
        Send(WM_SETREDRAW, TRUE);
        InvalidateRect(m_list, nullptr, TRUE);
    }

    RECT ItemRect(int index) {
        RECT r{};
        SendMessage(m_list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        return r;
    }

    // The screen around the list, for golden images.
    win16::Surface Around() const {
        RECT r;
        GetWindowRect(m_list, &r);
        win16::Surface out;
        out.Resize(r.right - r.left + 8, r.bottom - r.top + 8);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.At(x, y) = win16::Screen().At(r.left - 4 + x, r.top - 4 + y);
        return out;
    }

    // Black pixels inside the horizontal bar's left arrow box (its outline left out): the
    // arrow of an enabled bar; a disabled bar's arrow is grey.
    int BlackInLeftArrow() const {
        RECT w;
        GetWindowRect(m_list, &w);
        const int bar = GetSystemMetrics(SM_CYHSCROLL);
        const int left = w.left + 1, top = w.bottom - 1 - bar;
        int n = 0;
        for (int y = top + 2; y < top + bar - 2; ++y)
            for (int x = left + 2; x < left + bar - 2; ++x)
                n += win16::Screen().At(x, y) == 0;
        return n;
    }

    Lines Commands() {
        Lines out;
        for (const std::string& line : TakeLog())
            if (line.rfind("WM_COMMAND", 0) == 0)
                out.push_back(line);
        return out;
    }

    std::vector<HICON> m_icons;
};

TEST_F(ListBoxGrid, CellsStandInColumnsOfTheListsHeight) {
    CreateGrid();
    RECT client;
    GetClientRect(m_list, &client);
    EXPECT_EQ(client, (RECT{0, 0, 238, 146}));
    Fill(20);
    UpdateWindow(m_list);
    // LB_SETITEMHEIGHT for item 0 set the height of every item.
    EXPECT_EQ(Send(LB_GETITEMHEIGHT, 0), kCell);
    EXPECT_EQ(Send(LB_GETITEMHEIGHT, 19), kCell);
    EXPECT_EQ(ItemRect(0), (RECT{0, 0, 40, 40}));
    EXPECT_EQ(ItemRect(2), (RECT{0, 80, 40, 120}));
    EXPECT_EQ(ItemRect(3), (RECT{40, 0, 80, 40}));
    EXPECT_EQ(ItemRect(17), (RECT{200, 80, 240, 120}));  // the partly visible sixth column
    // Items follow in the order added: item i holds what was stored for it.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(WORD(Send(LB_GETITEMDATA, WPARAM(i))), m_icons[std::size_t(i) % 3].value()) << i;
}

TEST_F(ListBoxGrid, ItemDataIsTheFullPointerSizedValue) {
    CreateGrid();
    // Without LBS_HASSTRINGS the value given to LB_ADDSTRING is the item's first data; the
    // list keeps no text.
    static const char kEmpty[] = "";
    ASSERT_EQ(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kEmpty)), 0);
    EXPECT_EQ(Send(LB_GETITEMDATA, 0), reinterpret_cast<LPARAM>(kEmpty));
    EXPECT_EQ(Send(LB_GETTEXTLEN, 0), LRESULT(sizeof(LPARAM)));
    const LPARAM wide = LPARAM(0x7EDCBA9876543210LL);
    EXPECT_EQ(Send(LB_SETITEMDATA, 0, wide), LB_OKAY);
    EXPECT_EQ(Send(LB_GETITEMDATA, 0), wide);
    win16::ListBoxInfo info;
    ASSERT_TRUE(win16::DescribeListBox(m_list, info));
    EXPECT_FALSE(info.hasStrings);
    ASSERT_EQ(info.items.size(), 1u);
    EXPECT_EQ(info.items[0].data, wide);
    EXPECT_EQ(info.items[0].text, "");
}

// Nothing is drawn while the items are replaced; once drawing is on again and the list is
// invalidated, one WM_PAINT draws each cell in view once.
TEST_F(ListBoxGrid, RefillWithDrawingOffPaintsEachCellOnce) {
    CreateGrid();
    Fill(4);
    UpdateWindow(m_list);
    TakeLog();
    int paints = 0;
    int hook = win16::AddTraceHook([&](const win16::TraceEvent& e) {
        if (e.kind == win16::TraceEvent::Kind::Call && e.message == WM_PAINT && e.hwnd == m_list)
            ++paints;
    });
    Send(LB_SETCURSEL, 1);
    SetFocus(m_list);
    TakeLog();
    Send(WM_SETREDRAW, FALSE);
    Send(LB_RESETCONTENT);
    for (int i = 0; i < 18; ++i)
        Send(LB_ADDSTRING, 0, LPARAM(m_icons[0].value()));
    Send(LB_SETCURSEL, 16);
    UpdateWindow(m_list);  // a paint while drawing is off draws nothing
    for (const std::string& line : TakeLog())
        EXPECT_EQ(line.find("WM_DRAWITEM"), std::string::npos) << line;
    paints = 0;
    Send(WM_SETREDRAW, TRUE);
    InvalidateRect(m_list, nullptr, TRUE);
    UpdateWindow(m_list);
    Lines expected;
    // The selection scrolled its column into view: columns 1 to 5 are whole, none beyond.
    for (int i = 3; i < 18; ++i)
        expected.push_back("WM_DRAWITEM item=" + std::to_string(i) + " action=DRAWENTIRE state=" +
                           (i == 16 ? "SELECTED|FOCUS" : "0"));
    EXPECT_EQ(TakeLog(), expected);
    EXPECT_EQ(paints, 1);
    UpdateWindow(m_list);
    EXPECT_EQ(paints, 1);
    win16::RemoveTraceHook(hook);
}

TEST_F(ListBoxGrid, BarIsShownDisabledWhenEverythingFits) {
    CreateGrid();
    Fill(0);
    UpdateWindow(m_parent);
    RECT client;
    GetClientRect(m_list, &client);
    const RECT withBar = client;
    const struct {
        int count;
        bool enabled;
        int lastColumn;  // the bar's range when it is enabled: the top column's last value
    } cases[] = {
        {0, false, 0},
        {15, false, 0},  // five columns: all in view
        {16, true, 1},
        {40, true, 9},   // fourteen columns
        {3, false, 0},
    };
    for (const auto& c : cases) {
        Fill(c.count);
        UpdateWindow(m_parent);
        EXPECT_TRUE(GetWindowLong(m_list, GWL_STYLE) & WS_HSCROLL) << c.count;
        GetClientRect(m_list, &client);
        EXPECT_EQ(client, withBar) << c.count;
        EXPECT_EQ(BlackInLeftArrow() > 0, c.enabled) << c.count;
        if (c.enabled) {
            int lo = -1, hi = -1;
            GetScrollRange(m_list, SB_HORZ, &lo, &hi);
            EXPECT_EQ(lo, 0) << c.count;
            EXPECT_EQ(hi, c.lastColumn) << c.count;
        }
    }
    // A disabled bar takes no clicks.
    Fill(3);
    UpdateWindow(m_parent);
    Send(WM_HSCROLL, SB_LINEDOWN);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 0);

    // Without LBS_DISABLENOSCROLL the bar goes when everything fits, and comes back.
    DestroyWindow(m_list);
    CreateGrid(kGridStyle & ~DWORD(LBS_DISABLENOSCROLL));
    Fill(3);
    UpdateWindow(m_parent);
    EXPECT_FALSE(GetWindowLong(m_list, GWL_STYLE) & WS_HSCROLL);
    GetClientRect(m_list, &client);
    EXPECT_EQ(client, (RECT{0, 0, 238, 162}));
    Fill(30);
    UpdateWindow(m_parent);
    EXPECT_TRUE(GetWindowLong(m_list, GWL_STYLE) & WS_HSCROLL);
    EXPECT_GT(BlackInLeftArrow(), 0);
}

// Up and Down move by an item, Left and Right by a column (not past the first or last one),
// Page Up and Page Down by the columns in view, Home and End to the ends; each change of the
// selection is reported.
TEST_F(ListBoxGrid, KeysMoveByCellColumnAndPage) {
    CreateGrid();
    Fill(20);  // seven columns, items 18 and 19 in the last
    Send(LB_SETCURSEL, 0);
    SetFocus(m_list);
    UpdateWindow(m_list);
    TakeLog();
    const struct {
        WORD key;
        int sel;
        int top;
    } steps[] = {
        {VK_RIGHT, 3, 0}, {VK_DOWN, 4, 0},  {VK_UP, 3, 0},    {VK_LEFT, 0, 0},
        {VK_LEFT, 0, 0},  {VK_UP, 0, 0},    {VK_END, 19, 6},  {VK_HOME, 0, 0},
        {VK_NEXT, 15, 3}, {VK_NEXT, 19, 6}, {VK_PRIOR, 4, 3}, {VK_PRIOR, 1, 0},
        {VK_DOWN, 2, 0},  {VK_DOWN, 3, 0},  // from the bottom of a column to the top of the next
        {VK_END, 19, 6},  {VK_RIGHT, 19, 6}, {VK_DOWN, 19, 6}, {VK_LEFT, 16, 6},
        {VK_RIGHT, 19, 6},
    };
    int sel = 0;
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(Send(LB_GETCURSEL), s.sel) << s.key << " to " << s.sel;
        EXPECT_EQ(Send(LB_GETTOPINDEX), s.top) << s.key << " to " << s.sel;
        Lines expected;
        if (s.sel != sel)
            expected.push_back("WM_COMMAND LBN_SELCHANGE id=100");
        EXPECT_EQ(Commands(), expected) << s.key << " to " << s.sel;
        sel = s.sel;
    }
}

TEST_F(ListBoxGrid, ClicksAndDoubleClicksOnCells) {
    CreateGrid();
    Fill(20);
    UpdateWindow(m_parent);
    TakeLog();
    // The first click takes the focus (reported first) and selects the cell.
    Click(60, 60);
    EXPECT_EQ(Send(LB_GETCURSEL), 4);
    EXPECT_EQ(Commands(), Lines({"WM_COMMAND LBN_SETFOCUS id=100", "WM_COMMAND LBN_SELCHANGE id=100"}));
    DoubleClick(60, 60);
    EXPECT_EQ(Commands(), Lines({"WM_COMMAND LBN_DBLCLK id=100"}));
    // A double click on another cell selects it, then reports the double click.
    DoubleClick(100, 20);
    EXPECT_EQ(Send(LB_GETCURSEL), 6);
    EXPECT_EQ(Commands(), Lines({"WM_COMMAND LBN_SELCHANGE id=100", "WM_COMMAND LBN_DBLCLK id=100"}));
    // A cell of the partly visible column scrolls into view.
    Click(220, 20);
    EXPECT_EQ(Send(LB_GETCURSEL), 15);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 3);
    Commands();
    // The partial row under the cells and the empty place after the last item are no cells.
    DoubleClick(20, kRows * kCell + 5);
    DoubleClick(220, 100);  // the last column (18, 19) at its third row
    EXPECT_EQ(Send(LB_GETCURSEL), 15);
    EXPECT_EQ(Commands(), Lines{});
}

// The grid refuses an item when it holds as many as a 16-bit index can name; the owner
// hears LBN_ERRSPACE and the item's data is stored nowhere.
TEST_F(ListBoxGrid, FullGridRefusesAnItem) {
    CreateGrid();
    Send(WM_SETREDRAW, FALSE);
    for (int i = 0; i < 0x7FFF; ++i)
        ASSERT_EQ(Send(LB_ADDSTRING, 0, LPARAM(i)), i);
    TakeLog();
    EXPECT_EQ(Send(LB_ADDSTRING, 0, LPARAM(0x12345)), LB_ERRSPACE);
    EXPECT_EQ(Commands(), Lines({"WM_COMMAND LBN_ERRSPACE id=100"}));
    EXPECT_EQ(Send(LB_GETCOUNT), 0x7FFF);
    EXPECT_EQ(Send(LB_FINDSTRING, WPARAM(-1), LPARAM(0x12345)), LB_ERR);
    EXPECT_EQ(Send(LB_GETITEMDATA, 0x7FFE), 0x7FFE);
    Send(WM_SETREDRAW, TRUE);
    EXPECT_EQ(Send(LB_SETCURSEL, 0x7FFE), 0x7FFE);
    EXPECT_EQ(Send(LB_GETTOPINDEX), (0x7FFE / kRows - (kColumnsInView - 1)) * kRows);
}

TEST_F(ListBoxGrid, EmptyGridWithTheFocusShowsAFocusRectangleInTheFirstCell) {
    CreateGrid();
    Fill(0);
    UpdateWindow(m_parent);
    TakeLog();
    Log().recordRects = true;
    SetFocus(m_list);
    UpdateWindow(m_list);
    EXPECT_EQ(TakeLog(), Lines({"WM_COMMAND LBN_SETFOCUS id=100",
                                "WM_DRAWITEM item=-1 action=FOCUS state=FOCUS rect=0,0,40,40"}));
    gdi_test::ExpectMatchesGolden(Around(), "listbox_grid_empty_focus");
}

TEST_F(ListBoxGrid, GoldenGridWithTheSelectedCellFocused) {
    CreateGrid();
    Fill(20);
    Send(LB_SETCURSEL, 4);
    SetFocus(m_list);
    UpdateWindow(m_parent);
    gdi_test::ExpectMatchesGolden(Around(), "listbox_grid_selected_focus");
}

}  // namespace
}  // namespace lbtest
