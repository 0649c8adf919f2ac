/*
 * Runs a program from start-up to exit code around the one application object that the module
 * state points to. The constructor registers the object, AfxWinMain has AfxWinInit fill it, calls
 * the program's overrides and enters Run, and AfxWinTerm releases the hook and brush at the end.
 * Run alternates idle work with PumpMessage, which offers each message to PreTranslateMessage
 * before dispatching it. The profile methods read and write the settings file whose name
 * AfxWinInit derived.
 */
#include "afx/winapp.h"

#include "afx/state.h"
#include "afx/wnd.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName) {
    // Registration has to come before AfxWinMain, which does nothing but clean up and return -1
    // when no application object is found.
    AFX_MODULE_STATE* s = AfxGetModuleState();
    s->m_pCurrentWinApp = this;
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        // Points into the buffer of m_strAppName, so that string must not change without setting
        // this pointer again. A non-null value also makes AfxWinInit keep this title.
        m_pszAppName = m_strAppName;
    }
}

CWinApp::~CWinApp() {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    // Another object may have registered since; its entry must stay.
    if (s->m_pCurrentWinApp == this)
        s->m_pCurrentWinApp = nullptr;
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }
CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }

LPCSTR AfxGetAppName() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : "";
}

// Modal loops (dialogs, message boxes) offer every message here first, so that F1 in them
// asks for help as F1 in the main window does.
static LRESULT CALLBACK AfxMsgFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    CWinApp* app = AfxGetApp();
    // A negative code must be passed on without processing. Returning 1 tells the modal loop that
    // the message is used up.
    if (code >= 0 && app && app->ProcessMessageFilter(code, reinterpret_cast<MSG*>(lParam)))
        return 1;
    return ::CallNextHookEx(AfxGetModuleState()->m_hHookMsgFilter, code, wParam, lParam);
}

// GetKeyState is negative while a key is down, so the two >= 0 tests accept F1 only without Shift
// and Ctrl. The message counts as used whatever the ID_HELP handler does.
BOOL CWinApp::ProcessMessageFilter(int code, MSG* lpMsg) {
    // ID_HELP asks the last active popup (the dialog) for its help context first.
    if (code == MSGF_DIALOGBOX && lpMsg && lpMsg->message == WM_KEYDOWN && lpMsg->wParam == VK_F1 &&
        ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 && m_pMainWnd) {
        m_pMainWnd->SendMessage(WM_COMMAND, ID_HELP, 0);
        return TRUE;
    }
    return FALSE;
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    s->m_hCurrentInstanceHandle = hInstance;
    // Must be set before the title is loaded below, because CString::LoadString reads its table
    // through this handle.
    s->m_hCurrentResourceHandle = hInstance;
    CWinApp* app = s->m_pCurrentWinApp;
    if (!app)
        return FALSE;
    // Installed once, for the current task only; AfxWinTerm removes it and clears the handle.
    if (!s->m_hHookMsgFilter)
        s->m_hHookMsgFilter = ::SetWindowsHookEx(WH_MSGFILTER, AfxMsgFilterHook, hInstance, GetCurrentTask());
    app->m_hInstance = hInstance;
    app->m_hPrevInstance = hPrevInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;

    // Names derived from the executable's path, e.g. C:\KESTRIL\KESTRIL.EXE: the file
    // title KESTRIL, the settings file KESTRIL.INI (in the Windows directory, since no
    // directory is given) and the help file C:\KESTRIL\KESTRIL.HLP. The last four
    // characters are taken for ".EXE" whatever they are.
    CString path;
    // GetBuffer(260) provides 261 bytes with the terminator, which is the size passed. A failed
    // call leaves path empty.
    int n = ::GetModuleFileName(hInstance, path.GetBuffer(260), 261);
    path.ReleaseBuffer(n > 0 ? n : 0);
    // ReverseFind skips trail bytes equal to the backslash. Without a backslash it gives -1, so
    // Mid starts at 0 and takes everything.
    CString fileName = path.Mid(path.ReverseFind('\\') + 1);
    int dot = fileName.ReverseFind('.');
    app->m_strExeName = dot >= 0 ? fileName.Left(dot) : fileName;
    // KESTRIL.EXE has 11 bytes, so Left(7) plus the suffix gives KESTRIL.INI. For names under four
    // bytes Left clamps the negative count to 0.
    app->m_strProfileName = fileName.Left(fileName.GetLength() - 4) + ".INI";
    app->m_strHelpFilePath = path.Left(path.GetLength() - 4) + ".HLP";
    // The pointers are taken after the strings have their final text, since a later assignment
    // could move the buffers.
    app->m_pszExeName = app->m_strExeName;
    app->m_pszProfileName = app->m_strProfileName;
    app->m_pszHelpFilePath = app->m_strHelpFilePath;
    if (!app->m_pszAppName) {
        // The title is the string AFX_IDS_APP_TITLE of the program; its file title when
        // the program has none.
        if (!app->m_strAppName.LoadString(AFX_IDS_APP_TITLE))
            app->m_strAppName = app->m_strExeName;
        app->m_pszAppName = app->m_strAppName;
    }
    return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    // Stays -1 when there is no application object or AfxWinInit fails.
    int nReturnCode = -1;
    CWinApp* app = AfxGetApp();
    if (app && AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow)) {
        if (!hPrevInstance && !app->InitApplication()) {
            nReturnCode = app->ExitInstance();
        } else if (!app->InitInstance()) {
            // A failed InitInstance may already have created the main window, which has to go
            // before ExitInstance runs.
            if (app->m_pMainWnd)
                app->m_pMainWnd->DestroyWindow();
            nReturnCode = app->ExitInstance();
        } else {
            // Run calls ExitInstance itself, so it is not called again here.
            nReturnCode = app->Run();
        }
        // When the session ends the platform discards the program's windows without their
        // last messages.
        AfxReleaseVanishedWindows();
    }
    // Outside the if, so that it runs after failed starts too; it copes with a missing application
    // object.
    AfxWinTerm();
    AfxDeleteTempMaps();
    return nReturnCode;
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
    for (;;) {
        LONG lIdleCount = 0;
        // Idle work runs only while the queue is empty, and the count restarts at 0 after each
        // message. Once OnIdle returns FALSE, PumpMessage waits in GetMessage, so an override that
        // keeps returning TRUE keeps the loop busy.
        while (!::PeekMessage(&m_msgCur, HWND(), 0, 0, PM_NOREMOVE) && OnIdle(lIdleCount++)) {
        }
        if (!PumpMessage())
            return ExitInstance();
    }
}

