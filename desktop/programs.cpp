#include "desktop/programs.h"

#include "win16/user/platform.h"

namespace desktop {

namespace {

// FIXME: Program Manager joins this table once its module description is exposed, and
// Kestrilon once it exists.
const ProgramDef kPrograms[] = {
    {Program::Progman, "progman", "PROGMAN", "C:\\WINDOWS\\PROGMAN.EXE", false,
     "Program Manager is not built into this desktop yet"},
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

std::string RegisterPrograms() { return {}; }

}  // namespace desktop
