// Combo boxes with an edit: CBS_DROPDOWN (the edit over a drop-down list) and CBS_SIMPLE
// (the edit over a list that always shows). Typing is the edit's, reported as CBN_EDITUPDATE
// then CBN_EDITCHANGE for each change (Windows 3.1 tells of the text before it shows and
// after); a choice in the list puts the item's text into the edit, selected, without
// CBN_EDIT*; a simple combo box reports each choice as CBN_SELENDOK then CBN_SELCHANGE, as
// Windows 3.1 documents for it.
#include "combobox_fixture.h"

namespace cbtest {
namespace {

using msgtest::Expected;
using msgtest::lparam;
using msgtest::parent;
using msgtest::sent;
using msgtest::wparam;

class ComboEdit : public ComboTest {
protected:
    Expected Cbn(int code) const { return {WM_COMMAND, sent | parent | wparam | lparam, kComboId, Notice(code)}; }
    HWND Edit() const {
        win16::ComboBoxInfo info;
        return win16::DescribeComboBox(Combo(), info) ? info.edit : HWND();
    }
    // The edit's selection, as CB_GETEDITSEL gives it.
    std::pair<int, int> EditSel() const {
        DWORD sel = DWORD(Send(CB_GETEDITSEL));
        return {LOWORD(sel), HIWORD(sel)};
    }
    static void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            Char(BYTE(*c));
    }
};

TEST_F(ComboEdit, TypingIsReportedAsEditUpdateThenEditChange) {
    Program().comboStyle = CBS_DROPDOWN | CBS_AUTOHSCROLL;
    Start();
    ASSERT_TRUE(Edit());
    EXPECT_EQ(GetFocus(), Edit()) << "the dialog's first control: its edit takes the focus";
    Type("ki");
    const Expected kTyping[] = {Cbn(CBN_EDITUPDATE), Cbn(CBN_EDITCHANGE), Cbn(CBN_EDITUPDATE),
                                Cbn(CBN_EDITCHANGE)};
    EXPECT_TRUE(Recorder().Matches(kTyping, "typing two characters"));
    EXPECT_EQ(Text(), "ki");
    EXPECT_EQ(CurSel(), -1) << "a closed list does not follow the typing";
}

TEST_F(ComboEdit, ArrowsInTheEditChooseFromTheListAndFillTheEdit) {
    Program().comboStyle = CBS_DROPDOWN;
    Start();
    Key(VK_DOWN);
    Key(VK_DOWN);
    const Expected kArrows[] = {Cbn(CBN_SELENDOK), Cbn(CBN_SELCHANGE), Cbn(CBN_SELENDOK), Cbn(CBN_SELCHANGE)};
    EXPECT_TRUE(Recorder().Matches(kArrows, "Down, Down in the edit"));
    EXPECT_EQ(CurSel(), 1);
    EXPECT_EQ(Text(), "banana");
    EXPECT_EQ(EditSel(), std::make_pair(0, 6));
    // Home and End are the edit's: the caret moves, the selection in the list stays.
    Key(VK_HOME);
    EXPECT_EQ(EditSel(), std::make_pair(0, 0));
    EXPECT_EQ(CurSel(), 1);
}

TEST_F(ComboEdit, WhileDroppedTheListFollowsTheTypingAndEnterKeepsTheText) {
    Program().comboStyle = CBS_DROPDOWN;
    Start();
    Key(VK_F4);
    ASSERT_TRUE(Dropped());
    Type("ch");
    EXPECT_EQ(CurSel(), 2);  // "cherry" starts so
    Key(VK_RETURN);
    const Expected kTyped[] = {Cbn(CBN_DROPDOWN),   Cbn(CBN_EDITUPDATE), Cbn(CBN_EDITCHANGE), Cbn(CBN_EDITUPDATE),
                               Cbn(CBN_EDITCHANGE), Cbn(CBN_SELENDOK),   Cbn(CBN_CLOSEUP)};
    EXPECT_TRUE(Recorder().Matches(kTyped, "F4, 'ch', Enter"));
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(Text(), "ch");
    EXPECT_TRUE(Program().commands.empty()) << "Enter reached the dialog";
}

TEST_F(ComboEdit, AClickOnAnItemPutsItsTextIntoTheEditSelected) {
    Program().comboStyle = CBS_DROPDOWN;
    Start();
    Click(ButtonPoint());
    ASSERT_TRUE(Dropped());
    EXPECT_EQ(GetFocus(), Edit());
    Click(ItemPoint(3));
    const Expected kClick[] = {Cbn(CBN_DROPDOWN), Cbn(CBN_SELENDOK), Cbn(CBN_CLOSEUP), Cbn(CBN_SELCHANGE)};
    EXPECT_TRUE(Recorder().Matches(kClick, "button, item"));
    EXPECT_EQ(Text(), "date");
    EXPECT_EQ(EditSel(), std::make_pair(0, 4));
}

TEST_F(ComboEdit, TabLeavesAndEntersTheComboBoxThroughItsEdit) {
    Program().comboStyle = CBS_DROPDOWN;
    Start();
    SetWindowText(Combo(), "fig tree");
    Recorder().Clear();
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Other());
    Key(VK_TAB);  // to OK
    Key(VK_TAB);  // round to the combo box: its edit, all of its text selected
    EXPECT_EQ(GetFocus(), Edit());
    EXPECT_EQ(EditSel(), std::make_pair(0, 8));
    const Expected kTab[] = {Cbn(CBN_KILLFOCUS), Cbn(CBN_SETFOCUS)};
    EXPECT_TRUE(Recorder().Matches(kTab, "Tab out and back"));
}

