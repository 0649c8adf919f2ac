// The list box's items: adding, sorting, inserting, deleting, texts, item data, searching,
// geometry and the error answers of every LB_* message.
#include "listbox_fixture.h"

#include <algorithm>
#include <cstring>

namespace lbtest {
namespace {

using ListBoxItems = ListBoxTest;

TEST_F(ListBoxItems, SortedAddKeepsCaseOnlyDifferencesApartInArrivalOrder) {
    ASSERT_TRUE(CreateList(LBS_SORT, 100, 64));
    // Sorting ignores case; texts equal but for case stay in the order they came, so that
    // a caller comparing with case finds each of them as its own item.
    const struct {
        const char* text;
        LRESULT index;
    } adds[] = {{"games", 0}, {"Games", 1}, {"Apps", 0}, {"GAMES", 3}, {"zeta", 4}, {"beta", 1}};
    for (const auto& a : adds)
        EXPECT_EQ(SendText(LB_ADDSTRING, 0, a.text), a.index) << a.text;
    const char* order[] = {"Apps", "beta", "games", "Games", "GAMES", "zeta"};
    ASSERT_EQ(Send(LB_GETCOUNT), LRESULT(std::size(order)));
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(Text(int(i)), order[i]);
}

TEST_F(ListBoxItems, SortingFoldsOnlySingleByteLettersNeverTrailBytes) {
    ASSERT_TRUE(CreateList(LBS_SORT, 100, 64));
    // 0x83 0x41 and 0x83 0x61 are two different katakana whose trail bytes happen to be
    // 'A' and 'a'; they must neither compare equal nor be found for one another.
    const char* a = "\x83\x61";
    const char* b = "\x83\x41";
    EXPECT_EQ(SendText(LB_ADDSTRING, 0, a), 0);
    EXPECT_EQ(SendText(LB_ADDSTRING, 0, b), 0);
    EXPECT_EQ(Text(0), b);
    EXPECT_EQ(SendText(LB_FINDSTRINGEXACT, WPARAM(-1), a), 1);
    EXPECT_EQ(SendText(LB_FINDSTRINGEXACT, WPARAM(-1), b), 0);
    EXPECT_EQ(SendText(LB_FINDSTRINGEXACT, WPARAM(-1), "\x83\x42"), LB_ERR);
}

TEST_F(ListBoxItems, InsertPlacesWithoutSortingAndChecksTheIndex) {
    ASSERT_TRUE(CreateList(LBS_SORT, 100, 64));
    AddStrings(m_list, {"b", "d"});
    EXPECT_EQ(SendText(LB_INSERTSTRING, 0, "z"), 0);          // no sorting, even in LBS_SORT
    EXPECT_EQ(SendText(LB_INSERTSTRING, WPARAM(-1), "a"), 3);  // -1: at the end
    EXPECT_EQ(SendText(LB_INSERTSTRING, 4, "end"), 4);        // the count: at the end too
    EXPECT_EQ(SendText(LB_INSERTSTRING, 6, "x"), LB_ERR);
    EXPECT_EQ(SendText(LB_INSERTSTRING, WPARAM(-2), "x"), LB_ERR);
    const char* order[] = {"z", "b", "d", "a", "end"};
    ASSERT_EQ(Send(LB_GETCOUNT), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Text(i), order[i]);
}

TEST_F(ListBoxItems, DeleteAnswersTheCountAndMovesTheSelectionWithItsItem) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    AddStrings(m_list, {"a", "b", "c", "d", "e"});
    Send(LB_SETCURSEL, 3);
    EXPECT_EQ(Send(LB_DELETESTRING, 1), 4);  // before the selection: it follows "d"
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    EXPECT_EQ(Text(2), "d");
    EXPECT_EQ(Send(LB_DELETESTRING, 3), 3);  // after it: unchanged
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    EXPECT_EQ(Send(LB_DELETESTRING, 2), 2);  // the selected item itself: no selection left
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(LB_DELETESTRING, 2), LB_ERR);
    EXPECT_EQ(Send(LB_DELETESTRING, WPARAM(-1)), LB_ERR);
    EXPECT_EQ(Send(LB_GETCOUNT), 2);
    Send(LB_RESETCONTENT);
    EXPECT_EQ(Send(LB_GETCOUNT), 0);
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBoxItems, TextAndItemDataAnswerErrorsOutsideTheList) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    AddStrings(m_list, {"\x83\x81\x83\x43\x83\x93", "b"});  // メイン: six bytes
    EXPECT_EQ(Send(LB_GETTEXTLEN, 0), 6);
    EXPECT_EQ(Text(0), "\x83\x81\x83\x43\x83\x93");
    char buffer[16] = "untouched";
    for (WPARAM bad : {WPARAM(2), WPARAM(-1), WPARAM(0x8000)}) {
        EXPECT_EQ(Send(LB_GETTEXTLEN, bad), LB_ERR) << bad;
        EXPECT_EQ(SendText(LB_GETTEXT, bad, buffer), LB_ERR) << bad;
        EXPECT_EQ(Send(LB_GETITEMDATA, bad), LB_ERR) << bad;
        EXPECT_EQ(Send(LB_SETITEMDATA, bad, 5), LB_ERR) << bad;
    }
    EXPECT_STREQ(buffer, "untouched");
}

