// The system font: 16-pixel Japanese bitmap fonts read through FreeType. Not for programs.
//
// Text is code page 932. A single byte is drawn from the half-width font, which is encoded
// in JIS X 0201 (Roman in 0x20-0x7E, with the yen sign at 0x5C as on Japanese Windows, and
// half-width katakana in 0xA1-0xDF), so a byte is its own code there. A lead byte and the
// byte after it are drawn from the full-width font, encoded in JIS X 0208: the Shift-JIS
// pair maps to a JIS row and cell arithmetically (no iconv on the drawing path). Pairs
// outside JIS X 0208 (vendor extensions, user-defined characters) and codes the fonts lack
// are drawn as a box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace win16::gdi {

inline constexpr int kCharHeight = 16;
inline constexpr int kHalfWidth = 8;
inline constexpr int kFullWidth = 16;

// One character cell, rows from the top; bit 15 of a row is the cell's leftmost pixel.
struct Glyph {
    std::uint16_t rows[kCharHeight] = {};
    int width = kHalfWidth;
};

// The glyph of one character: `code` is a single byte (0-255) or a lead byte in the high
// byte and the next byte in the low byte. Loaded on first use and kept.
const Glyph& GlyphFor(unsigned code);
int FontAscent();

// Shift-JIS pair to JIS X 0208 (0x2121-0x7E7E); 0 for a pair outside it.
unsigned ShiftJisToJis(unsigned char lead, unsigned char trail);

// Walks code page 932 text as characters: calls fn(code, bytes) for each.
template <class F>
void ForEachChar(std::string_view text, F&& fn);

// Width in pixels of code page 932 text.
int TextWidth(std::string_view text);

// The files the system font was read from (empty when none was found).
std::string SystemFontDescription();

}  // namespace win16::gdi

#include "win16/kernel/codepage.h"

template <class F>
void win16::gdi::ForEachChar(std::string_view text, F&& fn) {
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (cp932::IsLeadByte(c) && i + 1 < text.size()) {
            fn((unsigned(c) << 8) | static_cast<unsigned char>(text[i + 1]), 2);
            i += 2;
        } else {
            fn(unsigned(c), 1);
            i += 1;
        }
    }
}
