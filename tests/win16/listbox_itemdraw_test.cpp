// An owner drawing its items as the program's group list does: the item as tall as a system
// icon, the icon 4 pixels in from the item's left edge and flush with its top, the text 40
// pixels in and centred vertically, all on the highlight colour when selected, and a focus
// rectangle over the item with the focus; an empty list with the focus shows that rectangle
// alone. The list box has to hand the owner the right rectangles, states and DC for it.
#include "listbox_fixture.h"

#include "win16/gdi/icon_object.h"

namespace lbtest {
namespace {

constexpr DWORD kGroupListStyle = WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                                  LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY;
constexpr std::uint32_t kRed = 0x00FF0000;

std::uint32_t ScreenColor(int sysColor) {
    COLORREF c = GetSysColor(sysColor);
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

class ListBoxItemDraw : public ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        win16::IconImage image;
        image.color.assign(32 * 32, 0xFF000000 | kRed);
        image.mask.assign(32 * 32, 0);
        m_icon = win16::CreateIconFromImage(image);
        ASSERT_TRUE(m_icon);
        Log().measureHeight = UINT(GetSystemMetrics(SM_CYICON));
        Log().drawItem = [this](const DRAWITEMSTRUCT& dis) { DrawGroupItem(dis); };
    }
    void TearDown() override {
        if (IsWindow(m_list))
            DestroyWindow(m_list);
        DestroyIcon(m_icon);
        ListBoxTest::TearDown();
    }

    void DrawGroupItem(const DRAWITEMSTRUCT& dis) const {
        RECT rect = dis.rcItem;
        if (dis.itemID != UINT(-1)) {
            bool selected = dis.itemState & ODS_SELECTED;
            SetBkColor(dis.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            SetTextColor(dis.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            char text[64] = {};
            int length = int(SendMessage(dis.hwndItem, LB_GETTEXT, WPARAM(dis.itemID), reinterpret_cast<LPARAM>(text)));
            int height = HIWORD(GetTextExtent(dis.hDC, text, length));
            int x = rect.left + GetSystemMetrics(SM_CXICON) + 8;
            int y = rect.top + (rect.bottom - rect.top - height + 1) / 2;
            ExtTextOut(dis.hDC, x, y, ETO_OPAQUE | ETO_CLIPPED, &rect, text, UINT(length), nullptr);
            DrawIcon(dis.hDC, rect.left + 4, rect.top, m_icon);
        }
        if (dis.itemState & ODS_FOCUS)
            DrawFocusRect(dis.hDC, &rect);
    }

    // The client area as it must look: the window colour, and each listed item drawn by
    // the same owner code at its place with its state.
    std::vector<std::uint32_t> Expected(int width, int height,
                                        const std::vector<std::pair<int, UINT>>& items) const {
        win16::Surface s;
        s.Resize(width, height, ScreenColor(COLOR_WINDOW));
        HDC dc = win16::CreateSurfaceDC(s);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        for (auto [index, state] : items) {
            DRAWITEMSTRUCT dis;
            dis.CtlType = ODT_LISTBOX;
            dis.itemID = UINT(index);
            dis.itemState = state;
            dis.hwndItem = m_list;
            dis.hDC = dc;
            dis.rcItem = RECT{0, INT16(index * 32), INT16(width), INT16(index * 32 + 32)};
            if (index == -1)
                dis.rcItem = RECT{0, 0, INT16(width), 32};
            DrawGroupItem(dis);
        }
        win16::FreeWindowDC(dc);
        return s.pixels;
    }
    std::vector<std::uint32_t> Client(int width, int height) const {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(Pixel(x, y));
        return out;
    }
    int Width() const {
        RECT client;
        GetClientRect(m_list, &client);
        return client.right;
    }
    int Height() const {
        RECT client;
        GetClientRect(m_list, &client);
        return client.bottom;
    }

    HICON m_icon;
};

TEST_F(ListBoxItemDraw, LayoutSelectionAndFocus) {
    ASSERT_TRUE(CreateList(kGroupListStyle, 160, 100));
    AddStrings(m_list, {"Tools", "Games", "Main"});
    EXPECT_EQ(Send(LB_GETITEMHEIGHT), 32);
    Send(LB_SETCURSEL, 1);
    SetFocus(m_list);
    InvalidateRect(m_list, nullptr, TRUE);
    UpdateWindow(m_list);
    const int width = Width(), height = Height();
    ASSERT_GT(width, 60);
    ASSERT_GT(height, 64);

    // Where things are, in the selected item "Main" (the second, y 32..63).
    const std::uint32_t highlight = ScreenColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(Pixel(4, 33), kRed);
    EXPECT_EQ(Pixel(35, 62), kRed);
    EXPECT_EQ(Pixel(3, 40), highlight);   // before the icon
    EXPECT_EQ(Pixel(36, 40), highlight);  // between icon and text
    EXPECT_EQ(Pixel(width - 2, 40), highlight);
    int textTop = 99, textBottom = -1, textLeft = 999;
    for (int y = 33; y < 63; ++y)
        for (int x = 1; x < width - 1; ++x)
            if (Pixel(x, y) == ScreenColor(COLOR_HIGHLIGHTTEXT)) {
                textTop = std::min(textTop, y);
                textBottom = std::max(textBottom, y);
                textLeft = std::min(textLeft, x);
            }
    // A 16-pixel line centred in 32 pixels: rows 40..55; its first column at 40 or after.
    EXPECT_GE(textTop, 40);
    EXPECT_LE(textBottom, 55);
    EXPECT_GE(textLeft, 40);
    EXPECT_LT(textLeft, 48);

    // The whole picture: Games plain, Main selected with the focus, Tools plain.
    EXPECT_EQ(Client(width, height), Expected(width, height, {{0, 0}, {1, ODS_SELECTED | ODS_FOCUS}, {2, 0}}));

    // The focus leaves: the same without the focus rectangle, drawn at once.
    SetFocus(m_parent);
    EXPECT_EQ(Client(width, height), Expected(width, height, {{0, 0}, {1, ODS_SELECTED}, {2, 0}}));
    // A new item removes nothing by itself; the selection follows its item.
    // Four items no longer fit in 100 pixels: the vertical bar comes and narrows the items.
    SendText(LB_ADDSTRING, 0, "Accessories");
    UpdateWindow(m_list);
    const int narrower = Width();
    EXPECT_EQ(narrower, width - GetSystemMetrics(SM_CXVSCROLL));  // no border to share
    EXPECT_EQ(Client(narrower, height), Expected(narrower, height, {{0, 0}, {1, 0}, {2, ODS_SELECTED}, {3, 0}}));
}

TEST_F(ListBoxItemDraw, EmptyListWithTheFocusShowsTheFocusRectangleOnly) {
    ASSERT_TRUE(CreateList(kGroupListStyle, 160, 100));
    SetFocus(m_list);
    UpdateWindow(m_list);
    const int width = Width(), height = Height();
    EXPECT_EQ(Client(width, height), Expected(width, height, {{-1, ODS_FOCUS}}));
    SetFocus(m_parent);
    UpdateWindow(m_list);
    EXPECT_EQ(Client(width, height), Expected(width, height, {}));
}

}  // namespace
}  // namespace lbtest
