// Files of the DOS drives as programs see them: the Windows directory and the status of a
// file (what the framework's CFile::GetStatus reports).
#pragma once

#include "win16/types.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>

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

// ---- Host files behind the drives ---------------------------------------------------------

enum class HostRead { Whole, Cut, Failed };
// Reads a regular host file: Whole when it holds at most `limit` bytes, Cut when it holds
// more (bytes are then its first `limit`), Failed when it is missing, unreadable or no
// regular file. A FIFO or a device never makes the call wait: it is opened without
// blocking and refused. `st` receives the status of the file that was read.
HostRead ReadHostFile(const std::filesystem::path& host, std::size_t limit, std::string& bytes,
                      struct stat& st);

// Replaces the regular host file at `host` (made anew when missing) by `bytes`, or leaves
// it exactly as it was: the bytes go to a temporary file in the same folder (its name begins
// with a dot, so the DOS side never sees it), which is synced and then renamed over the old
// one. A file or folder without its owner's write permission counts as read-only, as a
// file with the DOS read-only attribute does, also for a user who could write it anyway.
bool ReplaceHostFile(const std::filesystem::path& host, std::string_view bytes);
// Whether ReplaceHostFile may try at all: the folder and an existing file are writable
// and the file, if any, is a regular one.
bool CanReplaceHostFile(const std::filesystem::path& host);

// A test hook, off by default: the file layer's write operations (creating, writing a
// sector of at most 512 bytes, setting the mode, syncing and renaming a file) are
// counted from 1 after the call, and from the n-th on every one fails as on a full disk.
// 0 switches the failures off.
void FailWritesFrom(unsigned n);
// The write operations counted since the last FailWritesFrom, failed ones included.
unsigned WriteOperations();

}  // namespace win16::dos
