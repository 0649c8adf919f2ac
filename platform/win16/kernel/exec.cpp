/*
 * Turns a command line into a running task: the first word is completed to a normalized DOS path,
 * checked on the drive, and translated by the host's resolver into a module name that StartProgram
 * can start. The two host callbacks live in one shared record and should be set before the first
 * WinExec; without a resolver no program starts.
 */
#include "win16/kernel/exec.h"

#include "win16/kernel/dos.h"
#include "win16/kernel/host.h"

#include <filesystem>
#include <string_view>

namespace win16 {
namespace {

struct ExecHooks {
    ProgramResolver resolve;
    TaskStartedHandler started;
};

// Built on first use, so the setters work even during static initialization.
ExecHooks& Hooks() {
    static ExecHooks hooks;
    return hooks;
}

// WinExec's error values.
constexpr UINT kFileNotFound = 2;
constexpr UINT kPathNotFound = 3;
constexpr UINT kBadFormat = 11;

bool IsFile(const std::string& dosPath) {
    std::optional<std::filesystem::path> host = dos::Resolve(dosPath);
    std::error_code ec;
    return host && std::filesystem::is_regular_file(*host, ec);
}

// The program's path as the command line gives it: the first word, without quotes.
std::string ProgramWord(std::string_view line) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    std::size_t end = line.find_first_of(" \t", start);
    return std::string(line.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace

void SetProgramResolver(ProgramResolver resolver) { Hooks().resolve = std::move(resolver); }
void SetTaskStartedHandler(TaskStartedHandler handler) { Hooks().started = std::move(handler); }

}  // namespace win16

using namespace win16;

UINT WinExec(LPCSTR cmdLine, UINT cmdShow) {
    std::string word = ProgramWord(cmdLine ? cmdLine : "");
    if (word.empty())
        return kFileNotFound;
    bool hasFolder = word.find_first_of(":\\") != std::string::npos;
    std::string name = word;
    std::size_t base = name.find_last_of(":\\");
    // The search for a dot starts at the last separator, so a dot in a folder name does not count:
    // "C:\A.B\KESTRIL" still gets ".EXE".
    if (name.find('.', base == std::string::npos ? 0 : base) == std::string::npos)
        name += ".EXE";
    std::optional<std::string> path;
    if (hasFolder) {
        path = dos::Normalize(name);
    } else {
        path = dos::Normalize(dos::WindowsDirectory() + "\\" + name);
    }
    if (!path)
        return kPathNotFound;
    // Tested before the resolver is asked, so a missing file gives 2 and not 11.
    if (!IsFile(*path))
        return kFileNotFound;
    std::string module = Hooks().resolve ? Hooks().resolve(*path) : std::string();
    if (module.empty())
        return kBadFormat;
    int task = StartProgram(module, *path, int(cmdShow));
    if (!task)
        return kBadFormat;
    if (Hooks().started)
        Hooks().started(task, module, *path);
    // StartProgram returns a task number, but callers expect the instance, so it is looked up in
    // the task list.
    for (const TaskInfo& t : Tasks())
        if (t.task == task)
            return t.instance.value();
    return kBadFormat;
}
