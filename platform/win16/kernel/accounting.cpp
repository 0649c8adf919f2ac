/*
 * Keeps a row of signed counts for each module name in one shared table; CountHeld drops a row
 * once its counts are all zero, so HeldByModule copies out nonzero rows only.
 */
#include "win16/kernel/accounting.h"

#include "win16/kernel/instance.h"

namespace win16 {

namespace {
std::map<std::string, HeldCounts>& Counts() {
    static std::map<std::string, HeldCounts> counts;
    return counts;
}
}  // namespace

const char* HeldName(Held kind) {
    switch (kind) {
    case Held::Window: return "windows";
    case Held::Icon: return "icons";
    case Held::Property: return "properties";
    case Held::Atom: return "atoms";
    case Held::Menu: return "menus";
    case Held::GdiObject: return "gdi";
    case Held::GlobalMemory: return "global";
    }
    return "?";
}

const std::string& CurrentModuleName() { return CurrentInstanceData().Module(); }

// An object must be uncounted against the module it was counted for, or one row keeps 1 and the
// other goes to -1.
void CountHeld(const std::string& module, Held kind, long delta) {
    // A new module's row starts with zeros.
    auto& counts = Counts()[module];
    counts[static_cast<int>(kind)] += delta;
    bool empty = true;
    for (long n : counts)
        empty = empty && n == 0;
    if (empty)
        Counts().erase(module);
}

long HeldBy(const std::string& module, Held kind) {
    // Looks up with find, since operator[] would add an all-zero row.
    auto it = Counts().find(module);
    return it == Counts().end() ? 0 : it->second[static_cast<int>(kind)];
}

std::map<std::string, HeldCounts> HeldByModule() { return Counts(); }

void ResetAccounting() { Counts().clear(); }

}  // namespace win16
