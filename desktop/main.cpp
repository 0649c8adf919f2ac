#include "desktop/host.h"

int main(int argc, char** argv) {
    // FIXME: RunHost once the window manager's scheduler is merged; until then only the
    // command line and the script are checked.
    desktop::HostPlan plan = desktop::PlanHost(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
    if (plan.mode == desktop::HostPlan::Mode::Exit)
        return plan.exitStatus;
    desktop::SayError(stderr, "the platform's scheduler is not built yet");
    return desktop::kExitCommandFailed;
}
