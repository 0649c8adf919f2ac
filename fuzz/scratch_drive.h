// A temporary folder mapped as drive C: with a Windows directory, made once per process
// for the targets that read files through the platform, and removed at exit.
#pragma once

#include <filesystem>
#include <string>

namespace fuzz {

// The host folder of C:.
const std::filesystem::path& ScratchDrive();
// Writes the bytes to the host file behind the DOS path C:\relative ('\' as separator).
void PutFile(const std::string& relative, const void* data, std::size_t size);

}  // namespace fuzz
