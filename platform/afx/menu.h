// CMenu: the object that stands for a menu handle. Handlers of WM_INITMENUPOPUP receive
// one; the menu operations themselves are the platform's.
#pragma once

#include "afx/object.h"
#include "afx/winconst.h"

class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu() = default;
    ~CMenu() override = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu;

    HMENU GetSafeHmenu() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU hMenu);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    void SetTempHandle(HMENU h) { m_hMenu = h; }  // for the handle map
};
