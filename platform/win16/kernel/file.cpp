#include "win16/kernel/file.h"

#include "win16/kernel/dos.h"

#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace {

UINT CopyDirectory(const std::string& path, LPSTR buffer, UINT size) {
    if (!buffer || path.size() + 1 > size)
        return UINT(path.size() + 1);
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return UINT(path.size());
}

}  // namespace

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    return CopyDirectory(win16::dos::WindowsDirectory(), buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    std::string windows = win16::dos::WindowsDirectory();
    if (windows.back() != '\\')
        windows += '\\';
    return CopyDirectory(windows + "SYSTEM", buffer, size);
}

namespace win16::dos {

bool Stat(std::string_view dosPath, FileStatus& status) {
    std::optional<std::string> normal = Normalize(dosPath);
    std::optional<std::filesystem::path> host = normal ? Resolve(*normal) : std::nullopt;
    struct stat st;
    if (!host || ::stat(host->c_str(), &st) != 0)
        return false;
    status.fullName = *normal;
    status.modified = st.st_mtim.tv_sec;
    bool folder = S_ISDIR(st.st_mode);
    status.size = folder ? 0 : st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : DWORD(st.st_size);
    status.attributes = folder ? _A_SUBDIR : _A_ARCH;
    if (!(st.st_mode & S_IWUSR))
        status.attributes |= _A_RDONLY;
    return true;
}

}  // namespace win16::dos