TEST_F(ListBoxItems, ItemDataIsPointerSizedAndStaysWithItsItem) {
    ASSERT_TRUE(CreateList(LBS_SORT, 100, 64));
    static int first, second;
    AddStrings(m_list, {"m"});
    EXPECT_EQ(Send(LB_GETITEMDATA, 0), 0);  // a new item's data is 0
    EXPECT_EQ(Send(LB_SETITEMDATA, 0, reinterpret_cast<LPARAM>(&first)), LB_OKAY);
    LRESULT index = SendText(LB_ADDSTRING, 0, "a");  // goes before "m"
    ASSERT_EQ(index, 0);
    Send(LB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ(reinterpret_cast<int*>(Send(LB_GETITEMDATA, 1)), &first);
    EXPECT_EQ(reinterpret_cast<int*>(Send(LB_GETITEMDATA, 0)), &second);
}

TEST_F(ListBoxItems, FindStringTable) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    AddStrings(m_list, {"Apple", "banana", "apricot", "Band", "apple"});
    const struct {
        UINT msg;
        int start;
        const char* text;
        LRESULT found;
    } cases[] = {
        {LB_FINDSTRING, -1, "ap", 0},        // prefix, without regard to case
        {LB_FINDSTRING, 0, "ap", 2},         // starts after the start index
        {LB_FINDSTRING, 2, "AP", 4},
        {LB_FINDSTRING, 4, "ap", 0},         // and goes round to the beginning
        {LB_FINDSTRING, 0, "apple", 4},      // a whole text is a prefix too
        {LB_FINDSTRING, 7, "ban", 1},        // a start beyond the list searches from 0
        {LB_FINDSTRING, -1, "cherry", LB_ERR},
        {LB_FINDSTRING, -1, "", LB_ERR},
        {LB_FINDSTRING, -1, "applepie", LB_ERR},
        {LB_FINDSTRINGEXACT, -1, "APPLE", 0},
        {LB_FINDSTRINGEXACT, 0, "apple", 4},
        {LB_FINDSTRINGEXACT, 4, "apple", 0},
        {LB_FINDSTRINGEXACT, -1, "ban", LB_ERR},  // no prefix matching
        {LB_FINDSTRINGEXACT, -1, "band", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SendText(c.msg, WPARAM(c.start), c.text), c.found)
            << (c.msg == LB_FINDSTRING ? "LB_FINDSTRING " : "LB_FINDSTRINGEXACT ") << c.start
            << " \"" << c.text << "\"";
}

TEST_F(ListBoxItems, SelectStringSelectsWhatItFindsAndNothingElse) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    AddStrings(m_list, {"one", "two", "three", "four", "five", "six"});
    EXPECT_EQ(SendText(LB_SELECTSTRING, WPARAM(-1), "f"), 3);
    EXPECT_EQ(Send(LB_GETCURSEL), 3);
    EXPECT_EQ(SendText(LB_SELECTSTRING, 3, "f"), 4);
    EXPECT_EQ(Send(LB_GETCURSEL), 4);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 1);  // scrolled into view
    EXPECT_EQ(SendText(LB_SELECTSTRING, WPARAM(-1), "x"), LB_ERR);
    EXPECT_EQ(Send(LB_GETCURSEL), 4);
}

