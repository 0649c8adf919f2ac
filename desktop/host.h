// The host program as a whole: options, drives, then a scenario, the demo or the window.
#pragma once

#include "desktop/script.h"
#include "desktop/session.h"

#include <cstdio>
#include <string>
#include <vector>

namespace desktop {

inline constexpr int kExitOk = 0;
inline constexpr int kExitCommandFailed = 1;
inline constexpr int kExitUsage = 2;
// Stopped by SIGINT or SIGTERM: 128 and the signal's number, as shells report it.
inline constexpr int kExitSignalBase = 128;

// What the command line asks for, checked before anything is set up: a bad option, a
// missing folder or a bad script line ends the host here and changes nothing.
struct HostPlan {
    enum class Mode { Exit, Script, Demo, Window };
    Mode mode = Mode::Exit;
    int exitStatus = kExitOk;      // Mode::Exit
    Script script;                 // Mode::Script
    std::string scriptName;
    bool demoInsteadOfWindow = false;  // Mode::Demo for want of a display
    std::string displayError;
    SessionConfig config;
    int scale = 1;
};

// Parses and checks the arguments after the program name; prints --help, --version and
// every error itself.
HostPlan PlanHost(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// Runs kestrilon-desktop with the arguments after the program name.
int RunHost(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// Prints "kestrilon-desktop: TEXT" on standard error.
void SayError(std::FILE* err, const std::string& text);
// Names what the programs left held of the platform's objects at their end (Session::
// EndPrograms), when anything: "kestrilon-desktop: left held at the end: ...". The
// scenario runner fails a test on this line.
void SayLeftHeld(std::FILE* err, const std::string& held);

// The bundled demo scenario (samples/demo.txt), built into the host.
extern const char* const kDemoScript;
inline constexpr const char* kDemoFolder = "kestrilon-demo";

}  // namespace desktop
