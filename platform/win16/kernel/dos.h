// DOS drives and paths: programs see C:\DIR\FILE.EXT; the host maps drive letters to
// folders. Names are looked up without regard to case, host names that are not valid DOS
// names are invisible, and nothing resolves outside a drive's folder.
#pragma once

#include "win16/types.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace win16::dos {

void MapDrive(char letter, const std::filesystem::path& hostFolder);
void UnmapAllDrives();
std::optional<std::filesystem::path> DriveFolder(char letter);

// The host path of an existing file or folder, or nothing.
std::optional<std::filesystem::path> Resolve(std::string_view dosPath);
// The host path at which a file of that DOS path would be created (its folder must exist).
std::optional<std::filesystem::path> ResolveForWrite(std::string_view dosPath);

void SetWindowsDirectory(std::string dosPath);  // default C:\WINDOWS
const std::string& WindowsDirectory();

}  // namespace win16::dos
