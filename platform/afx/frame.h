// CFrameWnd: a top-level window with a menu, accelerators and one pane that fills its
// client area.
//
// Commands reach the frame's maps first and then the application object's. The frame
// translates its accelerators before the message loop dispatches a key. At every size
// change but minimising the child with the id AFX_IDW_PANE_FIRST is laid over the whole
// client area. Closing the main window hides it (ShowWindow(SW_HIDE), so that the program
// sees the hide), hides its popups, moves it to the bottom and then destroys it; once it is
// gone the frame deletes itself, the application forgets it and the message loop ends.
#pragma once

#include "afx/types.h"
#include "afx/wnd.h"

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // Left and top CW_USEDEFAULT, right and bottom 0: the platform chooses.
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    // Loads the menu (when named) and creates the window. FALSE when no window came of it
    // (no such menu or class, or OnCreate failed): this object is gone then, as it goes
    // with its window, and the application no longer names it as its main window.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
                LPCSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                CCreateContext* pContext = nullptr);
    // CWnd's Create stays callable on a frame: the two differ in the menu argument.
    using CWnd::Create;
    // The table that PreTranslateMessage translates with from now on; FALSE when the
    // program has no such table.
    BOOL LoadAccelTable(LPCSTR lpszResourceName);
    // Lays the pane (AFX_IDW_PANE_FIRST) over the whole client area.
    virtual void RecalcLayout();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // This frame's maps, then the application's.
    BOOL OnCmdMsg(UINT nID, int nCode, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The help id: WM_COMMANDHELP answers HID_BASE_RESOURCE + m_nIDHelp when it is not 0.
    UINT m_nIDHelp = 0;
    HACCEL m_hAccelTable;

    // Handlers of the frame (OnCreate, OnEndSession and OnSetFocus are CWnd's). The main
    // window's OnDestroy closes help (HELP_QUIT) when the program used it.
    void OnDestroy();
    void OnClose();
    BOOL OnQueryEndSession();
    void OnSize(UINT nType, int cx, int cy);
    // Enables every item of the popup that a map of the command route handles and greys
    // every other; the system menu is left alone.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

protected:
    // The frame belongs to its window: it deletes itself once the window is gone.
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};
