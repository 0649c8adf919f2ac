#include "win16/help/help.h"

#include "win16/help/host.h"
#include "win16/help/request.h"
#include "win16/help/viewer.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/exec.h"
#include "win16/kernel/global.h"
#include "win16/kernel/task.h"
#include "win16/user/user.h"

#include <cstring>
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

namespace {

using namespace win16;

// Longer names are no DOS path; the block's size must fit its WORD.
constexpr std::size_t kMaxFileName = 259;

// WINHELP.EXE of the Windows directory, when the drive has it.
std::optional<std::string> HelpProgram() {
    std::string program = dos::WindowsDirectory();
    if (program.empty() || program.back() != '\\')
        program += '\\';
    program += "WINHELP.EXE";
    std::optional<std::filesystem::path> found = dos::Resolve(program);
    std::error_code error;
    if (!found || !std::filesystem::is_regular_file(*found, error))
        return std::nullopt;
    return dos::Normalize(program);
}

// Starts the help program, as Windows 3.1 does with WinExec, and waits, as WinExec waits
// there for the new program to settle, until it has made its window; none when it could
// not be started (the host knows no program of that file) or ended first.
HWND StartViewer(const std::string& program) {
    UINT instance = WinExec(program.c_str(), SW_SHOWNORMAL);
    if (instance < 32)
        return HWND();
    const HINSTANCE started{WORD(instance)};
    Task* task = FindTaskByInstance(started);
    HWND viewer;
    WaitUntil(
        [&] {
            viewer = FindWindow(help::kViewerClass, nullptr);
            return bool(viewer) || !FindTaskByInstance(started);
        },
        task ? task->number : -1);
    return viewer;
}

BOOL SendRequest(HWND viewer, HWND caller, const std::string& file, UINT command, DWORD data) {
    UINT message = RegisterWindowMessage(help::kRequestMessage);
    const std::size_t size = sizeof(help::HelpRequest) + file.size() + 1;
    HGLOBAL mem = GlobalAlloc(GHND, DWORD(size));
    auto* request = static_cast<help::HelpRequest*>(GlobalLock(mem));
    if (!request) {
        GlobalFree(mem);
        return FALSE;
    }
    request->size = WORD(size);
    request->command = WORD(command);
    request->data = data;
    std::memcpy(request + 1, file.c_str(), file.size() + 1);
    GlobalUnlock(mem);
    LRESULT taken = SendMessage(viewer, message, WPARAM(caller.value()), LPARAM(mem.value()));
    GlobalFree(mem);
    return taken ? TRUE : FALSE;
}

}  // namespace

BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data) {
    std::string file = helpFile ? helpFile : "";
    if (const auto& report = win16::WinHelpReport())
        report(file, command, data);
    std::optional<std::string> program = HelpProgram();
    if (!program || file.size() > kMaxFileName)
        return FALSE;
    HWND viewer = FindWindow(help::kViewerClass, nullptr);
    if (!viewer) {
        if (command == HELP_QUIT)
            return TRUE;  // no help window to close
        viewer = StartViewer(*program);
        if (!viewer)
            return FALSE;
    }
    return SendRequest(viewer, hwnd, file, command, data);
}
