// Message boxes and help: AfxMessageBox and CWinApp::DoMessageBox, the help commands of
// the application and CWnd::WinHelp.
#include "afx/afxres.h"
#include "afx/state.h"
#include "afx/winapp.h"
#include "afx/wnd.h"

// Both AfxMessageBox overloads go through the application object's DoMessageBox, which supplies
// owner, title and default icon, or straight to the platform when no application exists. Help
// commands, by contrast, converge on CWnd::WinHelp, which reports a failed launch through
// AfxMessageBox.
int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT) {
    CWnd* pOwner = CWnd::GetSafeOwner();
    HWND hOwner = pOwner ? pOwner->m_hWnd : HWND();
    if ((nType & MB_ICONMASK) == 0) {
        UINT buttons = nType & MB_TYPEMASK;
        // MB_OK without an icon gains the exclamation mark; MB_YESNO stays bare.
        if (buttons == MB_OK || buttons == MB_OKCANCEL)
            nType |= MB_ICONEXCLAMATION;
    }
    return ::MessageBox(hOwner, lpszPrompt, AfxGetAppName(), nType);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return ::MessageBox(HWND(), lpszText, "", nType);
    return app->DoMessageBox(lpszText, nType, 0);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
    CString text;
    text.LoadString(nIDPrompt);
    CWinApp* app = AfxGetApp();
    if (!app)
        return ::MessageBox(HWND(), text, "", nType);
    return app->DoMessageBox(text, nType, nIDPrompt);
}

void CWinApp::WinHelp(DWORD dwData, UINT nCmd) {
    if (m_pMainWnd)
        m_pMainWnd->WinHelp(dwData, nCmd);
}

// A nonzero answer to WM_COMMANDHELP ends the walk; if every window returns zero, the main window
// receives ID_DEFAULT_HELP as a command.
void CWinApp::OnHelp() {
    if (!m_pMainWnd || !m_pMainWnd->m_hWnd)
        return;
    HWND hMain = m_pMainWnd->m_hWnd;
    // The window the user was in last, then the windows it belongs to.
    for (HWND h = ::GetLastActivePopup(hMain); h; h = ::GetParent(h)) {
        if (::SendMessage(h, WM_COMMANDHELP, 0, 0))
            return;
    }
    ::SendMessage(hMain, WM_COMMAND, ID_DEFAULT_HELP, 0);
}

void CWinApp::OnHelpIndex() { WinHelp(0, HELP_INDEX); }
void CWinApp::OnHelpUsing() { WinHelp(0, HELP_HELPONHELP); }

void CWnd::WinHelp(DWORD dwData, UINT nCmd) {
    CWinApp* app = AfxGetApp();
    CWnd* pMain = AfxGetMainWnd();
    // The main window is preferred, so help requested from a dialog is still registered under one
    // window.
    HWND hWnd = pMain && pMain->m_hWnd ? pMain->m_hWnd : m_hWnd;
    LPCSTR file = app && app->m_pszHelpFilePath ? app->m_pszHelpFilePath : "";
    // Set before the call, so it stays TRUE even when the launch fails.
    AfxGetModuleState()->m_bHelpUsed = TRUE;
    if (!::WinHelp(hWnd, file, nCmd, dwData))
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
}

