// The colours a control paints with (its parent's answer to WM_CTLCOLOR, set into the DC),
// and the height of its font's lines.
#pragma once

#include "win16/types.h"

namespace win16 {

// The brush the parent gives for a control of the kind (CTLCOLOR_*), with the parent's text
// and background colours left in the DC; 0 when there is no parent or it gives none.
HBRUSH AskControlColors(HWND parent, HWND control, HDC dc, int kind);
// As AskControlColors, but a control without an answer gets the window colours and the
// COLOR_WINDOW + 1 system brush.
HBRUSH ControlColors(HWND parent, HWND control, HDC dc, int kind);

// The height of a line of the font (0: the system font) in the control's DC; 16, the
// system font's, when no DC can be had.
int ControlFontHeight(HWND control, HFONT font);

}  // namespace win16
