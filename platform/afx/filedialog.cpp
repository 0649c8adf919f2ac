/*
 * Wraps the common open and save dialogs in a framework object. The constructor fills m_ofn and
 * leaves the object's address in lCustData; DoModal passes that structure to the platform, and the
 * hook uses the address to attach the dialog window to the object. Later messages find the object
 * through the window handle. The name queries work on whatever path m_ofn.lpstrFile holds, so they
 * describe the user's choice only after IDOK.
 */
#include "afx/filedialog.h"

#include "afx/afxres.h"
#include "afx/winapp.h"

#include "win16/commdlg/file_names.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(UINT(bOpenFileDialog ? AFX_IDD_FILEOPEN : AFX_IDD_FILESAVE), pParentWnd),
      m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt) {
    std::memset(m_szFileName, 0, sizeof m_szFileName);
    std::memset(m_szFileTitle, 0, sizeof m_szFileTitle);
    if (lpszFileName)
        win16::commdlg::CopyTruncated(lpszFileName, m_szFileName, sizeof m_szFileName);

    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    // Points into this object's own copy, so the caller's extension string need not outlive the
    // constructor.
    m_ofn.lpstrDefExt = lpszDefExt ? LPCSTR(m_strDefExt) : nullptr;
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK;
    m_ofn.lpfnHook = &AfxFileDlgHook;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);

    // The framework's filter form: every '|' byte ends a field. The list stays in the
    // string's own buffer, whose length counts the NULs.
    if (lpszFilter) {
        m_strFilter = lpszFilter;
        const int n = m_strFilter.GetLength();
        LPSTR pch = m_strFilter.GetBuffer(n + 2);
        for (int i = 0; i < n; ++i)
            if (pch[i] == '|')
                pch[i] = '\0';
        // For "Icons|*.ico" n is 11, so bytes 11 and 12 become the two NULs that end the list.
        pch[n] = pch[n + 1] = '\0';  // a list without its own ending still ends
        // The length is passed explicitly because a search for the first NUL would stop after
        // "Icons".
        m_strFilter.ReleaseBuffer(n);
        m_ofn.lpstrFilter = m_strFilter;
    }

    CWinApp* app = AfxGetApp();
    AFX_CMDHANDLERINFO info;
    if (app && app->OnCmdMsg(ID_HELP, CN_COMMAND, &info))
        m_ofn.Flags |= OFN_SHOWHELP;
}

int CFileDialog::DoModal() {
    if (m_hWnd)
        return -1;  // running already
    CWnd* pOwner = CWnd::GetSafeOwner(m_pParentWnd);
    m_ofn.hwndOwner = pOwner ? pOwner->m_hWnd : HWND();
    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
    if (m_hWnd)  // the dialog is gone; never keep a stale handle
        Detach();
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const {
    return CString(std::string(win16::commdlg::FileNameOf(m_ofn.lpstrFile)).c_str());
}

CString CFileDialog::GetFileExt() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // The last dot decides: "A.B.ICO" gives "ICO" here and "A.B" in GetFileTitle. Without a dot
    // the extension is empty and the title is the whole name.
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

UINT CALLBACK AfxFileDlgHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* ofn = reinterpret_cast<OPENFILENAME*>(lParam);
        auto* pDlg = ofn ? reinterpret_cast<CFileDialog*>(ofn->lCustData) : nullptr;
        if (pDlg && !pDlg->m_hWnd)
            pDlg->Attach(hWnd);
        return TRUE;  // the dialog puts the focus on its first control
    }
    // Messages that arrive before WM_INITDIALOG find no attached object and are left to the
    // dialog's own handling.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CFileDialog)))
        return FALSE;
    auto* pDlg = static_cast<CFileDialog*>(pWnd);
    switch (message) {
    case WM_COMMAND:
        // The Help button asks for help as F1 does: through the main window's ID_HELP.
        if (wParam == pshHelp && HIWORD(lParam) == BN_CLICKED) {
            if (CWnd* pMain = AfxGetMainWnd())
                pMain->SendMessage(WM_COMMAND, ID_HELP, 0);
            return TRUE;
        }
        return FALSE;
    case WM_COMMANDHELP: {
        // A dialog hook's return value says only that the message was taken; the answer itself
        // travels in DWL_MSGRESULT.
        LRESULT answered = pDlg->OnCommandHelp(wParam, lParam);
        ::SetWindowLong(hWnd, DWL_MSGRESULT, LONG(answered));
        return TRUE;
    }
    case WM_NCDESTROY:
        // The window handle dies after this message, so the object lets go of it; FALSE lets the
        // dialog finish its own cleanup.
        pDlg->Detach();
        return FALSE;
    }
    return FALSE;
}
