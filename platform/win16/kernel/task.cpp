#include "win16/kernel/task.h"

#include "win16/kernel/host.h"
#include "win16/kernel/kernel.h"
#include "win16/kernel/profile.h"
#include "win16/kernel/slice.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace win16 {

namespace {

// The task that runs now; null until the host first switches to a task.
Task* g_current = nullptr;

// A task's stack: as large as a thread's, reserved whole and committed as it is used.
constexpr std::size_t kTaskStack = std::size_t(8) << 20;

Task& Host() {
    static Task host;
    if (!host.fiber)
        host.fiber = std::make_unique<Fiber>();  // the host thread's own context
    return host;
}

struct Kernel {
    std::map<std::string, ModuleDesc> modules;
    std::map<int, std::unique_ptr<Task>> tasks;
    int nextTask = 1;
    int lastRun = 0;
    WORD nextInstance = 0x0100;
    DWORD clock = 0;
    TaskEndedHandler onEnded;
};

Kernel& K() {
    static Kernel kernel;
    return kernel;
}

// Constant-initialised, so that the window manager may register before main.
constinit TaskHooks g_hooks;

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

void SwitchTo(Task& next) {
    Task& self = CurrentTask();
    if (&next == &self)
        return;
    // What the task wrote to profile files reaches the disk, whole, before another runs.
    if (&self != &Host())
        profile::WriteBack();  // ends the task's slice
    else
        EndSlice();  // what the host changed meanwhile is seen by the task
    self.selected = SwapSelectedInstanceData(next.selected);
    g_current = &next;
    Fiber::Switch(*self.fiber, *next.fiber);
}

bool Runnable(Task& t) {
    switch (t.state) {
    case TaskState::NotStarted:
    case TaskState::Ready:
        return true;
    case TaskState::Waiting:
        return t.wake && t.wake();
    case TaskState::Ended:
        return false;
    }
    return false;
}

void Reap() {
    auto& tasks = K().tasks;
    for (auto it = tasks.begin(); it != tasks.end();) {
        Task& t = *it->second;
        if (t.state != TaskState::Ended) {
            ++it;
            continue;
        }
        int number = t.number;
        std::string module = t.module;
        it = tasks.erase(it);
        if (K().onEnded)
            K().onEnded(number, module);
    }
}

// Host only: runs one runnable task until it gives control back.
bool RunOne(Task* preferred) {
    Reap();
    Task* pick = preferred && preferred != &Host() && preferred->state != TaskState::Ended &&
                         Runnable(*preferred)
                     ? preferred
                     : nullptr;
    if (!pick) {
        auto& tasks = K().tasks;
        // Round robin by task number, starting after the task that ran last.
        for (auto it = tasks.upper_bound(K().lastRun); it != tasks.end() && !pick; ++it)
            if (Runnable(*it->second))
                pick = it->second.get();
        for (auto it = tasks.begin(); it != tasks.end() && !pick && it->first <= K().lastRun; ++it)
            if (Runnable(*it->second))
                pick = it->second.get();
    }
    if (!pick)
        return false;
    K().lastRun = pick->number;
    SwitchTo(*pick);
    Reap();
    return true;
}

// A task's wait: control goes to `preferred` if it can run, else to the scheduler.
void Block(Task& self, Task* preferred) {
    self.state = TaskState::Waiting;
    Task* next = &Host();
    if (preferred && preferred != &self && preferred->state != TaskState::Ended &&
        Runnable(*preferred))
        next = preferred;
    SwitchTo(*next);
    self.state = TaskState::Ready;
    self.wake = nullptr;
}

void TaskEntry(void* task) {
    Task* t = static_cast<Task*>(task);
    t->state = TaskState::Ready;
    {
        ScopedInstanceData select(*t->data);
        char cmdLine[1] = {0};
        t->exitCode = t->winMain(t->hInstance, t->hPrevInstance, cmdLine, t->cmdShow);
        t->killed = true;  // no more waiting for messages from here on
        if (g_hooks.taskEnding)
            g_hooks.taskEnding(*t);
    }
    t->data.reset();  // the instance's globals go with their own data selected
    profile::WriteBack();
    for (auto& message : t->sent)
        message->done = true;
    t->sent.clear();
    t->state = TaskState::Ended;
    // Nothing on this stack is needed again: the host frees it when it reaps the task.
    Task& host = Host();
    t->selected = SwapSelectedInstanceData(host.selected);
    g_current = &host;
    Fiber::SwitchAway(*t->fiber, *host.fiber);
}

}  // namespace

