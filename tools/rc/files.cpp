/*
 * Reads a file in binary mode, keeping its line ends; an empty file gives an empty string, not
 * nothing.
 */
#include "files.h"

#include <fstream>
#include <iterator>

namespace rc {

std::optional<std::string> ReadDiskFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (in.bad())
        return std::nullopt;
    return text;
}

}  // namespace rc
