/*
 * Carries out the `pm` commands through Program Manager's control functions, after a look through
 * the task list has shown that its module is running. For actions on an existing group, a failed
 * call is reported as a group window that was not found.
 */
#include "desktop/session.h"

#include "platform/progman/control.h"
#include "win16/kernel/codepage.h"
#include "win16/host.h"

namespace desktop {

namespace {

bool ProgmanRunning() {
    for (const win16::TaskInfo& t : win16::Tasks())
        if (t.module == progman::kModuleName)
            return true;
    return false;
}

// The ordinal tells groups with the same title apart and is named only from the second on: 2 adds
// " number 2", 1 adds nothing.
std::string NoGroup(const char* action, const PmCommand& c) {
    std::string which = c.ordinal > 1 ? " number " + std::to_string(c.ordinal) : "";
    return std::string("pm ") + action + ": no group window" + which + " titled " + QuoteText(c.title);
}

}  // namespace

std::string Session::Pm(const PmCommand& c) {
    if (!ProgmanRunning())
        return "pm: Program Manager is not running (start progman first)";
    switch (c.action) {
    case PmAction::New:
        return progman::NewGroup(c.title, c.minimized) ? "" : "pm new: Program Manager made no group window";
    case PmAction::Close:
        return progman::CloseGroup(c.title, c.ordinal) ? "" : NoGroup("close", c);
    case PmAction::Rename:
        return progman::RenameGroup(c.title, c.newTitle, c.ordinal) ? "" : NoGroup("rename", c);
    case PmAction::Minimize:
        return progman::MinimizeGroup(c.title, c.ordinal) ? "" : NoGroup("minimize", c);
    case PmAction::Restore:
        return progman::RestoreGroup(c.title, c.ordinal) ? "" : NoGroup("restore", c);
    case PmAction::Arrange:
        return progman::ArrangeIcons() ? "" : "pm arrange: Program Manager did not answer";
    case PmAction::Exit:
        return progman::Exit() ? "" : "pm exit: Program Manager did not answer";
    }
    // Reached only by a value outside the cases above, since each of them returns.
    return "pm: unknown action";
}

}  // namespace desktop
