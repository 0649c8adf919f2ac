/*
 * Whichever of the two functions runs first builds the folder and the C: mapping, because PutFile
 * also gets its root through ScratchDrive and the static Drive is constructed only once.
 */
#include "scratch_drive.h"

#include "win16/kernel/dos.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fuzz {

namespace {

struct Drive {
    std::filesystem::path root;
    Drive() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrilon-fuzz-XXXXXX").string();
        // mkdtemp overwrites the X's in pattern, so root can only be taken from it afterwards.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
        std::filesystem::create_directories(root / "WINDOWS");
        win16::dos::MapDrive('C', root);
        win16::dos::SetWindowsDirectory("C:\\WINDOWS");
    }
    ~Drive() {
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

}  // namespace

const std::filesystem::path& ScratchDrive() {
    static Drive drive;
    return drive.root;
}

void PutFile(const std::string& relative, const void* data, std::size_t size) {
    std::string host = relative;
    for (char& c : host)
        if (c == '\\')
            c = '/';
    std::ofstream out(ScratchDrive() / host, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
}

}  // namespace fuzz
