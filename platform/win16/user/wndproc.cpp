// Window procedures as 32-bit values, the one path into a program's procedure, and the
// message trace (every send, post, dispatch and procedure call passes through Trace).
#include "win16/user/internal.h"

#include <cstdio>
#include <map>
#include <utility>

namespace win16::user {

namespace {

struct Entry {
    WNDPROC_FN fn = nullptr;
    InstanceData* data = nullptr;
    std::string module;
    bool alive = true;
    // The last window instance this procedure ran for, and the data of the task owning it
    // when that task is of the procedure's module (null when it is another program's).
    // Good while no instance has ended since (see g_instancesEnded).
    HINSTANCE lastInstance;
    InstanceData* lastOwnerData = nullptr;
    unsigned lastEpoch = 0;
};

// Counts the ends of instances (and resets): a remembered owner is trusted only while no
// instance has gone since. A task that starts takes a new instance handle, so it cannot
// change the owner of one that has a live task.
unsigned g_instancesEnded = 1;

// Values are 0x5A000000 + index: nonzero, stable, and never given to another function.
constexpr DWORD kProcBase = 0x5A000000;

struct ProcTable {
    std::vector<Entry> entries;
    std::map<std::pair<WNDPROC_FN, const InstanceData*>, DWORD> byFunction;
};

ProcTable& Procs() {
    static ProcTable table;
    return table;
}

Entry* Lookup(DWORD value) {
    if (value < kProcBase || value - kProcBase >= Procs().entries.size())
        return nullptr;
    return &Procs().entries[value - kProcBase];
}

struct Hooks {
    std::vector<std::pair<int, TraceHook>> hooks;
    int next = 1;
};

Hooks& TraceHooks() {
    static Hooks hooks;
    return hooks;
}

// The data of the live task owning `instance` when it runs the procedure's module.
InstanceData* OwnerData(Entry& e, HINSTANCE instance) {
    if (e.lastEpoch == g_instancesEnded && e.lastInstance == instance)
        return e.lastOwnerData;
    Task* owner = FindTaskByInstance(instance);
    // No owner is not remembered: a task may yet start with that instance.
    if (!owner || !owner->data)
        return nullptr;
    InstanceData* data = owner->module == e.module ? owner->data.get() : nullptr;
    e.lastInstance = instance;
    e.lastOwnerData = data;
    e.lastEpoch = g_instancesEnded;
    return data;
}

}  // namespace

DWORD BindProcedure(WNDPROC_FN fn) {
    if (!fn)
        return 0;
    InstanceData* data = &CurrentInstanceData();
    auto key = std::make_pair(fn, static_cast<const InstanceData*>(data));
    auto it = Procs().byFunction.find(key);
    if (it != Procs().byFunction.end())
        return it->second;
    DWORD value = kProcBase + DWORD(Procs().entries.size());
    Entry entry;
    entry.fn = fn;
    entry.data = data;
    entry.module = data->Module();
    Procs().entries.push_back(std::move(entry));
    Procs().byFunction.emplace(key, value);
    return value;
}

std::size_t g_traceHooks = 0;

void TraceToHooks(TraceEvent::Kind kind, HWND hwnd, UINT message, WPARAM wParam,
                  LPARAM lParam, LRESULT result, bool sent, DWORD procedure, bool passedOn) {
    auto& hooks = TraceHooks().hooks;
    if (hooks.empty())
        return;
    TraceEvent e;
    e.kind = kind;
    e.hwnd = hwnd;
    e.message = message;
    e.wParam = wParam;
    e.lParam = lParam;
    e.result = result;
    e.task = CurrentTask().number;
    e.sent = sent;
    e.fromDefWindowProc = CurrentTask().defProcDepth > 0;
    e.procedure = procedure;
    e.passedOn = passedOn;
    // A hook may remove itself while it runs.
    auto copy = hooks;
    for (auto& [cookie, hook] : copy)
        hook(e);
}

LRESULT CallProcedure(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                      bool sent, bool passedOn) {
    Trace(TraceEvent::Kind::Call, hwnd, message, wParam, lParam, 0, sent, proc.value(), passedOn);
    Entry* e = Lookup(proc.value());
    // As on Windows 3.1, a procedure of the program that made the window runs with the
    // window's own instance (so one class procedure serves every instance); a procedure of
    // another program runs with the data of the instance that installed it.
    InstanceData* data = e && e->alive ? e->data : nullptr;
    if (e)
        if (Window* w = Get(hwnd))
            if (InstanceData* own = OwnerData(*e, w->hInstance))
                data = own;
    LRESULT result;
    if (!data) {
        // A procedure whose instance has ended: nobody is left to run it.
        result = DefWindowProc(hwnd, message, wParam, lParam);
    } else {
        WNDPROC_FN fn = e->fn;
        ScopedInstanceData select(*data);
        result = fn(hwnd, message, wParam, lParam);
    }
    Trace(TraceEvent::Kind::Return, hwnd, message, wParam, lParam, result, sent, proc.value(),
          passedOn);
    return result;
}

std::string ProcedureModule(WNDPROC proc) {
    Entry* e = Lookup(proc.value());
    return e ? e->module : std::string();
}

void ForgetProceduresOf(const InstanceData* data) {
    ++g_instancesEnded;
    for (Entry& e : Procs().entries)
        if (e.data == data)
            e.alive = false;
    for (auto it = Procs().byFunction.begin(); it != Procs().byFunction.end();)
        it = it->first.second == data ? Procs().byFunction.erase(it) : std::next(it);
}

void ForgetInstanceOwners() { ++g_instancesEnded; }

void ResetProcedures() {
    ++g_instancesEnded;
    // Values stay bound: a program's static WNDPROC made before the reset keeps working.
    for (Entry& e : Procs().entries)
        if (e.data != &HostInstanceData())
            e.alive = false;
    for (auto it = Procs().byFunction.begin(); it != Procs().byFunction.end();)
        it = it->first.second != &HostInstanceData() ? Procs().byFunction.erase(it)
                                                      : std::next(it);
}

}  // namespace win16::user

