// Starting a program by its command line (WinExec), and the host's part in it: the host
// says which of the modules it carries a program file on the drive is.
#pragma once

#include "win16/types.h"

#include <functional>
#include <string>

// Starts the program the command line names ("C:\KESTRIL\KESTRIL.EXE", "KESTRIL" or
// "kestril.exe arguments"; a name without a folder is looked for in the Windows directory,
// without an extension as .EXE). Returns the new instance (a value above 32), or as
// Windows 3.1 does an error below 32: 2 when the file is not on the drive, 3 for a path
// that is none, 11 when the file is no program the platform can run. The new task runs
// once the caller yields. The arguments after the path are not passed on.
UINT WinExec(LPCSTR cmdLine, UINT cmdShow);

namespace win16 {

// The module that starts for a program file (a normalized DOS path of an existing file),
// or an empty name when the host knows no program of that file.
using ProgramResolver = std::function<std::string(const std::string& dosPath)>;
void SetProgramResolver(ProgramResolver resolver);

// Called when a program started another one with WinExec, in the starting task; the host
// prints `task N started NAME DOSPATH` as for its own starts.
using TaskStartedHandler =
    std::function<void(int task, const std::string& module, const std::string& dosPath)>;
void SetTaskStartedHandler(TaskStartedHandler handler);

}  // namespace win16
