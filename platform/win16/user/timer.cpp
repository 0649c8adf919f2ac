// Timers on the desktop's one clock. A timer that has fallen due makes a WM_TIMER when its
// task's queue has nothing else, as WM_PAINT is made, and falls due again `elapse` after it
// was taken: however long the queue kept it waiting, one is pending at most. Timers due
// together come in the order they fell due, then the order they were set.
//
// The platform's own timers (the caret's blink, a held scroll arrow) make WM_SYSTIMER for
// their window, which no window procedure sees: DispatchMessage runs their action, or the
// modal loop that waits for them takes them.
#include "win16/user/internal.h"

#include "win16/kernel/instance.h"
#include "win16/kernel/kernel.h"

#include <algorithm>
#include <vector>

namespace win16::user {

namespace {

struct Timer {
    HWND hwnd;           // 0: a timer of the task, its messages have no window
    UINT id = 0;
    bool system = false;
    int task = 0;        // whose queue its messages come in
    UINT elapse = 1;
    DWORD due = 0;
    TIMERPROC proc = nullptr;           // the program's callback, if any
    InstanceData* data = nullptr;       // the instance that set it (the callback runs with it)
    SystemTimerAction action = nullptr;
    long order = 0;
};

struct TimerState {
    std::vector<Timer> timers;
    long nextOrder = 0;
    UINT nextTaskId = 0;  // ids of timers without a window, handed out in turn
};

TimerState& T() {
    static TimerState state;
    return state;
}

bool Due(const Timer& t, DWORD now) { return LONG(now - t.due) >= 0; }

std::vector<Timer>::iterator Find(HWND hwnd, UINT id, bool system, int task) {
    return std::find_if(T().timers.begin(), T().timers.end(), [&](const Timer& t) {
        return t.hwnd == hwnd && t.id == id && t.system == system && (hwnd || t.task == task);
    });
}

UINT Set(Timer timer) {
    timer.elapse = std::max<UINT>(timer.elapse, 1);  // a timer of 0 would never let time pass
    timer.due = GetTickCount() + timer.elapse;
    timer.order = T().nextOrder++;
    auto it = Find(timer.hwnd, timer.id, timer.system, timer.task);
    if (it != T().timers.end())
        *it = timer;  // setting it again starts it anew
    else
        T().timers.push_back(timer);
    return timer.id;
}

bool InRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

}  // namespace

void SetSystemTimer(HWND hwnd, UINT id, UINT elapse, SystemTimerAction action) {
    Window* w = Get(hwnd);
    if (!w)
        return;
    Timer t;
    t.hwnd = hwnd;
    t.id = id;
    t.system = true;
    t.task = w->task;
    t.elapse = elapse;
    t.action = action;
    Set(t);
}

void KillSystemTimer(HWND hwnd, UINT id) {
    auto it = Find(hwnd, id, true, 0);
    if (it != T().timers.end())
        T().timers.erase(it);
}

bool PeekTimer(const Task& task, HWND filter, UINT first, UINT last, bool remove, MSG* out) {
    const DWORD now = GetTickCount();
    Timer* pick = nullptr;
    for (Timer& t : T().timers) {
        if (t.task != task.number || !Due(t, now))
            continue;
        if (!InRange(t.system ? WM_SYSTIMER : WM_TIMER, first, last))
            continue;
        if (filter && t.hwnd != filter && !(t.hwnd && IsChild(filter, t.hwnd)))
            continue;
        if (!pick || LONG(t.due - pick->due) < 0 || (t.due == pick->due && t.order < pick->order))
            pick = &t;
    }
    if (!pick)
        return false;
    if (out) {
        *out = MSG();
        out->hwnd = pick->hwnd;
        out->message = pick->system ? WM_SYSTIMER : WM_TIMER;
        out->wParam = WPARAM(pick->id);
        out->lParam = reinterpret_cast<LPARAM>(pick->proc);
        out->time = now;
        DWORD pos = GetMessagePos();
        out->pt = POINT{INT16(LOWORD(pos)), INT16(HIWORD(pos))};
    }
    if (remove)
        pick->due = now + pick->elapse;
    return true;
}

bool DispatchTimer(const MSG& msg) {
    if (msg.message == WM_SYSTIMER) {
        auto it = Find(msg.hwnd, UINT(msg.wParam), true, CurrentTask().number);
        if (it != T().timers.end() && it->action)
            it->action();
        return true;
    }
    if (msg.message != WM_TIMER || msg.lParam == 0)
        return false;
    // A callback runs only while its timer lives: a stale message names a procedure that
    // may have gone with its program.
    auto it = Find(msg.hwnd, UINT(msg.wParam), false, CurrentTask().number);
    if (it == T().timers.end() || reinterpret_cast<LPARAM>(it->proc) != msg.lParam || !it->data)
        return true;
    TIMERPROC proc = it->proc;
    ScopedInstanceData select(*it->data);
    proc(msg.hwnd, WM_TIMER, UINT(msg.wParam), GetTickCount());
    return true;
}

void TimersWindowGone(HWND hwnd) {
    std::erase_if(T().timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

void TimersTaskEnding(const Task& task) {
    const InstanceData* data = task.data.get();
    std::erase_if(T().timers, [&](const Timer& t) { return t.task == task.number || (data && t.data == data); });
}

void ResetTimers() { T() = TimerState(); }

std::optional<DWORD> NextTimerDue(DWORD after, DWORD until) {
    std::optional<DWORD> next;
    for (const Timer& t : T().timers) {
        LONG ahead = LONG(t.due - after);
        if (ahead <= 0 || LONG(until - t.due) < 0)
            continue;
        if (!next || LONG(t.due - *next) < 0)
            next = t.due;
    }
    return next;
}

}  // namespace win16::user

namespace win16 {

std::optional<DWORD> TimeToNextTimer() {
    const DWORD now = GetTickCount();
    std::optional<DWORD> next = user::NextTimerDue(now, now + 0x7FFFFFFF);
    if (!next)
        return std::nullopt;
    return *next - now;
}

void RunClock(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    // From one due time to the next, so that every timer runs when it falls due and the
    // tasks settle after each. Timers due and not taken (a host window nobody pumps) are
    // no step: the clock only moves forward.
    while (std::optional<DWORD> next = user::NextTimerDue(GetTickCount(), end)) {
        AdvanceClock(*next - GetTickCount());
        RunUntilIdle();
    }
    AdvanceClock(end - GetTickCount());
    RunUntilIdle();
}

}  // namespace win16

using namespace win16;
using namespace win16::user;

UINT SetTimer(HWND hwnd, UINT idEvent, UINT elapse, TIMERPROC proc) {
    Timer t;
    t.elapse = elapse;
    t.proc = proc;
    t.data = &CurrentInstanceData();
    if (hwnd) {
        Window* w = Get(hwnd);
        if (!w)
            return 0;
        t.hwnd = hwnd;
        t.id = idEvent;
        t.task = w->task;
        Set(t);
        return idEvent ? idEvent : 1;
    }
    // Without a window the timer is the task's, under an id of the platform's choosing.
    t.task = CurrentTask().number;
    do {
        t.id = ++T().nextTaskId;
    } while (t.id == 0 || Find(HWND(), t.id, false, t.task) != T().timers.end());
    return Set(t);
}

BOOL KillTimer(HWND hwnd, UINT idEvent) {
    auto it = Find(hwnd, idEvent, false, CurrentTask().number);
    if (it == T().timers.end())
        return FALSE;
    T().timers.erase(it);
    return TRUE;
}
