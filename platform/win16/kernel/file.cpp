/*
 * Answers programs' questions about directories and file status, and reads and replaces the host
 * files behind the drives. Stat goes from DOS path to host path to the host's status, while the
 * host file functions take host paths directly. Replacing a file passes each step that changes the
 * disk through one shared counter, which lets a test make any chosen step fail.
 */
#include "win16/kernel/file.h"

#include "win16/kernel/dos.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// For "C:\WINDOWS", 10 characters long, a size of 11 copies the text and returns 10; a size of 10,
// or a null buffer, copies nothing and returns 11.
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
    // The normalized path is kept beside the host path because the caller gets the DOS name back.
    // `status` is written only after every look-up has succeeded.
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

// ---- Host files ----------------------------------------------------------------------------

namespace win16::dos {

namespace {

std::atomic<unsigned> g_failFrom{0};
std::atomic<unsigned> g_writeOperations{0};

// Counts one write operation; false when the test hook makes it fail.
bool MayWrite() {
    // The counter is raised first, so the first operation is number 1. After FailWritesFrom(3) two
    // operations pass, and the third and all later ones fail.
    unsigned n = ++g_writeOperations;
    unsigned from = g_failFrom.load();
    if (from != 0 && n >= from) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// A sector at a time, so that a disk that fills up can stop a file in its middle.
constexpr std::size_t kSector = 512;

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Asked on every round, so a write repeated after an interruption counts again. 1300 bytes
        // take three writes of 512, 512 and 276 bytes if none is cut short; empty content takes
        // none.
        if (!MayWrite())
            return false;
        ssize_t n = ::write(fd, bytes.data() + done, std::min(kSector, bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

void FailWritesFrom(unsigned n) {
    g_failFrom = n;
    g_writeOperations = 0;
}

unsigned WriteOperations() { return g_writeOperations; }

HostRead ReadHostFile(const std::filesystem::path& host, std::size_t limit, std::string& bytes, struct stat& st) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return HostRead::Failed;
    HostRead result = HostRead::Failed;
    // The open descriptor is examined, not the path, so the status belongs to the very file that
    // is read even if the name is replaced meanwhile.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        result = HostRead::Whole;
        bytes.clear();
        char chunk[8192];
        // One byte past the limit tells a file that is too long.
        while (bytes.size() <= limit) {
            // With a limit of 10 and a file of 15 bytes this asks for 11; the eleventh byte ends
            // the loop, is cut off below and makes the result Cut.
            std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
            ssize_t n = ::read(fd, chunk, want);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                result = HostRead::Failed;
            if (n <= 0)
                break;
            bytes.append(chunk, std::size_t(n));
        }
        if (result == HostRead::Whole && bytes.size() > limit) {
            bytes.resize(limit);
            result = HostRead::Cut;
        }
    }
    ::close(fd);
    return result;
}

bool CanReplaceHostFile(const std::filesystem::path& host) {
    struct stat st;
    // A bare file name has an empty parent path, for which stat fails, so `host` needs a folder
    // part.
    if (::stat(host.parent_path().c_str(), &st) != 0 || !(st.st_mode & S_IWUSR))
        return false;
    if (::stat(host.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR);
    return true;
}

bool ReplaceHostFile(const std::filesystem::path& host, std::string_view bytes) {
    if (!CanReplaceHostFile(host))
        return false;
    mode_t mode = 0644;
    struct stat st;
    // mkstemp creates a file that only its owner can use, so the mode is set explicitly: the old
    // file's permission bits, or 0644 for a new file.
    if (::stat(host.c_str(), &st) == 0)
        mode = st.st_mode & 07777;
    // The same folder keeps both names on one file system, which rename requires.
    std::string temp = (host.parent_path() / ".profile-XXXXXX").string();
    if (!MayWrite())
        return false;
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // The data is synced before the rename, so that the final name does not come to stand for
    // unwritten content. Replacing a file by 600 bytes normally counts six operations: create, two
    // writes, mode, sync, rename.
    bool ok = WriteAll(fd, bytes) && MayWrite() && ::fchmod(fd, mode) == 0 && MayWrite() && ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed; otherwise the
    // descriptor would leak.
    ok = (::close(fd) == 0) && ok;
    ok = ok && MayWrite() && ::rename(temp.c_str(), host.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

}  // namespace win16::dos
