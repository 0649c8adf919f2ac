// The host's view of the window manager (the state dump), and the end of the session.
#include "win16/user/internal.h"
#include "win16/user/menu_internal.h"

#include <utility>

namespace win16 {

using namespace user;

namespace {

// Turns the live windows into plain nested records for the host, and ends the session by asking
// windows first. Describe copies one window and calls itself for its children, so a record holds
// its whole subtree; WindowTree starts it at each child of the desktop, which itself gets no
// record. ExitWindows only raises a flag, which TakeExitWindowsRequest reads and clears.
// EndSession does the ending: it polls the top-level windows, tells those it asked the outcome,
// and kills the tasks only when the session really ends.
WindowInfo Describe(const Window* w) {
    WindowInfo info;
    info.hwnd = w->hwnd;
    info.className = w->cls ? w->cls->name : std::string();
    info.title = w->title;
    info.id = IsChildWindow(w) ? w->id : 0;
    info.task = w->task;
    info.parent = IsChildWindow(w) ? w->parent->hwnd : HWND();
    info.owner = w->owner;
    info.rect = WindowRectScreen(w);
    info.client = ClientRectScreen(w);
    info.visible = ReallyVisible(w);
    info.iconic = (w->style & WS_MINIMIZE) != 0;
    info.enabled = !(w->style & WS_DISABLED);
    info.style = w->style;
    info.exStyle = w->exStyle;
    info.wndprocModule = ProcedureModule(w->proc);
    for (const Property& p : w->props)
        info.props.emplace_back(AtomName(p.atom), p.data.value());
    for (const Window* c : w->children)
        info.children.push_back(Describe(c));
    info.menu = DescribeMenuBar(w);
    return info;
}

}  // namespace

std::vector<WindowInfo> WindowTree() {
    std::vector<WindowInfo> list;
    for (const Window* t : Desktop()->children)
        list.push_back(Describe(t));
    return list;
}

// A handle that Get does not resolve gives a default-constructed record, not an error.
WindowInfo DescribeWindow(HWND hwnd) {
    const Window* w = Get(hwnd);
    return w ? Describe(w) : WindowInfo();
}

std::vector<ClassInfo> Classes() {
    std::vector<ClassInfo> list;
    for (const WindowClass* c : AllClasses())
        list.push_back({c->name, c->module, c->hIcon});
    return list;
}

namespace {
bool& ExitRequested() {
    static bool requested = false;
    return requested;
}
}  // namespace

bool TakeExitWindowsRequest() { return std::exchange(ExitRequested(), false); }

bool EndSession(bool cancel) {
    // Refused unless the host task is current, before any window has been asked.
    if (&CurrentTask() != &HostTask())
        return false;
    // Every task's top-level windows are asked, task by task; the first refusal stops it.
    std::vector<HWND> asked;
    bool agreed = true;
    for (Task* t : AllTasks()) {
        // Handles are collected first because a window procedure may create or destroy windows
        // while it answers; each handle is looked up again before use.
        std::vector<HWND> tops;
        for (const Window* w : Desktop()->children)
            if (w->task == t->number)
                tops.push_back(w->hwnd);
        for (HWND h : tops) {
            if (!Get(h))
                continue;
            // Recorded before the answer is known, so the window that refuses also gets
            // WM_ENDSESSION, with FALSE.
            asked.push_back(h);
            if (!SendMessage(h, WM_QUERYENDSESSION, 0, 0)) {
                agreed = false;
                break;
            }
        }
        if (!agreed)
            break;
    }
    // With cancel set, the windows are still asked, but all of them then hear FALSE and no task is
    // killed.
    bool ending = agreed && !cancel;
    for (HWND h : asked)
        if (Get(h))
            SendMessage(h, WM_ENDSESSION, ending ? TRUE : FALSE, 0);
    if (ending) {
        // Windows 3.1 ends here without destroying anything: the windows simply go.
        for (Task* t : AllTasks())
            KillTask(*t, true);
        RunUntilIdle();
    }
    return ending;
}

}  // namespace win16

// Both arguments are ignored, and TRUE means only that the request was noted.
BOOL ExitWindows(DWORD, UINT) {
    win16::ExitRequested() = true;
    return TRUE;
}
