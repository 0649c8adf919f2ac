#include "iconpick/icon_set_dlg.h"

#include "res/resource.h"

namespace {

// The size of the open-file dialog's file-name buffer, the terminating zero included.
const int kFileNameBuffer = 260;

}  // namespace

BEGIN_MESSAGE_MAP(CIconSetDlg, CDialog)
    ON_EN_CHANGE(IDC_FILE, OnChangeFile)
    ON_LBN_DBLCLK(IDC_ICONS, OnDblclkIcons)
    ON_LBN_SETFOCUS(IDC_ICONS, OnSetfocusIcons)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CIconSetDlg::CIconSetDlg(CWnd* pParent, CGroupEntry* pEntry)
    : CDialog(IDD_ICONSET, pParent), m_strPath(pEntry->m_strPath), m_nIndex(pEntry->m_nIndex)
{
}

// The grid's icons went with its window at the end of DoModal.
CIconSetDlg::~CIconSetDlg() {}

void CIconSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The text before the selection: writing a new path makes the edit report a change,
    // which removes the grid's selection, and the selection written after it stands.
    DDX_Control(pDX, IDC_FILE, m_edit);
    DDX_Text(pDX, IDC_FILE, m_strPath);
    DDX_Control(pDX, IDC_ICONS, m_list);
    DDX_LBIndex(pDX, IDC_ICONS, m_nIndex);
}

BOOL CIconSetDlg::ValidateAndFill()
{
    UINT nError = 0;
    CFileStatus status;
    if (!m_strPath.IsEmpty() && !CFile::GetStatus(m_strPath, status)) {
        // The grid keeps what it showed.
        nError = IDS_FILE_NOT_FOUND;
    } else {
        m_list.Fill(m_strPath);
        if (!m_strPath.IsEmpty() && m_list.GetCount() == 0)
            nError = IDS_NO_ICON;
        else
            m_list.SetCurSel(m_nIndex);  // an index outside the grid selects nothing
    }
    if (nError != 0) {
        GetDlgItem(IDC_FILE)->SetFocus();
        m_edit.SendMessage(EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        AfxMessageBox(nError, MB_OK, UINT(-1));
    }
    return nError == 0;
}

BOOL CIconSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Bound by the first exchange, sized before its first fill.
    m_list.SetCellSize();
    // A message comes before the dialog is visible; the dialog opens all the same.
    ValidateAndFill();
    // The focus goes to the first control with a tab stop, the edit.
    return TRUE;
}

void CIconSetDlg::OnChangeFile()
{
    // The first exchange writes the edit before the grid is bound.
    if (m_list.m_hWnd)
        m_list.SetCurSel(-1);
}

void CIconSetDlg::OnSetfocusIcons()
{
    if (m_list.GetCurSel() != -1)
        return;
    // Moving into the grid takes over what was typed and shows its first icon.
    UpdateData(TRUE);
    m_nIndex = 0;
    if (!ValidateAndFill()) {
        // A click into the grid brought the focus, and the list box goes on to select the
        // cell under the mouse once this returns. After a name that is gone the grid still
        // shows the icons of the file before, and that cell would pass for an icon of the
        // name in the edit: OK would then close with a file that does not exist and an
        // index from another. So the grid is emptied and nothing can be selected in it.
        m_list.Fill(CString());
    }
}

void CIconSetDlg::OnDblclkIcons()
{
    OnOK();
}

void CIconSetDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_strPath.IsEmpty() || m_nIndex != -1) {
        CDialog::OnOK();
        return;
    }
    // A file is named but no icon chosen: show its icons first; a further OK closes.
    m_nIndex = 0;
    if (ValidateAndFill())
        m_list.SetFocus();
}

void CIconSetDlg::OnBrowse()
{
    CString strTitle, strDefExt, strFilter;
    strTitle.LoadString(IDS_BROWSE_TITLE);
    strDefExt.LoadString(IDS_BROWSE_DEFEXT);
    strFilter.LoadString(IDS_BROWSE_FILTER);

    // From the file last taken over, not from what was typed since: its folder, cut before
    // the last backslash (a double-byte character whose second byte is 0x5C is no
    // backslash), so that a file in a root directory gives the bare drive, "A:".
    CString strInitialDir = m_strPath;
    int nBackslash = m_strPath.ReverseFind('\\');
    if (nBackslash != -1)
        strInitialDir = m_strPath.Left(nBackslash);

    // The open-file dialog holds names in a buffer of 260 bytes. A longer path is never cut,
    // since a cut name would name another file (or end inside a double-byte character):
    // the dialog then starts without an initial name, and also without an initial directory
    // when that does not fit either.
    LPCSTR lpszFileName = m_strPath.GetLength() < kFileNameBuffer ? (LPCSTR)m_strPath : NULL;
    LPCSTR lpszInitialDir = strInitialDir.GetLength() < kFileNameBuffer ? (LPCSTR)strInitialDir : NULL;

    CFileDialog dlg(TRUE, strDefExt, lpszFileName, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                    strFilter, this);
    dlg.m_ofn.lpstrTitle = strTitle;
    dlg.m_ofn.lpstrInitialDir = lpszInitialDir;
    if (dlg.DoModal() != IDOK)
        return;

    // Taken over even when it fails: the message comes now, before the edit shows the path.
    m_strPath = dlg.m_ofn.lpstrFile;
    m_nIndex = 0;
    ValidateAndFill();
    // The path into the edit (whose change removes the selection), then the first icon.
    UpdateData(FALSE);

    // The caret at the end of the text, nothing selected.
    int nLength = int(m_edit.SendMessage(EM_LINELENGTH, WPARAM(-1), 0));
    m_edit.SendMessage(EM_SETSEL, 0, MAKELPARAM(WORD(nLength), 0xFFFF));

    // OK looks like the default button again, and Browse like an ordinary one; the
    // dialog's default button stays OK throughout.
    CWnd* pOK = GetDlgItem(IDOK);
    CWnd* pBrowse = GetDlgItem(IDC_BROWSE);
    WORD wOKStyle = LOWORD(DWORD(::GetWindowLong(pOK->m_hWnd, GWL_STYLE)));
    WORD wBrowseStyle = LOWORD(DWORD(::GetWindowLong(pBrowse->m_hWnd, GWL_STYLE)));
    pOK->SendMessage(BM_SETSTYLE, WPARAM((wOKStyle & 0x00FE) | BS_DEFPUSHBUTTON), 1);
    pBrowse->SendMessage(BM_SETSTYLE, WPARAM(wBrowseStyle & 0x00FE), 1);
    pOK->SetFocus();
}