TEST_F(ListBoxItems, SetCurSelAnswers) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    AddStrings(m_list, {"a", "b", "c"});
    EXPECT_EQ(Send(LB_SETCURSEL, 2), 2);
    EXPECT_EQ(Send(LB_GETSEL, 2), 1);
    EXPECT_EQ(Send(LB_GETSEL, 1), 0);
    EXPECT_EQ(Send(LB_SETCURSEL, 3), LB_ERR);  // out of range: nothing changes
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    EXPECT_EQ(Send(LB_SETCURSEL, WPARAM(-1)), LB_ERR);  // removes the selection, answers LB_ERR
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(LB_GETSEL, 2), 0);
}

TEST_F(ListBoxItems, ItemRectFollowsTheTopIndex) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    AddStrings(m_list, {"0", "1", "2", "3", "4", "5", "6"});
    RECT rect;
    EXPECT_EQ(SendMessage(m_list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect)), 1);
    EXPECT_EQ(rect, (RECT{0, 16, 100, 32}));
    EXPECT_EQ(Send(LB_SETTOPINDEX, 2), LB_OKAY);
    EXPECT_EQ(SendMessage(m_list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect)), 1);
    EXPECT_EQ(rect, (RECT{0, -16, 100, 0}));
    EXPECT_EQ(SendMessage(m_list, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&rect)), 1);
    EXPECT_EQ(rect, (RECT{0, 64, 100, 80}));
    EXPECT_EQ(SendMessage(m_list, LB_GETITEMRECT, 7, reinterpret_cast<LPARAM>(&rect)), LB_ERR);
    EXPECT_EQ(SendMessage(m_list, LB_GETITEMRECT, WPARAM(-1), reinterpret_cast<LPARAM>(&rect)), LB_ERR);
}

TEST_F(ListBoxItems, TopIndexIsCheckedAndClampedToTheLastFullPage) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    EXPECT_EQ(Send(LB_SETTOPINDEX, 0), LB_ERR);  // an empty list has no item 0
    AddStrings(m_list, {"0", "1", "2", "3", "4", "5"});
    const struct {
        int index;
        LRESULT answer;
        int top;
    } cases[] = {{1, LB_OKAY, 1}, {5, LB_OKAY, 2}, {6, LB_ERR, 2}, {-1, LB_ERR, 2}, {0, LB_OKAY, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Send(LB_SETTOPINDEX, WPARAM(c.index)), c.answer) << c.index;
        EXPECT_EQ(Send(LB_GETTOPINDEX), c.top) << c.index;
    }
    // Deleting items so that everything fits brings the top back to 0.
    Send(LB_SETTOPINDEX, 2);
    Send(LB_DELETESTRING, 5);
    Send(LB_DELETESTRING, 4);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 0);
}

TEST_F(ListBoxItems, ItemHeightLimitsAndPage) {
    ASSERT_TRUE(CreateList(LBS_NOINTEGRALHEIGHT, 100, 64));
    EXPECT_EQ(Send(LB_GETITEMHEIGHT), 16);  // the system font's height
    AddStrings(m_list, {"0", "1", "2", "3", "4", "5"});
    EXPECT_EQ(Send(LB_SETITEMHEIGHT, 0, MAKELPARAM(256, 0)), LB_ERR);
    EXPECT_EQ(Send(LB_GETITEMHEIGHT), 16);
    EXPECT_EQ(Send(LB_SETITEMHEIGHT, 0, MAKELPARAM(32, 0)), LB_OKAY);
    EXPECT_EQ(Send(LB_GETITEMHEIGHT), 32);
    // Two rows now: the top can go down to item 4.
    Send(LB_SETTOPINDEX, 5);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 4);
    RECT rect;
    SendMessage(m_list, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect, (RECT{0, 32, 100, 64}));
}

TEST_F(ListBoxItems, IntegralHeightShrinksTheWindowUnlessAskedNotTo) {
    const struct {
        DWORD style;
        int height;
    } cases[] = {{0, 64}, {LBS_NOINTEGRALHEIGHT, 70}};
    for (const auto& c : cases) {
        HWND list = CreateList(c.style, 100, 70);
        ASSERT_TRUE(list);
        RECT client;
        GetClientRect(list, &client);
        EXPECT_EQ(client.bottom, c.height) << std::hex << c.style;
        DestroyWindow(list);
    }
}

