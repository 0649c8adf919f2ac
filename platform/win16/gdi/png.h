// The screen (or any surface) as a PNG file, and back, with libpng.
#pragma once

#include "win16/gdi/screen.h"

#include <filesystem>
#include <string>

namespace win16 {

// Writes an 8-bit RGB PNG; false with a message in *error (when given) on failure.
bool WritePng(const Surface& surface, const std::filesystem::path& file, std::string* error);
// Reads any PNG into a surface (alpha dropped, composited on black); false on failure.
bool ReadPng(const std::filesystem::path& file, Surface& surface, std::string* error);

}  // namespace win16
