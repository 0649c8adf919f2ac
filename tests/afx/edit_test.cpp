// CEdit bound by DDX_Control in a modal dialog as the icon dialog binds its file name:
// the first exchange attaches it and writes the text (the edit reports the change), its
// members reach the control, and what the user types comes back through DDX_Text.
#include "afx_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr WORD IDD_FILE = 101;
constexpr int IDC_FILE = 100;

win16::DialogTemplate FileTemplate() {
    win16::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 16;
    t.y = 16;
    t.cx = 222;
    t.cy = 40;
    t.caption = "File";
    win16::DialogItemTemplate edit;
    edit.id = IDC_FILE;
    edit.classByte = win16::kDialogClassEdit;
    edit.style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;
    edit.x = 40;
    edit.y = 4;
    edit.cx = 120;
    edit.cy = 12;
    win16::DialogItemTemplate ok = edit;
    ok.id = IDOK;
    ok.classByte = win16::kDialogClassButton;
    ok.style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;
    ok.x = 168;
    ok.cx = 50;
    ok.cy = 14;
    ok.text.text = "OK";
    t.items = {edit, ok};
    return t;
}

std::vector<std::string> g_seen;

class CFileDlg : public CDialog {
public:
    CFileDlg() : CDialog(IDD_FILE) {}
    CEdit m_edit;
    CString m_strPath = "C:\\KESTRIL\\KESTRIL.EXE";  // 22 bytes
    int m_nChanges = 0;

    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_FILE, m_edit);
        DDX_Text(pDX, IDC_FILE, m_strPath);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        auto seen = [](const std::string& what, long value) { g_seen.push_back(what + "=" + std::to_string(value)); };
        seen("bound", m_edit.m_hWnd == ::GetDlgItem(m_hWnd, IDC_FILE));
        seen("changes", m_nChanges);  // writing the text was reported
        seen("modified", m_edit.GetModify());
        seen("length", m_edit.LineLength());
        // The caret to the end, as the icon dialog puts it after a Browse.
        m_edit.SetSel(m_edit.LineLength(-1), -1);
        int start, end;
        m_edit.GetSel(start, end);
        seen("sel", start * 100 + end);
        m_edit.SetSel(0, 3);
        m_edit.ReplaceSel("D:");
        seen("changes", m_nChanges);
        seen("modified", m_edit.GetModify());
        seen("canundo", m_edit.CanUndo());
        char line[32];
        int n = m_edit.GetLine(0, line, sizeof line);
        seen("line " + std::string(line, std::size_t(n)), n);
        seen("undo", m_edit.Undo());
        m_edit.EmptyUndoBuffer();
        seen("canundo", m_edit.CanUndo());
        m_edit.SetSel(0, 2);
        m_edit.Cut();
        m_edit.SetSel(0, 0);
        m_edit.Paste();
        m_edit.Paste();
        m_edit.SetSel(0, 2);
        m_edit.Clear();
        m_edit.LimitText(22);
        m_edit.SetSel(-1, 0);
        seen("sel", LOWORD(m_edit.GetSel()));
        m_edit.SetPasswordChar('#');
        seen("password", m_edit.GetPasswordChar());
        m_edit.SetPasswordChar(0);
        m_edit.SetReadOnly(FALSE);
        m_edit.SetModify(FALSE);
        return TRUE;
    }
    void OnChangeFile() { ++m_nChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFileDlg, CDialog)
    ON_EN_CHANGE(IDC_FILE, OnChangeFile)
END_MESSAGE_MAP()

TEST(CEditInADialog, BoundByDdxControlItsMembersReachTheControl) {
    afxtest::ResetWithModule({afxtest::DialogResource(IDD_FILE, FileTemplate())});
    g_seen.clear();
    int result = 0;
    CString path;
    afxtest::SetBody([&] {
        CFileDlg dlg;
        result = dlg.DoModal();
        path = dlg.m_strPath;
        return FALSE;
    });
    afxtest::Start();
    const std::vector<std::string> expected = {
        "bound=1", "changes=1", "modified=0", "length=22", "sel=2222", "changes=2", "modified=1", "canundo=1",
        "line D:KESTRIL\\KESTRIL.EXE=21", "undo=1", "canundo=0", "sel=0", "password=35",
    };
    EXPECT_EQ(g_seen, expected);
    // The dialog gave the edit the focus with all selected; the user goes to the end and
    // takes one byte back and types two, of which the limit of 22 bytes takes one; Enter is OK.
    HWND edit = ::GetDlgItem(::GetActiveWindow(), IDC_FILE);
    ASSERT_TRUE(edit);
    EXPECT_EQ(::GetFocus(), edit);
    EXPECT_EQ(DWORD(::SendMessage(edit, EM_GETSEL, 0, 0)), MAKELONG(0, 22));
    win16::PostKeyEvent(VK_END, true);
    win16::PostKeyEvent(VK_END, false);
    win16::PostKeyEvent(VK_BACK, true);
    win16::PostKeyEvent(VK_BACK, false);
    for (char c : std::string("XY")) {
        win16::PostCharEvent(BYTE(c));
        win16::RunUntilIdle();
    }
    win16::PostKeyEvent(VK_RETURN, true);
    win16::PostKeyEvent(VK_RETURN, false);
    win16::RunUntilIdle();
    EXPECT_EQ(result, IDOK);
    // "C:" cut and pasted twice before the rest, then the first two bytes cleared.
    EXPECT_EQ(std::string(path), "C:\\KESTRIL\\KESTRIL.EXX");
    EXPECT_EQ(afxtest::Leftovers(), "");
}

}  // namespace
