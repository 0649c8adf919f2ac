// Dialog data exchange: moving values between a window's members and its controls.
//
//   void CIconSetDlg::DoDataExchange(CDataExchange* pDX) {
//       CDialog::DoDataExchange(pDX);
//       DDX_Control(pDX, IDC_FILE, m_edit);
//       DDX_Text(pDX, IDC_FILE, m_strPath);
//   }
//
// UpdateData(TRUE) reads the controls into the members, UpdateData(FALSE) writes the
// members into the controls. A failed exchange (a control the window does not have) puts
// the focus on the control that failed, skips the exchanges after it, and makes UpdateData
// return FALSE; nothing is thrown.
#pragma once

#include "afx/string.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members
    CWnd* m_pDlgWnd;
    BOOL m_bFailed = FALSE;

    // The control's window, or 0 (after Fail) when the window has no such control.
    HWND PrepareCtrl(int nIDC);
    void Fail();

private:
    HWND m_hWndLastControl;
};

// Attaches the member to the control on the first exchange (subclassing it).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The control's whole text. Writing leaves a control whose text is already equal alone,
// so that it reports no change.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// The control's text as a signed decimal number (blanks around it allowed); reading text
// that is no 16-bit number fails the exchange and leaves the value as it was.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// A list box's selection: LB_GETCURSEL (-1 for none) when reading, LB_SETCURSEL when writing.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// A list box's selected text (empty for none) when reading; when writing, the item that
// starts with the text is selected (LB_SELECTSTRING), or none for the empty text.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);

// A combo box's selection: CB_GETCURSEL (-1 for none) when reading, CB_SETCURSEL when
// writing.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// A combo box's text (the edit's, or a drop-down list's selected item) when reading; when
// writing, the item that starts with the text is selected (CB_SELECTSTRING), and a combo
// box with an edit that has no such item shows the text itself.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);

// Sets a window's text unless it has that text already.
void AfxSetWindowText(HWND hWndCtrl, LPCSTR lpszNew);