void SetTaskHooks(const TaskHooks& hooks) { g_hooks = hooks; }

Task& HostTask() { return Host(); }

Task& CurrentTask() { return g_current ? *g_current : Host(); }

Task* FindTask(int number) {
    if (number == 0)
        return &Host();
    auto it = K().tasks.find(number);
    return it == K().tasks.end() || it->second->state == TaskState::Ended ? nullptr
                                                                           : it->second.get();
}

Task* FindTaskByInstance(HINSTANCE instance) {
    if (!instance)
        return nullptr;
    for (auto& [n, t] : K().tasks)
        if (t->hInstance == instance && t->state != TaskState::Ended)
            return t.get();
    return nullptr;
}

std::vector<Task*> AllTasks() {
    std::vector<Task*> all;
    for (auto& [n, t] : K().tasks)
        if (t->state != TaskState::Ended)
            all.push_back(t.get());
    return all;
}

bool HandleOneSentMessage(Task& self) {
    if (self.sent.empty())
        return false;
    std::shared_ptr<SentMessage> message = self.sent.front();
    self.sent.pop_front();
    ++self.inSend;
    message->result = g_hooks.deliverSent ? g_hooks.deliverSent(*message) : 0;
    --self.inSend;
    message->done = true;
    // As on Windows 3.1, the reply goes straight back to the sender.
    if (&self != &Host() && message->sender && message->sender->state != TaskState::Ended) {
        self.state = TaskState::Ready;
        SwitchTo(*message->sender);
    }
    return true;
}

bool WaitUntil(const std::function<bool()>& ready, int preferredTask, bool killable) {
    Task& self = CurrentTask();
    for (;;) {
        Task* preferred = preferredTask > 0 ? FindTask(preferredTask) : nullptr;
        // Messages sent to us come before anything we wait for, as in GetMessage on
        // Windows: a sent message is never overtaken by a posted one.
        if (HandleOneSentMessage(self))
            continue;
        if (ready())
            return true;
        if (killable && self.killed)
            return false;
        if (&self == &Host()) {
            if (!RunOne(preferred))
                return false;
        } else {
            self.wake = [&self, &ready, killable] {
                return !self.sent.empty() || (killable && self.killed) || ready();
            };
            Block(self, preferred);
        }
    }
}

void KillTask(Task& task, bool discardWindows) {
    if (&task == &Host() || task.state == TaskState::Ended)
        return;
    if (discardWindows && g_hooks.discardWindows)
        g_hooks.discardWindows(task);
    task.killed = true;
}

bool RunTasksUntilIdle() {
    EndSlice();  // the host may have changed files since its last run
    bool any = false;
    for (;;) {
        if (HandleOneSentMessage(Host()))
            continue;
        if (!RunOne(nullptr))
            break;
        any = true;
    }
    Reap();
    return any;
}

void ResetTasks() {
    K().onEnded = nullptr;
    for (Task* t : AllTasks())
        KillTask(*t, true);
    RunTasksUntilIdle();
    // A task that ignores the end of its waits cannot be stopped: it stays parked, never
    // switched to again, and it and its stack are kept for what they may refer to.
    static std::vector<std::unique_ptr<Task>> parked;
    for (auto& [n, t] : K().tasks)
        parked.push_back(std::move(t));
    K().tasks.clear();
    Host().sent.clear();
    Host().posted.clear();
    Host().input.clear();
    Host().quit = false;
    Host().killed = false;
    Host().currentDirectory = "C:\\";
    K().nextTask = 1;
    K().lastRun = 0;
    K().clock = 0;
}

// ---- host.h: modules, programs, the clock -------------------------------------------

