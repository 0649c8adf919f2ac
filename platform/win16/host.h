// What a host (the desktop program, the tests, the benchmarks) uses to run the platform, in
// one include: modules and programs, the scheduler, the virtual clock, input through the
// system queue, the session's end, the host's clipboard, a trace of messages and a
// read-only view of the window manager's state. Programs of the platform never include it;
// they include win16.h.
#pragma once

#include "win16/kernel/host.h"
#include "win16/user/host.h"
