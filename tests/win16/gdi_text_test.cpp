// Text in the system font: metrics, extents of code page 932 strings, glyph cells, opaque
// and clipped output, DrawText's layout and access-key marks, and the font path.
#include "gdi_test_util.h"

#include "win16/gdi/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

using gdi_test::Canvas;

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;

// Column ink in a cell: how many rows of column x hold the text colour.
int InkInRow(const Canvas& c, int y, int x0, int x1, std::uint32_t ink) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
        n += c.At(x, y) == ink;
    return n;
}

TEST(GdiText, SystemFontMetrics) {
    Canvas c(1, 1);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 16);
    EXPECT_EQ(tm.tmAscent, 14);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmMaxCharWidth, 16);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(tm.tmPitchAndFamily & FIXED_PITCH, 0) << "the bit means variable pitch";
    EXPECT_FALSE(GetTextMetrics(HDC(WORD(0xFFFE)), &tm));
}

TEST(GdiText, ExtentsOfCodePage932Strings) {
    struct Case {
        const char* name;
        const char* text;
        int count;
        int width;
    } cases[] = {
        {"latin", "Program", 7, 56},
        {"half-width katakana", "\xB6\xC3\xDE\xDF", 4, 32},   // ｶﾃﾞﾟ: one cell per byte
        {"double-byte", "\x83\x4F\x83\x8B\x81\x5B\x83\x76", 8, 64},  // グループ
        {"mixed", "A\x8A\xBF\xB1" "B", 5, 8 + 16 + 8 + 8},  // A漢ｱB
        {"lead byte at the end", "AB\x82", 3, 24},
        {"count shorter than text", "ABCDEF", 2, 16},
        {"empty", "", 0, 0},
    };
    Canvas c(1, 1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DWORD extent = GetTextExtent(c.dc, k.text, k.count);
        EXPECT_EQ(LOWORD(extent), k.width);
        EXPECT_EQ(HIWORD(extent), 16);
    }
}

TEST(GdiText, ShiftJisPairsMapToJisRowsAndCells) {
    struct Case {
        unsigned char lead, trail;
        unsigned jis;
    } cases[] = {
        {0x81, 0x40, 0x2121},  // ideographic space
        {0x81, 0x7E, 0x215F},
        {0x81, 0x80, 0x2160},  // 0x7F is not a trail byte, the cells go on after it
        {0x81, 0x9E, 0x217E},
        {0x81, 0x9F, 0x2221},  // the second row of the pair
        {0x82, 0xA0, 0x2422},  // hiragana a
        {0x88, 0x9F, 0x3021},  // the first kanji
        {0x9F, 0xFC, 0x5E7E},
        {0xE0, 0x40, 0x5F21},  // the lead bytes go on after the katakana
        {0xEA, 0xA4, 0x7426},  // the last JIS X 0208 character
        {0xF0, 0x40, 0},       // user-defined
        {0x81, 0x7F, 0},
        {0x81, 0x3F, 0},
        {0x81, 0xFD, 0},
        {0xA1, 0x40, 0},       // not a lead byte
    };
    for (const Case& k : cases)
        EXPECT_EQ(win16::gdi::ShiftJisToJis(k.lead, k.trail), k.jis) << std::hex << int(k.lead) << int(k.trail);
}

