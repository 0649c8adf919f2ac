/*
 * Cuts each preprocessed line into tokens, choosing by the first character between a name, a
 * number, a string and a punctuation mark. Number and String take the index by reference and leave
 * it just past what they read, so the loop in Tokenize carries on from there. A token never spans
 * lines, and each one carries its line's position for later messages. Bad input leaves through
 * Fail, so the caller gets either the full list or an exception.
 */
#include "lexer.h"

#include "win16/kernel/codepage.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace rc {

namespace {

std::string ConvertUtf8(const std::string& utf8, const Where& where) {
    std::string out;
    if (!win16::cp932::FromUtf8(utf8, out))
        Fail(where, "text has a character that code page 932 lacks: " + utf8);
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A decimal, 0x hexadecimal or 0 octal number at s[i], with a trailing L or U ignored.
std::int64_t Number(const std::string& s, std::size_t& i, const Where& where) {
    const char* begin = s.c_str() + i;
    char* end = nullptr;
    // strtoull sets errno only on failure, so a stale ERANGE has to be cleared first.
    errno = 0;
    // Base 0 goes by the prefix: 0x10 is 16 and 010 is 8. A sign never gets here, since - is a
    // token of its own.
    unsigned long long value = std::strtoull(begin, &end, 0);
    const std::string digits(begin, std::size_t(end - begin));
    // ERANGE catches values beyond 64 unsigned bits, the second test those from 2^63 up, which
    // would turn negative in the cast below.
    if (errno == ERANGE || value > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        Fail(where, "the number " + digits + " does not fit in 64 bits");
    i = std::size_t(end - s.c_str());
    while (i < s.size() && (s[i] == 'L' || s[i] == 'l' || s[i] == 'U' || s[i] == 'u'))
        ++i;
    // Letters or digits left over belong to no number: 08 stops after the 0 and 12ab after the 12,
    // and both fail here.
    if (i < s.size() && IsNameChar(s[i]))
        Fail(where, "bad number");
    return std::int64_t(value);
}

// A string from just after its opening quote: runs of UTF-8 are converted, escaped bytes
// go in as they are.
std::string String(const std::string& s, std::size_t& i, const Where& where) {
    std::string text;
    std::string utf8;
    // Converts the pending run before an escaped byte is appended, which keeps the order and keeps
    // raw bytes out of the conversion.
    auto flush = [&] {
        text += ConvertUtf8(utf8, where);
        utf8.clear();
    };
    while (i < s.size()) {
        char d = s[i++];
        if (d == '"') {
            if (i < s.size() && s[i] == '"') {
                utf8 += '"';
                ++i;
                continue;
            }
            flush();
            return text;
        }
        if (d != '\\') {
            utf8 += d;
            continue;
        }
        if (i >= s.size())
            Fail(where, "a string ends in a backslash");
        char e = s[i++];
        char byte = 0;
        switch (e) {
        case 't': byte = '\t'; break;
        case 'n': byte = '\n'; break;
        case 'r': byte = '\r'; break;
        case 'a': byte = '\b'; break;
        case '\\': byte = '\\'; break;
        case '"': byte = '"'; break;
        // Exactly two digits are taken, so \x41B is the byte 0x41 followed by the letter B.
        case 'x': {
            int hi = i < s.size() ? HexDigit(s[i]) : -1;
            int lo = i + 1 < s.size() ? HexDigit(s[i + 1]) : -1;
            if (hi < 0 || lo < 0)
                Fail(where, "\\x takes exactly two hexadecimal digits");
            byte = char(hi * 16 + lo);
            i += 2;
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                // Takes up to two more octal digits: \101 is 65, while \777 is 511 and fails the
                // byte check.
                for (int k = 0; k < 2 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++k)
                    value = value * 8 + (s[i++] - '0');
                if (value > 0xFF)
                    Fail(where, "octal escape beyond a byte");
                byte = char(value);
            } else {
                Fail(where, std::string("unknown escape \\") + e);
            }
        }
        flush();
        text += byte;
    }
    Fail(where, "a string does not end on its line");
}

}  // namespace

std::vector<Token> Tokenize(const std::vector<Line>& lines) {
    std::vector<Token> tokens;
    for (const Line& line : lines) {
        const std::string& s = line.text;
        std::size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
                continue;
            }
            Token t;
            t.where = line.where;
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                std::size_t b = i;
                while (i < s.size() && IsNameChar(s[i]))
                    ++i;
                t.kind = Tok::Name;
                t.text = s.substr(b, i - b);
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                t.kind = Tok::Number;
                t.number = Number(s, i, line.where);
            } else if (c == '"') {
                ++i;
                t.kind = Tok::String;
                t.text = String(s, i, line.where);
            } else if (std::string_view(",|+-()~{}").find(c) != std::string_view::npos) {
                t.kind = Tok::Punct;
                t.text = std::string(1, c);
                ++i;
            } else {
                Fail(line.where, std::string("unexpected character '") + c + "'");
            }
            tokens.push_back(std::move(t));
        }
    }
    Token end;
    // The end token carries the last line's position, so an error about a script that stops short
    // points there.
    end.where = lines.empty() ? Where{} : lines.back().where;
    tokens.push_back(end);
    return tokens;
}

}  // namespace rc
