// A scenario script: UTF-8 text, one command a line. The whole script is parsed before any
// command runs, so a script with a bad line changes nothing.
#pragma once

#include "desktop/commands.h"

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct Script {
    std::vector<Command> commands;
    int errorLine = 0;  // the first bad line, 0 when none
    std::string error;
};

Script ParseScript(std::string_view text);

}  // namespace desktop
