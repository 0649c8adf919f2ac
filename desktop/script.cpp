/*
 * Splits a script into lines, lexes and parses each one, and collects the commands with their line
 * numbers, counted from 1. A bad line ends the work and empties the list, so the caller gets a
 * full script or an error.
 */
#include "desktop/script.h"

namespace desktop {

Script ParseScript(std::string_view text) {
    Script script;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);  // a byte-order mark some editors write
    int number = 0;
    while (!text.empty()) {
        ++number;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no newline: without one the rest of the text is consumed.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string error;
        if (line.find('\0') != std::string_view::npos) {
            error = "the line holds a NUL byte";
        } else {
            LexedLine lexed = LexLine(line);
            error = lexed.error;
            if (error.empty()) {
                ParsedCommand parsed = ParseCommand(lexed.tokens);
                error = parsed.error;
                // A line may give neither error nor command; it still counts in the numbering.
                if (parsed.args)
                    script.commands.push_back(Command{number, std::move(*parsed.args)});
            }
        }
        if (!error.empty()) {
            script.commands.clear();
            script.errorLine = number;
            script.error = error;
            return script;
        }
    }
    return script;
}

}  // namespace desktop
