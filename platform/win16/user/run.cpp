// Running the platform for the host: the tasks until they are idle, with the system queue's
// input handed out one event at a time between, and the reset that starts each test clean.
#include "win16/user/internal.h"

#include "win16/kernel/accounting.h"
#include "win16/kernel/global.h"

namespace win16 {

void RunUntilIdle() {
    if (&CurrentTask() != &HostTask())
        return;
    for (;;) {
        RunTasksUntilIdle();
        if (!UserDeliverInput())
            break;
    }
}

void ResetPlatform() {
    if (&CurrentTask() != &HostTask())
        return;
    ResetTasks();
    UserResetState();
    ResetGlobalMemory();
    ResetModules();
    ResetAccounting();
    TakeExitWindowsRequest();  // a request of the programs just ended goes with them
}

}  // namespace win16
