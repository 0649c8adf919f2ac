#include "afx/dialog.h"

#include "afx/afxres.h"
#include "afx/state.h"
#include "afx/winapp.h"


IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate),
      m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)),
      m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_strTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
    m_lpszTemplateName = m_strTemplateName;
}

CDialog::~CDialog() = default;

BOOL CALLBACK AfxDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    // Before WM_INITDIALOG the dialog has no object yet; after it every message passes
    // through the framework's window procedure first and arrives here only for the
    // platform's default processing.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* pDlg = reinterpret_cast<CDialog*>(lParam);
    if (!pDlg || pDlg->m_hWnd || !pDlg->SubclassWindow(hDlg))
        return TRUE;
    return BOOL(AfxCallWndProc(pDlg, hDlg, message, wParam, lParam));
}

// WM_INITDIALOG reaches the object through its map, so that Default() and the message
// trace see it like any other message.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

int CDialog::DoModal() {
    if (m_hWnd)
        return -1;  // running already
    CWnd* pOwner = CWnd::GetSafeOwner(m_pParentWnd);
    HWND hOwner = pOwner ? pOwner->m_hWnd : HWND();
    int result = ::DialogBoxParam(AfxGetResourceHandle(), m_lpszTemplateName, hOwner,
                                  DLGPROC(&AfxDlgProc), reinterpret_cast<LPARAM>(this));
    if (m_hWnd)  // the dialog must be gone; never keep a stale handle
        Detach();
    return result;
}

void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    if (HWND hHelp = ::GetDlgItem(m_hWnd, ID_HELP)) {
        CWinApp* app = AfxGetApp();
        AFX_CMDHANDLERINFO info;
        if (!app || !app->OnCmdMsg(ID_HELP, CN_COMMAND, &info))
            ::ShowWindow(hHelp, SW_HIDE);
    }
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pHandlerInfo))
        return TRUE;
    // The framework's and the program's commands that the dialog leaves alone belong to
    // the window it was opened from, then to the application.
    if (nCode != CN_COMMAND || nID < 0x8000 || nID > 0xEFFF)
        return FALSE;
    if (CWnd* pOwner = CWnd::FromHandlePermanent(::GetParent(m_hWnd)))
        if (pOwner->OnCmdMsg(nID, nCode, pHandlerInfo))
            return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pHandlerInfo);
}

LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM lParam) {
    if (lParam == 0 && m_nIDHelp != 0)
        lParam = LPARAM(HID_BASE_RESOURCE + m_nIDHelp);
    if (lParam == 0)
        return FALSE;
    WinHelp(DWORD(lParam), HELP_CONTEXT);
    return TRUE;
}
