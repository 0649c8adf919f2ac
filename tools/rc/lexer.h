// The second stage: the lines after the preprocessor as tokens. Strings come out in code
// page 932; numbers as 64-bit values, a number too large for them being an error.
#pragma once

#include "diagnostics.h"
#include "preprocessor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

enum class Tok { Name, Number, String, Punct, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;  // name, punctuation, or a string's bytes in code page 932
    std::int64_t number = 0;
    Where where;
};

// The tokens of the lines, closed by one Tok::End token.
std::vector<Token> Tokenize(const std::vector<Line>& lines);

}  // namespace rc
