// Files of the DOS drives as programs see them: the Windows directory and the status of a
// file (what the framework's CFile::GetStatus reports).
#pragma once

#include "win16/types.h"

#include <ctime>
#include <string>
#include <string_view>

// The Windows directory ("C:\WINDOWS"), without a trailing backslash. The result is its
// length; when the buffer is too small, nothing is copied and the result is the size the
// buffer needs, terminating zero included, as Windows 3.1 documents it.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
// Its SYSTEM folder, by the same rules.
UINT GetSystemDirectory(LPSTR buffer, UINT size);

// DOS file attributes.
#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20

namespace win16::dos {

struct FileStatus {
    std::string fullName;     // normalized DOS path ("C:\WINDOWS\WIN.INI")
    std::time_t modified = 0; // host modification time
    DWORD size = 0;           // bytes, 0 for a folder; files beyond 4 GB show 0xFFFFFFFF
    BYTE attributes = 0;      // _A_SUBDIR for a folder, _A_RDONLY without write permission,
                              // _A_ARCH for every file
};

// The status of an existing file or folder; false when the path names nothing.
bool Stat(std::string_view dosPath, FileStatus& status);

}  // namespace win16::dos