TEST(GdiText, GlyphsComeFromTheRightFontAndMissingOnesAreBoxes) {
    ASSERT_FALSE(win16::gdi::SystemFontDescription().empty()) << "the system font was not found";
    // Every character below is drawn: its cell holds ink.
    const char* drawn[] = {"A", "\x5C", "\xB1", "\xDF", "\x82\xA0", "\x88\x9F", "\xEA\xA4"};
    for (const char* text : drawn) {
        SCOPED_TRACE(testing::Message() << std::hex << int(static_cast<unsigned char>(text[0])));
        Canvas c(16, 16);
        SetBkMode(c.dc, TRANSPARENT);
        TextOut(c.dc, 0, 0, text, int(std::strlen(text)));
        int width = std::strlen(text) == 2 ? 16 : 8;
        EXPECT_GT(c.CountNot(kWhite, 0, 0, width, 16), 0);
        EXPECT_EQ(c.CountNot(kWhite, width, 0, 16, 16), 0);
    }
    // The half-width katakana and the full-width one are different characters.
    Canvas half(16, 16), full(16, 16);
    TextOut(half.dc, 0, 0, "\xB1", 1);      // ｱ
    TextOut(full.dc, 0, 0, "\x83\x41", 2);  // ア
    EXPECT_FALSE(half.surface.pixels == full.surface.pixels);

    // A user-defined character and a vendor extension are not in the font: a hollow box.
    for (const char* missing : {"\xF0\x40", "\xFA\x40"}) {
        Canvas c(16, 16);
        TextOut(c.dc, 0, 0, missing, 2);
        EXPECT_EQ(c.InkBounds(kWhite), (RECT{1, 2, 15, 14}));
        EXPECT_EQ(c.At(7, 7), kWhite) << "hollow";
        EXPECT_EQ(c.At(1, 7), kBlack);
    }
}

TEST(GdiText, OpaqueAndTransparentBackgrounds) {
    Canvas c(40, 20, kBlue);
    SetBkColor(c.dc, RGB(255, 255, 0));
    SetTextColor(c.dc, RGB(255, 0, 0));
    TextOut(c.dc, 2, 1, "A\x82\xA0", 3);
    // Opaque: the cells, 24 x 16, hold only text and background colours.
    EXPECT_EQ(c.InkBounds(kBlue), (RECT{2, 1, 26, 17}));
    EXPECT_EQ(c.CountNot(kBlue, 2, 1, 26, 17), 24 * 16);
    int ink = 24 * 16 - c.CountNot(kRed, 2, 1, 26, 17);
    EXPECT_GT(ink, 10);
    Canvas t(40, 20, kBlue);
    SetBkMode(t.dc, TRANSPARENT);
    SetTextColor(t.dc, RGB(255, 0, 0));
    TextOut(t.dc, 2, 1, "A\x82\xA0", 3);
    EXPECT_EQ(t.CountNot(kBlue), ink);
    EXPECT_EQ(t.CountNot(kBlue), t.surface.width * t.surface.height - t.CountNot(kRed));
}

TEST(GdiText, ExtTextOutOpaqueAndClipped) {
    const RECT box{4, 2, 20, 12};
    struct Case {
        const char* name;
        UINT options;
        bool boxFilled;    // the whole rectangle in the background colour
        bool inkOutside;   // text beyond the rectangle
    } cases[] = {
        {"plain", 0, false, true},
        {"opaque", ETO_OPAQUE, true, true},
        {"clipped", ETO_CLIPPED, false, false},
        {"opaque and clipped", ETO_OPAQUE | ETO_CLIPPED, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(48, 24, kBlue);
        SetBkMode(c.dc, TRANSPARENT);  // ETO_OPAQUE fills whatever the mode
        SetBkColor(c.dc, RGB(255, 255, 255));
        SetTextColor(c.dc, RGB(0, 0, 0));
        EXPECT_TRUE(ExtTextOut(c.dc, 6, 4, k.options, &box, "WWWW", 4, nullptr));
        EXPECT_EQ(c.At(4, 2) == kWhite, k.boxFilled);
        EXPECT_EQ(c.At(19, 11) == kWhite, k.boxFilled);
        // Outside the box: only text can be there.
        int outside = c.CountNot(kBlue) - c.CountNot(kBlue, box.left, box.top, box.right, box.bottom);
        EXPECT_EQ(outside > 0, k.inkOutside);
        EXPECT_GT(InkInRow(c, 8, 6, 20, kBlack), 0);
    }
    // The opaque rectangle alone, without text.
    Canvas c(10, 10, kBlue);
    RECT r{1, 1, 3, 3};
    ExtTextOut(c.dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    EXPECT_EQ(c.CountNot(kBlue), 4);
}

TEST(GdiText, ExtTextOutTakesAWidthPerByte) {
    Canvas a(64, 16), b(64, 16);
    int dx[] = {12, 12, 10, 12, 12};
    ExtTextOut(a.dc, 0, 0, 0, nullptr, "A\x82\xA0" "BC", 5, dx);
    TextOut(b.dc, 0, 0, "A", 1);
    TextOut(b.dc, 12, 0, "\x82\xA0", 2);
    TextOut(b.dc, 34, 0, "B", 1);
    TextOut(b.dc, 46, 0, "C", 1);
    EXPECT_EQ(a.InkBounds(kWhite), b.InkBounds(kWhite));
    // Glyph pixels agree; backgrounds differ only where the cells were widened.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            if (b.At(x, y) == kBlack) {
                EXPECT_EQ(a.At(x, y), kBlack) << x << "," << y;
            }
}

TEST(GdiText, DrawTextPlacesASingleLine) {
    const RECT box{10, 4, 90, 40};
    struct Case {
        UINT format;
        INT16 left, top;
    } cases[] = {
        {DT_SINGLELINE | DT_LEFT, 10, 4},
        {DT_SINGLELINE | DT_CENTER, 10 + (80 - 24) / 2, 4},
        {DT_SINGLELINE | DT_RIGHT, 90 - 24, 4},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 10 + 28, 4 + (36 - 16) / 2},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 66, 40 - 16},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format);
        Canvas c(100, 48, kBlue);
        SetBkColor(c.dc, RGB(255, 255, 255));
        RECT r = box;
        EXPECT_EQ(DrawText(c.dc, "A\x82\xA0", -1, &r, k.format), 16);
        EXPECT_EQ(c.InkBounds(kBlue), (RECT{k.left, k.top, INT16(k.left + 24), INT16(k.top + 16)}));
    }
}

