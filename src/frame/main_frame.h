// The program's only top-level window: a frame with the menu and accelerators of
// IDR_MAINFRAME whose client area is the group list. Its creation puts the program
// together (list, Program Manager, saved placement and choices); its destruction saves and
// lets go of Program Manager.
#pragma once

#include "afx/afxwin.h"
#include "afx/frame.h"
#include "groups/group_list.h"
#include "progman/progman_link.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the window (attached to Program Manager, settings loaded) and shows it
    // unless the settings say it stays hidden. FALSE when no window came of it: the
    // object is gone then as well.
    BOOL CreateFrame(const CString& strClassName, int nCmdShow);

    // The normal-position rectangle as the settings file gave it last.
    RECT m_rcNormal;
    // TRUE after the window was last hidden by a ShowWindow call.
    BOOL m_bHide;
    // TRUE once OnCreate completed; only then are the settings saved.
    BOOL m_bLoaded;
    CGroupListBox m_list;
    ProgmanLink m_link;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnEndSession(BOOL bEnding);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnIconSettings();
    afx_msg void OnIconDefault();
    afx_msg void OnOptionHide();
    afx_msg LRESULT OnGroupCreated(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGroupDestroyed(WPARAM wParam, LPARAM lParam);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);

    // After a modal loop: TRUE when hWnd, this window's handle before the loop, is still this
    // window (Program Manager's end destroys the main window inside any modal loop).
    BOOL IsStillMainWindow(HWND hWnd) const;

    // Section "Window" of the settings file: "Position" and "Hide".
    void LoadPlacement();
    void SavePlacement();

    DECLARE_MESSAGE_MAP()
};
