/*
 * Carries out the plan that PlanHost makes from the arguments: exit at once, run a script, run the
 * demo or open the window. RunScript owns the session and feeds it commands, while RunDemo
 * prepares a screenshot folder and a temporary drive and then goes through RunScript too. The exit
 * status travels back as the return value.
 */
#include "desktop/host.h"

#include "desktop/drive.h"
#include "desktop/printer.h"
#include "desktop/stop_signal.h"
#include "desktop/window.h"

#include <system_error>

namespace fs = std::filesystem;

namespace desktop {

namespace {

// Runs the commands in order; the first that fails ends the run, and so does SIGINT or
// SIGTERM. Whichever way it ends, the programs end as at the end of the session.
int RunScript(const Script& script, const std::string& name, const SessionConfig& config, std::FILE* out,
              std::FILE* err) {
    // Locals are destroyed in reverse order, so the session goes before the printer and the signal
    // object declared ahead of it.
    StopSignals signals;
    Printer printer(out);
    Session session(config, printer);
    if (!session.Error().empty()) {
        SayError(err, session.Error());
        return kExitCommandFailed;
    }
    int status = kExitOk;
    for (const Command& command : script.commands) {
        // Tested before each command, so a signal first noticed after the last one leaves the
        // status as it is.
        if (int signal = StopRequested()) {
            SayError(err, name + ": stopped by " + SignalName(signal) + " before line " +
                              std::to_string(command.line));
            status = kExitSignalBase + signal;
            break;
        }
        std::string error = session.Execute(command.args);
        if (!error.empty()) {
            SayError(err, name + ": line " + std::to_string(command.line) + ": " + error);
            status = kExitCommandFailed;
            break;
        }
    }
    // The loop breaks instead of returning so that this line is reached after a failure or a
    // signal as well.
    SayLeftHeld(err, session.EndPrograms());
    return status;
}

int RunDemo(const HostPlan& plan, std::FILE* out, std::FILE* err) {
    if (plan.demoInsteadOfWindow)
        SayError(err, "no display (" + plan.displayError +
                          "): running the demo instead; run a scenario with --script FILE");
    std::error_code ec;
    fs::path folder = fs::absolute(kDemoFolder, ec);
    fs::create_directories(folder, ec);
    if (ec) {
        SayError(err, "cannot create " + folder.string() + ": " + ec.message());
        return kExitCommandFailed;
    }
    Script script = ParseScript(kDemoScript);
    if (!script.error.empty()) {
        SayError(err, "the demo scenario: line " + std::to_string(script.errorLine) + ": " + script.error);
        return kExitCommandFailed;
    }
    SessionConfig config = plan.config;
    // Declared here so that it outlives the session RunScript creates on its folder.
    TemporaryDrive drive;
    // at() throws when there is no drive C, so the plan must hold one for the demo.
    std::string error = drive.Make(config.drives.at('C'));
    if (!error.empty()) {
        SayError(err, error);
        return kExitCommandFailed;
    }
    config.drives['C'] = drive.Folder();
    config.screenshotDir = folder;
    int status = RunScript(script, "the demo scenario", config, out, err);
    if (status == kExitOk)
        SayError(err, "the demo's screenshots are in " + folder.string() + "/");
    return status;
}

}  // namespace

int RunHost(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    HostPlan plan = PlanHost(args, out, err);
    switch (plan.mode) {
    case HostPlan::Mode::Exit: return plan.exitStatus;
    case HostPlan::Mode::Script: return RunScript(plan.script, plan.scriptName, plan.config, out, err);
    case HostPlan::Mode::Demo: return RunDemo(plan, out, err);
    case HostPlan::Mode::Window: return RunWindow(plan.config, plan.scale, out, err);
    }
    return kExitCommandFailed;
}

}  // namespace desktop
