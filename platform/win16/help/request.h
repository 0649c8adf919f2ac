// How WinHelp hands a request to the help program: the message registered as "WM_WINHELP",
// sent to the help window with the caller's window in wParam and, in lParam, a global
// memory block holding a HelpRequest followed by the help file's name and its zero byte.
// The block belongs to WinHelp, which frees it when the message returns; the help window
// copies what it needs and answers TRUE.
#pragma once

#include "win16/types.h"

namespace win16::help {

inline constexpr char kRequestMessage[] = "WM_WINHELP";

struct HelpRequest {
    WORD size = 0;     // of the whole block, name included
    WORD command = 0;  // HELP_*
    DWORD data = 0;
    // the file name follows, code page 932, ending in a zero byte
};

}  // namespace win16::help
