#include "desktop/programs.h"

#include "progman/control.h"
#include "win16/user/platform.h"

namespace desktop {

namespace {

// FIXME: Kestrilon joins this table once it exists.
const ProgramDef kPrograms[] = {
    {Program::Progman, "progman", progman::kModuleName, progman::kDefaultPath, true, ""},
    {Program::Kestrilon, "kestrilon", "KESTRIL", "C:\\KESTRIL\\KESTRIL.EXE", false,
     "Kestrilon is not built into this desktop yet"},
};

}  // namespace

const ProgramDef& FindProgram(Program program) {
    for (const ProgramDef& def : kPrograms)
        if (def.program == program)
            return def;
    return kPrograms[0];
}

std::string RegisterPrograms() {
    if (!progman::RegisterModule())
        return "the platform knows a module PROGMAN already";
    return {};
}

}  // namespace desktop
