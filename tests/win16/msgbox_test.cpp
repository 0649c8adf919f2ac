// MessageBox: each kind with the line the host prints, its buttons and their labels, the
// default button, and the answer by Enter, Esc, a click on each button (as the host's
// `answer` does it); the owner's colours; the text's layout; the end of the session.
#include "dialog_fixture.h"

#include <set>

namespace {

using namespace dlgtest;

// Carries MessageBox's return value from the program's task to the test body. Open() resets it to
// -100, which no test expects, so a waiting box can't be taken for one that returned 0.
int s_result = -100;
bool s_returned = false;

const std::string kOk = "OK";
const std::string kCancel = "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b";  // キャンセル
const std::string kYes = "\x82\xcd\x82\xa2";                             // はい
const std::string kNo = "\x82\xa2\x82\xa2\x82\xa6";                      // いいえ
const std::string kRetry = "\x8d\xc4\x8e\x8e\x8d\x73";                   // 再試行

struct Button {
    int id;
    std::string label;
};

struct Kind {
    const char* what;
    UINT type;
    std::vector<Button> buttons;
    int defaultId;
    LPCSTR icon;   // the system icon shown, or null
    int escape;    // what Esc answers; 0: Esc does nothing
};

// MB_DEFBUTTON2 makes the second button the default, so Yes No Cancel starts on IDNO. Esc answers
// Cancel where there is one, and OK in a box with OK alone; Yes No has neither, so its escape is
// 0.
const Kind kKinds[] = {
    {"OK", MB_OK, {{IDOK, kOk}}, IDOK, nullptr, IDOK},
    {"OK Cancel, exclamation", MB_OKCANCEL | MB_ICONEXCLAMATION, {{IDOK, kOk}, {IDCANCEL, kCancel}}, IDOK,
     IDI_EXCLAMATION, IDCANCEL},
    {"Yes No, question", MB_YESNO | MB_ICONQUESTION, {{IDYES, kYes}, {IDNO, kNo}}, IDYES, IDI_QUESTION, 0},
    {"Yes No Cancel, second default", MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONHAND,
     {{IDYES, kYes}, {IDNO, kNo}, {IDCANCEL, kCancel}}, IDNO, IDI_HAND, IDCANCEL},
    {"Yes No Cancel, third default", MB_YESNOCANCEL | MB_DEFBUTTON3, {{IDYES, kYes}, {IDNO, kNo}, {IDCANCEL, kCancel}},
     IDCANCEL, nullptr, IDCANCEL},
    {"Retry Cancel, information", MB_RETRYCANCEL | MB_ICONASTERISK, {{IDRETRY, kRetry}, {IDCANCEL, kCancel}}, IDRETRY,
     IDI_ASTERISK, IDCANCEL},
};

class MsgBox : public DialogTest {
protected:
    // Opens a box from the program's task; returns while it waits for an answer.
    void Open(UINT type, std::string text = "Text", const char* caption = "Caption") {
        // Starting over here, not just in gtest's SetUp, lets one test open many boxes in a row,
        // even when the previous one was left without an answer.
        win16::ResetPlatform();
        DialogTest::SetUp();
        m_events.clear();
        s_result = -100;
        s_returned = false;
        // The lambda owns a copy of text, because MessageBox is still running after Open() has
        // returned. Of caption it copies just the pointer, so callers must pass a string that
        // outlives the box.
        Run([type, text, caption](HINSTANCE, HWND owner) {
            s_result = MessageBox(owner, text.c_str(), caption, type);
            s_returned = true;
        });
        // Run comes back while the box waits, so the active window is now the box; were it still
        // the owner, no box would have opened.
        m_box = GetActiveWindow();
        ASSERT_NE(m_box, Owner());
        ASSERT_FALSE(s_returned);
    }
    std::vector<Button> Buttons() const {
        std::vector<Button> list;
        for (const win16::WindowInfo& c : ActiveChildren())
            if (c.className == "BUTTON")
                list.push_back({c.id, c.title});
        return list;
    }
    HWND m_box;
};

TEST_F(MsgBox, EachKindShowsItsButtonsAndAnswersByKeyboardAndMouse) {
    // An answer ends the box, so a kind is opened for Enter, for Esc and for a click on each
    // button: five times for Yes No Cancel.
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.what);
        Open(k.type);
        char flags[16];
        // Formats the type as four lower-case hex digits: MB_YESNO | MB_ICONQUESTION is 0x04 |
        // 0x20, which gives "0024".
        std::snprintf(flags, sizeof flags, "%04x", k.type);
        EXPECT_EQ(m_events, std::vector<std::string>{std::string("msgbox Caption|Text|") + flags});
        EXPECT_FALSE(IsWindowEnabled(Owner()));
        std::vector<Button> buttons = Buttons();
        ASSERT_EQ(buttons.size(), k.buttons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].id, k.buttons[i].id);
            EXPECT_EQ(buttons[i].label, k.buttons[i].label);
        }
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), k.defaultId);
        EXPECT_EQ((GetWindowLong(GetDlgItem(m_box, k.defaultId), GWL_STYLE) & 0x0F), BS_DEFPUSHBUTTON);
        HWND icon = GetDlgItem(m_box, 0x14);
        if (k.icon) {
            ASSERT_TRUE(icon);
            // The 16-bit icon handle is the low word of the 32-bit result. LoadIcon with a null
            // instance gives the system icon to compare it with.
            EXPECT_EQ(HICON(WORD(SendMessage(icon, STM_GETICON, 0, 0))), LoadIcon(HINSTANCE(), k.icon));
        } else {
            EXPECT_FALSE(icon);
        }

        Key(VK_RETURN);
        EXPECT_TRUE(s_returned);
        EXPECT_EQ(s_result, k.defaultId) << "Enter";
        EXPECT_TRUE(IsWindowEnabled(Owner()));
        EXPECT_EQ(GetActiveWindow(), Owner());

        Open(k.type);
        Key(VK_ESCAPE);
        // In a Yes No box Esc leaves s_returned false and the box open; the next Open() clears it
        // away.
        EXPECT_EQ(s_returned, k.escape != 0);
        if (k.escape) {
            EXPECT_EQ(s_result, k.escape) << "Esc";
        }

        for (const Button& b : k.buttons) {
            Open(k.type);
            HWND button = ActiveChild(b.id);  // as the host's answer finds it
            ASSERT_TRUE(button);
            Click(button);
            EXPECT_TRUE(s_returned);
            EXPECT_EQ(s_result, b.id) << "click";
        }
    }
}

