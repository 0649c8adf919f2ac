// The last stage: the resource list as a C++ source (a function returning
// std::vector<win16::Resource>) and as a resource-only NE file, so that a program and its
// file on the sample drive carry the same bytes.
#pragma once

#include "win16/kernel/module.h"
#include "win16/shell/icon_writer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rc {

std::string CppSource(const std::vector<win16::Resource>& resources, const std::string& function,
                      const std::string& header, const std::filesystem::path& script);

// Writes the text unless the file holds it already, so that what depends on it is not
// rebuilt.
void PutIfChanged(const std::filesystem::path& path, const std::string& text);

void PutNeFile(const std::filesystem::path& path, const std::vector<win16::Resource>& resources,
               const win16::shell::NeOptions& options);

}  // namespace rc
