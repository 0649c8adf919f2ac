// Events the desktop host reports as they happen (a scenario prints a line for each): the
// platform's message boxes, dialogs, open-file dialog and help calls tell the host here
// when they open or are called. Texts are code page 932. With no handler set, nothing
// happens.
#pragma once

#include "win16/types.h"

#include <functional>
#include <string>
#include <vector>

namespace win16 {

struct HostEventHandlers {
    // MessageBox opened its box; style holds the MB_* flags it was given.
    std::function<void(const std::string& caption, const std::string& text, UINT style)> messageBox;
    // A dialog (DialogBox, CreateDialog and their variants) was created and is about to show.
    std::function<void(const std::string& caption)> dialog;
    // The open-file dialog opened: its title, the DOS folder it shows, the initial file name
    // and the filter strings in order (description, pattern, description, pattern, ...).
    std::function<void(const std::string& title, const std::string& dir, const std::string& file,
                       const std::vector<std::string>& filters)>
        fileDialog;
    // WinHelp was called.
    std::function<void(const std::string& file, UINT command, DWORD data)> winHelp;
    // MessageBeep was called with that type.
    std::function<void(UINT type)> beep;
};

void SetHostEventHandlers(HostEventHandlers handlers);
const HostEventHandlers& HostEvents();

}  // namespace win16
