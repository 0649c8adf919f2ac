/*
 * Splits one script line into word and string tokens, each with its text and, where that converts,
 * the same text in code page 932. LexLine checks the whole line as UTF-8, then scans it from left
 * to right and feeds each token's characters to a fresh StringBuilder. The builder gathers
 * characters into a run and converts it at a raw byte or at the token's end, so a multi-byte
 * character is converted whole.
 */
#include "desktop/script_lexer.h"

#include "win16/kernel/codepage.h"

namespace desktop {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A string's pieces: UTF-8 runs to convert and raw bytes to keep.
class StringBuilder {
public:
    void Text(char c) {
        m_token.text += c;
        m_run += c;
    }
    // The pending run is flushed first to keep the converted text ahead of this byte. The byte
    // also goes into the plain text, which may then no longer be valid UTF-8.
    void Raw(char c) {
        Flush();
        m_token.text += c;
        if (m_token.cp932)
            *m_token.cp932 += c;
    }
    // Moves the token out, so a builder serves for one token.
    Token Finish(Token::Kind kind) {
        Flush();
        m_token.kind = kind;
        return std::move(m_token);
    }

private:
    // One run that does not convert drops the code page 932 form for the whole token; later runs
    // then skip the conversion and raw bytes go to the plain text alone.
    void Flush() {
        if (m_run.empty())
            return;
        std::string converted;
        if (m_token.cp932 && win16::cp932::FromUtf8(m_run, converted))
            *m_token.cp932 += converted;
        else
            m_token.cp932.reset();
        m_run.clear();
    }

    // The code page 932 form starts as an empty string, not as absent, so the token of "" still
    // has one.
    Token m_token{Token::Kind::Word, {}, std::string()};
    std::string m_run;
};

}  // namespace

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; a stray continuation byte or one from 0xF8 up gives 0
        // and is refused.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size())
            return false;
        unsigned cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len; ++k) {
            unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
            cp = (cp << 6) | (t & 0x3F);
        }
        static constexpr unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values past 0x10FFFF. C0 AF, for example, decodes
        // to 0x2F, below the two-byte minimum of 0x80.
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += std::size_t(len);
    }
    return true;
}

LexedLine LexLine(std::string_view line) {
    LexedLine out;
    if (!IsValidUtf8(line)) {
        out.error = "the line is not valid UTF-8";
        return out;
    }
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        char c = line[i];
        if (c == '#') {
            // "#123" after the command names a window; anything else is a comment.
            std::size_t j = i + 1;
            while (j < line.size() && IsDigit(line[j]))
                ++j;
            // After a command word, "#12" followed by a blank or the line's end is a token, but
            // "#12abc" is a comment, and so is "#12" at the start of a line.
            bool handle = !out.tokens.empty() && j > i + 1 && (j == line.size() || IsBlank(line[j]));
            if (!handle)
                break;
        }
        StringBuilder builder;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char s = line[i++];
                if (s == '"') {
                    closed = true;
                    break;
                }
                if (s != '\\') {
                    builder.Text(s);
                    continue;
                }
                if (i >= line.size()) {
                    out.error = "a backslash ends the line inside a string";
                    return out;
                }
                char e = line[i++];
                switch (e) {
                case '"': builder.Text('"'); break;
                case '\\': builder.Text('\\'); break;
                case 'n': builder.Text('\n'); break;
                case 't': builder.Text('\t'); break;
                case 'x': {
                    // Both positions are checked against the end before reading; -1 stands for a
                    // missing digit as well as a wrong one.
                    int hi = i < line.size() ? HexValue(line[i]) : -1;
                    int lo = i + 1 < line.size() ? HexValue(line[i + 1]) : -1;
                    if (hi < 0 || lo < 0) {
                        out.error = "bad escape \\x: it wants two hexadecimal digits";
                        return out;
                    }
                    builder.Raw(char(hi * 16 + lo));
                    i += 2;
                    break;
                }
                default: {
                    // Name the escape as written, a whole UTF-8 character.
                    std::size_t len = 1;
                    // i is already past the escape character, so i - 1 is where it starts; bytes
                    // of the form 10xxxxxx belong to it.
                    while (i - 1 + len < line.size() && (static_cast<unsigned char>(line[i - 1 + len]) & 0xC0) == 0x80)
                        ++len;
                    out.error = "bad escape \\" + std::string(line.substr(i - 1, len)) + " in a string";
                    return out;
                }
                }
            }
            if (!closed) {
                out.error = "missing closing quote";
                return out;
            }
            if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                out.error = "a string must be followed by a blank";
                return out;
            }
            // Pushed whatever its length, so "" counts as an argument.
            out.tokens.push_back(builder.Finish(Token::Kind::String));
            continue;
        }
        // A window handle arrives here with '#' as its first character, which must be kept; a
        // later '#' ends the word. The first character is thus consumed or reported as an error,
        // so the outer loop always moves on.
        bool first = true;
        while (i < line.size() && !IsBlank(line[i])) {
            char w = line[i];
            if (w == '#' && !first)
                break;  // a comment right after a word
            if (w == '"') {
                out.error = "a quote inside a word (put a blank before the string)";
                return out;
            }
            builder.Text(w);
            first = false;
            ++i;
        }
        out.tokens.push_back(builder.Finish(Token::Kind::Word));
    }
    return out;
}

}  // namespace desktop
