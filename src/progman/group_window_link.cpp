/*
 * Shows an entry's own icon on group windows by replacing their window procedure and keeping the
 * icon's handle in a window property, which GroupWndProc reads back whenever it paints or answers
 * a drag query. The count of live links decides who handles the shared state: the link that finds
 * it at 0 makes the atom and clears the class icon, and the one that brings it back to 0 undoes
 * both. CGroupWindowArray creates and deletes the links, so a window is changed and restored
 * through it.
 */
#include "progman/group_window_link.h"

#include "groups/group_entry.h"

win16::Global<INT16> g_nSubclassed(0);
win16::Global<ATOM> g_atomIcon(0);
win16::Global<WNDPROC> g_pfnGroupProc;
win16::Global<HICON> g_hClassIconSaved;

LRESULT CALLBACK GroupWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QUERYDRAGICON:
        // Minimised or not: the image for dragging is the window's icon.
        return MAKELRESULT(GetProp(hWnd, MAKEINTATOM(g_atomIcon)).value(), 0);

    case WM_PAINT:
        if (IsIconic(hWnd)) {
            PAINTSTRUCT ps;
            BeginPaint(hWnd, &ps);
            // The platform's own background, not Program Manager's.
            ::DefWindowProc(hWnd, WM_ICONERASEBKGND, WPARAM(ps.hdc.value()), 0);
            DrawIcon(ps.hdc, 2, 2, HICON(GetProp(hWnd, MAKEINTATOM(g_atomIcon))));
            EndPaint(hWnd, &ps);
            return 0;
        }
        break;

    case WM_ERASEBKGND:
        if (IsIconic(hWnd))
            return 1;  // the paint above draws the background
        break;
    }
    // Also reached by the paint and erase messages of a window that is not minimised.
    return CallWindowProc(g_pfnGroupProc, hWnd, message, wParam, lParam);
}

GroupWindowLink::GroupWindowLink(HWND hWnd, CGroupEntry* pEntry)
    : m_hWndGroup(hWnd), m_pEntry(pEntry)
{
    if (g_nSubclassed == 0)
        g_atomIcon = GlobalAddAtom(GROUP_ICON_PROPERTY);
    // The property is set before the procedure is replaced, so GroupWndProc finds an icon from its
    // first message on.
    SetProp(m_hWndGroup, MAKEINTATOM(g_atomIcon), ToHandle(m_pEntry->GetIcon()));
    InvalidateIfIconic();
    // The window must not be attached already: GroupWndProc would then be saved as its own
    // predecessor and CallWindowProc would call it without end.
    g_pfnGroupProc = WNDPROC(SetWindowLong(m_hWndGroup, GWL_WNDPROC, GroupWndProc));
    // The class icon is shared by all windows of the class. Saving it again for a second link
    // would overwrite the saved handle with the 0 set here.
    if (g_nSubclassed == 0) {
        g_hClassIconSaved = HICON(SetClassWord(m_hWndGroup, GCW_HICON, 0));
        if (IsIconic(m_hWndGroup))
            ::InvalidateRect(m_hWndGroup, NULL, TRUE);
    }
    g_nSubclassed += 1;
}

GroupWindowLink::~GroupWindowLink()
{
    g_nSubclassed -= 1;
    if (g_nSubclassed == 0) {
        if (IsIconic(m_hWndGroup))
            ::InvalidateRect(m_hWndGroup, NULL, TRUE);
        SetClassWord(m_hWndGroup, GCW_HICON, g_hClassIconSaved.get().value());
    }
    SetWindowLong(m_hWndGroup, GWL_WNDPROC, g_pfnGroupProc);
    // The property goes before the atom that names it is deleted.
    RemoveProp(m_hWndGroup, MAKEINTATOM(g_atomIcon));
    if (g_nSubclassed == 0)
        GlobalDeleteAtom(g_atomIcon);
    InvalidateIfIconic();
}

void GroupWindowLink::InvalidateIfIconic()
{
    if (IsIconic(m_hWndGroup))
        ::InvalidateRect(m_hWndGroup, NULL, TRUE);
}

CGroupWindowArray::~CGroupWindowArray()
{
    DetachAll();
}

int CGroupWindowArray::AttachWindow(HWND hWnd, CGroupEntry* pEntry)
{
    // The slot and the link's memory are had before the window changes, so that a failed
    // allocation leaves no window half attached.
    int nIndex = GetSize();
    SetAtGrow(nIndex, nullptr);
    void* pMemory;
    try {
        pMemory = ::operator new(sizeof(GroupWindowLink));
    } catch (...) {
        RemoveAt(nIndex);
        throw;
    }
    // Built in place in memory from operator new, so the plain delete in DetachAt and DetachAll
    // fits it.
    SetAt(nIndex, new (pMemory) GroupWindowLink(hWnd, pEntry));
    return nIndex;
}

int CGroupWindowArray::IndexOf(HWND hWnd) const
{
    for (int i = 0; i < GetSize(); i++)
        if (GetLink(i)->m_hWndGroup == hWnd)
            return i;
    return -1;
}

// The links behind nIndex move down by one, so indexes obtained earlier for them no longer hold.
void CGroupWindowArray::DetachAt(int nIndex)
{
    delete GetLink(nIndex);
    RemoveAt(nIndex, 1);
}

void CGroupWindowArray::DetachAll()
{
    for (int i = 0; i < GetSize(); i++)
        delete GetLink(i);
    RemoveAll();
}

void CGroupWindowArray::ReapplyIcon()
{
    for (int i = 0; i < GetSize(); i++) {
        GroupWindowLink* pLink = GetLink(i);
        SetProp(pLink->m_hWndGroup, MAKEINTATOM(g_atomIcon), ToHandle(pLink->m_pEntry->GetIcon()));
        pLink->InvalidateIfIconic();
    }
}

BOOL IsGroupWindowAttached(HWND hWnd)
{
    if (WNDPROC(GetWindowLong(hWnd, GWL_WNDPROC)) == WNDPROC(GroupWndProc))
        return TRUE;
    // The property still tells when another procedure has been laid over GroupWndProc. The count
    // is tested first because the atom is valid only while links exist.
    return g_nSubclassed > 0 && GetProp(hWnd, MAKEINTATOM(g_atomIcon));
}

BOOL IsProgmanGroupWindow(HWND hWnd)
{
    char szClass[16];
    return GetClassName(hWnd, szClass, sizeof szClass) != 0 && lstrcmp(szClass, "PMGroup") == 0;
}
