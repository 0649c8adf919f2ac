// CWinApp: the application object, one per program instance, and the framework's entry
// point AfxWinMain.
//
// A program declares its application object and its entry point in one source file:
//
//     AFX_APP_ENTRY(CGroupIconApp, theApp, KestrilonWinMain)
//
// which defines `win16::Global<CGroupIconApp> theApp` (a copy per instance, as a static
// object in each instance's data segment) and `int KestrilonWinMain(HINSTANCE, HINSTANCE,
// LPSTR, int)`, the WinMain that the program's module registers with the platform: it
// constructs the instance's application object, then runs AfxWinMain.
#pragma once

#include "afx/afxres.h"
#include "afx/cmdtarget.h"
#include "afx/string.h"
#include "afx/winconst.h"
#include "win16/kernel/instance.h"

class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // With no name the application title is derived at start-up (AfxWinInit).
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Set before InitInstance runs.
    LPCSTR m_pszAppName = nullptr;       // the application title
    HINSTANCE m_hInstance;
    HINSTANCE m_hPrevInstance;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = 0;                  // the show command the platform gave the program
    LPCSTR m_pszExeName = nullptr;       // the executable's file title without extension
    LPCSTR m_pszHelpFilePath = nullptr;  // the executable's path with ".HLP" for ".EXE"
    LPCSTR m_pszProfileName = nullptr;   // the executable's file title with ".INI" for ".EXE"

    // The main window; its destruction ends the message loop.
    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur;

    virtual BOOL InitApplication();  // first instance only
    virtual BOOL InitInstance();
    // The message loop: idle processing when the queue is empty, PreTranslateMessage,
    // then dispatch; ends with WM_QUIT and returns ExitInstance().
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // A message a modal loop offers first (code MSGF_*): TRUE when it was used up. F1 in a
    // dialog sends ID_HELP to the main window.
    virtual BOOL ProcessMessageFilter(int code, MSG* lpMsg);
    // lCount counts the calls since the last message. The framework's idle work deletes
    // the temporary objects of the handle maps. FALSE when no more idle work is wanted.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();  // the exit code of WM_QUIT
    BOOL PumpMessage();          // FALSE on WM_QUIT

    // The program's settings file (m_pszProfileName; WIN.INI when it is null).
    // GetProfileString gives at most 259 bytes, the default (null: "") when the key is
    // missing; GetProfileInt the platform's integer value or the default; WriteProfileInt
    // writes the value as signed decimal text. TRUE when the file was written.
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);

    // Every dialog box and message box of the program is painted with these colours
    // (through WM_CTLCOLOR; see CWnd::OnCtlColor).
    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));
    HBRUSH m_hDlgBkBrush;  // 0 until SetDialogBkColor
    COLORREF m_crDlgBkClr = 0;
    COLORREF m_crDlgTextClr = 0;

    // The box AfxMessageBox shows: owner the main window's last active popup, caption the
    // application title, MB_ICONEXCLAMATION for MB_OK and MB_OKCANCEL boxes without an
    // icon. Returns the button's id.
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // The help file at dwData through the main window (CWnd::WinHelp).
    void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    // Command handlers that a program puts into its own map.
    // ID_APP_EXIT: closes the main window as its system menu would.
    void OnAppExit();
    // ID_HELP: WM_COMMANDHELP to the main window's last active popup, then to its parents
    // and owners in turn; the first that answers nonzero has opened its help. When none
    // does, ID_DEFAULT_HELP to the main window.
    void OnHelp();
    void OnHelpIndex();  // HELP_INDEX
    void OnHelpUsing();  // HELP_HELPONHELP

    DECLARE_MESSAGE_MAP()

private:
    friend BOOL AfxWinInit(HINSTANCE, HINSTANCE, LPSTR, int);
    CString m_strAppName;
    CString m_strExeName;
    CString m_strHelpFilePath;
    CString m_strProfileName;
};

// The application object of the current instance, or null.
CWinApp* AfxGetApp();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCSTR AfxGetAppName();

// A message box with a text or a string of the program (or of the framework). The help id
// is taken for the programs' calls as they are written; the platform's boxes have no help
// key, so it is not used.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));

// Fills the application object's start-up values; FALSE when there is no application object.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// Frees what the framework holds for the program (the dialog background brush); run by
// AfxWinMain at the end.
void AfxWinTerm();
// The framework's WinMain: AfxWinInit, InitApplication (first instance), InitInstance,
// then Run, or ExitInstance when InitInstance fails. Returns the exit code.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

#define AFX_APP_ENTRY(appClass, appObject, winMainName)                                  \
    ::win16::Global<appClass> appObject;                                                 \
    int winMainName(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,       \
                    int nCmdShow) {                                                      \
        appObject.get();                                                                 \
        return ::AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);              \
    }
