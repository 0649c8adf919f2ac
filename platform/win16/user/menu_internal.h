// Menus inside the window manager: the menu objects, their drawing and the menu loop, shared
// by the menu files and the few places of the window manager that call them.
#pragma once

#include "win16/gdi/region.h"
#include "win16/user/internal.h"

#include <string>
#include <vector>

namespace win16::user {

struct MenuItem {
    UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, MF_HILITE...
    WORD id = 0;     // the command; 0 for popups and separators
    HMENU popup;     // with MF_POPUP
    std::string text;
    WORD bitmap = 0;  // with MF_BITMAP: OBM_CLOSE or OBM_RESTORE (the only bitmaps drawn)
    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool Inactive() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu {
    std::vector<MenuItem> items;
    bool isPopup = false;
    std::string creator;  // module counted for it (Held::Menu)
    HWND window;          // the popup window showing it while the menu loop runs
};

// ---- objects (menu.cpp) ---------------------------------------------------------------
Menu* GetMenuObject(HMENU menu);
// A popup menu made by the platform for the menu loop (counted against SYSTEM).
HMENU CreateSystemMenuFor(const Window* w);
// Sets the system menu's states from the window's style (Restore, Minimise, Maximise).
void UpdateSystemMenu(HMENU menu, const Window* w);
// The window's own system menu copy, if GetSystemMenu made one.
HMENU OwnSystemMenu(HWND hwnd);
// The window's menu bar and system menu copy go with it (win.cpp).
void DestroyWindowMenus(Window* w);
std::vector<MenuItemInfo> DescribeMenuBar(const Window* w);  // for the state dump
void ResetMenus();  // also forgets the accelerator tables (win.cpp's reset)
void ResetAccelerators();
bool MatchesAccessKey(const std::string& text, BYTE character);

// ---- drawing (menu_draw.cpp) ----------------------------------------------------------
inline constexpr char kPopupMenuClass[] = "#32768";
void RegisterMenuClasses();  // the popup window class (sysclass.cpp)
// Rectangles of the menu bar's items, screen coordinates (empty for a window without one).
std::vector<RECT> MenuBarItemRects(const Window* w);
// Draws the items of the window's menu bar into a DC whose origin is the window's corner
// (after DrawFrame has drawn the bar's ground), and repaints the bar now.
void DrawMenuBarItems(HDC windowDC, const Window* w);
void PaintMenuBar(Window* w);
// The popup window's size for a menu, and the rectangle of each item in its client area.
SIZE PopupMenuSize(HMENU menu);
std::vector<RECT> PopupItemRects(HMENU menu);

// ---- the menu loop (menu_track.cpp) ---------------------------------------------------
// DefWindowProc's part for menus; true when it handled the message.
bool MenuDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
// A key or character was used up before DefWindowProc saw it (an accelerator): Alt held
// around it was not pressed alone.
void KeyUsedElsewhere();
void ResetMenuKeys();

// ---- painting.cpp ---------------------------------------------------------------------
Region VisibleRegion(const Window* w, bool clientOnly);

}  // namespace win16::user
