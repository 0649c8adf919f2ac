// Slices: a task runs, alone, from the moment it gets control until it gives it up. Nothing
// else of the platform runs meanwhile, and the host waits, so what a task found on disk
// stays true until its slice ends (another process of the host could still change a file,
// but no program can tell that from a change made while it yielded). Caches of things on
// disk use this to look at the disk once per slice instead of at every call.
//
// The host thread's calls between two runs of the tasks are a slice of the same kind: it
// ends whenever the host runs the tasks (RunTasksUntilIdle, a switch to a task). Host code
// that changes files itself and then calls the platform again before any task has run
// (tests do) ends the slice with EndSlice() first; the desktop changes no file of the drive
// while it runs.
#pragma once

namespace win16 {

// The number of the running slice, never 0.
unsigned long CurrentSlice();
// The running slice ends: every task switch calls it, and host code that changed files.
void EndSlice();

}  // namespace win16
