#include "win16/help/help.h"

#include "win16/help/host.h"
#include "win16/kernel/dos.h"

#include <filesystem>
#include <system_error>

namespace win16 {

namespace {

WinHelpHandler& Handler() {
    static WinHelpHandler handler;
    return handler;
}

}  // namespace

void SetWinHelpHandler(WinHelpHandler handler) { Handler() = std::move(handler); }

const WinHelpHandler& WinHelpReport() { return Handler(); }

}  // namespace win16

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    if (const auto& report = win16::WinHelpReport())
        report(helpFile ? helpFile : "", command, data);
    std::string program = win16::dos::WindowsDirectory();
    if (program.empty() || program.back() != '\\')
        program += '\\';
    program += "WINHELP.EXE";
    std::optional<std::filesystem::path> found = win16::dos::Resolve(program);
    std::error_code error;
    return found && std::filesystem::is_regular_file(*found, error) ? TRUE : FALSE;
}
