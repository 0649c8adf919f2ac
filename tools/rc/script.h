// What the parser makes of a script and the assembler turns into resources: the icons (whose
// images are read later), the other resources built already, and the string table.
#pragma once

#include "diagnostics.h"

#include "win16/kernel/module.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rc {

struct IconSource {
    win16::Resource group;  // type, name and flags; the data is made later
    std::filesystem::path map;
    Where where;
};

struct Script {
    std::vector<IconSource> icons;
    std::vector<win16::Resource> others;  // menus, accelerator tables and dialogs
    std::map<UINT, std::string> strings;
    WORD stringFlags = 0;
};

}  // namespace rc
