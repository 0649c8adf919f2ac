/*
 * Binds CMenu objects to menu handles through the module state's handle map, changing object and
 * map together.
 */
#include "afx/menu.h"

#include "afx/state.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu* CMenu::FromHandle(HMENU hMenu) { return AfxGetModuleState()->m_mapHMENU.FromHandle(hMenu); }

CMenu* AfxMenuFromHandle(HMENU hMenu) { return CMenu::FromHandle(hMenu); }

BOOL CMenu::Attach(HMENU hMenu) {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    // Handle and object pair one to one: a null handle, an object already bound or a handle
    // already taken changes nothing.
    if (!hMenu || m_hMenu || s->m_mapHMENU.LookupPermanent(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    s->m_mapHMENU.SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    if (h)
        AfxGetModuleState()->m_mapHMENU.RemovePermanent(h, this);
    m_hMenu = HMENU();
    return h;
}
