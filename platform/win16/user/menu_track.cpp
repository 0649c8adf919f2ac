// The menu loop: a modal loop inside DefWindowProc's WM_SYSCOMMAND (SC_MOUSEMENU for a
// press on the bar or the system-menu box, SC_KEYMENU for Alt, F10 and access keys). It
// takes the task's keys and mouse messages itself and dispatches everything else, so other
// windows go on painting and other tasks run while it waits.
//
// The owner hears WM_INITMENU when the loop starts, WM_INITMENUPOPUP before each popup
// opens, WM_MENUSELECT whenever the selection moves (and with 0xFFFF, 0 when the loop
// ends), and, after the loop, WM_COMMAND (WM_SYSCOMMAND for the system menu) for a chosen
// item. As on Windows 3.1 the command is posted, so that the menu is gone before the
// program acts on it. Greyed and disabled items can be selected but never chosen.
#include "win16/user/menu_internal.h"
#include "win16/user/modal_loop.h"

#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/codepage.h"
#include "win16/kernel/instance.h"

#include <algorithm>
#include <cctype>

namespace win16::user {

namespace {

constexpr int kNone = -2;
constexpr int kSystem = -1;  // the system menu's place left of the bar's first item

struct KeyMenuState {
    bool altAlone = false;  // Alt went down and nothing else since
    bool f10 = false;
};

KeyMenuState& Keys() {
    static KeyMenuState state;
    return state;
}

bool IsMouseMessage(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST; }

// VK_A..VK_Z and VK_0..VK_9 are the capitals and digits; other keys (VK_F4 is 's') are not.
bool IsLetterOrDigitKey(WPARAM vk) { return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'); }

// The bar's first item is a maximised MDI child's system-menu box (its MDI client put it
// there): Alt+- opens it.
bool ChildBoxInBar(HMENU bar) {
    Menu* m = GetMenuObject(bar);
    return m && !m->items.empty() && m->items[0].IsPopup() && (m->items[0].flags & MF_BITMAP) &&
           m->items[0].bitmap == OBM_CLOSE;
}

struct Tracker {
    HWND owner;
    HMENU bar;        // the window's menu bar, 0 without one
    HMENU system;     // its system menu, 0 without WS_SYSMENU
    bool ownSystem = false;  // `system` was made for this loop
    int top = kNone;  // selected place: kSystem or a bar item
    HMENU popup;      // the open popup
    HWND popupWindow;
    int item = -1;    // selected item of the open popup
    bool done = false;
    DWORD startTime = 0;  // of the press that opened the system menu, for a double click
    bool startedOnSystemBox = false;
    WORD command = 0;
    bool systemCommand = false;

    bool Alive() {
        if (!IsWindow(owner) || CurrentTask().killed)
            done = true;
        return !done;
    }

    std::vector<int> Places() const {
        std::vector<int> places;
        if (system)
            places.push_back(kSystem);
        for (int i = 0; i < GetMenuItemCount(bar); ++i)
            places.push_back(i);
        return places;
    }

    void SetHilite(HMENU menu, int index, bool on) {
        Menu* m = GetMenuObject(menu);
        if (!m || index < 0 || std::size_t(index) >= m->items.size())
            return;
        UINT& flags = m->items[std::size_t(index)].flags;
        flags = on ? (flags | MF_HILITE) : (flags & ~MF_HILITE);
    }

    void MenuSelect(HMENU menu, int index) {
        Menu* m = GetMenuObject(menu);
        if (!m || index < 0 || std::size_t(index) >= m->items.size())
            return;
        const MenuItem& it = m->items[std::size_t(index)];
        UINT flags = (it.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR)) |
                     MF_HILITE | (menu == system ? MF_SYSMENU : 0);
        WPARAM id = it.IsPopup() ? it.popup.value() : it.id;
        SendMessage(owner, WM_MENUSELECT, id, MAKELPARAM(flags, menu.value()));
    }

    void RedrawBar() {
        if (Window* w = Get(owner))
            PaintMenuBar(w);
    }

    void ClosePopup() {
        if (popup) {
            SetHilite(popup, item, false);
            if (Menu* m = GetMenuObject(popup))
                m->window = HWND();
        }
        if (popupWindow)
            DestroyWindow(popupWindow);
        popup = HMENU();
        popupWindow = HWND();
        item = -1;
    }

    void SelectTop(int place) {
        if (place == top)
            return;
        ClosePopup();
        if (top >= 0)
            SetHilite(bar, top, false);
        top = place;
        if (top >= 0)
            SetHilite(bar, top, true);
        RedrawBar();
        if (top == kSystem)
            SendMessage(owner, WM_MENUSELECT, system.value(),
                        MAKELPARAM(MF_POPUP | MF_HILITE | MF_SYSMENU, system.value()));
        else if (top >= 0)
            MenuSelect(bar, top);
    }

    // The popup of the selected place: its own popup menu, or the system menu.
    HMENU PopupOfTop() const {
        if (top == kSystem)
            return system;
        return top >= 0 ? GetSubMenu(bar, top) : HMENU();
    }

    POINT PopupPosition() {
        Window* w = Get(owner);
        nonclient::Layout l = nonclient::ComputeLayout(FrameOf(w));
        if (top == kSystem) {
            if (w->style & WS_MINIMIZE) {
                RECT r = WindowRectScreen(w);
                return {r.left, r.bottom};
            }
            RECT box = l.sysMenu.right > l.sysMenu.left ? l.sysMenu : l.inner;
            return {box.left, INT16(box.bottom + 1)};
        }
        std::vector<RECT> rects = MenuBarItemRects(w);
        RECT r = std::size_t(top) < rects.size() ? rects[std::size_t(top)] : l.menuBar;
        return {r.left, INT16(l.menuBar.bottom + 1)};
    }

    void OpenPopup(bool selectFirst) {
        HMENU menu = PopupOfTop();
        if (!menu || menu == popup)
            return;
        ClosePopup();
        if (top == kSystem)
            UpdateSystemMenu(menu, Get(owner));
        SendMessage(owner, WM_INITMENUPOPUP, menu.value(),
                    MAKELPARAM(WORD(top == kSystem ? 0 : top), top == kSystem ? TRUE : FALSE));
        if (!Alive() || !GetMenuObject(menu) || menu != PopupOfTop())
            return;
        SIZE size = PopupMenuSize(menu);
        RECT frame{0, 0, size.cx, size.cy};
        AdjustWindowRect(&frame, WS_POPUP | WS_BORDER, FALSE);
        int cx = frame.right - frame.left, cy = frame.bottom - frame.top;
        POINT at = PopupPosition();
        const Surface& s = Screen();
        int x = std::max(0, std::min<int>(at.x, s.width - cx));
        int y = at.y + cy > s.height ? std::max(0, int(at.y) - cy - GetSystemMetrics(SM_CYMENU)) : int(at.y);
        HWND window;
        {
            // The popup is the platform's window, whichever program's menu it shows.
            ScopedInstanceData system(HostInstanceData());
            window = CreateWindow(kPopupMenuClass, "", WS_POPUP | WS_BORDER, x, y, cx, cy, owner,
                                  HMENU(), HINSTANCE(), nullptr);
        }
        if (!window)
            return;
        SetWindowWord(window, 0, menu.value());
        popup = menu;
        popupWindow = window;
        GetMenuObject(menu)->window = window;
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        UpdateWindow(window);
        if (selectFirst)
            SelectItem(NextItem(-1, +1));
    }

    int ItemCount() const { return std::max(0, GetMenuItemCount(popup)); }

    int NextItem(int from, int step) const {
        Menu* m = GetMenuObject(popup);
        int n = ItemCount();
        if (!m || n == 0)
            return -1;
        int i = from;
        for (int k = 0; k < n; ++k) {
            i = (i + step + n) % n;
            if (from < 0 && step < 0 && k == 0)
                i = n - 1;
            if (!m->items[std::size_t(i)].IsSeparator())
                return i;
        }
        return -1;
    }

    void SelectItem(int index) {
        if (index == item || !popup)
            return;
        SetHilite(popup, item, false);
        item = index;
        SetHilite(popup, item, true);
        if (popupWindow) {
            InvalidateRect(popupWindow, nullptr, TRUE);
            UpdateWindow(popupWindow);
        }
        if (item >= 0)
            MenuSelect(popup, item);
    }

    void Choose(HMENU menu, int index) {
        Menu* m = GetMenuObject(menu);
        if (!m || index < 0 || std::size_t(index) >= m->items.size())
            return;
        const MenuItem& it = m->items[std::size_t(index)];
        if (it.IsSeparator() || it.Inactive())
            return;
        if (it.IsPopup()) {
            if (menu == bar)
                OpenPopup(true);
            return;
        }
        command = it.id;
        systemCommand = menu == system;
        done = true;
    }

    // Access keys: the letter after 0x1E or the half-width kana after 0x1F.
    void AccessKey(BYTE character) {
        if (popup) {
            Menu* m = GetMenuObject(popup);
            for (std::size_t i = 0; m && i < m->items.size(); ++i)
                if (MatchesAccessKey(m->items[i].text, character)) {
                    SelectItem(int(i));
                    Choose(popup, int(i));
                    return;
                }
            return;
        }
        if (character == ' ' && system) {
            SelectTop(kSystem);
            OpenPopup(true);
            return;
        }
        if (character == '-' && ChildBoxInBar(bar)) {
            SelectTop(0);
            if (Alive())
                OpenPopup(true);
            return;
        }
        Menu* m = GetMenuObject(bar);
        for (std::size_t i = 0; m && i < m->items.size(); ++i)
            if (MatchesAccessKey(m->items[i].text, character)) {
                SelectTop(int(i));
                if (Alive()) {
                    if (GetSubMenu(bar, int(i)))
                        OpenPopup(true);
                    else
                        Choose(bar, int(i));
                }
                return;
            }
    }

    // Whether the key was the loop's: a key it does not use may make a character.
    bool Key(UINT message, WPARAM vk) {
        std::vector<int> places = Places();
        switch (vk) {
        case VK_LEFT:
        case VK_RIGHT: {
            if (places.empty())
                return true;
            auto it = std::find(places.begin(), places.end(), top);
            int at = it == places.end() ? 0 : int(it - places.begin());
            int n = int(places.size());
            at = (at + (vk == VK_RIGHT ? 1 : n - 1)) % n;
            bool wasOpen = popup.value() != 0;
            SelectTop(places[std::size_t(at)]);
            if (wasOpen && Alive())
                OpenPopup(true);
            return true;
        }
        case VK_UP:
        case VK_DOWN:
            if (!popup)
                OpenPopup(true);
            else
                SelectItem(NextItem(item, vk == VK_DOWN ? +1 : -1));
            return true;
        case VK_RETURN:
            if (popup) {
                Choose(popup, item);
            } else if (top >= 0 || top == kSystem) {
                if (PopupOfTop())
                    OpenPopup(true);
                else
                    Choose(bar, top);
            }
            return true;
        case VK_ESCAPE:
            // A popup closes back to its bar item; on the bar, the loop ends.
            if (popup && (bar || top != kSystem))
                ClosePopup();
            else
                done = true;
            return true;
        case VK_MENU:
        case VK_F10:
            done = true;
            return true;
        }
        // A system key comes with Alt held or when no window has the focus: no character
        // follows it, so the key itself names the access key.
        if (message == WM_SYSKEYDOWN && IsLetterOrDigitKey(vk)) {
            AccessKey(BYTE(std::tolower(int(vk))));
            return true;
        }
        return false;
    }

    // Where a screen point lies: a popup item (index, place -1), a bar place, or nothing.
    struct Hit {
        int item = -1;
        int place = kNone;
    };
    Hit HitTest(POINT pt) {
        Hit hit;
        if (Window* p = Get(popupWindow)) {
            RECT client = ClientRectScreen(p);
            if (PtInRect(&client, pt)) {
                std::vector<RECT> rects = PopupItemRects(popup);
                for (std::size_t i = 0; i < rects.size(); ++i) {
                    RECT r = rects[i];
                    OffsetRect(&r, client.left, client.top);
                    if (PtInRect(&r, pt))
                        hit.item = int(i);
                }
                return hit;
            }
        }
        Window* w = Get(owner);
        std::vector<RECT> rects = MenuBarItemRects(w);
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (PtInRect(&rects[i], pt))
                hit.place = int(i);
        if (system) {
            nonclient::Layout l = nonclient::ComputeLayout(FrameOf(w));
            if (PtInRect(&l.sysMenu, pt) || ((w->style & WS_MINIMIZE) && PtInRect(&l.window, pt)))
                hit.place = kSystem;
        }
        return hit;
    }

    void Mouse(UINT message, POINT pt, DWORD time) {
        Hit hit = HitTest(pt);
        bool down = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
                    message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK;
        bool up = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
        if (down) {
            // A double click on the system-menu box closes the window.
            // On an icon, whose system menu a click opened, it opens the window instead.
            Window* w = Get(owner);
            const WORD doubled = w && (w->style & WS_MINIMIZE) ? SC_RESTORE : SC_CLOSE;
            if (hit.place == kSystem && top == kSystem && startedOnSystemBox &&
                time - startTime < kDoubleClickTime &&
                !(GetMenuState(system, doubled, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED))) {
                command = doubled;
                systemCommand = true;
                done = true;
                return;
            }
            if (hit.place != kNone) {
                if (hit.place == top && popup) {
                    done = true;  // a second press on an open item closes the menu
                    return;
                }
                SelectTop(hit.place);
                if (Alive())
                    OpenPopup(false);
            } else if (hit.item >= 0) {
                SelectItem(hit.item);
            } else if (!InPopupWindow(pt)) {
                done = true;  // a press outside the menu ends it
            }
            return;
        }
        if (message == WM_MOUSEMOVE) {
            if (hit.place != kNone && hit.place != top && (popup || (GetKeyState(VK_LBUTTON) < 0))) {
                SelectTop(hit.place);
                if (Alive())
                    OpenPopup(false);
            } else if (hit.item >= 0) {
                SelectItem(hit.item);
            }
            return;
        }
        if (up) {
            if (hit.item >= 0)
                Choose(popup, hit.item);
            else if (hit.place >= 0 && !GetSubMenu(bar, hit.place))
                Choose(bar, hit.place);
        }
    }

    bool InPopupWindow(POINT pt) const {
        Window* p = Get(popupWindow);
        if (!p)
            return false;
        RECT r = WindowRectScreen(p);
        return PtInRect(&r, pt) != FALSE;
    }

    // A message of the loop: keys and the mouse are the menu's, the rest the program's.
    bool Take(MSG& m) {
        switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Another key (a letter) gives its character, which comes next.
            if (!Key(m.message, m.wParam) && !done)
                TranslateMessage(&m);
            return true;
        case WM_CHAR:
            AccessKey(BYTE(m.wParam));
            return true;
        case WM_SYSCHAR:
            // A letter with Alt came as its key already (its translation, or a keyboard
            // that sends the character too, must not choose twice); a kana comes only
            // as the character.
            if (cp932::IsHalfWidthKana(BYTE(m.wParam)))
                AccessKey(BYTE(m.wParam));
            return true;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return true;
        }
        if (IsMouseMessage(m.message)) {
            Mouse(m.message, m.pt, m.time);
            return true;
        }
        // What the loop does not take is the program's: dispatched as its own loop
        // would, not as from DefWindowProc.
        Task& task = CurrentTask();
        int depth = task.defProcDepth;
        task.defProcDepth = 0;
        TranslateMessage(&m);
        DispatchMessage(&m);
        task.defProcDepth = depth;
        return true;
    }

