// The edit control in a dialog laid out as the icon dialog is: a label with access keys
// before the edit, another before a list, OK and Cancel. Tab into the edit selects its whole
// text; a label's access key moves the focus to the control after it.
#include "dialog_fixture.h"

#include <string>

namespace {

using namespace dlgtest;
using win16::DialogTemplate;

constexpr WORD kFile = 100, kIcons = 101;
constexpr const char* kPath = "C:\\ICONS\\A.ICO";  // 14 bytes
constexpr const char* kFileLabel = "\xCC\xA7\xB2\xD9(\x1E" "F\x1F\xCC):";  // ﾌｧｲﾙ(F ﾌ):
constexpr const char* kIconLabel = "\xB1\xB2\xBA\xDD(\x1EI\x1F\xB1):";     // ｱｲｺﾝ(I ｱ):

HWND s_dialog;
std::vector<std::string> s_changes;

DialogTemplate FileTemplate() {
    using namespace win16;
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 16;
    t.y = 16;
    t.cx = 222;
    t.cy = 106;
    t.caption = "Icon";
    t.pointSize = 10;
    t.faceName = "system";
    constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
    constexpr DWORD kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP | WS_TABSTOP;
    t.items.push_back(Item(kDialogClassStatic, 0xFFFF, kLabel, 4, 6, 32, 8, kFileLabel));
    t.items.push_back(Item(kDialogClassEdit, kFile, kField | ES_AUTOHSCROLL, 40, 4, 120, 12, kPath));
    t.items.push_back(Item(kDialogClassStatic, 0xFFFF, kLabel, 4, 22, 32, 8, kIconLabel));
    t.items.push_back(Item(kDialogClassListBox, kIcons, kField | LBS_NOTIFY, 40, 20, 120, 82, ""));
    t.items.push_back(Item(kDialogClassButton, IDOK,
                           WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 168, 4,
                           50, 14, "OK"));
    t.items.push_back(Item(kDialogClassButton, IDCANCEL,
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 168, 22, 50, 14,
                           "Cancel"));
    return t;
}

BOOL CALLBACK FileDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        s_dialog = hwnd;
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL)
            EndDialog(hwnd, int(wParam));
        return TRUE;
    }
    return FALSE;
}

class EditDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        s_dialog = HWND();
        std::vector<BYTE> bytes = win16::BuildDialogTemplate(FileTemplate());
        Run([bytes](HINSTANCE instance, HWND owner) { DialogBoxIndirect(instance, bytes.data(), owner, FileDlgProc); });
        ASSERT_TRUE(IsWindow(s_dialog));
        m_edit = GetDlgItem(s_dialog, kFile);
        m_list = GetDlgItem(s_dialog, kIcons);
    }
    DWORD Sel() const { return DWORD(SendMessage(m_edit, EM_GETSEL, 0, 0)); }
    void Char(BYTE c) {
        win16::PostCharEvent(c);
        win16::RunUntilIdle();
    }
    HWND m_edit, m_list;
};

TEST_F(EditDialog, TabIntoTheEditSelectsItsWholeText) {
    // The dialog opens with the focus in its first tab stop, the edit, all selected.
    EXPECT_EQ(GetFocus(), m_edit);
    EXPECT_EQ(Sel(), MAKELONG(0, 14));
    Key(VK_END);
    EXPECT_EQ(Sel(), MAKELONG(14, 14));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), m_list);
    Key(VK_TAB, true);  // Shift+Tab back
    EXPECT_EQ(GetFocus(), m_edit);
    EXPECT_EQ(Sel(), MAKELONG(0, 14));
    // The arrows stay in the edit, they do not move through the group.
    Key(VK_LEFT);
    EXPECT_EQ(GetFocus(), m_edit);
    EXPECT_EQ(Sel(), MAKELONG(0, 0));
    // Characters go into the edit, not to the access keys of the labels.
    Char('f');
    EXPECT_EQ(GetFocus(), m_edit);
    char text[32];
    GetWindowText(m_edit, text, sizeof text);
    EXPECT_STREQ(text, "fC:\\ICONS\\A.ICO");
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(s_dialog));
}

TEST_F(EditDialog, ALabelsAccessKeyMovesTheFocusToTheControlAfterIt) {
    Key('I', false, true);  // Alt+I: the icon label, so the list after it
    EXPECT_EQ(GetFocus(), m_list);
    Key('F', false, true);  // Alt+F: the file label, so the edit, all selected
    EXPECT_EQ(GetFocus(), m_edit);
    EXPECT_EQ(Sel(), MAKELONG(0, 14));

    // From a button, which takes no characters, the letter alone and the kana both work.
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(s_dialog, IDOK));
    Key(VK_END);  // nothing for a button
    Char('f');
    EXPECT_EQ(GetFocus(), m_edit);
    EXPECT_EQ(Sel(), MAKELONG(0, 14));
    Key(VK_END);
    SetFocus(GetDlgItem(s_dialog, IDCANCEL));
    win16::RunUntilIdle();
    Char(0xCC);  // ﾌ
    EXPECT_EQ(GetFocus(), m_edit);
    EXPECT_EQ(Sel(), MAKELONG(0, 14));
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(s_dialog));
}

}  // namespace
