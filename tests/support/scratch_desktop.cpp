/*
 * Lays out the files on the scratch drive first and starts Program Manager last, since it reads
 * its groups from PROGMAN.INI at the start. The drive is a member, so it is mapped before the
 * constructor's body and removed after the destructor's.
 */
#include "scratch_desktop.h"

#include "platform/progman/control.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <fstream>

namespace fs = std::filesystem;

namespace kestest {

ScratchDesktop::ScratchDesktop(const std::vector<std::string>& groups, RegisterProgram registerKestrilon)
{
    win16::ResetPlatform();
    const fs::path& drive = m_drive.path();
    fs::create_directories(drive / "KESTRIL");
    std::ofstream ini(drive / "WINDOWS" / "PROGMAN.INI", std::ios::binary);
    ini << "[Groups]\r\n";
    // Keys count from 1: the first group is written as Group1.
    for (std::size_t i = 0; i < groups.size(); ++i)
        ini << "Group" << i + 1 << "=" << groups[i] << "\r\n";
    ini.close();
    fs::path sample = fs::path(KESTRILON_BUILD_DIR) / "drive-c" / "WINDOWS" / "MORICONS.DLL";
    if (fs::exists(sample))
        fs::copy_file(sample, drive / "WINDOWS" / "MORICONS.DLL");
    progman::RegisterModule();
    registerKestrilon();
    progman::Start(SW_SHOWMINIMIZED);
    win16::RunUntilIdle();
}

ScratchDesktop::~ScratchDesktop()
{
    win16::ResetPlatform();  // before the drive goes
}

void ScratchDesktop::WriteFile(const std::string& relative, const std::string& bytes) const
{
    std::ofstream(m_drive.path() / relative, std::ios::binary) << bytes;
}

void ScratchDesktop::RemoveFile(const std::string& relative) const
{
    // With an error code, a file that is not there throws nothing.
    std::error_code ec;
    fs::remove(m_drive.path() / relative, ec);
}

}  // namespace kestest
