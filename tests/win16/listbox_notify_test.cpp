// Notifications to the parent (WM_COMMAND with the id in wParam and the list and the code in
// lParam, the Windows 3.1 form): which actions report what, and only with LBS_NOTIFY.
#include "listbox_fixture.h"

#include <functional>

namespace lbtest {
namespace {

using ListBoxNotify = ListBoxTest;
using Lines = std::vector<std::string>;

const Lines kNone = {};
const Lines kSelChange = {"WM_COMMAND LBN_SELCHANGE id=100"};

TEST_F(ListBoxNotify, UserActionsReportChangesProgramCallsDoNot) {
    ASSERT_TRUE(CreateList(LBS_NOTIFY, 100, 64));
    AddStrings(m_list, {"apple", "banana", "cherry", "date", "elder", "fig"});
    SetFocus(m_list);
    EXPECT_EQ(TakeLog(), Lines({"WM_COMMAND LBN_SETFOCUS id=100"}));

    const struct {
        const char* what;
        std::function<void()> act;
        const Lines& expected;
    } steps[] = {
        {"LB_SETCURSEL", [this] { Send(LB_SETCURSEL, 1); }, kNone},
        {"LB_SELECTSTRING", [this] { SendText(LB_SELECTSTRING, WPARAM(-1), "c"); }, kNone},
        {"Down", [this] { Key(VK_DOWN); }, kSelChange},
        {"End", [this] { Key(VK_END); }, kSelChange},
        {"Down at the end", [this] { Key(VK_DOWN); }, kNone},
        {"End again", [this] { Key(VK_END); }, kNone},
        {"character d", [this] { Send(WM_CHAR, 'd'); }, kSelChange},
        {"character q, no match", [this] { Send(WM_CHAR, 'q'); }, kNone},
        {"a key the list ignores", [this] { Key(VK_F5); }, kNone},
        {"click on another item", [this] { Click(5, 8); }, kSelChange},
        {"click on the selected item", [this] { Click(5, 8); }, kNone},
        {"double click on another item", [this] { DoubleClick(5, 24); },
         Lines{"WM_COMMAND LBN_SELCHANGE id=100", "WM_COMMAND LBN_DBLCLK id=100"}},
        {"drag from item 0 to item 2",
         [this] {
             Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 8));
             Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 24));
             Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 40));
             Send(WM_LBUTTONUP, 0, MAKELPARAM(5, 40));
         },
         kSelChange},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(TakeLog(), s.expected) << s.what;
    }
    EXPECT_EQ(Send(LB_GETCURSEL), 4);
    EXPECT_EQ(GetCapture(), HWND());  // the button up released the mouse

    SetFocus(m_parent);
    EXPECT_EQ(TakeLog(), Lines({"WM_COMMAND LBN_KILLFOCUS id=100"}));
}

TEST_F(ListBoxNotify, DoubleClickBelowTheItemsReportsNothing) {
    ASSERT_TRUE(CreateList(LBS_NOTIFY, 100, 64));
    AddStrings(m_list, {"apple", "banana"});
    Send(LB_SETCURSEL, 0);
    SetFocus(m_list);
    TakeLog();
    DoubleClick(5, 50);
    EXPECT_EQ(TakeLog(), kNone);
    EXPECT_EQ(Send(LB_GETCURSEL), 0);
}

TEST_F(ListBoxNotify, WithoutNotifyStyleNothingIsReported) {
    ASSERT_TRUE(CreateList(0, 100, 64));
    AddStrings(m_list, {"apple", "banana", "cherry"});
    SetFocus(m_list);
    Key(VK_DOWN);
    Click(5, 24);
    DoubleClick(5, 40);
    Send(WM_CHAR, 'a');
    SetFocus(m_parent);
    EXPECT_EQ(TakeLog(), kNone);
    EXPECT_EQ(Send(LB_GETCURSEL), 0);  // the actions themselves still worked
}

TEST_F(ListBoxNotify, FirstCharacterOfADoubleByteTextSelects) {
    ASSERT_TRUE(CreateList(LBS_NOTIFY, 100, 64));
    // ゲーム (0x83 0x51 ...) and アクセサリ (0x83 0x41 ...): the trail bytes are 'Q' and 'A'.
    AddStrings(m_list, {"\x83\x51\x81\x5B\x83\x80", "\x83\x41\x83\x4E\x83\x5A\x83\x54\x83\x8A", "A"});
    SetFocus(m_list);
    TakeLog();
    Send(WM_CHAR, 0x83);  // a lead byte waits for its trail byte
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    Send(WM_CHAR, 0x41);
    EXPECT_EQ(Send(LB_GETCURSEL), 1);
    Send(WM_CHAR, 'a');  // a single byte after the pair: the Latin item, not the katakana one
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    EXPECT_EQ(TakeLog(), Lines(2, "WM_COMMAND LBN_SELCHANGE id=100"));
}

TEST_F(ListBoxNotify, ParentMayDestroyTheListFromANotification) {
    ASSERT_TRUE(CreateList(LBS_NOTIFY, 100, 64));
    AddStrings(m_list, {"apple", "banana"});
    SetFocus(m_list);
    Log().destroyOnNotify = LBN_SELCHANGE;
    Key(VK_DOWN);  // the list goes away inside its own key handling
    EXPECT_FALSE(IsWindow(m_list));
    EXPECT_EQ(Send(LB_GETCOUNT), 0);  // a message to the stale handle names nothing
}

}  // namespace
}  // namespace lbtest