TEST_F(ComboEdit, TheEditsMessagesThroughTheComboBox) {
    Program().comboStyle = CBS_DROPDOWN;
    Start();
    EXPECT_EQ(Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("C:\\WINDOWS")), TRUE);
    EXPECT_EQ(Text(), "C:\\WINDOWS");
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 10);
    EXPECT_EQ(Send(CB_SETEDITSEL, 0, MAKELPARAM(3, 7)), TRUE);
    EXPECT_EQ(EditSel(), std::make_pair(3, 7));
    EXPECT_EQ(Send(CB_LIMITTEXT, 4), TRUE);
    SetFocus(Combo());
    Send(CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
    Type("abcdef");
    EXPECT_EQ(Text(), "abcd");
    win16::ComboBoxInfo info;
    ASSERT_TRUE(win16::DescribeComboBox(Combo(), info));
    EXPECT_EQ(info.text, "abcd");  // the state dump's text is the edit's
    // A choice from the list replaces the text and is no edit of the user's.
    Recorder().Clear();
    Send(CB_SETCURSEL, 6);
    EXPECT_EQ(Text(), "grape");
    EXPECT_TRUE(Recorder().Matches(std::vector<Expected>{}, "CB_SETCURSEL"));
    Send(CB_RESETCONTENT);
    EXPECT_EQ(Text(), "");
}

TEST_F(ComboEdit, ASimpleComboBoxShowsItsListAndReportsEachChoice) {
    Program().comboStyle = CBS_SIMPLE;
    Start();
    win16::ComboBoxInfo info;
    ASSERT_TRUE(win16::DescribeComboBox(Combo(), info));
    ASSERT_TRUE(info.list);
    EXPECT_TRUE(IsChild(Combo(), info.list));
    EXPECT_TRUE(IsWindowVisible(info.list));
    RECT combo, list;
    GetWindowRect(Combo(), &combo);
    GetWindowRect(info.list, &list);
    EXPECT_EQ(combo.bottom - combo.top, 104) << "a simple combo box keeps its height";
    EXPECT_EQ(list.top, combo.top + 21) << "under the field, sharing its bottom line";

    Key(VK_DOWN);
    RECT item;
    SendMessage(info.list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    POINT p{INT16(item.left + 10), INT16(item.top + 5)};
    ClientToScreen(info.list, &p);
    Click(p);
    EXPECT_EQ(GetFocus(), Edit()) << "the list never takes the focus";
    win16::PostMouseButton(win16::MouseButton::Left, true, p);
    win16::PostMouseButton(win16::MouseButton::Left, false, p);
    win16::RunUntilIdle();  // the second click of a double click
    const Expected kSimple[] = {Cbn(CBN_SELENDOK), Cbn(CBN_SELCHANGE), Cbn(CBN_SELENDOK), Cbn(CBN_SELCHANGE),
                                Cbn(CBN_DBLCLK)};
    EXPECT_TRUE(Recorder().Matches(kSimple, "Down, click, double click"));
    EXPECT_EQ(CurSel(), 2);
    EXPECT_EQ(Text(), "cherry");
    // F4 and Alt+Down drop nothing: the list always shows.
    Key(VK_F4);
    AltKey(VK_DOWN);
    EXPECT_FALSE(Dropped());
    // The list follows the typing.
    Send(CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
    Type("gr");
    EXPECT_EQ(CurSel(), 6);
}

}  // namespace
}  // namespace cbtest
