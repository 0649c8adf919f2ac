// The end of a run: the programs end as at the end of the Windows session, and whatever
// they still hold of the platform's objects afterwards is a leak worth naming.
#include "desktop/session.h"

#include "win16/kernel/accounting.h"
#include "win16/host.h"

namespace desktop {

namespace {

std::string DescribeHeld(const std::map<std::string, win16::HeldCounts>& held) {
    std::string text;
    for (const auto& [module, counts] : held) {
        std::string line;
        for (int kind = 0; kind < win16::kHeldKinds; ++kind)
            if (long n = counts[std::size_t(kind)])
                line += std::string(" ") + win16::HeldName(win16::Held(kind)) + "=" + std::to_string(n);
        if (line.empty())
            continue;
        if (!text.empty())
            text += ", ";
        text += module + line;
    }
    return text;
}

}  // namespace

std::string Session::EndPrograms() {
    if (!win16::Tasks().empty()) {
        // A program that refuses is asked no further: the platform's reset then throws its
        // windows away, and what it held shows below.
        win16::EndSession(false);
        win16::RunUntilIdle();
    }
    return DescribeHeld(win16::HeldByModule());
}

}  // namespace desktop
