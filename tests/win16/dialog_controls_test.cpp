// The button control's state messages and its check boxes and radio buttons, inside a
// dialog: BM_SETSTYLE, BM_GETSTATE/BM_SETSTATE, BM_GETCHECK/BM_SETCHECK, clicks and Space on
// each kind, auto radio groups, arrows choosing radio buttons.
#include "dialog_fixture.h"

#include <algorithm>

namespace {

using namespace dlgtest;
using win16::DialogTemplate;
using win16::kDialogClassButton;

// Set by the body that Run executes inside the test program, and read by the tests after Run has
// returned.
HWND s_dialog;

// The ids run from 10 to 17, clear of IDOK and IDCANCEL, and appear as numbers in the logged
// WM_COMMAND lines.
enum : WORD { kCheck = 10, kAutoCheck, kAuto3, kRadioA, kRadioB, kRadioC, kOther, kPush };

// Takes position, size and caption from ButtonsTemplate and replaces its controls. The order of
// the items matters, because it decides the tab order and where a radio group begins and ends.
DialogTemplate ChoicesTemplate() {
    DialogTemplate t = ButtonsTemplate();
    t.style |= WS_VISIBLE;
    t.items.clear();
    const DWORD child = WS_CHILD | WS_VISIBLE;
    t.items.push_back(Item(kDialogClassButton, kCheck, child | WS_TABSTOP | BS_CHECKBOX, 4, 4, 80, 10, "Plain"));
    t.items.push_back(Item(kDialogClassButton, kAutoCheck, child | WS_TABSTOP | BS_AUTOCHECKBOX, 4, 16, 80, 10, "Auto"));
    t.items.push_back(Item(kDialogClassButton, kAuto3, child | WS_TABSTOP | BS_AUTO3STATE, 4, 28, 80, 10, "Three"));
    // WS_GROUP opens a group that runs up to the next control with WS_GROUP, so A, B and C belong
    // together and kOther starts another. Of the three, A alone has WS_TABSTOP to begin with; the
    // button moves that style along with the check.
    t.items.push_back(Item(kDialogClassButton, kRadioA, child | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 100, 4,
                           60, 10, "A"));
    t.items.push_back(Item(kDialogClassButton, kRadioB, child | BS_AUTORADIOBUTTON, 100, 16, 60, 10, "B"));
    t.items.push_back(Item(kDialogClassButton, kRadioC, child | BS_AUTORADIOBUTTON, 100, 28, 60, 10, "C"));
    // The next group: an auto radio button that A, B and C must leave alone.
    t.items.push_back(Item(kDialogClassButton, kOther, child | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 100, 44,
                           60, 10, "Other"));
    t.items.push_back(Item(kDialogClassButton, kPush, child | WS_TABSTOP | BS_PUSHBUTTON, 4, 50, 50, 14, "Push"));
    return t;
}

class DialogControls : public DialogTest {
protected:
    // The base SetUp replaces the log with a fresh one, so endOnCommand has to be cleared after
    // it. If it were set, TestDlgProc would end the dialog on the first WM_COMMAND and the later
    // clicks would have no control to reach.
    void SetUp() override {
        DialogTest::SetUp();
        Log().endOnCommand = false;
        std::vector<BYTE> bytes = win16::BuildDialogTemplate(ChoicesTemplate());
        Run([bytes](HINSTANCE instance, HWND owner) {
            s_dialog = CreateDialogIndirect(instance, bytes.data(), owner, TestDlgProc);
        });
        ASSERT_TRUE(IsWindow(s_dialog));
        // Drops the WM_INITDIALOG line, so that a test finds just what its own actions caused.
        Log().lines.clear();
    }
    HWND Ctl(WORD id) const { return GetDlgItem(s_dialog, id); }
    int Check(WORD id) const { return int(SendMessage(Ctl(id), BM_GETCHECK, 0, 0)); }
    // Gives the checks in the order A, B, C, Other; the last is the neighbour group, which must
    // not follow the first three.
    std::vector<int> Radios() const { return {Check(kRadioA), Check(kRadioB), Check(kRadioC), Check(kOther)}; }
};

TEST_F(DialogControls, ClicksChangeAutoButtonsOnlyAndAlwaysNotify) {
    struct Case {
        WORD id;
        std::vector<int> checks;  // after each of three clicks
    };
    const Case kCases[] = {
        {kCheck, {0, 0, 0}},       // the program checks a plain check box itself
        {kAutoCheck, {1, 0, 1}},
        {kAuto3, {1, 2, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        for (int expected : c.checks) {
            // Cleared before each click, so the comparison below proves that one click sends
            // exactly one WM_COMMAND, even where the check doesn't change.
            Log().lines.clear();
            Click(Ctl(c.id));
            EXPECT_EQ(Check(c.id), expected);
            EXPECT_EQ(Log().lines, std::vector<std::string>{"WM_COMMAND " + std::to_string(c.id)});
        }
    }
    // Space does what a click does, on the control with the focus.
    SetFocus(Ctl(kAutoCheck));
    // The three clicks above left the auto check box at 1, so Space brings it back to 0.
    Key(VK_SPACE);
    EXPECT_EQ(Check(kAutoCheck), 0);
}

TEST_F(DialogControls, AutoRadioButtonsCheckOneOfTheirGroup) {
    // Checked beforehand, so that the clicks on B and C could be seen to clear it by mistake.
    // BM_SETCHECK sends no notification, which keeps the log empty for the exact comparison after
    // the first click.
    SendMessage(Ctl(kOther), BM_SETCHECK, 1, 0);
    Click(Ctl(kRadioB));
    EXPECT_EQ(Log().lines, std::vector<std::string>{"WM_COMMAND " + std::to_string(kRadioB)}) << "one click";
    EXPECT_EQ(Radios(), (std::vector<int>{0, 1, 0, 1}));
    Click(Ctl(kRadioC));
    EXPECT_EQ(Radios(), (std::vector<int>{0, 0, 1, 1}));
    // The checked one is the group's tab stop.
    EXPECT_TRUE(GetWindowLong(Ctl(kRadioC), GWL_STYLE) & WS_TABSTOP);
    // The tab stop went to C together with the check. If B kept it, Tab would stop twice in one
    // group.
    EXPECT_FALSE(GetWindowLong(Ctl(kRadioB), GWL_STYLE) & WS_TABSTOP);
    // Arrows move through the group and choose as they go.
    SetFocus(Ctl(kRadioC));
    Log().lines.clear();
    // The message goes to IsDialogMessage by hand because the program's own loop in TestMain
    // doesn't call it, so a posted arrow key would not be treated as dialog navigation. Down from
    // C, the last of the group, wraps round to A.
    MSG m;
    m.hwnd = Ctl(kRadioC);
    m.message = WM_KEYDOWN;
    m.wParam = VK_DOWN;
    EXPECT_TRUE(IsDialogMessage(s_dialog, &m));
    win16::RunUntilIdle();
    EXPECT_EQ(GetFocus(), Ctl(kRadioA));
    EXPECT_EQ(Radios(), (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(Log().lines.back(), "WM_COMMAND " + std::to_string(kRadioA)) << "told once";
    // Counts the lines equal to the last one: moving the focus and checking the button must not
    // each send their own WM_COMMAND.
    EXPECT_EQ(std::count(Log().lines.begin(), Log().lines.end(), Log().lines.back()), 1);
}

TEST_F(DialogControls, StateAndStyleMessages) {
    HWND push = Ctl(kPush);
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // The low four bits of the style hold the kind of button, and BM_SETSTYLE replaces just these.
    EXPECT_EQ(GetWindowLong(push, GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(GetWindowLong(push, GWL_STYLE) & WS_TABSTOP) << "the other styles stay";
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);

    EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0), 0);
    SendMessage(push, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0), BST_PUSHED);
    SetFocus(push);
    // The pushed state set by message and the focus are separate bits, so each can come and go
    // without the other.
    EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS);
    SendMessage(push, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0), BST_FOCUS);
    SendMessage(push, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), 0) << "a push button is never checked";

