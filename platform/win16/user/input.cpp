// The system queue: keys, characters and mouse events from the host, turned into messages
// for the right window one at a time, each after the previous one has been handled.
#include "win16/user/internal.h"

#include "win16/kernel/kernel.h"

#include <cstdlib>
#include <deque>

namespace win16::user {

namespace {

struct RawEvent {
    enum class Kind { Key, Char, Move, Button } kind;
    WORD code = 0;  // virtual key or character
    bool down = false;
    MouseButton button = MouseButton::Left;
    POINT pt;
};

struct InputState {
    std::deque<RawEvent> queue;
    BYTE keys[256] = {};  // 0x80 down, 0x01 toggled
    POINT cursor;
    // The last button press, for double clicks.
    HWND lastHwnd;
    UINT lastMessage = 0;
    DWORD lastTime = 0;
    POINT lastPt;
    bool lastWasDouble = false;
};

InputState& In() {
    static InputState state;
    return state;
}

void Post(Window* w, UINT message, WPARAM wParam, LPARAM lParam, POINT pt) {
    Task* task = FindTask(w->task);
    if (!task || task->state == TaskState::Ended)
        return;
    MSG m;
    m.hwnd = w->hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    m.pt = pt;
    Trace(TraceEvent::Kind::Post, m.hwnd, message, wParam, lParam);
    task->input.push_back(m);
}

WPARAM MouseKeys() {
    const BYTE* k = In().keys;
    WPARAM w = 0;
    if (k[VK_LBUTTON] & 0x80) w |= MK_LBUTTON;
    if (k[VK_RBUTTON] & 0x80) w |= MK_RBUTTON;
    if (k[VK_MBUTTON] & 0x80) w |= MK_MBUTTON;
    if (k[VK_SHIFT] & 0x80) w |= MK_SHIFT;
    if (k[VK_CONTROL] & 0x80) w |= MK_CONTROL;
    return w;
}

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// 1. The deepest shown window under the point, disabled ones included (their clicks are
// dropped, as Windows beeps at them); children of minimised windows are not looked at.
Window* WindowUnder(POINT pt) {
    for (Window* t : Desktop()->children) {
        if (!(t->style & WS_VISIBLE) || !Contains(WindowRectScreen(t), pt))
            continue;
        Window* w = t;
        for (bool deeper = true; deeper && !(w->style & WS_MINIMIZE) && !(w->style & WS_DISABLED);) {
            deeper = false;
            if (!Contains(ClientRectScreen(w), pt))
                break;
            for (Window* c : w->children)
                if ((c->style & WS_VISIBLE) && Contains(WindowRectScreen(c), pt)) {
                    w = c;
                    deeper = true;
                    break;
                }
        }
        return w;
    }
    return nullptr;
}

// 4b. Every ancestor of the window pressed hears of it (WM_PARENTNOTIFY with the button's
// WM_xBUTTONDOWN, also for a double click or a press on the frame), each with the point in
// its own client coordinates, up to the first child that asked not to tell its parent.
// An MDI client activates the child pressed this way.
void NotifyParents(HWND hwnd, UINT button, POINT screen) {
    for (Window* w = Get(hwnd); w && IsChildWindow(w) && !(w->exStyle & WS_EX_NOPARENTNOTIFY);) {
        HWND parent = w->parent->hwnd;
        POINT p = screen;
        ScreenToClient(parent, &p);
        SendMessage(parent, WM_PARENTNOTIFY, button, MAKELPARAM(WORD(p.x), WORD(p.y)));
        w = Get(parent);
    }
}

void DeliverKey(const RawEvent& e) {
    BYTE& state = In().keys[e.code & 0xFF];
    if (e.down) {
        if (!(state & 0x80))
            state ^= 0x01;
        state |= 0x80;
    } else {
        state &= BYTE(~0x80);
    }
    bool alt = (In().keys[VK_MENU] & 0x80) != 0;
    Window* target = Get(FocusWindow());
    bool sys = alt || e.code == VK_MENU || e.code == VK_F10;
    if (!target) {
        target = Get(ActiveWindow());
        sys = true;
    }
    if (!target)
        return;
    // Ctrl+Esc is the system's, whatever has the focus: the active window is asked to open
    // the task list instead of getting the key.
    if (e.down && e.code == VK_ESCAPE && (In().keys[VK_CONTROL] & 0x80) && !alt) {
        if (Window* active = Get(ActiveWindow()))
            Post(active, WM_SYSCOMMAND, SC_TASKLIST, 0, In().cursor);
        return;
    }
    UINT message = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    DWORD lParam = 1;
    if (alt)
        lParam |= 1u << 29;
    if (!e.down)
        lParam |= 3u << 30;
    Post(target, message, e.code, LPARAM(lParam), In().cursor);
}

void DeliverChar(const RawEvent& e) {
    bool alt = (In().keys[VK_MENU] & 0x80) != 0;
    Window* target = Get(FocusWindow());
    if (!target) {
        if (!alt)
            return;
        target = Get(ActiveWindow());
    }
    if (!target)
        return;
    Post(target, alt ? WM_SYSCHAR : WM_CHAR, e.code, LPARAM(alt ? (1 | (1u << 29)) : 1), In().cursor);
}

void DeliverMouse(const RawEvent& e) {
    InputState& s = In();
    s.cursor = e.pt;
    UINT base = 0;  // the button's WM_xBUTTONDOWN
    BYTE vk = 0;
    if (e.kind == RawEvent::Kind::Button) {
        base = e.button == MouseButton::Left ? WM_LBUTTONDOWN
               : e.button == MouseButton::Right ? WM_RBUTTONDOWN
                                                : WM_MBUTTONDOWN;
        vk = e.button == MouseButton::Left ? VK_LBUTTON
             : e.button == MouseButton::Right ? VK_RBUTTON
                                              : VK_MBUTTON;
        if (e.down)
            s.keys[vk] |= 0x80;
        else
            s.keys[vk] &= BYTE(~0x80);
    }
    LPARAM screen = MAKELPARAM(WORD(e.pt.x), WORD(e.pt.y));

    // 2. Captured: everything goes to the capture window as client messages.
    HWND hwnd;
    int hit = HTCLIENT;
    if (Window* c = Get(GetCapture())) {
        hwnd = c->hwnd;
    } else {
        Window* w = WindowUnder(e.pt);
        if (!w)
            return;
        hwnd = w->hwnd;
        // 3. Hit testing asks the window itself.
        hit = int(INT16(SendMessage(hwnd, WM_NCHITTEST, 0, screen)));
        Window* cur = Get(hwnd);
        while (cur && hit == HTTRANSPARENT && IsChildWindow(cur)) {
            cur = cur->parent;
            hwnd = cur->hwnd;
            hit = int(INT16(SendMessage(hwnd, WM_NCHITTEST, 0, screen)));
            cur = Get(hwnd);
        }
        if (!cur || hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT)
            return;
        if (cur->style & WS_DISABLED)
            return;
    }
    Window* w = Get(hwnd);
    if (!w)
        return;
    POINT client = e.pt;
    ScreenToClient(hwnd, &client);
    LPARAM clientPos = MAKELPARAM(WORD(client.x), WORD(client.y));
    bool inClient = hit == HTCLIENT;

    if (e.kind == RawEvent::Kind::Move) {
        if (inClient)
            Post(w, WM_MOUSEMOVE, MouseKeys(), clientPos, e.pt);
        else
            Post(w, WM_NCMOUSEMOVE, WPARAM(hit), screen, e.pt);
        return;
    }

    UINT message = base + (e.down ? 0 : 1);
    if (e.down) {
        // 4. A press in a window other than the active one may activate it first.
        Window* top = TopLevelOf(w);
        if (!GetCapture() && top && hwnd != ActiveWindow()) {
            LRESULT r = SendMessage(hwnd, WM_MOUSEACTIVATE, top->hwnd.value(),
                                    MAKELPARAM(WORD(hit), WORD(base)));
            if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && Get(top->hwnd) &&
                top->hwnd != ActiveWindow())
                SetActiveInternal(top->hwnd, true);
            if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT)
                return;
            if (!(w = Get(hwnd)))
                return;
        }
        if (!GetCapture()) {
            NotifyParents(hwnd, base, e.pt);
            if (!(w = Get(hwnd)))
                return;
        }
        // 5. A second press soon at the same place in the same window: a double click.
        bool dbl = !s.lastWasDouble && s.lastHwnd == hwnd && s.lastMessage == base &&
                   GetTickCount() - s.lastTime < kDoubleClickTime &&
                   std::abs(e.pt.x - s.lastPt.x) <= 2 && std::abs(e.pt.y - s.lastPt.y) <= 2;
        if (dbl && inClient && !(w->cls && (w->cls->style & CS_DBLCLKS)))
            dbl = false;
        s.lastHwnd = hwnd;
        s.lastMessage = base;
        s.lastTime = GetTickCount();
        s.lastPt = e.pt;
        s.lastWasDouble = dbl;
        if (dbl)
            message = base + 2;
    }
    // 6. The message itself, client or non-client.
    if (inClient)
        Post(w, message, MouseKeys(), clientPos, e.pt);
    else
        Post(w, message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, WPARAM(hit), screen, e.pt);
}

