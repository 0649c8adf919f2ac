// Splits one line of a scenario script into words and strings.
//
// Words are separated by blanks (spaces, tabs). A string is "..." with the escapes \" \\ \n
// \t and \xNN, the last one a raw byte that is passed on without conversion. '#' starts a
// comment outside a string; a word "#NNN" after the first word names a window handle.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct Token {
    enum class Kind { Word, String };
    Kind kind = Kind::Word;
    // The text with escapes undone: UTF-8 as written, with \xNN bytes put in as they are.
    std::string text;
    // The text in code page 932 (\xNN bytes unconverted); none when a character has no code.
    std::optional<std::string> cp932;
};

struct LexedLine {
    std::vector<Token> tokens;
    std::string error;  // empty when the line made sense
};

LexedLine LexLine(std::string_view line);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace desktop
