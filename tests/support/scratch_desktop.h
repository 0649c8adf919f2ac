// A scratch desktop for benchmarks and tests: a temporary drive C: with Program Manager's
// groups and the sample drive's icon library, Program Manager started on it minimised, and
// one Kestrilon program registered. The platform, the drive mapping and the folder go with
// the object.
#pragma once

#include "scratch_drive.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kestest {

class ScratchDesktop {
public:
    using RegisterProgram = bool (*)();
    ScratchDesktop(const std::vector<std::string>& groups, RegisterProgram registerKestrilon);
    ~ScratchDesktop();
    ScratchDesktop(const ScratchDesktop&) = delete;
    ScratchDesktop& operator=(const ScratchDesktop&) = delete;

    // `relative` is a host path below the drive, e.g. "WINDOWS/KESTRIL.INI".
    void WriteFile(const std::string& relative, const std::string& bytes) const;
    void RemoveFile(const std::string& relative) const;

private:
    harness::ScratchDrive m_drive{"kestrilon-scratch"};
};

}  // namespace kestest
