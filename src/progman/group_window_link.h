// The icon override of Program Manager's group windows: each attached group window carries
// GroupWndProc and, in a property named by a global atom, the icon it shows when minimised.
// While any window is attached the group class icon is none, so the platform leaves the
// drawing of minimised group windows to their procedure.
#pragma once

#include "afx/afxwin.h"
#include "win16/kernel/instance.h"

class CGroupEntry;

#define GROUP_ICON_PROPERTY "Kestrilon:PMChild:Icon"

// Live links over all entries; the atom and the cleared class icon are taken by the first
// link and given back by the last.
extern win16::Global<INT16> g_nSubclassed;
extern win16::Global<ATOM> g_atomIcon;
extern win16::Global<WNDPROC> g_pfnGroupProc;       // Program Manager's group window procedure
extern win16::Global<HICON> g_hClassIconSaved;      // and its class icon

LRESULT CALLBACK GroupWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The attachment of one group window: the constructor changes the window, the destructor
// restores it.
class GroupWindowLink {
public:
    GroupWindowLink(HWND hWnd, CGroupEntry* pEntry);
    ~GroupWindowLink();
    GroupWindowLink(const GroupWindowLink&) = delete;
    GroupWindowLink& operator=(const GroupWindowLink&) = delete;

    void InvalidateIfIconic();

    HWND m_hWndGroup;
    CGroupEntry* m_pEntry;
};

// The links of one entry in the order of their attachment; the array owns them.
class CGroupWindowArray : public CPtrArray {
public:
    CGroupWindowArray() = default;
    ~CGroupWindowArray() override;

    int AttachWindow(HWND hWnd, CGroupEntry* pEntry);
    int IndexOf(HWND hWnd) const;
    void DetachAt(int nIndex);
    void DetachAll();
    void ReapplyIcon();

    GroupWindowLink* GetLink(int nIndex) const { return static_cast<GroupWindowLink*>(GetAt(nIndex)); }
};

// Whether a window carries GroupWndProc or the icon property already (attached to some
// entry), so that it is never attached twice.
BOOL IsGroupWindowAttached(HWND hWnd);
// Whether a window is one of Program Manager's group windows (class "PMGroup").
BOOL IsProgmanGroupWindow(HWND hWnd);
