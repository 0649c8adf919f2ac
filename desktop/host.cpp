/*
 * Turns the command line into a HostPlan, or into an exit status once a message has been printed.
 * PlanHost parses the options, checks the drive folders and the font path, picks the mode and, for
 * a script, reads and parses it. The drives are resolved last, after the other checks that can
 * still end the host. Failures leave through Usage, which also prints the usage text, or through
 * SayError and Exit.
 */
#include "desktop/host.h"

#include "desktop/drive.h"
#include "desktop/options.h"
#include "desktop/window.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace desktop {

namespace {

// A new HostPlan already has Mode::Exit, so the status is all that needs setting.
HostPlan Exit(int status) {
    HostPlan plan;
    plan.exitStatus = status;
    return plan;
}

HostPlan Usage(std::FILE* err, const std::string& error) {
    SayError(err, error);
    std::fputs(UsageText(), err);
    return Exit(kExitUsage);
}

bool ReadScript(const std::string& name, std::string& text) {
    if (name == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
        return !std::cin.bad();
    }
    std::error_code ec;
    // Opening a folder as an ifstream can succeed on Linux and fail only at the first read, so
    // folders are refused beforehand.
    if (fs::is_directory(name, ec))
        return false;
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

}  // namespace

void SayError(std::FILE* err, const std::string& text) {
    std::fprintf(err, "kestrilon-desktop: %s\n", text.c_str());
    std::fflush(err);
}

void SayLeftHeld(std::FILE* err, const std::string& held) {
    if (!held.empty())
        SayError(err, "left held at the end: " + held);
}

HostPlan PlanHost(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    OptionsResult parsed = ParseOptions(args);
    if (!parsed.error.empty())
        return Usage(err, parsed.error);
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(UsageText(), out);
        return Exit(kExitOk);
    }
    if (o.version) {
        std::fprintf(out, "kestrilon-desktop %s\n", KESTRILON_VERSION);
        return Exit(kExitOk);
    }

    std::error_code ec;
    for (const auto& [letter, folder] : o.drives)
        if (!fs::is_directory(folder, ec))
            return Usage(err, std::string("--drive ") + letter + "=" + folder.string() + ": no such folder");
    if (o.font && !fs::exists(*o.font, ec))
        return Usage(err, "--font " + o.font->string() + ": no such file or folder");

    HostPlan plan;
    // The first case that applies wins: script, demo, window, then the demo again when there is no
    // display. Only an explicit --window makes the missing display an error.
    if (o.script) {
        plan.mode = HostPlan::Mode::Script;
        plan.scriptName = *o.script == "-" ? "standard input" : *o.script;
        std::string text;
        if (!ReadScript(*o.script, text))
            return Usage(err, "cannot read the script " + plan.scriptName);
        plan.script = ParseScript(text);
        // A script that cannot be read is a usage error (2), but one that is read and does not
        // parse exits with 1 and names its bad line.
        if (!plan.script.error.empty()) {
            SayError(err, plan.scriptName + ": line " + std::to_string(plan.script.errorLine) + ": " +
                              plan.script.error);
            return Exit(kExitCommandFailed);
        }
    } else if (o.demo) {
        plan.mode = HostPlan::Mode::Demo;
    } else if (DisplayAvailable(plan.displayError)) {
        plan.mode = HostPlan::Mode::Window;
    } else if (o.window) {
        return Usage(err, "--window: no display to show the desktop on (" + plan.displayError + ")");
    } else {
        plan.mode = HostPlan::Mode::Demo;
        plan.demoInsteadOfWindow = true;
    }

    // The demo changes the drive it runs on; it runs on a copy (RunDemo) of the sample
    // drive, or of the folder given as C:, never on the user's own drive.
    std::map<char, fs::path> drives = o.drives;
    // With C: mapped here, ResolveDrives does not need its default, the user's copy. A C: given
    // with --drive is kept.
    if (plan.mode == HostPlan::Mode::Demo && !drives.count('C')) {
        if (!fs::is_directory(KESTRILON_BUILD_DRIVE, ec)) {
            SayError(err, std::string("the sample drive ") + KESTRILON_BUILD_DRIVE +
                              " is missing (build the project first)");
            return Exit(kExitCommandFailed);
        }
        drives['C'] = KESTRILON_BUILD_DRIVE;
    }
    std::string error = ResolveDrives(drives, plan.config.drives);
    if (!error.empty()) {
        SayError(err, error);
        return Exit(kExitCommandFailed);
    }
    plan.config.screenWidth = o.screenWidth;
    plan.config.screenHeight = o.screenHeight;
    plan.config.font = o.font;
    plan.config.colors = o.colors;
    plan.scale = o.scale;
    return plan;
}

}  // namespace desktop
