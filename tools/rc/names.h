// The platform's names that a script may use without defining them: window, dialog and
// control styles, virtual keys and the dialog command ids.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace rc {

const std::map<std::string, std::int64_t>& BuiltinNames();

}  // namespace rc
