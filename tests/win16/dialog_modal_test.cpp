// The modal loop: the owner disabled meanwhile and given back, other tasks and messages sent
// to the task handled meanwhile; the keyboard (Tab, Shift+Tab, Enter, Esc, Space, access
// keys), the mouse on a push button, the system menu's Close, DM_SETDEFID; the end of the
// session reaching a task that sits in a dialog.
#include "dialog_fixture.h"

namespace {

using namespace dlgtest;

int s_result = 0;
bool s_returned = false;

class DialogModal : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        s_result = 0;
        s_returned = false;
    }
    // Opens the buttons dialog modally; returns with the task inside DialogBox.
    void Open() {
        std::vector<BYTE> bytes = win16::BuildDialogTemplate(ButtonsTemplate());
        Run([bytes](HINSTANCE instance, HWND owner) {
            s_result = DialogBoxIndirectParam(instance, bytes.data(), owner, TestDlgProc, 0);
            s_returned = true;
        });
        m_dialog = GetActiveWindow();
        ASSERT_FALSE(s_returned);
        ASSERT_NE(m_dialog, Owner());
    }
    int FocusId() const { return GetDlgCtrlID(GetFocus()); }
    bool LooksDefault(int id) const {
        return (GetWindowLong(GetDlgItem(m_dialog, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    }
    HWND m_dialog;
};

TEST_F(DialogModal, OwnerIsDisabledWhileOtherTasksAndSentMessagesAreServed) {
    Open();
    EXPECT_FALSE(IsWindowEnabled(Owner()));
    EXPECT_TRUE(IsWindowVisible(m_dialog));
    EXPECT_EQ(GetLastActivePopup(Owner()), m_dialog) << "what a second instance brings back";
    EXPECT_EQ(GetFocus(), GetDlgItem(m_dialog, IDOK));
    // A click on the disabled owner does nothing.
    RECT r;
    GetClientRect(Owner(), &r);
    POINT inOwner{INT16(r.right - 10), INT16(r.bottom - 10)};
    ClientToScreen(Owner(), &inOwner);
    ClickAt(inOwner);
    EXPECT_EQ(GetActiveWindow(), m_dialog);

    // Another task's message is handled by the waiting task at once.
    EXPECT_EQ(SendMessage(Owner(), kPing, 0, 0), 42);
    // Another program starts and runs while the dialog waits.
    HWND first = Owner();
    int other = win16::StartProgram("DLGTEST", "C:\\DLGTEST.EXE", SW_SHOWNORMAL);
    win16::RunUntilIdle();
    EXPECT_NE(other, 0);
    EXPECT_NE(Owner(), first) << "the second instance made its window";
    EXPECT_TRUE(IsWindow(m_dialog));
    EXPECT_FALSE(s_returned);

    SetActiveWindow(m_dialog);
    Key(VK_RETURN);
    EXPECT_TRUE(s_returned);
    EXPECT_EQ(s_result, IDOK);
    EXPECT_FALSE(IsWindow(m_dialog));
    EXPECT_TRUE(IsWindowEnabled(first));
    EXPECT_EQ(GetActiveWindow(), first) << "the owner is activated again";
}

TEST_F(DialogModal, Keyboard) {
    struct Step {
        WORD vk;
        bool shift;
    };
    struct Case {
        const char* what;
        std::vector<Step> keys;
        int focusBeforeLast;  // the focus before the last key (0: not checked)
        int result;           // 0: the dialog is still open after the keys
    };
    const Case kCases[] = {
        {"Enter presses the default button", {{VK_RETURN, false}}, IDOK, IDOK},
        {"Esc is Cancel", {{VK_ESCAPE, false}}, IDOK, IDCANCEL},
        {"Enter presses the focused push button", {{VK_TAB, false}, {VK_RETURN, false}}, IDCANCEL, IDCANCEL},
        {"Tab skips controls without WS_TABSTOP and disabled ones, and wraps",
         {{VK_TAB, false}, {VK_TAB, false}, {VK_TAB, false}, {VK_RETURN, false}}, IDOK, IDOK},
        {"Shift+Tab goes back, wrapping", {{VK_TAB, true}, {VK_RETURN, false}}, 100, 100},
        {"Space clicks the focused button", {{VK_TAB, false}, {VK_SPACE, false}}, IDCANCEL, IDCANCEL},
        {"an access key presses its button", {{'B', false}}, IDOK, 100},
        {"a label's access key moves the focus past it", {{VK_TAB, false}, {'N', false}}, IDCANCEL, 0},
        {"arrows move within the group", {{VK_DOWN, false}, {VK_DOWN, false}}, IDCANCEL, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        win16::ResetPlatform();
        SetUp();
        Open();
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            if (i + 1 == c.keys.size() && c.focusBeforeLast) {
                EXPECT_EQ(FocusId(), c.focusBeforeLast);
            }
            Key(c.keys[i].vk, c.keys[i].shift);
        }
        if (c.result) {
            EXPECT_TRUE(s_returned);
            EXPECT_EQ(s_result, c.result);
        } else {
            EXPECT_FALSE(s_returned);
        }
    }
}

TEST_F(DialogModal, ArrowsAndLabelsMoveTheFocusWhereExpected) {
    Open();
    Key(VK_TAB);
    Key('N');  // the label "Name:" stands before OK in the tab order
    EXPECT_EQ(FocusId(), IDOK);
    Key(VK_DOWN);  // OK, Cancel, Browse, Plain form one group (the disabled one is skipped)
    EXPECT_EQ(FocusId(), IDCANCEL);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(FocusId(), 101) << "arrows reach buttons without WS_TABSTOP";
    Key(VK_DOWN);
    EXPECT_EQ(FocusId(), IDOK) << "and wrap inside the group";
    Key(VK_UP);
    EXPECT_EQ(FocusId(), 101);
}

TEST_F(DialogModal, TheDefaultLookFollowsTheFocusedPushButton) {
    Open();
    EXPECT_TRUE(LooksDefault(IDOK));
    Key(VK_TAB);
    EXPECT_TRUE(LooksDefault(IDCANCEL));
    EXPECT_FALSE(LooksDefault(IDOK));
    // DM_SETDEFID keeps the look on the focused button but changes what Enter presses
    // once the focus leaves the buttons.
    SendMessage(m_dialog, DM_SETDEFID, 100, 0);
    EXPECT_EQ(DWORD(SendMessage(m_dialog, DM_GETDEFID, 0, 0)), DWORD(MAKELONG(100, DC_HASDEFID)));
    EXPECT_TRUE(LooksDefault(IDCANCEL));
    Key(VK_TAB);
    EXPECT_TRUE(LooksDefault(100));
    EXPECT_FALSE(LooksDefault(IDCANCEL));
    SendMessage(m_dialog, WM_NEXTDLGCTL, WPARAM(GetDlgItem(m_dialog, IDOK).value()), TRUE);
    EXPECT_EQ(FocusId(), IDOK);
    Key(VK_RETURN);
    EXPECT_EQ(s_result, IDOK) << "the focused button goes first";
}

TEST_F(DialogModal, EnterWithoutFocusedButtonPressesTheDefaultId) {
    Open();
    SendMessage(m_dialog, DM_SETDEFID, 100, 0);
    SetFocus(m_dialog);  // the dialog puts the focus on a control again
    EXPECT_EQ(FocusId(), IDOK);
    // A message to the dialog itself, as when no control has the focus.
    MSG m;
    m.hwnd = m_dialog;
    m.message = WM_KEYDOWN;
    m.wParam = VK_RETURN;
    SetFocus(HWND());
    EXPECT_TRUE(IsDialogMessage(m_dialog, &m));
    win16::RunUntilIdle();
    EXPECT_TRUE(s_returned);
    EXPECT_EQ(s_result, 100);
}

TEST_F(DialogModal, MouseClicksAButtonOnlyWhenReleasedOverIt) {
    Open();
    HWND cancel = GetDlgItem(m_dialog, IDCANCEL);
    RECT r;
    GetWindowRect(cancel, &r);
    POINT inside{INT16(r.left + 5), INT16(r.top + 5)};
    POINT outside{INT16(r.right + 30), INT16(r.bottom + 30)};
    win16::PostMouseButton(win16::MouseButton::Left, true, inside);
    win16::RunUntilIdle();
    EXPECT_EQ(GetCapture(), cancel);
    EXPECT_EQ(GetFocus(), cancel);
    EXPECT_TRUE(SendMessage(cancel, BM_GETSTATE, 0, 0) & BST_PUSHED);
    win16::PostMouseMove(outside);
    win16::RunUntilIdle();
    EXPECT_FALSE(SendMessage(cancel, BM_GETSTATE, 0, 0) & BST_PUSHED) << "the mouse left it";
    win16::PostMouseButton(win16::MouseButton::Left, false, outside);
    win16::RunUntilIdle();
    EXPECT_FALSE(GetCapture());
    EXPECT_FALSE(s_returned);
    win16::AdvanceClock(1000);
    Click(cancel);
    EXPECT_TRUE(s_returned);
    EXPECT_EQ(s_result, IDCANCEL);
}

TEST_F(DialogModal, AnEndOrDestructionFromASentMessageEndsTheWaitingLoop) {
    struct Case {
        const char* what;
        UINT message;
        int result;
    };
    const Case kCases[] = {{"EndDialog", kEndPopup, 5}, {"DestroyWindow", kDestroyPopup, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        win16::ResetPlatform();
        SetUp();
        Open();
        // From another task (the host), while the dialog's task waits for a message.
        SendMessage(Owner(), c.message, 5, 0);
        win16::RunUntilIdle();
        EXPECT_TRUE(s_returned);
        EXPECT_EQ(s_result, c.result);
        EXPECT_FALSE(IsWindow(m_dialog));
        EXPECT_TRUE(IsWindowEnabled(Owner()));
        EXPECT_TRUE(TaskRunning());
    }
}

TEST_F(DialogModal, AltF4IsCancel) {
    Open();
    Key(VK_F4, false, true);
    EXPECT_TRUE(s_returned);
    EXPECT_EQ(s_result, IDCANCEL);
    EXPECT_TRUE(IsWindow(Owner())) << "only the dialog closed";
}

TEST_F(DialogModal, ADialogThatWentWithoutMessagesLeavesNothingUnderItsHandle) {
    Open();
    const HWND first = m_dialog;
    // A reset discards the windows without messages; the next dialog gets the same handle.
    win16::ResetPlatform();
    SetUp();
    win16::DialogTemplate t = ButtonsTemplate();
    t.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;  // asked WM_GETMINMAXINFO first
    std::vector<BYTE> bytes = win16::BuildDialogTemplate(t);
    Run([bytes](HINSTANCE instance, HWND owner) {
        s_result = DialogBoxIndirect(instance, bytes.data(), owner, TestDlgProc);
        s_returned = true;
    });
    ASSERT_EQ(GetActiveWindow(), first) << "the handle is reused, or this test shows nothing";
    ASSERT_FALSE(Log().lines.empty());
    EXPECT_EQ(Log().lines.front(), "WM_INITDIALOG focus=1 param=0") << "nothing reached the old dialog's procedure";
    Key(VK_ESCAPE);
    EXPECT_TRUE(s_returned);
    EXPECT_EQ(s_result, IDCANCEL);
}

TEST_F(DialogModal, SystemMenuCloseIsCancel) {
    Open();
    SendMessage(m_dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    win16::RunUntilIdle();
    EXPECT_TRUE(s_returned);
    EXPECT_EQ(s_result, IDCANCEL);
    EXPECT_EQ(Log().lines.back(), "WM_COMMAND 2");
}

TEST_F(DialogModal, EndOfSessionReachesATaskInADialog) {
    Open();
    EXPECT_FALSE(win16::EndSession(true));  // called off: the dialog stays
    EXPECT_EQ(Log().ownerMessages, (std::vector<UINT>{WM_QUERYENDSESSION, WM_ENDSESSION}));
    EXPECT_TRUE(IsWindow(m_dialog));
    EXPECT_FALSE(s_returned);
    Log().ownerMessages.clear();
    EXPECT_TRUE(win16::EndSession(false));
    EXPECT_EQ(Log().ownerMessages, (std::vector<UINT>{WM_QUERYENDSESSION, WM_ENDSESSION}));
    EXPECT_TRUE(s_returned) << "DialogBox returned";
    EXPECT_EQ(s_result, 0);
    EXPECT_FALSE(TaskRunning());
}

}  // namespace

namespace {

// A list box whose owner, told that it has the focus, sends the focus on and says why in a
// message box (as a program checks what was typed before it lets the user into a list).
BOOL CALLBACK FocusElsewhereDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && wParam == 103 && HIWORD(lParam) == LBN_SETFOCUS) {
        SetFocus(GetDlgItem(hwnd, IDOK));
        MessageBox(hwnd, "Not yet", "Focus", MB_OK);
        return TRUE;
    }
    if (msg == WM_USER + 9) {
        MessageBox(hwnd, "Later", "Focus", MB_OK);
        return TRUE;
    }
    if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(hwnd, int(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

// The focus that a control's WM_SETFOCUS moved on, through a message box, is the one the
// dialog gives back after its next deactivation, not the control that Tab first gave it
// to: otherwise every later message box would send the focus into the list again.
TEST_F(DialogModal, TheFocusMovedOnFromAControlIsTheOneRestored) {
    win16::DialogTemplate t = ButtonsTemplate();
    t.items.push_back(Item(win16::kDialogClassListBox, 103,
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 4, 20, 60, 40, ""));
    std::vector<BYTE> bytes = win16::BuildDialogTemplate(t);
    Run([bytes](HINSTANCE instance, HWND owner) {
        s_result = DialogBoxIndirectParam(instance, bytes.data(), owner, FocusElsewhereDlgProc, 0);
        s_returned = true;
    });
    m_dialog = GetActiveWindow();
    ASSERT_EQ(FocusId(), IDOK);
    // Shift+Tab from OK wraps to the list, whose owner sends the focus back with a message.
    Key(VK_TAB, true);
    ASSERT_EQ(m_events.size(), 2u) << "no message box for the list";
    Key(VK_RETURN);
    EXPECT_EQ(FocusId(), IDOK);
    // Another message box: once it is answered the focus is back on OK, without a detour
    // through the list (which would open its message box again).
    PostMessage(m_dialog, WM_USER + 9, 0, 0);
    win16::RunUntilIdle();
    ASSERT_EQ(m_events.size(), 3u);
    Key(VK_RETURN);
    EXPECT_EQ(m_events.size(), 3u) << m_events.back();
    EXPECT_EQ(FocusId(), IDOK);
    Key(VK_ESCAPE);
    EXPECT_TRUE(s_returned);
}
