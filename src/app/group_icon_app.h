// The application object: one per program instance. Its start-up lets only one instance
// run, sets the dialog colours and creates the main window; it carries the About and
// help commands.
#pragma once

#include "afx/afxwin.h"
#include "afx/dialog.h"

class CGroupIconApp : public CWinApp {
public:
    CGroupIconApp();
    ~CGroupIconApp() override;

    BOOL InitInstance() override;

protected:
    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

// The About box, template IDD_ABOUTBOX; its OK button closes it through the framework.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    DECLARE_MESSAGE_MAP()
};

// The program's WinMain, as the module registers it with the platform.
int KestrilonWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
