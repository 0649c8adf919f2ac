// Byte strings in code page 932. Case folding touches single-byte ASCII letters only, never
// the trail byte of a double-byte character.
#include "win16/user/user.h"

#include "win16/kernel/codepage.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

unsigned char Fold(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

int lstrcmp(LPCSTR a, LPCSTR b) {
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    int r = std::strcmp(a, b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    auto* p = reinterpret_cast<const unsigned char*>(a);
    auto* q = reinterpret_cast<const unsigned char*>(b);
    for (;;) {
        unsigned char c = *p, d = *q;
        bool lead = win16::cp932::IsLeadByte(c) && win16::cp932::IsLeadByte(d) && c == d;
        if (!lead) {
            c = Fold(c);
            d = Fold(d);
        }
        if (c != d)
            return c < d ? -1 : 1;
        if (!c)
            return 0;
        ++p;
        ++q;
        if (lead) {
            // The trail bytes compare as they are.
            if (*p != *q)
                return *p < *q ? -1 : 1;
            if (!*p)
                return 0;
            ++p;
            ++q;
        }
    }
}

int lstrlen(LPCSTR s) { return s ? int(std::strlen(s)) : 0; }

LPSTR lstrcpy(LPSTR dest, LPCSTR src) {
    if (!dest || !src)
        return nullptr;
    return std::strcpy(dest, src);
}

LPSTR lstrcat(LPSTR dest, LPCSTR src) {
    if (!dest || !src)
        return nullptr;
    return std::strcat(dest, src);
}

BOOL IsDBCSLeadByte(BYTE c) { return win16::cp932::IsLeadByte(c) ? TRUE : FALSE; }

LPSTR AnsiNext(LPCSTR s) {
    if (!s || !*s)
        return const_cast<LPSTR>(s);
    if (win16::cp932::IsLeadByte(BYTE(*s)) && s[1])
        return const_cast<LPSTR>(s + 2);
    return const_cast<LPSTR>(s + 1);
}

LPSTR AnsiPrev(LPCSTR start, LPCSTR s) {
    if (!start || !s || s <= start)
        return const_cast<LPSTR>(start);
    // Walk from the start: a byte alone cannot tell whether it is a trail byte.
    LPCSTR p = start, prev = start;
    while (p < s) {
        prev = p;
        p = AnsiNext(p);
    }
    return const_cast<LPSTR>(prev);
}

LPSTR AnsiUpper(LPSTR s) {
    for (LPSTR p = s; p && *p; p = AnsiNext(p))
        if (!win16::cp932::IsLeadByte(BYTE(*p)))
            *p = char(Fold(BYTE(*p)));
    return s;
}

LPSTR AnsiLower(LPSTR s) {
    for (LPSTR p = s; p && *p; p = AnsiNext(p))
        if (!win16::cp932::IsLeadByte(BYTE(*p)) && *p >= 'A' && *p <= 'Z')
            *p = char(*p - 'A' + 'a');
    return s;
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    if (!buffer || !format)
        return 0;
    // LONG and DWORD are 32 bits here, as on Windows 3.1: the l of %ld, %lu and %lx means
    // what plain int conversions mean on this host.
    std::string fmt;
    for (const char* p = format; *p; ++p) {
        fmt += *p;
        if (*p != '%')
            continue;
        ++p;
        while (*p && std::strchr("-+ #0123456789.", *p))
            fmt += *p++;
        if (*p == 'l')
            ++p;
        if (!*p)
            break;
        fmt += *p;
    }
    // Windows caps the output at 1024 bytes.
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, 1024, fmt.c_str(), args);
    va_end(args);
    return n < 0 ? 0 : n > 1023 ? 1023 : n;
}
