// Message-filter hooks: a modal loop offers each message to the hooks of its task before it
// handles the message itself.
#include "win16/kernel/task.h"
#include "win16/user/internal.h"

#include <algorithm>
#include <vector>

namespace win16::user {

namespace {

// Hooks of all tasks share one list, newest first, and a message goes to the first one that
// belongs to the running task. That hook alone decides whether older ones run: they are reached
// only when it calls CallNextHookEx with its own id. The result of the first hook called is what
// CallMsgFilter reports.
struct Hook {
    HHOOK id;
    int task;
    HOOKPROC proc;
};

struct HookTable {
    std::vector<Hook> hooks;  // newest first
    // Starts at 1 because SetWindowsHookEx returns 0 for failure.
    HHOOK next = 1;
};

HookTable& Table() {
    static HookTable table;
    return table;
}

// The first hook of `task` at or after `from`.
LRESULT CallFrom(std::size_t from, int task, int code, WPARAM wParam, LPARAM lParam) {
    const std::vector<Hook>& hooks = Table().hooks;
    for (std::size_t i = from; i < hooks.size(); ++i)
        if (hooks[i].task == task)
            return hooks[i].proc(code, wParam, lParam);
    return 0;
}

}  // namespace

void ResetHooks() { Table() = HookTable(); }

}  // namespace win16::user

using win16::user::Table;

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, HTASK task) {
    if (idHook != WH_MSGFILTER || !proc)
        return 0;
    // A null task means the calling task, not every task.
    int number = task ? int(task.value()) : win16::CurrentTask().number;
    HHOOK id = Table().next++;
    Table().hooks.insert(Table().hooks.begin(), {id, number, proc});
    return id;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = Table().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.id == hook; });
    if (it == hooks.end())
        return FALSE;
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = Table().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.id == hook; });
    // A hook that unhooked itself before passing the message on ends the chain here with 0.
    if (it == hooks.end())
        return 0;
    // With tasks 2, 1, 2 in the list, the hook at index 0 passes on from index 1, skips task 1 and
    // reaches index 2.
    return win16::user::CallFrom(std::size_t(it - hooks.begin()) + 1, it->task, code, wParam, lParam);
}

BOOL CallMsgFilter(MSG* msg, int code) {
    if (!msg)
        return FALSE;
    return win16::user::CallFrom(0, win16::CurrentTask().number, code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}