TEST_F(ListBoxItems, OwnerDrawnListWithoutStringsKeepsValues) {
    ASSERT_TRUE(CreateList(LBS_OWNERDRAWFIXED, 100, 64));
    // Without LBS_HASSTRINGS the value given is the item data; searching compares it.
    EXPECT_EQ(Send(LB_ADDSTRING, 0, 0x1234), 0);
    EXPECT_EQ(Send(LB_ADDSTRING, 0, 0x77), 1);
    EXPECT_EQ(Send(LB_GETITEMDATA, 0), 0x1234);
    EXPECT_EQ(Send(LB_FINDSTRING, WPARAM(-1), 0x77), 1);
    EXPECT_EQ(Send(LB_FINDSTRING, WPARAM(-1), 0x78), LB_ERR);
    EXPECT_EQ(Send(LB_GETTEXTLEN, 1), LRESULT(sizeof(LPARAM)));
    LPARAM data = 0;
    EXPECT_EQ(Send(LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&data)), LRESULT(sizeof(LPARAM)));
    EXPECT_EQ(data, 0x77);
}

TEST_F(ListBoxItems, SortedOwnerDrawnListWithoutStringsAsksTheOwnerToCompare) {
    ASSERT_TRUE(CreateList(LBS_OWNERDRAWFIXED | LBS_SORT, 100, 64));
    for (LPARAM value : {30, 10, 20, 10})
        Send(LB_ADDSTRING, 0, value);
    EXPECT_NE(std::find(Log().lines.begin(), Log().lines.end(), "WM_COMPAREITEM"), Log().lines.end());
    const LPARAM order[] = {10, 10, 20, 30};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Send(LB_GETITEMDATA, WPARAM(i)), order[i]);
}

// The group list's case: owner-drawn with strings, the list sorts by itself.
TEST_F(ListBoxItems, SortedOwnerDrawnListWithStringsAsksNoComparison) {
    ASSERT_TRUE(CreateList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT, 100, 64));
    AddStrings(m_list, {"b", "C", "a"});
    EXPECT_EQ(std::find(Log().lines.begin(), Log().lines.end(), "WM_COMPAREITEM"), Log().lines.end());
    EXPECT_EQ(Text(0), "a");
    EXPECT_EQ(Text(1), "b");
    EXPECT_EQ(Text(2), "C");
}

TEST_F(ListBoxItems, FullListAnswersErrSpaceAndTellsTheOwner) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    for (int i = 0; i < 0x7FFF; ++i)
        ASSERT_EQ(SendText(LB_INSERTSTRING, WPARAM(-1), ""), i);
    TakeLog();
    EXPECT_EQ(SendText(LB_ADDSTRING, 0, "one more"), LB_ERRSPACE);
    EXPECT_EQ(SendText(LB_INSERTSTRING, 0, "one more"), LB_ERRSPACE);
    EXPECT_EQ(Send(LB_GETCOUNT), 0x7FFF);
    // LBN_ERRSPACE goes to the owner even without LBS_NOTIFY.
    std::vector<std::string> expected(2, "WM_COMMAND LBN_ERRSPACE id=100");
    EXPECT_EQ(TakeLog(), expected);
    // The last index still works as a 16-bit value.
    EXPECT_EQ(Send(LB_SETCURSEL, 0x7FFE), 0x7FFE);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 0x7FFE - 3);
}

TEST_F(ListBoxItems, AsksForArrowsAndCharactersInDialogs) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    EXPECT_EQ(Send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

}  // namespace
}  // namespace lbtest