    // A plain check box takes 0 and 1, a three-state one 2 as well.
    SendMessage(Ctl(kCheck), BM_SETCHECK, 2, 0);
    EXPECT_EQ(Check(kCheck), 1);
    SendMessage(Ctl(kAuto3), BM_SETCHECK, 2, 0);
    EXPECT_EQ(Check(kAuto3), 2);
    // The whole state is compared, so it also shows that this control lacks the focus bit; the
    // focus is still on the push button.
    EXPECT_EQ(SendMessage(Ctl(kAuto3), BM_GETSTATE, 0, 0), BST_INDETERMINATE);
    EXPECT_TRUE(Log().lines.empty()) << "messages notify nothing";
}

}  // namespace

namespace {

TEST_F(DialogControls, ItemHelpersAndDialogUnits) {
    SetDlgItemText(s_dialog, kPush, "Renamed");
    char text[32];
    // The result is the number of characters copied, without the terminator, which is why a buffer
    // of 4 further down yields 3.
    EXPECT_EQ(GetDlgItemText(s_dialog, kPush, text, sizeof text), 7);
    EXPECT_STREQ(text, "Renamed");
    EXPECT_EQ(GetDlgItemText(s_dialog, 999, text, sizeof text), 0);
    EXPECT_STREQ(text, "") << "a missing control gives an empty text";
    EXPECT_EQ(GetDlgItemText(s_dialog, kPush, text, 4), 3) << "cut to the buffer";
    EXPECT_STREQ(text, "Ren");
    SendDlgItemMessage(s_dialog, kAutoCheck, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendDlgItemMessage(s_dialog, kAutoCheck, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(s_dialog, 999, BM_GETCHECK, 0, 0), 0);

    EXPECT_EQ(DWORD(GetDialogBaseUnits()), DWORD(MAKELONG(8, 16)));
    // With base units of 8 by 16, x is scaled by 8 / 4 and y by 16 / 8, so each value doubles: 214
    // becomes 428 and 56 becomes 112.
    RECT r{1, 1, 214, 56};
    MapDialogRect(s_dialog, &r);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 428);
    EXPECT_EQ(r.bottom, 112);
}

}  // namespace
