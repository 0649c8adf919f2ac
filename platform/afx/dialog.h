// CDialog: a modal dialog box from a template of the program (data exchange: dataexchange.h).
//
// DoModal runs the platform's DialogBoxParam with the framework's dialog procedure, which
// attaches the object to the dialog at WM_INITDIALOG and routes the dialog's messages
// through its message maps from then on; OnInitDialog runs then. The owner is the last
// active popup of the parent given to the constructor (of its top-level window) or, with
// none, of the main window (CWnd::GetSafeOwner).
//
// Commands: the dialog's maps (IDOK to OnOK, IDCANCEL to OnCancel); a command from 0x8000
// to 0xEFFF that the dialog does not handle goes on to its owner window's route and then
// to the application object, so that a Help button carrying ID_HELP reaches
// CWinApp::OnHelp. WM_COMMANDHELP answers HID_BASE_RESOURCE + m_nIDHelp, the template
// number unless the program changes it.
#pragma once

#include "afx/dataexchange.h"
#include "afx/string.h"
#include "afx/wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // The code EndDialog closed the dialog with; -1 when it could not be made.
    virtual int DoModal();
    void EndDialog(int nResult);

    // Binds and fills the controls (UpdateData(FALSE)) and hides a Help button (ID_HELP)
    // when the application has no handler for ID_HELP. TRUE: the platform sets the focus.
    virtual BOOL OnInitDialog();
    // IDOK: reads the controls and closes with IDOK (stays open if the exchange failed).
    virtual void OnOK();
    // IDCANCEL: closes with IDCANCEL.
    virtual void OnCancel();

    BOOL OnCmdMsg(UINT nID, int nCode, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    UINT m_nIDHelp = 0;

protected:
    LPCSTR m_lpszTemplateName = nullptr;  // a string, or MAKEINTRESOURCE of the number
    CString m_strTemplateName;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    friend BOOL CALLBACK AfxDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
};

// The framework's dialog procedure (see above).
BOOL CALLBACK AfxDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
