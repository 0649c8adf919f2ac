// What the host hears of the window manager: its message boxes and dialogs, and beeps.
#include "win16/user/host.h"

namespace win16 {

namespace {

UserEventHandlers& Handlers() {
    static UserEventHandlers handlers;
    return handlers;
}

}  // namespace

void SetUserEventHandlers(UserEventHandlers handlers) { Handlers() = std::move(handlers); }

const UserEventHandlers& UserEvents() { return Handlers(); }

}  // namespace win16
