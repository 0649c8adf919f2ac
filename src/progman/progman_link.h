// The main window's attachment to Program Manager: its MDI client window carries
// ClientWndProc, which reports every child created or destroyed under it to the main
// window, and closes the main window when the client window itself goes.
#pragma once

#include "afx/afxwin.h"
#include "win16/kernel/instance.h"

class CGroupListBox;

// The client window's procedure as it was before ClientWndProc replaced it.
extern win16::Global<WNDPROC> g_pfnClientProc;

LRESULT CALLBACK ClientWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK FindClientEnumProc(HWND hWndChild, LPARAM lParam);
BOOL CALLBACK AddGroupEnumProc(HWND hWndChild, LPARAM lParam);

struct ProgmanLink {
    explicit ProgmanLink(CGroupListBox* pList) : m_hWndClient(), m_pList(pList) {}

    // TRUE: attached, and every existing group window was handed to the list.
    BOOL AttachProgman();
    // Gives every group window and the client window their own procedures back.
    void DetachProgman();

    HWND m_hWndClient;
    CGroupListBox* m_pList;
};
