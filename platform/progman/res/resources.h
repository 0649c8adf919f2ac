// Program Manager's menu, accelerators, dialogs and strings in their binary form, compiled
// from progman.rc by kestrilon-rc. The icons come apart, from ProgmanIconResources().
#pragma once

#include "win16/kernel/module.h"

#include <vector>

std::vector<win16::Resource> ProgmanResources();
