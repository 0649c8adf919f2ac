// MDI inside the platform: what the window manager needs to set up the "MDIClient" class,
// and the icon arrangement rule that MDI clients follow.
#pragma once

#include "win16/types.h"

namespace win16 {

// Registers the system class "MDIClient". The window manager calls it with its other
// system classes at platform start and after every reset; false when it is registered.
bool RegisterMdiClientClass();

// The class's window procedure (public so that tests can name it in expected traces).
LRESULT CALLBACK MdiClientWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace mdi {

// Minimised children sit in cells of a grid that fills the client from its bottom left
// corner: SM_CXICONSPACING wide and SM_CYICONSPACING high (72 x 72), as many to a row as
// the client's width holds (at least one), rows going upward. The icon window (36 x 36:
// the 32 x 32 icon and 2 pixels round it) lies centred across its cell, 2 pixels below the
// cell's top, which leaves the rest of the cell for the title under it.
//
// The top left corner, in client coordinates, of the icon window in cell `slot` (0 is the
// bottom left cell, counting along the row first) of a client `clientWidth` by
// `clientHeight` pixels.
POINT IconSlotPosition(int slot, int clientWidth, int clientHeight);

}  // namespace mdi
}  // namespace win16
