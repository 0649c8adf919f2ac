// CFileDialog: the platform's open-file (or save) dialog with the framework's conveniences.
//
// The constructor fills the public m_ofn: the filter given in the framework's form, with a
// '|' after every field ("Icons|*.ico|All|*.*||"), becomes the NUL-separated list that
// GetOpenFileName reads (every '|' byte turned into a NUL); the initial file name is copied
// into a 260-byte buffer (cut before a double-byte character that does not fit whole); the
// framework's hook is installed; and when the application handles ID_HELP the dialog gets
// its Help button, whose press goes through the framework's help commands (ID_HELP to the
// main window, WM_COMMANDHELP to the dialog, which answers HID_BASE_RESOURCE +
// AFX_IDD_FILEOPEN or AFX_IDD_FILESAVE). The program may change m_ofn (lpstrTitle,
// lpstrInitialDir...) before DoModal; the strings it points to must live until DoModal ends.
#pragma once

#include "afx/dialog.h"
#include "afx/string.h"

#include "win16/commdlg/commdlg.h"

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    OPENFILENAME m_ofn;

    // IDOK when the user chose a file (m_ofn.lpstrFile holds its full path), IDCANCEL for
    // Cancel and for an error (CommDlgExtendedError tells which).
    int DoModal() override;

    CString GetPathName() const;  // "C:\ICONS\A.ICO"
    CString GetFileName() const;  // "A.ICO"
    CString GetFileExt() const;   // "ICO"
    CString GetFileTitle() const; // "A"
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;      // NUL-separated, with the list's own ending
    CString m_strDefExt;
    char m_szFileName[260];
    char m_szFileTitle[64];

private:
    friend UINT CALLBACK AfxFileDlgHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// The framework's hook of the file dialogs: attaches the object at WM_INITDIALOG and takes
// the Help button and WM_COMMANDHELP.
UINT CALLBACK AfxFileDlgHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
