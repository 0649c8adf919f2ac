// A temporary folder mapped as drive C:, the only drive, with an empty Windows directory;
// unmapped and removed with the object.
#pragma once

#include <filesystem>
#include <string>

namespace harness {

class ScratchDrive {
public:
    explicit ScratchDrive(const std::string& prefix = "kestrilon-drive");
    ~ScratchDrive();
    ScratchDrive(const ScratchDrive&) = delete;
    ScratchDrive& operator=(const ScratchDrive&) = delete;

    const std::filesystem::path& path() const { return m_root; }

private:
    std::filesystem::path m_root;
};

}  // namespace harness
