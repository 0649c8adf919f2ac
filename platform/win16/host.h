// What a host (the desktop program, the tests, the benchmarks) uses to run the platform, in
// one include: modules and programs, the scheduler, the virtual clock, input through the
// system queue, the session's end, the host's clipboard, what the host hears of message
// boxes, dialogs and help, a trace of messages and a read-only view of the window
// manager's state. Programs of the platform never include it; they include win16.h.
#pragma once

#include "win16/commdlg/host.h"
#include "win16/help/host.h"
#include "win16/kernel/host.h"
#include "win16/user/host.h"

namespace win16 {

// Everything the host hears of as it happens, set and read at once; each subsystem keeps
// its own part. With no handler set, nothing happens.
struct HostEventHandlers {
    decltype(UserEventHandlers::messageBox) messageBox;
    decltype(UserEventHandlers::dialog) dialog;
    FileDialogHandler fileDialog;
    WinHelpHandler winHelp;
    decltype(UserEventHandlers::beep) beep;
};

inline void SetHostEventHandlers(HostEventHandlers handlers) {
    SetUserEventHandlers({std::move(handlers.messageBox), std::move(handlers.dialog),
                          std::move(handlers.beep)});
    SetFileDialogHandler(std::move(handlers.fileDialog));
    SetWinHelpHandler(std::move(handlers.winHelp));
}

inline HostEventHandlers HostEvents() {
    const UserEventHandlers& user = UserEvents();
    return {user.messageBox, user.dialog, FileDialogReport(), WinHelpReport(), user.beep};
}

}  // namespace win16