WNDPROC::WNDPROC(WNDPROC_FN fn) : m_value(win16::user::BindProcedure(fn)) {}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return win16::user::CallProcedure(proc, hwnd, msg, wParam, lParam, true, true);
}

namespace win16 {

int AddTraceHook(TraceHook hook) {
    auto& hooks = user::TraceHooks();
    int cookie = hooks.next++;
    hooks.hooks.emplace_back(cookie, std::move(hook));
    user::g_traceHooks = hooks.hooks.size();
    return cookie;
}

void RemoveTraceHook(int cookie) {
    auto& hooks = user::TraceHooks().hooks;
    for (auto it = hooks.begin(); it != hooks.end(); ++it)
        if (it->first == cookie) {
            hooks.erase(it);
            user::g_traceHooks = hooks.size();
            return;
        }
}

std::string MessageName(UINT message) {
    static const std::map<UINT, const char*> names = {
#define NAME(m) {m, #m}
        NAME(WM_NULL), NAME(WM_CREATE), NAME(WM_DESTROY), NAME(WM_MOVE), NAME(WM_SIZE),
        NAME(WM_ACTIVATE), NAME(WM_SETFOCUS), NAME(WM_KILLFOCUS), NAME(WM_ENABLE),
        NAME(WM_SETREDRAW), NAME(WM_SETTEXT), NAME(WM_GETTEXT), NAME(WM_GETTEXTLENGTH),
        NAME(WM_PAINT), NAME(WM_CLOSE), NAME(WM_QUERYENDSESSION), NAME(WM_QUIT),
        NAME(WM_QUERYOPEN), NAME(WM_ERASEBKGND), NAME(WM_SYSCOLORCHANGE), NAME(WM_ENDSESSION),
        NAME(WM_SHOWWINDOW), NAME(WM_CTLCOLOR), NAME(WM_WININICHANGE), NAME(WM_ACTIVATEAPP),
        NAME(WM_CANCELMODE), NAME(WM_SETCURSOR), NAME(WM_MOUSEACTIVATE),
        NAME(WM_CHILDACTIVATE), NAME(WM_GETMINMAXINFO), NAME(WM_PAINTICON),
        NAME(WM_ICONERASEBKGND), NAME(WM_NEXTDLGCTL), NAME(WM_DRAWITEM), NAME(WM_MEASUREITEM),
        NAME(WM_DELETEITEM), NAME(WM_VKEYTOITEM), NAME(WM_CHARTOITEM), NAME(WM_SETFONT),
        NAME(WM_GETFONT), NAME(WM_QUERYDRAGICON), NAME(WM_COMPAREITEM),
        NAME(WM_WINDOWPOSCHANGING), NAME(WM_WINDOWPOSCHANGED), NAME(WM_NCCREATE),
        NAME(WM_NCDESTROY), NAME(WM_NCCALCSIZE), NAME(WM_NCHITTEST), NAME(WM_NCPAINT),
        NAME(WM_NCACTIVATE), NAME(WM_GETDLGCODE), NAME(WM_NCMOUSEMOVE),
        NAME(WM_NCLBUTTONDOWN), NAME(WM_NCLBUTTONUP), NAME(WM_NCLBUTTONDBLCLK),
        NAME(WM_NCRBUTTONDOWN), NAME(WM_NCRBUTTONUP), NAME(WM_NCRBUTTONDBLCLK),
        NAME(WM_NCMBUTTONDOWN), NAME(WM_NCMBUTTONUP), NAME(WM_NCMBUTTONDBLCLK),
        NAME(WM_KEYDOWN), NAME(WM_KEYUP), NAME(WM_CHAR), NAME(WM_DEADCHAR),
        NAME(WM_SYSKEYDOWN), NAME(WM_SYSKEYUP), NAME(WM_SYSCHAR), NAME(WM_SYSDEADCHAR),
        NAME(WM_INITDIALOG), NAME(WM_COMMAND), NAME(WM_SYSCOMMAND), NAME(WM_TIMER), NAME(WM_SYSTIMER),
        NAME(WM_HSCROLL), NAME(WM_VSCROLL), NAME(WM_INITMENU), NAME(WM_INITMENUPOPUP),
        NAME(WM_MENUSELECT), NAME(WM_MENUCHAR), NAME(WM_ENTERIDLE), NAME(WM_MOUSEMOVE),
        NAME(WM_LBUTTONDOWN), NAME(WM_LBUTTONUP), NAME(WM_LBUTTONDBLCLK),
        NAME(WM_RBUTTONDOWN), NAME(WM_RBUTTONUP), NAME(WM_RBUTTONDBLCLK),
        NAME(WM_MBUTTONDOWN), NAME(WM_MBUTTONUP), NAME(WM_MBUTTONDBLCLK),
        NAME(WM_PARENTNOTIFY), NAME(WM_MDICREATE), NAME(WM_MDIDESTROY), NAME(WM_MDIACTIVATE),
        NAME(WM_MDIRESTORE), NAME(WM_MDINEXT), NAME(WM_MDIMAXIMIZE), NAME(WM_MDITILE),
        NAME(WM_MDICASCADE), NAME(WM_MDIICONARRANGE), NAME(WM_MDIGETACTIVE),
        NAME(WM_MDISETMENU), NAME(WM_DROPFILES), NAME(WM_CUT), NAME(WM_COPY), NAME(WM_PASTE),
        NAME(WM_CLEAR), NAME(WM_UNDO),
#undef NAME
    };
    auto it = names.find(message);
    if (it != names.end())
        return it->second;
    char buf[32];
    if (message >= WM_USER)
        std::snprintf(buf, sizeof buf, "WM_USER+%u", unsigned(message - WM_USER));
    else
        std::snprintf(buf, sizeof buf, "0x%04X", unsigned(message));
    return buf;
}

}  // namespace win16
