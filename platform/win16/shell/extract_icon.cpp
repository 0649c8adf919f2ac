// ExtractIcon: the DOS path to a host path, then the host-file readers.
#include "win16/kernel/dos.h"
#include "win16/kernel/slice.h"
#include "win16/shell/icon_reader.h"
#include "win16/shell/shell.h"

#include <string>

namespace {

// The path last resolved, kept for the rest of its slice: a program extracts the icons of
// one file one after another (the icon dialog fills its grid so), and within a slice the
// path cache would give the same answer again, only after a look-up and a copy.
struct LastPath {
    std::string dosPath;
    unsigned generation = 0;
    unsigned long slice = 0;
    std::filesystem::path host;
};
thread_local LastPath t_last;

const std::filesystem::path* HostPathOf(const char* dosPath) {
    const unsigned generation = win16::dos::DriveGeneration();
    const unsigned long slice = win16::CurrentSlice();
    if (t_last.slice == slice && t_last.generation == generation && t_last.dosPath == dosPath)
        return &t_last.host;
    std::optional<std::filesystem::path> host = win16::dos::Resolve(dosPath);
    if (!host)
        return nullptr;
    t_last = LastPath{dosPath, generation, slice, std::move(*host)};
    return &t_last.host;
}

}  // namespace

HICON ExtractIcon(HINSTANCE instance, LPCSTR dosPath, UINT index) {
    if (!dosPath)
        return HICON(WORD(1));
    const std::filesystem::path* host = HostPathOf(dosPath);
    if (!host)
        return HICON(WORD(1));
    return win16::shell::ExtractIconFromHostFile(*host, index);
}
