// ExtractIcon: the DOS path to a host path, then the host-file readers.
#include "win16/kernel/dos.h"
#include "win16/shell/icon_reader.h"
#include "win16/shell/shell.h"

HICON ExtractIcon(HINSTANCE instance, LPCSTR dosPath, UINT index) {
    if (!dosPath)
        return HICON(WORD(1));
    std::optional<std::filesystem::path> host = win16::dos::Resolve(dosPath);
    if (!host)
        return HICON(WORD(1));
    return win16::shell::ExtractIconFromHostFile(*host, index);
}
