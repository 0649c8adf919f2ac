// The programs the desktop can start: their module names, default paths and how they are
// made known to the platform.
#pragma once

#include "desktop/commands.h"

#include <string>

namespace desktop {

struct ProgramDef {
    Program program;
    const char* scriptName;   // as `start` names it
    const char* module;       // the platform's module name
    const char* defaultPath;  // where the sample drive keeps it
    bool available;           // built into this host
    const char* unavailable;  // why not, when not
};

const ProgramDef& FindProgram(Program program);

// The module a program file of the drive starts (WinExec): the program whose file name, in
// any folder, is that of its default path; empty for any other file.
std::string ModuleForFile(const std::string& dosPath);

// Registers every available program's module with the platform; an error text, empty on
// success.
std::string RegisterPrograms();

}  // namespace desktop
