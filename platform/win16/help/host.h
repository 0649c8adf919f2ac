// What the host hears of the help program: each WinHelp call, as given (a scenario prints a
// line for it). The host sets this through win16/host.h.
#pragma once

#include "win16/types.h"

#include <functional>
#include <string>

namespace win16 {

using WinHelpHandler = std::function<void(const std::string& file, UINT command, DWORD data)>;
void SetWinHelpHandler(WinHelpHandler handler);
const WinHelpHandler& WinHelpReport();

}  // namespace win16
