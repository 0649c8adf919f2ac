// Kestrilon's resources in their binary form, as the module carries them.
#pragma once

#include "win16/kernel/module.h"

#include <vector>

// Every resource of the program, compiled from src/res/kestril.rc by kestrilon-rc (the
// same bytes as C:\KESTRIL\KESTRIL.EXE on the sample drive).
std::vector<win16::Resource> KestrilonResources();

// The resources that the program's module description carries. A copy made once, so that
// every registration of the module gets the same bytes without compiling them again.
const std::vector<win16::Resource>& KestrilonModuleResources();
