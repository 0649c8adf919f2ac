// CWnd: the object that stands for a window.
//
// A CWnd is attached to its window from the first message the window receives through the
// framework (WM_GETMINMAXINFO or WM_NCCREATE for the framework's own classes) to
// WM_NCDESTROY, after which it is detached and PostNcDestroy runs (a frame deletes itself
// there). Windows of other classes (the platform's controls) created through CWnd::Create
// are subclassed: their messages pass through the framework's window procedure first and
// reach the class's own procedure through Default().
//
// Messages are routed by OnWndMsg: WM_COMMAND through OnCommand (a control's notification
// first to the control's OnChildNotify, then to OnCmdMsg, that is the maps of this window
// and whatever a frame or dialog adds), every other message to the first entry of the
// message maps, most derived first. CWnd's own map sends the owner-draw messages
// (WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM) to the control's
// OnChildNotify, which for a CListBox calls its virtual DrawItem, MeasureItem, CompareItem
// and DeleteItem. Unhandled messages go to DefWindowProc (the subclassed procedure, or the
// platform's).
#pragma once

#include "afx/cmdtarget.h"
#include "afx/string.h"
#include "afx/types.h"

class CDC;
class CMenu;
class CDataExchange;
struct CCreateContext;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    // Destroys the window if it is still attached.
    ~CWnd() override;

    HWND m_hWnd;

    // ---- Handle map -------------------------------------------------------------------
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The permanent object of the handle, else a temporary one (see handlemap.h); null for 0.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();
    // Makes this the permanent object of the window; FALSE when this object has a
    // window already or the handle is 0 or has a permanent object.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attach, and route the window's messages through the framework first.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();
    void SetTempHandle(HWND h) { m_hWnd = h; }  // for the handle map

    // ---- Creation and destruction -----------------------------------------------------
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                  LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // ---- Messages ---------------------------------------------------------------------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The processing the window would have without the framework, for the message being
    // handled now.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A message the parent passes on to the control that sent it: TRUE when the control
    // took it (with its result in *pResult).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Passes a message from a child to the child's OnChildNotify; FALSE when the child has
    // no object or did not take it.
    static BOOL ReflectChildNotify(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT* pResult);
    // Called by the application's message loop before a message is dispatched (a frame
    // translates its accelerators here): TRUE when the message was used up.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // ---- Window state -----------------------------------------------------------------
    BOOL ShowWindow(int nCmdShow);
    void UpdateWindow();
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    void SetWindowText(LPCSTR lpszString);
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    void ClientToScreen(LPPOINT lpPoint) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void BringWindowToTop();
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    static CWnd* FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName);
    CWnd* GetLastActivePopup() const;
    // The top-level window this window belongs to (itself when it is top-level).
    CWnd* GetTopLevelParent() const;
    // The owner a modal box or dialog should get: the top-level window of pParent, or of
    // the application's main window when pParent is null, then its last active popup.
    // Null when there is neither.
    static CWnd* GetSafeOwner(CWnd* pParent = nullptr);
    CWnd* GetParent() const;
    CWnd* GetTopWindow() const;
    CWnd* GetWindow(UINT nCmd) const;
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    void SetRedraw(BOOL bRedraw = TRUE);
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    // Opens the program's help file (CWinApp::m_pszHelpFilePath) for the main window; when
    // the platform cannot start its help program, says so in a message box (string
    // AFX_IDP_FAILED_TO_LAUNCH_HELP).
    void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    // ---- Data exchange (dataexchange.h) ------------------------------------------------
    // Runs DoDataExchange: TRUE reads the controls into the members, FALSE writes them.
    // FALSE when an exchange failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // ---- Default handlers (each gives the message its default processing) -------------
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    void OnPaint();
    void OnEndSession(BOOL bEnding);
    BOOL OnQueryEndSession();
    void OnInitMenu(CMenu* pMenu);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnTimer(UINT nIDEvent);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnEraseBkgnd(CDC* pDC);
    HICON OnQueryDragIcon();
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnParentNotify(UINT message, LPARAM lParam);
    // The control's own colours (OnChildNotify) first; then, once the program set its
    // dialog colours, those for a message box, a dialog and a dialog's static texts and
    // buttons.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // The owner-draw messages go to the control that sent them (OnChildNotify).
    void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* lpMeasureItemStruct);
    int OnCompareItem(int nIDCtl, COMPAREITEMSTRUCT* lpCompareItemStruct);
    void OnDeleteItem(int nIDCtl, DELETEITEMSTRUCT* lpDeleteItemStruct);

protected:
    // Lets a class change the creation parameters; FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Runs after the window is gone and the object detached from it, once none of the
    // object's handlers runs any more (a frame deletes itself here).
    virtual void PostNcDestroy();

    // For a creation that failed before any window met the object: what the end of a
    // window would do (the application forgets it as its main window, PostNcDestroy).
    void ReleaseUnmadeWindow();
    // For a window that the platform threw away without its last messages (the end of the
    // session): what WM_NCDESTROY would have done. FALSE when the window still exists.
    BOOL ReleaseVanishedWindow();

    // The procedure of a subclassed window (the class's own), called by DefWindowProc.
    WNDPROC m_pfnSuper;

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    friend CWnd* AfxHookPendingWindow(HWND hWnd);
    friend int AfxWinMain(HINSTANCE, HINSTANCE, LPSTR, int);
    friend void AfxReleaseVanishedWindows();
    // Attaches the window being created (AFX_MODULE_STATE::m_pWndInit) to hWnd.
    void AttachPending(HWND hWnd);
};

// The framework's window procedure: the window's object handles the message (WindowProc),
// with the current message kept for Default().
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// At the end of the program: every object of this instance whose window the platform threw
// away without its last messages (the end of the session) gets what WM_NCDESTROY would
// have given it, so that a frame that deletes itself is not left behind, even one whose
// creation was cut short.
void AfxReleaseVanishedWindows();
// The framework's window procedure as the current instance installs it.
WNDPROC AfxGetAfxWndProc();
// Attaches the object whose window CWnd::CreateEx (or a dialog's creation) is making to
// hWnd, subclassing the window when its procedure is not the framework's, and returns it;
// null when no creation is pending. AfxWndProc calls it for the first message of a window
// without an object; a framework dialog procedure calls it for the first message it gets.
CWnd* AfxHookPendingWindow(HWND hWnd);

// Registers, at most once per program instance, a window class with the framework's
// window procedure and returns its name, made of the four values alone: "Afx:%x:%x:%x:%x"
// (class style, cursor, brush, icon in hexadecimal), or "Afx:%x" with the class style
// alone when cursor, brush and icon are all 0. Every instance of a program therefore
// computes the same name. The name stays valid until the next call. Null when the class
// cannot be registered.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = HCURSOR(), HBRUSH hbrBackground = HBRUSH(),
                           HICON hIcon = HICON());
