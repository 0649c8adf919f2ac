// The checks of `expect`: facts about the state object (as `state` prints it) and about
// files of the drives. Each returns an empty string when the fact holds, else a line that
// says what was found instead.
#pragma once

#include "desktop/commands.h"
#include "desktop/json_value.h"

#include <string>

namespace desktop {

std::string CheckState(const ExpectCommand& c, const JsonValue& state);
std::string CheckFile(const ExpectCommand& c);

}  // namespace desktop
