// Scenario scripts of any content through the host's lexer and parser. Properties: a
// script with an error has no commands and names a line that exists; otherwise the
// commands come in the order of their lines, each on a line that exists; and the same
// text always gives the same answer.
#include "fuzz_check.h"

#include "desktop/script.h"

#include <algorithm>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    desktop::Script script = desktop::ParseScript(text);
    if (!script.error.empty()) {
        FUZZ_CHECK(script.commands.empty());
        FUZZ_CHECK(script.errorLine >= 1 && script.errorLine <= lines);
    } else {
        int last = 0;
        for (const desktop::Command& command : script.commands) {
            FUZZ_CHECK(command.line > last && command.line <= lines);
            last = command.line;
        }
    }
    desktop::Script again = desktop::ParseScript(text);
    FUZZ_CHECK(again.error == script.error && again.errorLine == script.errorLine);
    FUZZ_CHECK(again.commands.size() == script.commands.size());
    return 0;
}