namespace lbtest {
namespace {

TEST_F(ListBoxTest, DescribeListBoxShowsWhatTheMessagesAnswer) {
    ASSERT_TRUE(CreateList(LBS_SORT, 100, 32));
    AddStrings(m_list, {"b", "a", "c"});
    Send(LB_SETITEMDATA, 2, 99);
    Send(LB_SETCURSEL, 2);  // scrolls: top 1
    win16::ListBoxInfo info;
    ASSERT_TRUE(win16::DescribeListBox(m_list, info));
    EXPECT_TRUE(info.hasStrings);
    EXPECT_EQ(info.curSel, 2);
    EXPECT_EQ(info.caret, 2);
    EXPECT_EQ(info.top, 1);
    ASSERT_EQ(info.items.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        RECT rect;
        SendMessage(m_list, LB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(info.items[i].text, Text(i));
        EXPECT_EQ(info.items[i].rect, rect);
        EXPECT_EQ(info.items[i].selected, i == 2);
        EXPECT_EQ(info.items[i].data, Send(LB_GETITEMDATA, WPARAM(i)));
    }
    EXPECT_FALSE(win16::DescribeListBox(m_parent, info));
    DestroyWindow(m_list);
    EXPECT_FALSE(win16::DescribeListBox(m_list, info));
}

}  // namespace
}  // namespace lbtest

namespace lbtest {
namespace {

TEST_F(ListBoxTest, IsASystemClassRegisteredOnce) {
    auto listClasses = [] {
        int n = 0;
        for (const win16::ClassInfo& c : win16::Classes())
            if (lstrcmpi(c.name.c_str(), "LISTBOX") == 0) {
                EXPECT_EQ(c.module, "SYSTEM");
                ++n;
            }
        return n;
    };
    ASSERT_TRUE(CreateList(0, 100, 64));
    EXPECT_EQ(listClasses(), 1);
    win16::RegisterBuiltinControls();  // a second registration changes nothing
    EXPECT_EQ(listClasses(), 1);
    char name[16];
    EXPECT_EQ(GetClassName(m_list, name, sizeof name), 7);
    EXPECT_EQ(lstrcmpi(name, "listbox"), 0);
}

}  // namespace
}  // namespace lbtest

namespace lbtest {
namespace {

// A multi-column list of 40 x 40 cells (the icon grid's layout) in 100 x 80: columns of two
// items, two whole columns in view and part of a third.
TEST_F(ListBoxTest, MultiColumnGeometryAndHorizontalScrolling) {
    ASSERT_TRUE(CreateList(LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 100, 80));
    Send(LB_SETCOLUMNWIDTH, 40);
    Send(LB_SETITEMHEIGHT, 0, MAKELPARAM(40, 0));
    for (LPARAM v = 0; v < 7; ++v)
        Send(LB_ADDSTRING, 0, v);
    auto rectOf = [this](int index) {
        RECT r;
        SendMessage(m_list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        return r;
    };
    EXPECT_EQ(rectOf(0), (RECT{0, 0, 40, 40}));
    EXPECT_EQ(rectOf(3), (RECT{40, 40, 80, 80}));
    EXPECT_EQ(rectOf(4), (RECT{80, 0, 120, 40}));
    Click(85, 45);  // the partly visible third column, second row: scrolls it into view
    EXPECT_EQ(Send(LB_GETCURSEL), 5);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 2);
    EXPECT_EQ(rectOf(5), (RECT{40, 40, 80, 80}));
    EXPECT_EQ(rectOf(0), (RECT{-40, 0, 0, 40}));

    const struct {
        UINT msg;
        WPARAM code;
        int position;
        int top;
    } scrolls[] = {
        {WM_HSCROLL, SB_TOP, 0, 0},
        {WM_HSCROLL, SB_LINEDOWN, 0, 2},
        {WM_HSCROLL, SB_LINEDOWN, 0, 4},
        {WM_HSCROLL, SB_LINEDOWN, 0, 4},  // the last column is in view: no further
        {WM_HSCROLL, SB_PAGEUP, 0, 0},
        {WM_HSCROLL, SB_THUMBPOSITION, 1, 2},
        {WM_HSCROLL, SB_BOTTOM, 0, 4},
        {WM_HSCROLL, SB_LINEUP, 0, 2},
        {WM_VSCROLL, SB_LINEDOWN, 0, 2},  // a multi-column list does not scroll vertically
        {WM_HSCROLL, SB_ENDSCROLL, 0, 2},
    };
    for (const auto& s : scrolls) {
        Send(s.msg, s.code, MAKELPARAM(WORD(s.position), 0));
        EXPECT_EQ(Send(LB_GETTOPINDEX), s.top) << s.msg << " " << s.code;
    }
    Send(LB_SETTOPINDEX, 3);  // the top is always the first item of a column
    EXPECT_EQ(Send(LB_GETTOPINDEX), 2);
    Key(VK_RIGHT);  // from 5 one column right: 7 does not exist, so it stays
    EXPECT_EQ(Send(LB_GETCURSEL), 5);
    Key(VK_LEFT);
    EXPECT_EQ(Send(LB_GETCURSEL), 3);
}

TEST_F(ListBoxTest, VerticalScrollMessages) {
    ASSERT_TRUE(CreateList(WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 100, 64));
    RECT client;
    GetClientRect(m_list, &client);
    ASSERT_EQ(client.bottom, 64);
    for (int i = 0; i < 10; ++i)
        SendText(LB_ADDSTRING, 0, "x");
    const struct {
        WPARAM code;
        int position;
        int top;
    } scrolls[] = {
        {SB_LINEDOWN, 0, 1}, {SB_PAGEDOWN, 0, 4}, {SB_PAGEDOWN, 0, 6}, {SB_LINEDOWN, 0, 6},
        {SB_LINEUP, 0, 5},   {SB_PAGEUP, 0, 2},   {SB_THUMBTRACK, 3, 3}, {SB_THUMBPOSITION, 9, 6},
        {SB_TOP, 0, 0},      {SB_BOTTOM, 0, 6},   {SB_ENDSCROLL, 0, 6},
    };
    for (const auto& s : scrolls) {
        Send(WM_VSCROLL, s.code, MAKELPARAM(WORD(s.position), 0));
        EXPECT_EQ(Send(LB_GETTOPINDEX), s.top) << s.code << " " << s.position;
    }
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);  // scrolling selects nothing
}

}  // namespace
}  // namespace lbtest

