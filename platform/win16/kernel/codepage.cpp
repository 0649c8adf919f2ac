#include "win16/kernel/codepage.h"

#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace win16::cp932 {

namespace {

// One conversion descriptor per direction, opened once; the platform runs one task at a
// time, so sharing them needs no lock beyond iconv's own state reset per call.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one piece; false when the input does not convert.
    bool Convert(std::string_view in, std::string& out) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return false;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[256];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, size_t(dst - buffer));
            if (r == size_t(-1) && errno != E2BIG)
                return false;
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, size_t(dst - buffer));
        return true;
    }

private:
    iconv_t m_cd;
};

Converter& ToUtf8Converter() {
    static Converter c("UTF-8", "CP932");
    return c;
}
Converter& FromUtf8Converter() {
    static Converter c("CP932", "UTF-8");
    return c;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    char hex[8];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "\\x%02X", b);
        out += hex;
    }
}

}  // namespace

bool FromUtf8(std::string_view utf8, std::string& out) {
    out.clear();
    return FromUtf8Converter().Convert(utf8, out);
}

std::string ToUtf8(std::string_view text) {
    // Character by character, so that one bad byte spoils only itself.
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t len = (IsLeadByte(c) && i + 1 < text.size()) ? 2 : 1;
        std::string_view piece = text.substr(i, len);
        if (c < 0x80) {
            out += char(c);
        } else {
            std::string converted;
            if (ToUtf8Converter().Convert(piece, converted) && !converted.empty())
                out += converted;
            else
                AppendEscaped(out, piece);
        }
        i += len;
    }
    return out;
}

}  // namespace win16::cp932
