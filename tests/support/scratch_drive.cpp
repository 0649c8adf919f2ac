/*
 * Makes a uniquely named temporary folder, maps it as C: and undoes both in the destructor.
 */
#include "scratch_drive.h"

#include "win16/kernel/dos.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace harness {

ScratchDrive::ScratchDrive(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in `pattern`, which then holds the folder's real path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder for a scratch drive");
    m_root = pattern;
    fs::create_directories(m_root / "WINDOWS");
    win16::dos::UnmapAllDrives();
    win16::dos::MapDrive('C', m_root);
}

ScratchDrive::~ScratchDrive() {
    win16::dos::UnmapAllDrives();
    std::error_code ec;
    fs::remove_all(m_root, ec);
}

}  // namespace harness
