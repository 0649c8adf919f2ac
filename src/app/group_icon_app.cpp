#include "app/group_icon_app.h"

#include "frame/main_frame.h"
#include "res/resource.h"

#include <new>

AFX_APP_ENTRY(CGroupIconApp, theApp, KestrilonWinMain)

BEGIN_MESSAGE_MAP(CGroupIconApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_HELP_INDEX, CWinApp::OnHelpIndex)
    ON_COMMAND(ID_HELP_USING, CWinApp::OnHelpUsing)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
    ON_COMMAND(ID_DEFAULT_HELP, CWinApp::OnHelpIndex)
END_MESSAGE_MAP()

// No name: the framework takes the title from the string table.
CGroupIconApp::CGroupIconApp()
{
}

CGroupIconApp::~CGroupIconApp()
{
}

BOOL CGroupIconApp::InitInstance()
{
    // The class name is part of the look-up, so the class comes first. Every instance
    // computes the same name from the same icon.
    LPCSTR lpszClass = AfxRegisterWndClass(0, 0, 0, ::LoadIcon(m_hInstance, MAKEINTRESOURCE(IDR_MAINFRAME)));
    if (!lpszClass)
        return FALSE;
    CString strClassName = lpszClass;
    CString strTitle;
    strTitle.LoadString(IDR_MAINFRAME);

    // A running instance is brought back (with the dialog it shows, if any) instead.
    CWnd* pWnd = CWnd::FindWindow(strClassName, strTitle);
    if (pWnd) {
        CWnd* pPopup = pWnd->GetLastActivePopup();
        if (pPopup)
            pWnd = pPopup;
        pWnd->ShowWindow(SW_SHOWNORMAL);
        pWnd->BringWindowToTop();
        return FALSE;
    }

    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));

    // Stored before the window exists: Program Manager's notifications find the main
    // window through m_pMainWnd from the moment the window's creation attaches to it.
    CMainFrame* pFrame = new (std::nothrow) CMainFrame;
    m_pMainWnd = pFrame;
    if (!pFrame)
        return FALSE;
    if (!pFrame->CreateFrame(strClassName, m_nCmdShow)) {
        // The framework has deleted the object with its window and forgotten it; the
        // pointer is cleared here as well, since the framework's clean-up after a failed
        // InitInstance destroys whatever m_pMainWnd still names.
        m_pMainWnd = NULL;
        return FALSE;
    }
    return TRUE;
}

void CGroupIconApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
}
