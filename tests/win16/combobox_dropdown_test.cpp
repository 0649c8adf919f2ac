// The dropped list of a combo box: a popup above every window that closes on a press
// outside it and when the focus leaves the combo box, and that goes with the combo box.
// Expected orders as in combobox_msg_test.cpp (Windows 3.1's documented order: the end of
// the choice, the closing, then the focus notification).
#include "combobox_fixture.h"

namespace cbtest {
namespace {

using msgtest::Expected;
using msgtest::lparam;
using msgtest::parent;
using msgtest::sent;
using msgtest::wparam;

class ComboDropDown : public ComboTest {
protected:
    Expected Cbn(int code) const { return {WM_COMMAND, sent | parent | wparam | lparam, kComboId, Notice(code)}; }
    static POINT Centre(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return POINT{INT16((r.left + r.right) / 2), INT16((r.top + r.bottom) / 2)};
    }
};

TEST_F(ComboDropDown, TheListHangsUnderTheFieldAboveEveryWindow) {
    Start();
    RECT combo;
    GetWindowRect(Combo(), &combo);
    EXPECT_EQ(combo.bottom - combo.top, 22) << "the field's height: the font's and 6";
    Click(ButtonPoint());
    HWND list = DroppedList();
    ASSERT_TRUE(list);
    RECT r;
    GetWindowRect(list, &r);
    EXPECT_EQ(r.left, combo.left);
    EXPECT_EQ(r.right, combo.right);
    EXPECT_EQ(r.top, combo.bottom);
    EXPECT_EQ(r.bottom - r.top, 5 * 16 + 2) << "five whole items and the border";
    RECT reported{};
    Send(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&reported));
    EXPECT_TRUE(EqualRect(&reported, &r));
    // A popup, first among the top-level windows, under the mouse wherever it covers the
    // dialog, and never active.
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(GetTopWindow(HWND()), list);
    EXPECT_EQ(WindowFromPoint(ItemPoint(0)), list);
    EXPECT_EQ(GetActiveWindow(), Dialog());
    EXPECT_EQ(GetFocus(), Combo());
}

TEST_F(ComboDropDown, ThereBeingNoRoomBelowTheListOpensAbove) {
    Start();
    SetWindowPos(Dialog(), HWND(), 10, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    win16::RunUntilIdle();
    RECT combo;
    GetWindowRect(Combo(), &combo);
    Send(CB_SHOWDROPDOWN, TRUE);
    HWND list = DroppedList();
    ASSERT_TRUE(list);
    RECT r;
    GetWindowRect(list, &r);
    EXPECT_EQ(r.bottom, combo.top);
    Send(CB_SHOWDROPDOWN, FALSE);
}

TEST_F(ComboDropDown, APressOutsideClosesKeepingTheSelectionAndIsNotPassedOn) {
    Start();
    SetFocus(Combo());
    Key(VK_F4);
    Key(VK_DOWN);
    Recorder().Clear();
    Click(Centre(Other()));
    const Expected kOutside[] = {Cbn(CBN_SELENDCANCEL), Cbn(CBN_CLOSEUP)};
    EXPECT_TRUE(Recorder().Matches(kOutside, "click on another control"));
    EXPECT_FALSE(Dropped());
    EXPECT_FALSE(DroppedList());
    EXPECT_EQ(CurSel(), 0);
    // The press only closed the list: the button neither took the focus nor was clicked.
    EXPECT_EQ(GetFocus(), Combo());
    EXPECT_TRUE(Program().commands.empty());
    EXPECT_FALSE(GetCapture());
    // The next click is the button's.
    Click(Centre(Other()));
    EXPECT_EQ(Program().commands, std::vector<int>{kOtherId});
}

TEST_F(ComboDropDown, APressOnTheDesktopClosesToo) {
    Start();
    Click(ButtonPoint());
    ASSERT_TRUE(Dropped());
    Click(POINT{600, 460});
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(GetActiveWindow(), Dialog());
}

TEST_F(ComboDropDown, TheFocusLeavingClosesTheListBeforeKillFocus) {
    Start();
    SetFocus(Combo());
    Key(VK_F4);
    Recorder().Clear();
    Key(VK_TAB);  // the dialog moves the focus on
    const Expected kTab[] = {Cbn(CBN_SELENDCANCEL), Cbn(CBN_CLOSEUP), Cbn(CBN_KILLFOCUS)};
    EXPECT_TRUE(Recorder().Matches(kTab, "Tab while dropped"));
    EXPECT_FALSE(Dropped());
    EXPECT_FALSE(DroppedList());
    EXPECT_EQ(GetFocus(), Other());
    EXPECT_FALSE(GetCapture());
}

TEST_F(ComboDropDown, TheScrollBarOfTheDroppedListScrollsWithoutClosingIt) {
    Start();
    Click(ButtonPoint());
    HWND list = DroppedList();
    ASSERT_TRUE(list);
    RECT r;
    GetWindowRect(list, &r);
    // The lower arrow box: a line down per click.
    POINT down{INT16(r.right - 8), INT16(r.bottom - 8)};
    Click(down);
    Click(down);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
    EXPECT_TRUE(Dropped());
    EXPECT_EQ(GetCapture(), list);
    // The upper arrow box.
    Click(POINT{INT16(r.right - 8), INT16(r.top + 8)});
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_TRUE(Dropped());
    // The list still chooses with a click: items 1 to 5 show now.
    Click(ItemPoint(5));
    EXPECT_EQ(CurSel(), 5);
    EXPECT_FALSE(Dropped());
}

TEST_F(ComboDropDown, AHeldArrowAndAMouseHeldBelowTheListRepeatOnTheClock) {
    Start();
    Click(ButtonPoint());
    HWND list = DroppedList();
    ASSERT_TRUE(list);
    RECT r;
    GetWindowRect(list, &r);
    auto top = [&] { return int(SendMessage(list, LB_GETTOPINDEX, 0, 0)); };
    POINT down{INT16(r.right - 8), INT16(r.bottom - 8)};
    Press(down);
    EXPECT_EQ(top(), 1);
    win16::RunClock(399);
    EXPECT_EQ(top(), 1) << "a pause before the first repeat";
    win16::RunClock(1);
    EXPECT_EQ(top(), 2);
    win16::RunClock(100);
    EXPECT_EQ(top(), 3);  // the last top: eight items, five showing
    Release(down);
    SendMessage(list, LB_SETTOPINDEX, 0, 0);
    win16::RunClock(500);
    EXPECT_EQ(top(), 0) << "the repeat ends with the button";

    // The button held from the field and the mouse below the list: the selection walks on.
    Press(FieldPoint());  // closes the list (a press on the combo box)
    ASSERT_FALSE(Dropped());
    Release(FieldPoint());
    Press(FieldPoint());
    ASSERT_TRUE(Dropped());
    MoveTo(POINT{INT16(r.left + 20), INT16(r.bottom + 10)});
    EXPECT_EQ(CurSel(), 5);  // the item under the last one showing, scrolled in
    win16::RunClock(399);
    EXPECT_EQ(CurSel(), 5);
    win16::RunClock(1);
    EXPECT_EQ(CurSel(), 6);
    win16::RunClock(100);
    EXPECT_EQ(CurSel(), 7);
    Release(POINT{INT16(r.left + 20), INT16(r.bottom + 10)});
    EXPECT_TRUE(Dropped()) << "released outside the items: still dropped";
    SendMessage(list, LB_SETTOPINDEX, 0, 0);
    win16::RunClock(500);
    EXPECT_EQ(top(), 0) << "the repeat ends with the button";
}

TEST_F(ComboDropDown, NothingIsLeftWhenTheDialogGoesWhileDropped) {
    Start();
    auto windows = [] {
        long n = 0;
        for (const auto& [module, counts] : win16::HeldByModule())
            n += counts[int(win16::Held::Window)];
        return n;
    };
    long gdi = win16::HeldBy("CBTEST", win16::Held::GdiObject);
    EXPECT_EQ(windows(), 5) << "the dialog, its three controls and the combo box's list";
    Click(ButtonPoint());
    HWND list = DroppedList();
    ASSERT_TRUE(list);
    DestroyWindow(Dialog());
    win16::RunUntilIdle();
    EXPECT_FALSE(IsWindow(list));
    EXPECT_FALSE(GetCapture());
    EXPECT_EQ(windows(), 0);
    EXPECT_EQ(win16::HeldBy("CBTEST", win16::Held::GdiObject), gdi);
}

}  // namespace
}  // namespace cbtest
