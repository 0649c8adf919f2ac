// The Windows 3.1 look of a window's non-client area, in one stateless place, so that the
// window manager's hit testing and painting cannot disagree.
#pragma once

#include "win16/types.h"

#include <string>

namespace win16::theme {

struct FrameInfo {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT window{};        // the window's rectangle, screen coordinates
    bool active = false;  // caption drawn in the active colours
    bool hasMenu = false; // a menu bar sits under the caption
    std::string title;    // code page 932
};

// The client rectangle, screen coordinates, for a window of that style and rectangle.
RECT ClientRect(const FrameInfo& frame);
// One of the HT* codes of WM_NCHITTEST for a screen point.
int HitTest(const FrameInfo& frame, POINT screen);
// Draws the frame, caption and boxes into a DC whose origin is the window's top left corner.
void DrawFrame(HDC windowDC, const FrameInfo& frame);
// The title under a minimised window, centred below its 36 x 36 rectangle (screen coords).
void DrawIconTitle(HDC screenDC, const RECT& iconRect, const std::string& title, bool active);

}  // namespace win16::theme
