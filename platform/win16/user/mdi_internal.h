// MDI inside the platform: what the window manager needs to set up the "MDIClient" class.
//
// Minimised children are placed by the window manager's icon rule (ShowWindow and
// ArrangeIconicWindows, the same for the desktop and for an MDI client): cells of
// SM_CXICONSPACING x SM_CYICONSPACING filling the client from its bottom left corner, rows
// going upward. WM_MDIICONARRANGE, WM_MDICASCADE and WM_MDITILE arrange the icons that way.
#pragma once

#include "win16/types.h"

namespace win16 {

// Registers the system class "MDIClient"; false when it is registered already.
bool RegisterMdiClientClass();

// The class's window procedure.
LRESULT CALLBACK MdiClientWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace user {
// The window manager's hook for its system classes (it calls it when MDI is linked in).
void RegisterMdiClasses();
}  // namespace user

}  // namespace win16
