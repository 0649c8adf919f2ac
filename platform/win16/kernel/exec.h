// Starting a program by its command line (WinExec). The host says which of its modules a
// program file on the drive is (SetProgramResolver, kernel/host.h).
#pragma once

#include "win16/types.h"

// Starts the program the command line names ("C:\KESTRIL\KESTRIL.EXE", "KESTRIL" or
// "kestril.exe arguments"; a name without a folder is looked for in the Windows directory,
// without an extension as .EXE). Returns the new instance (a value above 32), or as
// Windows 3.1 does an error below 32: 2 when the file is not on the drive, 3 for a path
// that is none, 11 when the file is no program the platform can run. The new task runs
// once the caller yields. The arguments after the path are not passed on.
UINT WinExec(LPCSTR cmdLine, UINT cmdShow);
