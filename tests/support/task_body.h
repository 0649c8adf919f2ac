// A one-window program that runs a function when asked, so that tests and benchmarks can
// make calls as a program makes them: inside its task, between two of its yields.
#pragma once

#include <functional>

namespace harness {

// Registers and starts the program on the platform as it is now (after a ResetPlatform it
// must be started again); false when it did not start.
bool StartTaskBody();
// Runs `body` in the program's task: the task yields before and after. False when the
// program is not running.
bool RunInTaskBody(const std::function<void()>& body);

}  // namespace harness
