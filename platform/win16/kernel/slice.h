// Slices: a task runs, alone, from the moment it gets control until it gives it up. Nothing
// else of the platform runs meanwhile, and the host waits, so what a task found on disk
// stays true until its slice ends (another process of the host could still change a file,
// but no program can tell that from a change made while it yielded). Caches of things on
// disk use this to look at the disk once per slice instead of at every call.
#pragma once

namespace win16 {

// The number of the running task's slice; 0 on the host thread, which has no slices:
// the host (tests, the desktop's commands) may change files between any two calls.
unsigned long CurrentSlice();
// The running task gives up control; every task switch calls it.
void EndSlice();

}  // namespace win16
