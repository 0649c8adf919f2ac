/*
 * Runs a frame window from creation to self-deletion. Create makes the window with its menu; after
 * that, messages arrive through the message map. OnCmdMsg is the shared command route: it carries
 * out commands and also lets OnInitMenuPopup find out which items have a handler. Closing leads
 * from OnClose through DestroyWindow and OnDestroy to PostNcDestroy, which deletes the object, so
 * a frame must be allocated with new.
 */
#include "afx/frame.h"

#include "afx/afxres.h"
#include "afx/menu.h"
#include "afx/state.h"
#include "afx/winapp.h"

#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_SIZE()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext*) {
    HMENU hMenu;
    if (lpszMenuName) {
        hMenu = ::LoadMenu(AfxGetResourceHandle(), lpszMenuName);
        if (!hMenu) {
            // A failed Create consumes the object, so this early exit must release it too; the
            // caller may neither use nor delete the frame afterwards.
            ReleaseUnmadeWindow();
            return FALSE;
        }
    }
    int x = rect.left, y = rect.top;
    int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    // rectDefault has right and bottom 0, so the subtraction above gives no usable size; the
    // default marker replaces both extents.
    if (rect.left == CW_USEDEFAULT)
        cx = cy = CW_USEDEFAULT;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                  pParentWnd ? pParentWnd->m_hWnd : HWND(), hMenu, nullptr)) {
        // A window that was made took its menu with it when it was destroyed; a menu
        // that never reached a window is ours to free. This object may be gone: only
        // locals are used here.
        if (hMenu && ::GetMenuItemCount(hMenu) >= 0)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCSTR lpszResourceName) {
    // A failed load leaves a null table, which switches off the translation in
    // PreTranslateMessage.
    m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), lpszResourceName);
    return m_hAccelTable ? TRUE : FALSE;
}

void CFrameWnd::RecalcLayout() {
    HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (!hPane)
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    ::MoveWindow(hPane, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // TRUE tells the message loop that the key became a command and must not be dispatched as
    // well.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg) ? TRUE : FALSE;
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pHandlerInfo);
}

namespace {

struct OwnedPopups {
    HWND owner;
    std::vector<HWND> visible;
};

BOOL CALLBACK CollectOwnedPopup(HWND hWnd, LPARAM lParam) {
    auto* popups = reinterpret_cast<OwnedPopups*>(lParam);
    if (::GetWindow(hWnd, GW_OWNER) == popups->owner && ::IsWindowVisible(hWnd))
        popups->visible.push_back(hWnd);
    return TRUE;
}

}  // namespace

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // The program's windows disappear at once, before the destruction does its work.
        ShowWindow(SW_HIDE);
        // Handles are gathered first and hidden afterwards, so the windows are not changed while
        // EnumWindows walks them.
        OwnedPopups popups{m_hWnd, {}};
        ::EnumWindows(&CollectOwnedPopup, reinterpret_cast<LPARAM>(&popups));
        for (HWND h : popups.visible)
            ::ShowWindow(h, SW_HIDE);
        ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Must stay last: destruction ends in PostNcDestroy, which deletes this frame.
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession() { return TRUE; }

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A minimised window has no client area to fill; skipping it lets the pane keep its last size.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    if (bSysMenu || !pPopupMenu)
        return;
    HMENU hMenu = pPopupMenu->m_hMenu;
    int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        UINT nID = ::GetMenuItemID(hMenu, i);
        if (nID == 0 || nID == 0xFFFF)  // a separator, or a popup of its own
            continue;
        AFX_CMDHANDLERINFO info;
        // Passing info turns the call into a question: the route reports a handler without running
        // it, so opening a menu carries out no command.
        BOOL handled = OnCmdMsg(nID, CN_COMMAND, &info);
        ::EnableMenuItem(hMenu, UINT(i), MF_BYPOSITION | (handled ? MF_ENABLED : MF_GRAYED));
    }
}

void CFrameWnd::OnDestroy() {
    // The program's end closes the help it opened, if no other program uses it.
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this && AfxGetModuleState()->m_bHelpUsed)
        ::WinHelp(m_hWnd, app->m_pszHelpFilePath, HELP_QUIT, 0);
    CWnd::OnDestroy();
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam) {
    // An explicit context in lParam wins; the frame's own id is only the fallback. With both 0,
    // FALSE reports that no help was shown.
    if (lParam == 0 && m_nIDHelp != 0)
        lParam = LPARAM(HID_BASE_RESOURCE + m_nIDHelp);
    if (lParam == 0)
        return FALSE;
    WinHelp(DWORD(lParam), HELP_CONTEXT);
    return TRUE;
}

void CFrameWnd::PostNcDestroy() { delete this; }