    void Run() {
        // Every mouse message comes to the owner, wherever the mouse is.
        SetCapture(owner);
        ModalLoop loop;
        loop.hwnd = owner;
        loop.filter = MSGF_MENU;
        loop.idleOwner = owner;
        loop.idleCode = MSGF_MENU;
        loop.idleWindow = [this] { return popupWindow; };
        loop.done = [this] { return done; };
        loop.take = [this](MSG& m) { return Take(m); };
        ModalResult ran = RunModalLoop(loop);
        if (ran.quit && !CurrentTask().killed)
            PostQuitMessage(ran.quitCode);
        Alive();  // a loop that ended with its owner or its task is done
    }

    void Finish() {
        ClosePopup();
        if (top >= 0)
            SetHilite(bar, top, false);
        top = kNone;
        if (IsWindow(owner)) {
            RedrawBar();
            if (GetCapture() == owner)
                ReleaseCapture();
            SendMessage(owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
        }
        if (ownSystem)
            DestroyMenu(system);
        if (command && IsWindow(owner))
            PostMessage(owner, systemCommand ? WM_SYSCOMMAND : WM_COMMAND, command, 0);
    }
};

bool g_inMenuLoop = false;

enum class Start { Mouse, Keyboard, AccessKey };

void TrackMenu(HWND hwnd, Start how, POINT pt, BYTE character) {
    Window* w = Get(hwnd);
    if (!w || g_inMenuLoop)
        return;
    Tracker t;
    t.owner = hwnd;
    t.bar = (w->style & WS_MINIMIZE) ? HMENU() : GetMenu(hwnd);
    if (w->style & WS_SYSMENU) {
        t.system = OwnSystemMenu(hwnd);
        if (!t.system) {
            t.system = CreateSystemMenuFor(w);
            t.ownSystem = true;
        }
    }
    if (!t.bar && !t.system)
        return;
    // An access key that names nothing starts no loop.
    if (how == Start::AccessKey) {
        bool any = (character == ' ' && t.system) || (character == '-' && ChildBoxInBar(t.bar));
        for (int i = 0; !any && i < GetMenuItemCount(t.bar); ++i) {
            char text[256];
            GetMenuString(t.bar, UINT(i), text, sizeof text, MF_BYPOSITION);
            any = MatchesAccessKey(text, character);
        }
        if (!any) {
            if (t.ownSystem)
                DestroyMenu(t.system);
            return;
        }
    }
    g_inMenuLoop = true;
    SendMessage(hwnd, WM_INITMENU, (t.bar ? t.bar : t.system).value(), 0);
    if (t.Alive()) {
        switch (how) {
        case Start::Mouse:
            t.Mouse(WM_LBUTTONDOWN, pt, DWORD(GetMessageTime()));
            t.startedOnSystemBox = t.top == kSystem;
            t.startTime = DWORD(GetMessageTime());
            break;
        case Start::Keyboard:
            t.SelectTop(t.bar ? 0 : kSystem);
            if (!t.bar && t.Alive())
                t.OpenPopup(true);
            break;
        case Start::AccessKey:
            t.AccessKey(character);
            break;
        }
    }
    if (t.Alive())
        t.Run();
    t.Finish();
    g_inMenuLoop = false;
}

LRESULT SendToTop(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* top = TopLevelOf(Get(hwnd));
    return top ? SendMessage(top->hwnd, msg, wParam, lParam) : 0;
}

}  // namespace

void KeyUsedElsewhere() { Keys() = KeyMenuState(); }
void ResetMenuKeys() { Keys() = KeyMenuState(); }

bool MenuDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    Window* w = Get(hwnd);
    if (!w)
        return false;
    switch (msg) {
    case WM_NCLBUTTONDOWN:
        if (wParam != HTMENU && wParam != HTSYSMENU)
            return false;
        if (Window* top = TopLevelOf(w); top && top->hwnd != ActiveWindow())
            SetActiveWindow(top->hwnd);
        if (IsWindow(hwnd))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | wParam, lParam);
        return true;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MOUSEMENU) {
            TrackMenu(hwnd, Start::Mouse, POINT{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))}, 0);
            return true;
        }
        if ((wParam & 0xFFF0) == SC_KEYMENU) {
            // Alt+- on a child with a system menu (an MDI child) opens that menu; maximised,
            // the child's box is in its frame's bar.
            if (IsChildWindow(w) && LOWORD(lParam) == '-' && (w->style & WS_SYSMENU) &&
                !(w->style & WS_MAXIMIZE)) {
                TrackMenu(hwnd, Start::AccessKey, POINT{}, ' ');
                return true;
            }
            if (IsChildWindow(w)) {
                SendToTop(hwnd, msg, wParam, lParam);
                return true;
            }
            BYTE character = BYTE(LOWORD(lParam));
            TrackMenu(hwnd, character ? Start::AccessKey : Start::Keyboard, POINT{}, character);
            return true;
        }
        return false;
    case WM_KEYDOWN:
    case WM_KEYUP:
        Keys() = KeyMenuState();
        return false;
    case WM_SYSKEYDOWN:
        Keys().altAlone = wParam == VK_MENU && !(lParam & (1L << 30));
        Keys().f10 = wParam == VK_F10;
        if (wParam == VK_F4 && IsChildWindow(w)) {
            SendToTop(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        // The keyboard sends no character with Alt: the key names the access key.
        if ((lParam & (1L << 29)) && (IsLetterOrDigitKey(wParam) || wParam == VK_SPACE)) {
            SendToTop(hwnd, WM_SYSCOMMAND, SC_KEYMENU, std::tolower(int(wParam)));
            return true;
        }
        return false;
    case WM_SYSKEYUP: {
        // Another key's release in between means Alt was not pressed alone.
        bool open = (wParam == VK_MENU && Keys().altAlone) || (wParam == VK_F10 && Keys().f10);
        Keys() = KeyMenuState();
        if (open)
            SendToTop(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return open;
    }
    case WM_SYSCHAR:
        // Alt+-: the system menu of the nearest child that has one (the MDI child the focus
        // is in), else nothing.
        if (wParam == '-') {
            for (Window* c = w; c && IsChildWindow(c); c = c->parent)
                if (c->style & WS_SYSMENU) {
                    SendMessage(c->hwnd, WM_SYSCOMMAND, SC_KEYMENU, '-');
                    return true;
                }
            return false;
        }
        // A half-width kana that arrives as the character with Alt.
        if (cp932::IsHalfWidthKana(BYTE(wParam))) {
            SendToTop(hwnd, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(BYTE(wParam)));
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace win16::user
