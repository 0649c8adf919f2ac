#include "scratch_desktop.h"

#include "platform/progman/control.h"
#include "win16/kernel/dos.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace kestest {

ScratchDesktop::ScratchDesktop(const std::vector<std::string>& groups, RegisterProgram registerKestrilon)
{
    win16::ResetPlatform();
    char pattern[] = "/tmp/kestrilon-scratch-XXXXXX";
    m_drive = mkdtemp(pattern);
    fs::create_directories(m_drive / "WINDOWS");
    fs::create_directories(m_drive / "KESTRIL");
    std::ofstream ini(m_drive / "WINDOWS" / "PROGMAN.INI", std::ios::binary);
    ini << "[Groups]\r\n";
    for (std::size_t i = 0; i < groups.size(); ++i)
        ini << "Group" << i + 1 << "=" << groups[i] << "\r\n";
    ini.close();
    fs::path sample = fs::path(KESTRILON_BUILD_DIR) / "drive-c" / "WINDOWS" / "MORICONS.DLL";
    if (fs::exists(sample))
        fs::copy_file(sample, m_drive / "WINDOWS" / "MORICONS.DLL");
    win16::dos::MapDrive('C', m_drive);
    progman::RegisterModule();
    registerKestrilon();
    progman::Start(SW_SHOWMINIMIZED);
    win16::RunUntilIdle();
}

ScratchDesktop::~ScratchDesktop()
{
    win16::ResetPlatform();
    win16::dos::UnmapAllDrives();
    std::error_code ec;
    fs::remove_all(m_drive, ec);
}

void ScratchDesktop::WriteFile(const std::string& relative, const std::string& bytes) const
{
    std::ofstream(m_drive / relative, std::ios::binary) << bytes;
}

void ScratchDesktop::RemoveFile(const std::string& relative) const
{
    std::error_code ec;
    fs::remove(m_drive / relative, ec);
}

}  // namespace kestest
