// Private messages from the Program Manager link to the main window. wParam is the group
// window's handle, lParam is 0.
#pragma once

#include "win16/win16.h"

#define WM_GROUPCREATED (WM_USER + 0)    // posted: the window has its title when it arrives
#define WM_GROUPDESTROYED (WM_USER + 1)  // sent: the window still exists while it is handled
