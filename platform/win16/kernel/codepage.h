// Code page 932 (Shift-JIS with single-byte half-width katakana), the encoding of every
// text inside the platform and the programs. UTF-8 exists only at the host's edges.
#pragma once

#include <string>
#include <string_view>

namespace win16::cp932 {

// Lead bytes of double-byte characters: 0x81-0x9F and 0xE0-0xFC.
constexpr bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// Single-byte half-width katakana: 0xA1-0xDF.
constexpr bool IsHalfWidthKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// Converts UTF-8 to code page 932; false when some character has no code in it.
bool FromUtf8(std::string_view utf8, std::string& out);
// Converts code page 932 to UTF-8; a byte (or pair) that does not convert is shown as \xNN.
std::string ToUtf8(std::string_view text);

}  // namespace win16::cp932
