/*
 * Finds Program Manager's MDI client window, replaces its procedure and hands the group windows
 * already there to the list. From then on ClientWndProc turns the client's notices about its
 * children into messages to the main window and passes every message on to the former procedure.
 * DetachProgman undoes this.
 */
#include "progman/progman_link.h"

#include "groups/group_list.h"
#include "progman/group_messages.h"

win16::Global<WNDPROC> g_pfnClientProc;

namespace {

// A class name is compared on what fits a 16-character buffer.
BOOL HasClassName(HWND hWnd, LPCSTR lpszClass)
{
    char szClass[16];
    if (GetClassName(hWnd, szClass, sizeof szClass) == 0)
        return FALSE;
    return lstrcmp(szClass, lpszClass) == 0;
}

HWND MainWindow()
{
    return AfxGetApp()->m_pMainWnd->m_hWnd;
}

}  // namespace

// Returning FALSE ends the walk at the first match. Without a match the caller's variable keeps
// the 0 it started with.
BOOL CALLBACK FindClientEnumProc(HWND hWndChild, LPARAM lParam)
{
    if (!HasClassName(hWndChild, "MDIClient"))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWndChild;
    return FALSE;
}

BOOL CALLBACK AddGroupEnumProc(HWND hWndChild, LPARAM lParam)
{
    if (IsProgmanGroupWindow(hWndChild))
        reinterpret_cast<ProgmanLink*>(lParam)->m_pList->AddGroupWindow(hWndChild);
    return TRUE;
}

LRESULT CALLBACK ClientWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // Sent, so the main window has handled WM_CLOSE before the client's former procedure sees
        // WM_DESTROY.
        SendMessage(MainWindow(), WM_CLOSE, 0, 0);
    } else if (message == WM_PARENTNOTIFY) {
        if (wParam == WM_CREATE)
            PostMessage(MainWindow(), WM_GROUPCREATED, LOWORD(lParam), 0);
        else if (wParam == WM_DESTROY)
            SendMessage(MainWindow(), WM_GROUPDESTROYED, LOWORD(lParam), 0);
    }
    return CallWindowProc(g_pfnClientProc, hWnd, message, wParam, lParam);
}

BOOL ProgmanLink::AttachProgman()
{
    HWND hWndProgman = FindWindow("Progman", NULL);
    if (!hWndProgman) {
        // The 0 tells DetachProgman that there is no client procedure to put back.
        m_hWndClient = 0;
        return FALSE;
    }
    HWND hWndClient = 0;
    EnumChildWindows(hWndProgman, FindClientEnumProc, reinterpret_cast<LPARAM>(&hWndClient));
    m_hWndClient = hWndClient;
    if (!m_hWndClient)
        return FALSE;

    // Replaced before the existing groups are walked, so that none created meanwhile is missed.
    g_pfnClientProc = WNDPROC(SetWindowLong(m_hWndClient, GWL_WNDPROC, ClientWndProc));
    EnumChildWindows(m_hWndClient, AddGroupEnumProc, reinterpret_cast<LPARAM>(this));
    return TRUE;
}

void ProgmanLink::DetachProgman()
{
    m_pList->FreeAllEntries();
    if (m_hWndClient)
        SetWindowLong(m_hWndClient, GWL_WNDPROC, g_pfnClientProc);
}