TEST(GdiText, DrawTextAccessKeyMarks) {
    struct Case {
        const char* name;
        const char* text;
        UINT format;
        int width;        // drawn cells, in pixels
        int underlined;   // index of the underlined half-width cell, -1 for none
    } cases[] = {
        {"ampersand", "&File", DT_SINGLELINE, 32, 0},
        {"ampersand inside", "Sa&ve", DT_SINGLELINE, 32, 2},
        {"double ampersand", "A&&B", DT_SINGLELINE, 24, -1},
        {"no prefix", "&File", DT_SINGLELINE | DT_NOPREFIX, 40, -1},
        {"0x1E before a letter", "\x1E" "Open", DT_SINGLELINE, 32, 0},
        {"0x1F before katakana", "\xB5\x1F\xB0\xCC\xDF\xDD", DT_SINGLELINE, 40, 1},
        {"0x1E before a digit is a character", "\x1E" "1", DT_SINGLELINE, 16, -1},
    };
    const int underlineRow = 15;  // just under the baseline at 14
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(80, 16, kBlue);
        SetBkColor(c.dc, RGB(255, 255, 255));
        RECT r{0, 0, 80, 16};
        DrawText(c.dc, k.text, -1, &r, k.format);
        EXPECT_EQ(c.InkBounds(kBlue).right, k.width);
        for (int cell = 0; cell < k.width / 8; ++cell) {
            int ink = InkInRow(c, underlineRow, cell * 8, cell * 8 + 8, kBlack);
            if (cell == k.underlined) {
                EXPECT_EQ(ink, 8) << "cell " << cell;
            } else {
                EXPECT_LT(ink, 8) << "cell " << cell;
            }
        }
        RECT calc{0, 0, 0, 0};
        EXPECT_EQ(DrawText(c.dc, k.text, -1, &calc, k.format | DT_CALCRECT), 16);
        EXPECT_EQ(calc, (RECT{0, 0, INT16(k.width), 16}));
    }
}