namespace lbtest {
namespace {

// A reset takes windows away without messages and hands out the same handle values again:
// the list's state must not stick to the newcomer.
TEST_F(ListBoxTest, StateDoesNotOutliveAResetOnAReusedHandle) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    AddStrings(m_list, {"a", "b"});
    HWND oldList = m_list;
    win16::ResetPlatform();
    SetUp();  // the same parent class and parent again, so the next window gets the old value
    HWND plain = CreateWindow("LbTestParent", "", WS_CHILD, 0, 0, 10, 10, m_parent, HMENU(), HINSTANCE(), nullptr);
    ASSERT_EQ(plain, oldList);
    win16::ListBoxInfo info;
    EXPECT_FALSE(win16::DescribeListBox(plain, info));
    EXPECT_EQ(SendMessage(plain, LB_GETCOUNT, 0, 0), 0);  // the plain window's own answer
}

}  // namespace
}  // namespace lbtest

namespace lbtest {
namespace {

// A list sized to nothing (the group list is created with an empty rectangle and sized
// later) answers everything without a fault, in every layout.
TEST_F(ListBoxTest, ZeroSizedListsTakeEveryMessage) {
    for (DWORD style : {DWORD(LBS_NOTIFY), DWORD(LBS_MULTICOLUMN | LBS_NOTIFY),
                        DWORD(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY)}) {
        ASSERT_TRUE(CreateList(style, 0, 0)) << std::hex << style;
        AddStrings(m_list, {"b", "a", "c"});
        SetFocus(m_list);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(-5), WORD(-5)));
        Send(WM_LBUTTONUP, 0, 0);
        for (WORD vk : {VK_DOWN, VK_NEXT, VK_END, VK_PRIOR, VK_LEFT, VK_RIGHT, VK_HOME})
            Key(vk);
        Send(WM_HSCROLL, SB_LINEDOWN);
        Send(WM_VSCROLL, SB_PAGEDOWN);
        InvalidateRect(m_list, nullptr, TRUE);
        UpdateWindow(m_list);
        EXPECT_EQ(Send(LB_GETCURSEL), 0) << std::hex << style;  // Home
        EXPECT_EQ(Send(LB_GETCOUNT), 3);
        // Once it has a size, it works as any other.
        MoveWindow(m_list, kListX, kListY, 100, 48, TRUE);
        Key(VK_END);
        EXPECT_EQ(Send(LB_GETCURSEL), 2);
        DestroyWindow(m_list);
    }
}

}  // namespace
}  // namespace lbtest
