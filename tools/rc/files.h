// Where the compiler's inputs come from: the script, its #include files and the icons' pixel
// maps. The command line reads the disk; the fuzz target hands it files held in memory.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rc {

// The file's bytes, or nothing when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

std::optional<std::string> ReadDiskFile(const std::filesystem::path& path);

}  // namespace rc
