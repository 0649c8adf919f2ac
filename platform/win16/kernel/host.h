// What the host and the tests use of the kernel: modules, starting programs, the virtual
// clock, the list of running tasks and the word that one has ended. The host includes all of
// its API through win16/host.h.
#pragma once

#include "win16/kernel/module.h"
#include "win16/types.h"

#include <functional>
#include <string>
#include <vector>

namespace win16 {

// Makes a program known by its module name; false when a module of that name exists.
bool RegisterModule(ModuleDesc module);
const ModuleDesc* FindModule(const std::string& name);
// The module of a running instance (for resource loaders), or null.
const ModuleDesc* ModuleOfInstance(HINSTANCE instance);

// Starts an instance of a registered module as a task: a new instance with its own data, a
// task with its own queue, WinMain(instance, previous instance or 0, "", cmdShow). The task
// does not run until RunUntilIdle. Returns the task number (from 1, never reused during a
// session), 0 when the module is unknown.
int StartProgram(const std::string& module, const std::string& dosPath, int cmdShow);

// Called on the host thread after a task has ended (WinMain returned, or the session
// ended) and its windows are gone: the host prints `task N ended NAME`.
using TaskEndedHandler = std::function<void(int task, const std::string& module)>;
void SetTaskEndedHandler(TaskEndedHandler handler);

// How WinExec finds a program: the module that starts for a program file (a normalized DOS
// path of an existing file), or an empty name when the host knows no program of that file.
using ProgramResolver = std::function<std::string(const std::string& dosPath)>;
void SetProgramResolver(ProgramResolver resolver);
// Called when a program started another one with WinExec, in the starting task; the host
// prints `task N started NAME DOSPATH` as for its own starts.
using TaskStartedHandler =
    std::function<void(int task, const std::string& module, const std::string& dosPath)>;
void SetTaskStartedHandler(TaskStartedHandler handler);

// The virtual clock (GetTickCount, MSG::time, double-click timing). Input events do not
// advance it; two clicks at one place without an advance between them make a double click.
void AdvanceClock(DWORD milliseconds);

struct TaskInfo {
    int task = 0;
    std::string module;
    std::string path;  // DOS path it was started from
    HINSTANCE instance;
};
std::vector<TaskInfo> Tasks();  // running tasks by number

}  // namespace win16
