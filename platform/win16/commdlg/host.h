// What the host hears of the common dialogs: the open-file dialog reports each time it opens
// (a scenario prints a line for it). Texts are code page 932. The host sets this through
// win16/host.h.
#pragma once

#include "win16/types.h"

#include <functional>
#include <string>
#include <vector>

namespace win16 {

// The open-file dialog opened: its title, the DOS folder it shows, the initial file name
// and the filter strings in order (description, pattern, description, pattern, ...).
using FileDialogHandler =
    std::function<void(const std::string& title, const std::string& dir, const std::string& file,
                       const std::vector<std::string>& filters)>;
void SetFileDialogHandler(FileDialogHandler handler);
const FileDialogHandler& FileDialogReport();

}  // namespace win16