BOOL CWinApp::PumpMessage() {
    // WM_QUIT gives 0 and stays in m_msgCur, where ExitInstance finds the exit code.
    if (!::GetMessage(&m_msgCur, HWND(), 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    // The window the message is for and its framework parents, then the main window.
    bool mainSeen = false;
    // Goes from the target window up through its parents; windows without a permanent CWnd are
    // skipped, but their parents are still asked.
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (!pWnd)
            continue;
        mainSeen = mainSeen || pWnd == m_pMainWnd;
        if (pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    // mainSeen keeps the main window from being asked twice when it is an ancestor of the target.
    // Messages without a window reach it here.
    return !mainSeen && m_pMainWnd && m_pMainWnd->PreTranslateMessage(pMsg);
}

BOOL CWinApp::OnIdle(LONG lCount) {
    // Only the first idle call after a message cleans up. An override must call this version, or
    // the temporary objects are not deleted here.
    if (lCount == 0)
        AfxDeleteTempMaps();
    return FALSE;
}

void AfxWinTerm() {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    if (s->m_hHookMsgFilter) {
        ::UnhookWindowsHookEx(s->m_hHookMsgFilter);
        // Clearing the handle, as with the brush below, makes a second call harmless and lets
        // AfxWinInit install the hook again.
        s->m_hHookMsgFilter = 0;
    }
    CWinApp* app = AfxGetApp();
    if (app && app->m_hDlgBkBrush) {
        ::DeleteObject(HGDIOBJ(app->m_hDlgBkBrush));
        app->m_hDlgBkBrush = HBRUSH();
    }
}

// wParam is read as a signed 16-bit value: 0xFFFF becomes -1.
int CWinApp::ExitInstance() { return int(INT16(m_msgCur.wParam)); }

void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText) {
    // The new brush is made first; if that fails, the old brush and both colours stay in use
    // together.
    HBRUSH brush = ::CreateSolidBrush(clrCtlBk);
    if (!brush)
        return;
    if (m_hDlgBkBrush)
        ::DeleteObject(HGDIOBJ(m_hDlgBkBrush));
    m_hDlgBkBrush = brush;
    m_crDlgBkClr = clrCtlBk;
    m_crDlgTextClr = clrCtlText;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    if (!m_pszProfileName)
        return ::GetProfileInt(lpszSection, lpszEntry, nDefault);
    return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    char text[16];
    // The value is narrowed to 16 bits, so 40000 is written as -25536. The longest text, "-32768",
    // takes 7 bytes with its zero.
    std::snprintf(text, sizeof text, "%d", int(INT16(nValue)));
    return WriteProfileString(lpszSection, lpszEntry, text);
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    constexpr int kSize = 260;  // a path's length, as the framework always read
    CString value;
    // 259 bytes plus the terminator make the 260 that kSize announces to the platform.
    LPSTR buffer = value.GetBuffer(kSize - 1);
    int n = m_pszProfileName
                ? ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "",
                                            buffer, kSize, m_pszProfileName)
                : ::GetProfileString(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "", buffer,
                                     kSize);
    value.ReleaseBuffer(n > 0 ? n : 0);
    return value;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    if (!m_pszProfileName)
        return ::WriteProfileString(lpszSection, lpszEntry, lpszValue);
    return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}
