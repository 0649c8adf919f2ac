#include "afx/dialog.h"

#include "afx/afxres.h"
#include "afx/state.h"
#include "afx/winapp.h"

#include <cstdio>
#include <cstdlib>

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
    HWND hOwner;
    if (m_pParentWnd) {
        hOwner = m_pParentWnd->m_hWnd;
    } else if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->m_hWnd) {
        hOwner = ::GetLastActivePopup(pMain->m_hWnd);
    }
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

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

void CDialog::DoDataExchange(CDataExchange*) {}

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

// ---- Dialog data exchange -----------------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (!h)
        Fail();
    return h;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd)
        return;
    if (!rControl.SubclassDlgItem(UINT(nIDC), pDX->m_pDlgWnd))
        pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        int n = ::GetWindowTextLength(h);
        int got = ::GetWindowText(h, value.GetBufferSetLength(n), n + 1);
        value.ReleaseBuffer(got > 0 ? got : 0);
    } else {
        ::SetWindowText(h, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        char text[32];
        ::GetWindowText(h, text, int(sizeof text));
        char* end = nullptr;
        long v = std::strtol(text, &end, 10);
        while (end && *end == ' ')
            ++end;
        if (end == text || (end && *end) || v < -32768 || v > 32767) {
            pDX->Fail();
            return;
        }
        value = int(v);
    } else {
        char text[16];
        std::snprintf(text, sizeof text, "%d", int(INT16(value)));
        ::SetWindowText(h, text);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate)
        index = int(INT16(::SendMessage(h, LB_GETCURSEL, 0, 0)));
    else
        ::SendMessage(h, LB_SETCURSEL, WPARAM(index), 0);
}