bool RegisterModule(ModuleDesc module) {
    std::string name = Upper(module.name);
    if (K().modules.count(name))
        return false;
    module.name = name;
    K().modules.emplace(name, std::move(module));
    return true;
}

const ModuleDesc* FindModule(const std::string& name) {
    auto it = K().modules.find(Upper(name));
    return it == K().modules.end() ? nullptr : &it->second;
}

const ModuleDesc* ModuleOfInstance(HINSTANCE instance) {
    Task* t = FindTaskByInstance(instance);
    return t ? FindModule(t->module) : nullptr;
}

int StartProgram(const std::string& module, const std::string& dosPath, int cmdShow) {
    const ModuleDesc* desc = FindModule(module);
    if (!desc || !desc->winMain)
        return 0;
    auto task = std::make_unique<Task>();
    Task& t = *task;
    t.number = K().nextTask++;
    t.module = desc->name;
    t.path = dosPath;
    t.cmdShow = cmdShow;
    t.winMain = desc->winMain;
    do {
        K().nextInstance = WORD(K().nextInstance + 0x10);
    } while (K().nextInstance < 0x0100);
    t.hInstance = HINSTANCE(K().nextInstance);
    for (Task* other : AllTasks())
        if (other->module == t.module) {
            t.hPrevInstance = other->hInstance;
            break;
        }
    t.data = std::make_unique<InstanceData>(t.hInstance, t.module);
    K().tasks.emplace(t.number, std::move(task));
    t.fiber = std::make_unique<Fiber>(TaskEntry, &t, kTaskStack);
    return t.number;
}

void SetTaskEndedHandler(TaskEndedHandler handler) { K().onEnded = std::move(handler); }

void AdvanceClock(DWORD milliseconds) { K().clock += milliseconds; }

void ResetModules() { K().modules.clear(); }

std::vector<TaskInfo> Tasks() {
    std::vector<TaskInfo> list;
    for (Task* t : AllTasks())
        list.push_back({t->number, t->module, t->path, t->hInstance});
    return list;
}

}  // namespace win16

// ---- kernel.h ------------------------------------------------------------------------

using win16::CurrentTask;
using win16::Task;

namespace {

std::string ModuleNameOf(LPCSTR name) {
    std::string s = name;
    auto slash = s.find_last_of("\\/:");
    if (slash != std::string::npos)
        s = s.substr(slash + 1);
    auto dot = s.find('.');
    if (dot != std::string::npos)
        s = s.substr(0, dot);
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

}  // namespace

HINSTANCE GetModuleHandle(LPCSTR moduleName) {
    if (!moduleName)
        return HINSTANCE();
    std::string name = ModuleNameOf(moduleName);
    for (Task* t : win16::AllTasks())
        if (t->module == name)
            return t->hInstance;
    return HINSTANCE();
}

int GetModuleFileName(HINSTANCE instance, LPSTR fileName, int size) {
    Task* t = win16::FindTaskByInstance(instance);
    if (!t || !fileName || size <= 0)
        return 0;
    int n = std::min<int>(int(t->path.size()), size - 1);
    std::memcpy(fileName, t->path.data(), std::size_t(n));
    fileName[n] = 0;
    return n;
}

int GetModuleUsage(HINSTANCE instance) {
    Task* t = win16::FindTaskByInstance(instance);
    if (!t)
        return 0;
    int n = 0;
    for (Task* other : win16::AllTasks())
        n += other->module == t->module;
    return n;
}

HTASK GetCurrentTask() { return HTASK(WORD(CurrentTask().number)); }

BOOL IsTask(HTASK task) { return task && win16::FindTask(task.value()) != nullptr; }

void Yield() {
    Task& self = CurrentTask();
    if (&self == &win16::HostTask()) {
        win16::RunTasksUntilIdle();
        return;
    }
    // Ready, not waiting: the scheduler comes back here after the others had their turn.
    bool first = true;
    win16::WaitUntil([&first] { bool was = first; first = false; return !was; }, -1, false);
}

DWORD GetTickCount() { return win16::K().clock; }
DWORD GetCurrentTime() { return GetTickCount(); }
DWORD GetVersion() { return 0x0A03; }