TEST(GdiText, DrawTextLinesAndWordBreaks) {
    Canvas c(80, 64);
    struct Case {
        const char* text;
        UINT format;
        INT16 width;  // of the rectangle given
        INT16 right, bottom;
    } cases[] = {
        {"one\ntwo lines", 0, 48, 72, 32},
        {"one\r\ntwo\rthree", 0, 48, 40, 48},
        {"alpha beta gamma", DT_WORDBREAK, 48, 48, 48},  // one word a line
        {"and more things", DT_WORDBREAK, 48, 48, 48},   // "and" and "more" do not fit together
        {"and more things", DT_WORDBREAK, 64, 64, 32},   // they do, the blank after them left over
        {"abcdefghijklm", DT_WORDBREAK, 48, 48, 48},     // a word longer than a line is cut
        {"\x82\xA0\x82\xA2\x82\xA4\x82\xA6", DT_WORDBREAK, 48, 48, 32},  // breaks between kana
        {"ABCD\x82\xA0\x82\xA2", DT_WORDBREAK, 48, 48, 32},  // and before a kana after a letter
        {"one\ntwo", DT_SINGLELINE, 48, 56, 16},  // the line break is a character
        {"A\tB", DT_SINGLELINE | DT_EXPANDTABS, 48, 72, 16},  // tab stops every 8 characters
        {"A\tB", DT_SINGLELINE, 48, 24, 16},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        RECT r{0, 0, k.width, 0};
        int height = DrawText(c.dc, k.text, -1, &r, k.format | DT_CALCRECT);
        EXPECT_EQ(height, k.bottom);
        EXPECT_EQ(r, (RECT{0, 0, k.right, k.bottom}));
    }
    // Drawn text breaks where it was measured.
    Canvas d(48, 64, kBlue);
    RECT r{0, 0, 48, 64};
    SetBkMode(d.dc, TRANSPARENT);
    DrawText(d.dc, "alpha beta gamma", -1, &r, DT_WORDBREAK);
    EXPECT_EQ(d.InkBounds(kBlue).bottom <= 48, true);
    EXPECT_GT(d.CountNot(kBlue, 0, 32, 48, 48), 0);
}

TEST(GdiText, DrawTextClipsToItsRectangleUnlessNoClip) {
    Canvas c(64, 16, kBlue);
    RECT r{0, 0, 20, 16};
    DrawText(c.dc, "WWWWWW", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(c.CountNot(kBlue, 20, 0, 64, 16), 0);
    DrawText(c.dc, "WWWWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(c.CountNot(kBlue, 20, 0, 64, 16), 0);
}

TEST(GdiText, FontPathOverrides) {
    namespace fs = std::filesystem;
    const fs::path dir = "/usr/share/fonts/X11/misc";
    ASSERT_TRUE(fs::exists(dir / "shnmk16.pcf.gz"));
    Canvas before(16, 16);
    TextOut(before.dc, 0, 0, "\x88\x9F", 2);

    EXPECT_FALSE(win16::SetSystemFontPath("/nonexistent/font.pcf.gz"));
    // A failed override keeps the font in use.
    Canvas same(16, 16);
    TextOut(same.dc, 0, 0, "\x88\x9F", 2);
    EXPECT_TRUE(same.surface.pixels == before.surface.pixels);

    // The bold full-width file, with the bold half-width one beside it.
    EXPECT_TRUE(win16::SetSystemFontPath((dir / "shnmk16b.pcf.gz").string()));
    EXPECT_NE(win16::gdi::SystemFontDescription().find("shnm8x16rb"), std::string::npos);
    Canvas bold(16, 16);
    TextOut(bold.dc, 0, 0, "\x88\x9F", 2);
    EXPECT_GT(bold.CountNot(kWhite), before.CountNot(kWhite));

    // The half-width file given: the full-width one found beside it.
    EXPECT_TRUE(win16::SetSystemFontPath((dir / "shnm8x16r.pcf.gz").string()));
    EXPECT_NE(win16::gdi::SystemFontDescription().find("shnmk16.pcf.gz"), std::string::npos);
    // Fonts of another size or character set are refused, and the font in use stays.
    EXPECT_FALSE(win16::SetSystemFontPath((dir / "shnmk14.pcf.gz").string()));
    EXPECT_FALSE(win16::SetSystemFontPath((dir / "shnm8x16a.pcf.gz").string()));
    EXPECT_NE(win16::gdi::SystemFontDescription().find("shnmk16.pcf.gz"), std::string::npos);

    EXPECT_TRUE(win16::SetSystemFontPath(dir.string()));  // a folder: the standard names in it
    Canvas again(16, 16);
    TextOut(again.dc, 0, 0, "\x88\x9F", 2);
    EXPECT_TRUE(again.surface.pixels == before.surface.pixels);
    EXPECT_TRUE(win16::SetSystemFontPath(""));
}

}  // namespace
