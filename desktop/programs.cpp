/*
 * Holds the table of startable programs and answers lookups in it. FindProgram goes from the enum
 * to a row, ModuleForFile from a DOS path to a module name, and RegisterPrograms hands the modules
 * to the platform, stopping at the first one refused.
 */
#include "desktop/programs.h"

#include "app/kestrilon_module.h"
#include "desktop/opentest.h"
#include "platform/progman/control.h"
#include "win16/help/viewer.h"
#include "win16/host.h"
#include "win16/win16.h"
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
    // The first row is the fallback, so the returned reference is valid even for a value without a
    // row, and the table's order matters.
    return kPrograms[0];
}

namespace {
// A colon ends the folder part too, so "C:APP.EXE" gives "APP.EXE".
std::string FileName(const std::string& dosPath) {
    std::size_t slash = dosPath.find_last_of(":\\");
    return slash == std::string::npos ? dosPath : dosPath.substr(slash + 1);
}
}  // namespace

std::string ModuleForFile(const std::string& dosPath) {
    for (const ProgramDef& def : kPrograms)
        if (def.available && lstrcmpi(FileName(dosPath).c_str(), FileName(def.defaultPath).c_str()) == 0)
            return def.module;
    // The help program is the platform's, started by WinHelp.
    if (lstrcmpi(FileName(dosPath).c_str(), "WINHELP.EXE") == 0)
        return win16::help::kViewerModule;
    return {};
}

std::string RegisterPrograms() {
    if (!progman::RegisterModule())
        return "the platform knows a module PROGMAN already";
    if (!RegisterKestrilonModule())
        return "the platform knows a module KESTRIL already";
    if (!RegisterOpenTestModule())
        return "the platform knows a module OPENTEST already";
    // The description is changed before registration to give the viewer its icons.
    win16::ModuleDesc help = win16::help::ViewerModule();
    help.resources = WinHelpIconResources();
    if (!win16::RegisterModule(std::move(help)))
        return "the platform knows a module WINHELP already";
    return {};
}

}  // namespace desktop