TEST_F(MsgBox, TabMovesBetweenTheButtonsAndSpacePressesOne) {
    Open(MB_YESNOCANCEL);
    Key(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDNO);
    // Two steps back from No go to Yes and then round to Cancel; two steps forward would end on
    // Yes.
    Key(VK_TAB, true);
    Key(VK_TAB, true);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
    Key(VK_SPACE);
    EXPECT_EQ(s_result, IDCANCEL);
}

TEST_F(MsgBox, TheOwnersMessageBoxColoursPaintTheBox) {
    Open(MB_OK);
    // Without an answer from the owner the box is white.
    RECT text;
    GetWindowRect(GetDlgItem(m_box, 0xFFFF), &text);
    // Four pixels left of the text control, where the box's own background shows.
    POINT margin{INT16(text.left - 4), INT16(text.top)};
    EXPECT_EQ(win16::Screen().At(margin.x, margin.y) & 0xFFFFFF, 0xFFFFFFu);
    // The owner was asked for a colour, so the white stands for its missing answer, not for a
    // missing question.
    EXPECT_NE(std::find(Log().ownerCtlColors.begin(), Log().ownerCtlColors.end(), CTLCOLOR_MSGBOX),
              Log().ownerCtlColors.end());
    Key(VK_RETURN);

    win16::ResetPlatform();
    DialogTest::SetUp();
    // Open() is not used here: the brush must be made in the program's task before the box, and
    // deleted only after it closes.
    Run([](HINSTANCE, HWND owner) {
        Log().ownerBrush = CreateSolidBrush(kGrey);
        s_result = MessageBox(owner, "Grey", "Caption", MB_OK);
        DeleteObject(Log().ownerBrush);
    });
    m_box = GetActiveWindow();
    GetWindowRect(GetDlgItem(m_box, 0xFFFF), &text);
    EXPECT_EQ(win16::Screen().At(text.left - 4, text.top) & 0xFFFFFF, 0xC0C0C0u) << "the box";
    EXPECT_EQ(win16::Screen().At(text.left, text.top) & 0xFFFFFF, 0xC0C0C0u) << "behind the text";
    // A set, because painting can ask for the same colour more than once. The text asks as
    // CTLCOLOR_MSGBOX too: CTLCOLOR_STATIC does not turn up.
    std::set<int> kinds(Log().ownerCtlColors.begin(), Log().ownerCtlColors.end());
    EXPECT_EQ(kinds, (std::set<int>{CTLCOLOR_MSGBOX, CTLCOLOR_BTN}));
    Key(VK_RETURN);
    EXPECT_EQ(s_result, IDOK);
    EXPECT_EQ(win16::HeldBy("DLGTEST", win16::Held::GdiObject), 0);
}

