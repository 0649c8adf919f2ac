// The fourth stage: the parsed script as the module's resource list. Icons come first
// (RT_GROUP_ICON for each, then its RT_ICON image, images numbered from 1 in script order),
// then menus, accelerator tables and dialogs in script order, then the RT_STRING blocks in
// block order: block n holds strings (n - 1) * 16 to (n - 1) * 16 + 15, each a count byte
// and that many bytes, an absent string a count of 0.
#pragma once

#include "files.h"
#include "script.h"

#include "win16/kernel/module.h"

#include <vector>

namespace rc {

std::vector<win16::Resource> Assemble(const Script& script, const FileReader& reader);

}  // namespace rc
