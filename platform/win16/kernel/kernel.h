// KERNEL: modules, instances and tasks, with the names of Windows 3.1. The files and
// profile functions (GetWindowsDirectory, GetPrivateProfileString...) have headers of their
// own, included here when they exist.
#pragma once

#include "win16/types.h"

#if __has_include("win16/kernel/profile.h")
#include "win16/kernel/profile.h"
#endif
#include "win16/kernel/global.h"
#include "win16/kernel/exec.h"
#if __has_include("win16/kernel/file.h")
#include "win16/kernel/file.h"
#endif

// The first instance of a module of that name (module names compare without case, a path's
// file name without extension counts as the name); 0 when none runs.
HINSTANCE GetModuleHandle(LPCSTR moduleName);
// The DOS path the instance's program was started from; returns the characters copied
// (at most size - 1, always terminated when size > 0).
int GetModuleFileName(HINSTANCE instance, LPSTR fileName, int size);
// How many instances of the instance's module run now.
int GetModuleUsage(HINSTANCE instance);
HTASK GetCurrentTask();
BOOL IsTask(HTASK task);
// Lets every other task that has something to do run before returning.
void Yield();
// Milliseconds of the platform's virtual clock, which advances only when the host says so.
DWORD GetTickCount();
DWORD GetCurrentTime();
// 3.10: major version in the low byte, minor in the next.
DWORD GetVersion();