TEST_F(MsgBox, TextBreaksAtLineEndsWrapsLongLinesAndIsCentredWithoutIcon) {
    struct Case {
        const char* what;
        std::string text;
        UINT type;
        int lines;
        DWORD align;
    };
    const Case kCases[] = {
        {"one line, no icon", "Short", MB_OK, 1, SS_CENTER},
        {"two lines", "First line\nSecond", MB_OK, 2, SS_CENTER},
        {"beside an icon", "First line\r\nSecond\nThird", MB_OK | MB_ICONEXCLAMATION, 3, SS_LEFT},
        {"wrapped at blanks", std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(30, 'c'), MB_OK, 3,
         SS_CENTER},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Open(c.type, c.text);
        HWND text = GetDlgItem(m_box, 0xFFFF);
        ASSERT_TRUE(text);
        RECT r;
        GetClientRect(text, &r);
        EXPECT_EQ(r.bottom, 16 * c.lines);
        EXPECT_LE(r.right, 400 + 32);
        EXPECT_EQ(GetWindowLong(text, GWL_STYLE) & 0x0F, LONG(c.align));
        char buffer[128];
        GetWindowText(text, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer), c.text);
        // The box holds its text and its buttons, and stands in the middle of the screen.
        RECT box, button;
        GetWindowRect(m_box, &box);
        GetWindowRect(GetDlgItem(m_box, IDOK), &button);
        RECT textScreen;
        GetWindowRect(text, &textScreen);
        EXPECT_LT(textScreen.bottom, button.top);
        EXPECT_LE(button.bottom, box.bottom);
        EXPECT_LE(std::abs((box.left + box.right) / 2 - 320), 2);
        EXPECT_LE(std::abs((box.top + box.bottom) / 2 - 240), 2);
    }
}

TEST_F(MsgBox, TheTextHasNoAccessKeys) {
    Open(MB_OKCANCEL, "Save &quit");
    // Moves the focus off OK first, so that a jump to OK would show.
    Key(VK_TAB);
    Key('Q');  // were '&' a mark in the text, the focus would move past it, to OK
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
    EXPECT_FALSE(s_returned);
}

TEST_F(MsgBox, ANullCaptionIsError) {
    Open(MB_OK, "Text", nullptr);
    char caption[32];
    GetWindowText(m_box, caption, sizeof caption);
    EXPECT_STREQ(caption, "\x83\x47\x83\x89\x81\x5b");  // エラー
}

TEST_F(MsgBox, EndOfSessionEndsATaskWaitingInABox) {
    Open(MB_OKCANCEL);
    EXPECT_TRUE(win16::EndSession(false));
    EXPECT_EQ(Log().ownerMessages, (std::vector<UINT>{WM_QUERYENDSESSION, WM_ENDSESSION}));
    EXPECT_TRUE(s_returned);
    // This 0 came from MessageBox itself, since Open() had left -100 here.
    EXPECT_EQ(s_result, 0) << "no button was pressed";
    EXPECT_FALSE(TaskRunning());
}

std::vector<std::pair<int, UINT>> s_filtered;  // (code, key message) the hook saw

// Notes key messages only, so that mouse or paint messages do not disturb the list. Returning 0
// lets the message go on; another value would swallow Esc and leave the box open.
LRESULT CALLBACK RecordKeysFilter(int code, WPARAM, LPARAM lParam) {
    UINT message = reinterpret_cast<const MSG*>(lParam)->message;
    if (message == WM_KEYDOWN || message == WM_KEYUP)
        s_filtered.push_back({code, message});
    return 0;
}

// The box runs in the platform's modal loop, which tells the task's message-filter hooks
// that a message box takes the message (a dialog's is MSGF_DIALOGBOX).
TEST_F(MsgBox, TheMessageFilterHearsOfAMessageBox) {
    s_filtered.clear();
    HHOOK hook = 0;
    // The hook is set before MessageBox, where the task then waits. It is captured by reference
    // and read again after the box closes, so the box must be answered before this test ends.
    Run([&hook](HINSTANCE, HWND owner) {
        hook = SetWindowsHookEx(WH_MSGFILTER, RecordKeysFilter, HINSTANCE(), HTASK());
        s_result = MessageBox(owner, "Text", "Caption", MB_OKCANCEL);
        UnhookWindowsHookEx(hook);
    });
    ASSERT_NE(hook, 0u);
    Key(VK_ESCAPE);
    EXPECT_EQ(s_result, IDCANCEL);
    // Esc closes the box on the press, so its release no longer passes through the box's loop.
    EXPECT_EQ(s_filtered, (std::vector<std::pair<int, UINT>>{{MSGF_MESSAGEBOX, WM_KEYDOWN}}));
}

}  // namespace
