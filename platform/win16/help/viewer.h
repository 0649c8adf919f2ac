// The help program: WINHELP.EXE of the Windows directory, a program of the platform that
// shows the topics of help files (help_file.h) in a window of its own. WinHelp starts it
// and hands it each request (request.h); the host registers it as a module with its icon.
#pragma once

#include "win16/kernel/module.h"

namespace win16::help {

inline constexpr char kViewerModule[] = "WINHELP";
// The class of the help window, which WinHelp finds to hand over a request.
inline constexpr char kViewerClass[] = "WinHelp";
// The icon resource that the window shows when minimised (the host's resources give it).
inline constexpr WORD kViewerIcon = 1;

// The module's description, without resources: the host adds the icon.
ModuleDesc ViewerModule();

}  // namespace win16::help
