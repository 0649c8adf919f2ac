#include "win16/help/help.h"

#include "win16/kernel/dos.h"
#include "win16/kernel/host_events.h"

#include <filesystem>
#include <system_error>

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    if (const auto& report = win16::HostEvents().winHelp)
        report(helpFile ? helpFile : "", command, data);
    std::string program = win16::dos::WindowsDirectory();
    if (program.empty() || program.back() != '\\')
        program += '\\';
    program += "WINHELP.EXE";
    std::optional<std::filesystem::path> found = win16::dos::Resolve(program);
    std::error_code error;
    return found && std::filesystem::is_regular_file(*found, error) ? TRUE : FALSE;
}
