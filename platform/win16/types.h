// Basic types of the 16-bit platform on a 64-bit host.
//
// UINT, BOOL and WPARAM are 16 bits wide, as on Windows 3.1; LONG and DWORD are 32. A plain
// int is the host's 32-bit int: where a Windows 3.1 int's 16-bit range shows (coordinates,
// results such as GetKeyState's), the code narrows through INT16.
// Values that must carry a host pointer (LPARAM, LRESULT) are pointer-sized, as on later
// Windows versions, so that nothing is ever truncated. Handles are 16-bit values of
// distinct types, so that the compiler refuses an icon where a window is expected.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using INT16 = std::int16_t;
using UINT = std::uint16_t;
using BOOL = std::int16_t;
using WPARAM = std::uint16_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPBYTE = BYTE*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#ifndef NULL
#define NULL 0
#endif

#define CALLBACK
#define WINAPI
#define FAR
#define NEAR
#define PASCAL

// A 16-bit handle. Each kind of handle is its own type: conversions between kinds are
// explicit, through the generic HANDLE or through the raw WORD.
template <class Tag>
class Handle16 {
public:
    constexpr Handle16() = default;
    constexpr Handle16(std::nullptr_t) {}
    constexpr explicit Handle16(WORD value) : m_value(value) {}
    template <class Other>
    constexpr explicit Handle16(Handle16<Other> other) : m_value(other.value()) {}

    constexpr WORD value() const { return m_value; }
    constexpr explicit operator WORD() const { return m_value; }
    constexpr explicit operator bool() const { return m_value != 0; }
    constexpr bool operator!() const { return m_value == 0; }

    friend constexpr bool operator==(Handle16 a, Handle16 b) { return a.m_value == b.m_value; }
    friend constexpr bool operator<(Handle16 a, Handle16 b) { return a.m_value < b.m_value; }

private:
    WORD m_value = 0;
};

struct HandleTag_;
struct HwndTag_;
struct HiconTag_;
struct HinstanceTag_;
struct HmenuTag_;
struct HdcTag_;
struct HgdiobjTag_;
struct HtaskTag_;
struct HaccelTag_;
struct HcursorTag_;
struct HglobalTag_;
struct HrsrcTag_;

using HANDLE = Handle16<HandleTag_>;
using HWND = Handle16<HwndTag_>;
using HICON = Handle16<HiconTag_>;
using HINSTANCE = Handle16<HinstanceTag_>;
using HMODULE = HINSTANCE;  // on Windows 3.1 a module handle is accepted where an instance is
using HMENU = Handle16<HmenuTag_>;
using HDC = Handle16<HdcTag_>;
using HGDIOBJ = Handle16<HgdiobjTag_>;
using HBRUSH = HGDIOBJ;
using HPEN = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;
using HTASK = Handle16<HtaskTag_>;
using HACCEL = Handle16<HaccelTag_>;
using HCURSOR = Handle16<HcursorTag_>;
using HGLOBAL = Handle16<HglobalTag_>;
using HRSRC = Handle16<HrsrcTag_>;

using ATOM = WORD;

// Any handle widens to the generic HANDLE (SetProp stores icons that way).
template <class Tag>
constexpr HANDLE ToHandle(Handle16<Tag> h) { return HANDLE(h.value()); }

struct POINT {
    INT16 x = 0;
    INT16 y = 0;
    friend constexpr bool operator==(const POINT&, const POINT&) = default;
};
using LPPOINT = POINT*;

struct SIZE {
    INT16 cx = 0;
    INT16 cy = 0;
    friend constexpr bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
    INT16 left = 0;
    INT16 top = 0;
    INT16 right = 0;
    INT16 bottom = 0;
    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// A message as the task queues hold it and GetMessage returns it.
struct MSG {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};
using LPMSG = MSG*;

constexpr WORD LOWORD(DWORD l) { return WORD(l & 0xFFFF); }
constexpr WORD HIWORD(DWORD l) { return WORD((l >> 16) & 0xFFFF); }
constexpr WORD LOWORD(LPARAM l) { return WORD(std::uintptr_t(l) & 0xFFFF); }
constexpr WORD HIWORD(LPARAM l) { return WORD((std::uintptr_t(l) >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD w) { return BYTE(w & 0xFF); }
constexpr BYTE HIBYTE(WORD w) { return BYTE(w >> 8); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD(lo) | (DWORD(hi) << 16); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return LPARAM(MAKELONG(lo, hi)); }
constexpr LRESULT MAKELRESULT(WORD lo, WORD hi) { return LRESULT(MAKELONG(lo, hi)); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16); }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

// Resource names: an integer id travels in the low word of a pointer, as on Windows.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(std::uintptr_t(id)); }
inline LPCSTR MAKEINTATOM(ATOM atom) { return reinterpret_cast<LPCSTR>(std::uintptr_t(atom)); }
inline bool IS_INTRESOURCE(LPCSTR name) { return (std::uintptr_t(name) >> 16) == 0; }

// A window procedure as the platform passes it around: a 32-bit value, as SetWindowLong
// (GWL_WNDPROC) returns and takes it. The platform maps the value back to the function and
// to the program instance that installed it, whose data the procedure then runs with.
using WNDPROC_FN = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

class WNDPROC {
public:
    constexpr WNDPROC() = default;
    constexpr WNDPROC(std::nullptr_t) {}
    // Binds the function to the instance that runs now (see kernel/instance.h).
    WNDPROC(WNDPROC_FN fn);
    constexpr explicit WNDPROC(LONG value) : m_value(DWORD(value)) {}

    constexpr DWORD value() const { return m_value; }
    constexpr explicit operator LONG() const { return LONG(m_value); }
    constexpr explicit operator bool() const { return m_value != 0; }
    constexpr bool operator!() const { return m_value == 0; }
    friend constexpr bool operator==(WNDPROC a, WNDPROC b) { return a.m_value == b.m_value; }

private:
    DWORD m_value = 0;
};
