// Kestrilon's string table as resources of its module.
#pragma once

#include "win16/kernel/module.h"

#include <vector>

// The RT_STRING blocks of the program's string table, in the Windows 3.1 format.
std::vector<win16::Resource> KestrilonStringResources();
// The bytes of one string (code page 932), nullptr for a number that has none.
const char* KestrilonString(UINT id);
