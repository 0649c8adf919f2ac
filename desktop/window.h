// The window front end: the screen shown in an SDL2 window, mouse and keys fed to the
// platform's system queue, and the session ended when the window is closed.
#pragma once

#include "desktop/session.h"

#include <cstdio>
#include <string>

namespace desktop {

// Whether a window can be opened here; `why` says what is missing when not.
bool DisplayAvailable(std::string& why);

// Starts the desktop's programs and shows it until the window is closed; an exit status.
// With KESTRILON_WINDOW_SELFTEST set in the environment it draws one frame, checks that the
// window shows the screen's pixels, says so, and closes the window as a user would.
int RunWindow(const SessionConfig& config, int scale, std::FILE* out, std::FILE* err);

}  // namespace desktop