bool AnyInputPending() {
    for (Task* t : AllTasks())
        if (!t->input.empty())
            return true;
    return false;
}

}  // namespace

void ResetInput() { In() = InputState(); }

}  // namespace win16::user

namespace win16 {

void ForgetLastClick() { user::In().lastHwnd = HWND(); }

bool UserDeliverInput() {
    using namespace user;
    // One event at a time: the next goes out only once the last has been taken.
    if (In().queue.empty() || AnyInputPending())
        return false;
    RawEvent e = In().queue.front();
    In().queue.pop_front();
    switch (e.kind) {
    case RawEvent::Kind::Key: DeliverKey(e); break;
    case RawEvent::Kind::Char: DeliverChar(e); break;
    case RawEvent::Kind::Move:
    case RawEvent::Kind::Button: DeliverMouse(e); break;
    }
    return true;
}

void PostKeyEvent(WORD virtualKey, bool down) {
    user::In().queue.push_back({user::RawEvent::Kind::Key, virtualKey, down, MouseButton::Left, {}});
}

void PostCharEvent(BYTE character) {
    user::In().queue.push_back({user::RawEvent::Kind::Char, character, true, MouseButton::Left, {}});
}

void PostMouseMove(POINT screen) {
    user::In().queue.push_back({user::RawEvent::Kind::Move, 0, false, MouseButton::Left, screen});
}

void PostMouseButton(MouseButton button, bool down, POINT screen) {
    user::In().queue.push_back({user::RawEvent::Kind::Button, 0, down, button, screen});
}

}  // namespace win16

int GetKeyState(int virtKey) {
    BYTE s = win16::user::In().keys[virtKey & 0xFF];
    return int(INT16((s & 0x80 ? 0x8000 : 0) | (s & 0x01)));
}

int GetAsyncKeyState(int virtKey) { return GetKeyState(virtKey) & ~1; }
