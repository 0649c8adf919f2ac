// Screenshots: a surface of the screen written as an 8-bit RGB PNG file with libpng.
#pragma once

#include "win16/gdi/screen.h"

#include <filesystem>
#include <string>

namespace desktop {

// Returns an error text, empty on success. The file is written whole or not at all.
std::string WritePngFile(const win16::Surface& surface, const std::filesystem::path& file);

}  // namespace desktop
