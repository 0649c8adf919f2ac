// A window's non-client area in the Windows 3.1 look: its geometry, hit testing and drawing
// in one stateless place, so that the window manager's hit testing and painting cannot
// disagree. The shapes it is drawn with come from win16/gdi/theme.h.
#pragma once

#include "win16/gdi/theme.h"
#include "win16/types.h"

#include <string>

namespace win16::nonclient {

struct FrameInfo {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT window{};        // the window's rectangle, screen coordinates
    bool active = false;  // caption drawn in the active colours
    bool hasMenu = false; // a menu bar sits under the caption (ignored for WS_CHILD)
    std::string title;    // code page 932
    theme::ScrollBarState vscroll;  // used when the style has WS_VSCROLL
    theme::ScrollBarState hscroll;  // used when the style has WS_HSCROLL
};

// Every part of the non-client area, screen coordinates; an absent part is an empty rect.
struct Layout {
    RECT window{};
    RECT inner{};     // inside the frame or border: caption, menu bar, scroll bars and client
    RECT caption{};   // the title bar without its bottom line
    RECT sysMenu{};   // system-menu box (WS_SYSMENU with a caption)
    RECT minBox{};    // WS_MINIMIZEBOX
    RECT maxBox{};    // WS_MAXIMIZEBOX
    RECT title{};     // where the title text is centred
    RECT menuBar{};   // the menu bar without its bottom line; the menu code draws into it
    RECT vscroll{};   // the vertical scroll bar with its outline
    RECT hscroll{};
    RECT sizeBox{};   // the corner between two scroll bars
    RECT client{};
    int frameWidth = 0;  // 0, 1 (WS_BORDER), SM_CXDLGFRAME or SM_CXFRAME
    bool thickFrame = false;
    bool dialogFrame = false;
};

Layout ComputeLayout(const FrameInfo& frame);

// The client rectangle, screen coordinates, for a window of that style and rectangle.
// A minimised window's client area is its whole rectangle.
RECT ClientRect(const FrameInfo& frame);
// One of the HT* codes of WM_NCHITTEST for a screen point.
int HitTest(const FrameInfo& frame, POINT screen);
// Draws the frame, caption and boxes into a DC whose origin is the window's top left corner.
void DrawFrame(HDC windowDC, const FrameInfo& frame);
// The boxes of a caption, also for the menu bar of a maximised MDI child. `box` is the
// Layout's rectangle (sysMenu, minBox or maxBox, in the DC's coordinates); pressed while
// the mouse holds it down.
enum class CaptionBox { SysMenu, ChildSysMenu, Minimize, Maximize, Restore };
void DrawCaptionBox(HDC dc, const RECT& box, CaptionBox kind, bool pressed);
// The title under a minimised window, centred below its 36 x 36 rectangle (screen coords),
// wrapped at blanks to the icon spacing. An active title is drawn on the caption colour; an
// inactive one is drawn transparently, so the caller erases what lies beneath first.
void DrawIconTitle(HDC screenDC, const RECT& iconRect, const std::string& title, bool active);
// Where DrawIconTitle draws, for invalidating and hit testing (screen coordinates).
RECT IconTitleRect(const RECT& iconRect, const std::string& title);

}  // namespace win16::nonclient
