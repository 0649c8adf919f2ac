#include "desktop/programs.h"

#include "app/kestrilon_module.h"
#include "desktop/opentest.h"
#include "progman/control.h"
#include "win16/help/viewer.h"
#include "win16/user/platform.h"
#include "winhelp_icons.h"

namespace desktop {

namespace {

const ProgramDef kPrograms[] = {
    {Program::Progman, "progman", progman::kModuleName, progman::kDefaultPath, true, ""},
    {Program::Kestrilon, "kestrilon", kKestrilonModuleName, kKestrilonDefaultPath, true, ""},
    {Program::OpenTest, "opentest", kOpenTestModuleName, kOpenTestDefaultPath, true, ""},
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
    if (!RegisterKestrilonModule())
        return "the platform knows a module KESTRIL already";
    if (!RegisterOpenTestModule())
        return "the platform knows a module OPENTEST already";
    // The help program is the platform's; WinHelp starts it when the drive has WINHELP.EXE.
    win16::ModuleDesc help = win16::help::ViewerModule();
    help.resources = WinHelpIconResources();
    if (!win16::RegisterModule(std::move(help)))
        return "the platform knows a module WINHELP already";
    return {};
}

}  // namespace desktop