namespace lbtest {
namespace {

// LBS_WANTKEYBOARDINPUT: the owner answers -2 (handled), -1 (the list's own handling) or an
// item for the caret.
TEST_F(ListBoxTest, OwnerSeesKeysFirstWithWantKeyboardInput) {
    ASSERT_TRUE(CreateList(LBS_NOTIFY | LBS_WANTKEYBOARDINPUT, 100, 64));
    AddStrings(m_list, {"apple", "banana", "cherry", "date", "elder"});
    Send(LB_SETCURSEL, 1);
    TakeLog();
    const struct {
        LRESULT answer;
        UINT msg;
        WPARAM arg;
        int sel;
        std::vector<std::string> lines;
    } cases[] = {
        {-2, WM_KEYDOWN, VK_DOWN, 1, {"WM_VKEYTOITEM 40 caret=1"}},
        {-1, WM_KEYDOWN, VK_DOWN, 2, {"WM_VKEYTOITEM 40 caret=1", "WM_COMMAND LBN_SELCHANGE id=100"}},
        {4, WM_KEYDOWN, VK_HOME, 4, {"WM_VKEYTOITEM 36 caret=2", "WM_COMMAND LBN_SELCHANGE id=100"}},
        {9, WM_KEYDOWN, VK_HOME, 4, {"WM_VKEYTOITEM 36 caret=4"}},  // no such item: nothing
        // A list with strings searches characters itself; the owner is not asked.
        {-2, WM_CHAR, 'b', 1, {"WM_COMMAND LBN_SELCHANGE id=100"}},
    };
    for (const auto& c : cases) {
        Log().keyToItem = c.answer;
        Send(c.msg, c.arg, 1);
        EXPECT_EQ(Send(LB_GETCURSEL), c.sel) << c.answer << " " << c.arg;
        EXPECT_EQ(TakeLog(), c.lines) << c.answer << " " << c.arg;
    }
}

TEST_F(ListBoxTest, OwnerAnswersCharactersForAListWithoutStrings) {
    ASSERT_TRUE(CreateList(LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT, 100, 64));
    for (LPARAM v : {1, 2, 3})
        Send(LB_ADDSTRING, 0, v);
    TakeLog();
    Log().paintItems = false;
    Log().keyToItem = 2;
    Send(WM_CHAR, 'x', 1);
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    std::vector<std::string> chars;
    for (const std::string& line : TakeLog())
        if (line.rfind("WM_CHARTOITEM", 0) == 0)
            chars.push_back(line);
    EXPECT_EQ(chars, std::vector<std::string>({"WM_CHARTOITEM 120 caret=0"}));
}

}  // namespace
}  // namespace lbtest

namespace lbtest {
namespace {

// Dragging past the top or bottom edge scrolls one item per mouse move, however far away
// the mouse is, and the selection follows; the release reports the change once.
TEST_F(ListBoxTest, DragPastAnEdgeScrollsOneItemAtATime) {
    ASSERT_TRUE(CreateList(LBS_NOTIFY, 100, 64));
    for (int i = 0; i < 20; ++i)
        SendText(LB_ADDSTRING, 0, "x");
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 8));
    TakeLog();
    const struct {
        int y;
        int sel;
        int top;
    } moves[] = {{200, 4, 1}, {200, 5, 2}, {30, 3, 2}, {-50, 1, 1}, {-1, 0, 0}, {-1, 0, 0}};
    for (const auto& m : moves) {
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, WORD(INT16(m.y))));
        EXPECT_EQ(Send(LB_GETCURSEL), m.sel) << m.y;
        EXPECT_EQ(Send(LB_GETTOPINDEX), m.top) << m.y;
    }
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});  // nothing while the button is down
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 40));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(5, 40));
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"WM_COMMAND LBN_SELCHANGE id=100"}));
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
}

// Held past an edge, the drag goes on scrolling on the desktop's clock, one item a tick
// (one tick however long the wait), until the mouse comes back in or the button goes up.
TEST_F(ListBoxTest, AHeldDragGoesOnScrollingOnTheClock) {
    ASSERT_TRUE(CreateList(LBS_NOTIFY, 100, 64));
    for (int i = 0; i < 20; ++i)
        SendText(LB_ADDSTRING, 0, "x");
    auto pump = [] {
        MSG m;
        while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE))
            DispatchMessage(&m);
    };
    auto state = [this] { return std::make_pair(int(Send(LB_GETCURSEL)), int(Send(LB_GETTOPINDEX))); };
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 8));
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 200));
    EXPECT_EQ(state(), std::make_pair(4, 1));
    pump();
    EXPECT_EQ(state(), std::make_pair(4, 1));  // no time has passed
    win16::AdvanceClock(100);
    pump();
    EXPECT_EQ(state(), std::make_pair(5, 2));
    win16::AdvanceClock(1000);
    pump();
    EXPECT_EQ(state(), std::make_pair(6, 3));
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 30));  // back inside: the repeat stops
    EXPECT_EQ(state(), std::make_pair(4, 3));
    win16::AdvanceClock(100);
    pump();
    EXPECT_EQ(state(), std::make_pair(4, 3));
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, WORD(INT16(-5))));
    win16::AdvanceClock(100);
    pump();
    EXPECT_EQ(state(), std::make_pair(1, 1));
    TakeLog();
    Send(WM_LBUTTONUP, 0, MAKELPARAM(5, WORD(INT16(-5))));
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"WM_COMMAND LBN_SELCHANGE id=100"}));
    win16::AdvanceClock(100);
    pump();
    EXPECT_EQ(state(), std::make_pair(1, 1));
    EXPECT_FALSE(GetCapture());
}

}  // namespace
}  // namespace lbtest
