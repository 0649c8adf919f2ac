// The notifications a drop-down list combo box sends its dialog, as whole sequences, for the
// mouse and the keyboard. The expected orders are those Windows 3.1 documents for its combo
// boxes: CBN_DROPDOWN before the list shows; the end of a choice (CBN_SELENDOK, or
// CBN_SELENDCANCEL when the user leaves it) before the list closes and CBN_CLOSEUP after
// it, then CBN_SELCHANGE when the closing changed the selection; a choice made while no
// list is dropped is CBN_SELENDOK followed by CBN_SELCHANGE; the focus notifications
// around everything else.
#include "combobox_fixture.h"

namespace cbtest {
namespace {

using msgtest::Expected;
using msgtest::lparam;
using msgtest::parent;
using msgtest::sent;
using msgtest::wparam;

class ComboMessages : public ComboTest {
protected:
    Expected Cbn(int code) const { return {WM_COMMAND, sent | parent | wparam | lparam, kComboId, Notice(code)}; }
};

TEST_F(ComboMessages, AClickOnTheButtonDropsAndAClickOnAnItemChoosesIt) {
    Start();
    Click(ButtonPoint());
    ASSERT_TRUE(Dropped());
    ASSERT_TRUE(DroppedList());
    const Expected kDrop[] = {Cbn(CBN_DROPDOWN)};  // the dialog gave it the focus already
    EXPECT_TRUE(Recorder().Matches(kDrop, "drop by the button"));

    Click(ItemPoint(2));
    const Expected kChoose[] = {Cbn(CBN_SELENDOK), Cbn(CBN_CLOSEUP), Cbn(CBN_SELCHANGE)};
    EXPECT_TRUE(Recorder().Matches(kChoose, "choose by a click"));
    EXPECT_FALSE(Dropped());
    EXPECT_FALSE(DroppedList());
    EXPECT_EQ(CurSel(), 2);
    EXPECT_EQ(Text(), "cherry");
}

TEST_F(ComboMessages, PressOnTheFieldDragToAnItemAndReleaseChoosesIt) {
    Start();
    Press(FieldPoint());
    ASSERT_TRUE(Dropped());
    MoveTo(ItemPoint(1));
    MoveTo(ItemPoint(3));
    EXPECT_EQ(CurSel(), 3);  // the selection follows the held button, unreported
    Release(ItemPoint(3));
    const Expected kDrag[] = {Cbn(CBN_DROPDOWN), Cbn(CBN_SELENDOK), Cbn(CBN_CLOSEUP), Cbn(CBN_SELCHANGE)};
    EXPECT_TRUE(Recorder().Matches(kDrag, "press, drag, release"));
    EXPECT_EQ(Text(), "date");
}

TEST_F(ComboMessages, ReleasingOverTheButtonLeavesTheListDropped) {
    Start();
    SetFocus(Other());
    Recorder().Clear();
    Click(ButtonPoint());
    EXPECT_TRUE(Dropped());
    EXPECT_EQ(GetCapture(), DroppedList());  // the dropped list has the mouse
    // A second click on the button closes it, keeping the selection.
    Click(ButtonPoint());
    EXPECT_FALSE(Dropped());
    const Expected kToggle[] = {Cbn(CBN_SETFOCUS), Cbn(CBN_DROPDOWN), Cbn(CBN_SELENDOK), Cbn(CBN_CLOSEUP)};
    EXPECT_TRUE(Recorder().Matches(kToggle, "button twice"));
    EXPECT_FALSE(GetCapture());
}

TEST_F(ComboMessages, KeysInTheDroppedListReportEachMoveAndEnterKeepsTheChoice) {
    Start();
    SetFocus(Combo());
    Recorder().Clear();
    Key(VK_F4);
    ASSERT_TRUE(Dropped());
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);  // the combo box takes it from the dialog while dropped
    const Expected kKeys[] = {Cbn(CBN_DROPDOWN), Cbn(CBN_SELCHANGE), Cbn(CBN_SELCHANGE), Cbn(CBN_SELENDOK),
                              Cbn(CBN_CLOSEUP)};
    EXPECT_TRUE(Recorder().Matches(kKeys, "F4, Down, Down, Enter"));
    EXPECT_EQ(CurSel(), 1);
    EXPECT_TRUE(Program().commands.empty()) << "Enter reached the dialog";
    EXPECT_TRUE(IsWindow(Dialog()));
}

TEST_F(ComboMessages, EscClosesAndRestoresTheSelectionTheListDroppedWith) {
    Start();
    Send(CB_SETCURSEL, 4);
    SetFocus(Combo());
    Recorder().Clear();
    AltKey(VK_DOWN);
    ASSERT_TRUE(Dropped());
    Key(VK_UP);
    EXPECT_EQ(CurSel(), 3);
    Key(VK_ESCAPE);
    const Expected kEsc[] = {Cbn(CBN_DROPDOWN), Cbn(CBN_SELCHANGE), Cbn(CBN_SELENDCANCEL), Cbn(CBN_CLOSEUP),
                             Cbn(CBN_SELCHANGE)};
    EXPECT_TRUE(Recorder().Matches(kEsc, "Alt+Down, Up, Esc"));
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(CurSel(), 4);
    EXPECT_EQ(Text(), "elder");
    EXPECT_TRUE(Program().commands.empty()) << "Esc reached the dialog";
}

TEST_F(ComboMessages, AltDownAgainAndF4CloseKeepingTheChoice) {
    Start();
    SetFocus(Combo());
    Recorder().Clear();
    AltKey(VK_DOWN);
    Key(VK_END);
    AltKey(VK_UP);
    Key(VK_F4);
    Key(VK_F4);
    const Expected kToggle[] = {Cbn(CBN_DROPDOWN),  Cbn(CBN_SELCHANGE), Cbn(CBN_SELENDOK), Cbn(CBN_CLOSEUP),
                                Cbn(CBN_DROPDOWN), Cbn(CBN_SELENDOK),  Cbn(CBN_CLOSEUP)};
    EXPECT_TRUE(Recorder().Matches(kToggle, "Alt+Down, End, Alt+Up, F4, F4"));
    EXPECT_EQ(CurSel(), 7);
}

TEST_F(ComboMessages, KeysOnTheClosedListChooseAtOnce) {
    Start();
    SetFocus(Combo());
    Recorder().Clear();
    Key(VK_DOWN);
    Char('d');
    Key(VK_HOME);  // from "date" back to the first
    Key(VK_HOME);  // nothing changes: nothing is said
    const Expected kClosed[] = {Cbn(CBN_SELENDOK), Cbn(CBN_SELCHANGE), Cbn(CBN_SELENDOK), Cbn(CBN_SELCHANGE),
                                Cbn(CBN_SELENDOK), Cbn(CBN_SELCHANGE)};
    EXPECT_TRUE(Recorder().Matches(kClosed, "Down, 'd', Home, Home"));
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(CurSel(), 0);
}

TEST_F(ComboMessages, ProgramCallsAreNotReported) {
    Start();
    Send(CB_SETCURSEL, 2);
    Send(CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("fig"));
    Send(CB_SHOWDROPDOWN, TRUE);
    Send(CB_SHOWDROPDOWN, FALSE);
    // Only the drop and the close speak: the program asked for them but the parent is told,
    // as Windows does; the selections set by the program are never reported.
    const Expected kCalls[] = {Cbn(CBN_DROPDOWN), Cbn(CBN_SELENDCANCEL), Cbn(CBN_CLOSEUP)};
    EXPECT_TRUE(Recorder().Matches(kCalls, "program calls"));
    EXPECT_EQ(CurSel(), 5);
}

}  // namespace
}  // namespace cbtest
