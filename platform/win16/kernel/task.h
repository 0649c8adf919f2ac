// Tasks: every running program instance is a task on a host thread of its own. The threads
// pass one baton, so exactly one of them runs at a time; a task gives the baton away only
// where Windows 3.1 yields (waiting for a message, for a reply, in Yield). The host thread
// is task 0: it runs the scheduler whenever it waits.
#pragma once

#include "win16/kernel/instance.h"
#include "win16/kernel/module.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace win16 {

struct Task;

// A message sent to a window of another task: it waits in the receiver's queue of sent
// messages until the receiver handles it in one of its waits.
struct SentMessage {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
    Task* sender = nullptr;
};

enum class TaskState { NotStarted, Ready, Waiting, Ended };

struct Task {
    int number = 0;  // 0 is the host
    std::string module;
    std::string path;
    int cmdShow = 0;
    HINSTANCE hInstance;
    HINSTANCE hPrevInstance;
    WinMainProc winMain = nullptr;
    std::unique_ptr<InstanceData> data;
    std::thread thread;
    std::condition_variable baton;

    TaskState state = TaskState::NotStarted;
    std::function<bool()> wake;  // while Waiting: whether it has something to do

    std::deque<MSG> posted;
    std::deque<MSG> input;  // messages made from the system queue for this task
    std::deque<std::shared_ptr<SentMessage>> sent;
    bool quit = false;
    int quitCode = 0;
    bool killed = false;  // its waits fail from now on, so that it unwinds and ends
    int inSend = 0;       // handling a message sent by another task
    int defProcDepth = 0; // DefWindowProc calls on this task's stack
    int exitCode = 0;
    bool reported = false;
    std::string currentDirectory = "C:\\";  // as DOS keeps it per program (dos.h)
};

Task& HostTask();
// The task whose thread runs now.
Task& CurrentTask();
Task* FindTask(int number);
Task* FindTaskByInstance(HINSTANCE instance);
// Running tasks by number (not the host).
std::vector<Task*> AllTasks();

// Waits, handling messages sent by other tasks meanwhile, until `ready` holds. A task gives
// the baton to the task numbered `preferred` (when it can run) or to the scheduler; the
// number is looked up afresh each time, since that task may end meanwhile. Returns false
// when the wait cannot be satisfied: the task was killed, or (on the host) nothing can run.
bool WaitUntil(const std::function<bool()>& ready, int preferred = -1, bool killable = true);

// Handles one message sent by another task, if any; true when it did.
bool HandleOneSentMessage(Task& self);

// Ends a task's waits so that its program unwinds (GetMessage returns FALSE).
void KillTask(Task& task, bool discardWindows);

// Runs tasks until all of them wait with nothing to do (host only). Returns whether any ran.
bool RunTasksUntilIdle();

// Ends and frees every task (host only).
void ResetTasks();
// Forgets every registered module (host only, once the tasks are gone).
void ResetModules();

// What the window manager does for the kernel. It registers them when it is linked in
// (SetTaskHooks); the kernel alone has no windows, and calls nothing.
struct TaskHooks {
    void (*taskEnding)(Task& task) = nullptr;  // destroy its windows, release what it holds
    LRESULT (*deliverSent)(const SentMessage& message) = nullptr;  // in the receiver's task
    void (*discardWindows)(Task& task) = nullptr;  // the session ended: no messages
};
void SetTaskHooks(const TaskHooks& hooks);

}  // namespace win16
