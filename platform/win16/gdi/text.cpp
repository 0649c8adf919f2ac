// Text in the system font: TextOut, ExtTextOut, DrawText, extents and metrics.
#include "win16/gdi/dc.h"
#include "win16/gdi/font.h"

#include <cstring>
#include <string_view>
#include <vector>

using namespace win16::gdi;

namespace {

// A negative count means zero-terminated text; otherwise exactly `count` bytes are taken. Null
// gives an empty view.
std::string_view View(LPCSTR text, int count) {
    if (!text)
        return {};
    if (count < 0)
        return std::string_view(text);
    return std::string_view(text, std::size_t(count));
}

// One character to draw: its code, its advance and whether it carries an access-key line.
struct Cell {
    // One byte, or for a double-byte character the first byte in the high half: 0x82 0xA0 is
    // 0x82A0. Anything above 0xFF is therefore double-byte.
    unsigned code;
    // Distance to the next cell. It can differ from the glyph's width and, when taken from a
    // caller's `dx`, can be negative.
    int advance;
    bool underline;
};

// Cells for ExtTextOut, where '&' is an ordinary character. `dx` may be null; otherwise it needs
// an entry for each byte of the text. A single-byte then a double-byte character with dx = {8, 10,
// 6} get the advances 8 and 16.
std::vector<Cell> Cells(std::string_view text, const int* dx) {
    std::vector<Cell> cells;
    cells.reserve(text.size());
    std::size_t at = 0;
    ForEachChar(text, [&](unsigned code, int bytes) {
        int advance = bytes == 2 ? kFullWidth : kHalfWidth;
        if (dx) {
            // One width per byte; a double-byte character advances by both.
            advance = dx[at];
            if (bytes == 2)
                advance += dx[at + 1];
        }
        cells.push_back(Cell{code, advance, false});
        at += std::size_t(bytes);
    });
    return cells;
}

// Draws cells with their tops at the screen row `sy`, starting at screen column `sx`.
void DrawCells(const DeviceContext& dc, const win16::Region& clip, int sx, int sy,
               const std::vector<Cell>& cells) {
    win16::Surface& surface = *dc.surface;
    const std::uint32_t ink = ToPixel(dc.state.textColor), paper = ToPixel(dc.state.bkColor);
    const bool opaque = dc.state.bkMode == OPAQUE;
    // Just below the ascent, but kept within the cell's last row.
    const int underlineRow = std::min(FontAscent() + 1, kCharHeight - 1);
    int x = sx;
    for (const Cell& cell : cells) {
        const Glyph& glyph = GlyphFor(cell.code);
        // Width of the background; a negative advance paints none.
        const int cellWidth = std::max(cell.advance, 0);
        // The clip rectangles are disjoint, so no pixel of a cell is drawn twice.
        for (const RECT& c : clip.Rects()) {
            const int x0 = std::max({x, int(c.left), 0});
            // Covers the wider of advance and glyph. With advance 12 and glyph width 8, columns 8
            // to 11 can only get paper; with the two swapped, those columns can only get ink.
            const int x1 = std::min({x + std::max(cellWidth, glyph.width), int(c.right), surface.width});
            const int y0 = std::max({sy, int(c.top), 0});
            const int y1 = std::min({sy + kCharHeight, int(c.bottom), surface.height});
            for (int y = y0; y < y1; ++y) {
                // y0 and y1 keep y - sy between 0 and kCharHeight - 1.
                std::uint16_t bits = glyph.rows[y - sy];
                // Sets the glyph's leftmost columns, which are the high bits: for width 8, 0xFFFF
                // << 8 cut to 16 bits is 0xFF00.
                if (cell.underline && y - sy == underlineRow)
                    bits = std::uint16_t(bits | (0xFFFFu << (16 - std::min(glyph.width, 16))));
                std::uint32_t* row = &surface.At(0, y);
                for (int px = x0; px < x1; ++px) {
                    int gx = px - x;
                    bool on = gx < glyph.width && (bits & (0x8000u >> gx)) != 0;
                    if (on)
                        row[px] = ink;
                    else if (opaque && gx < cellWidth)
                        row[px] = paper;
                }
            }
        }
        // Uses the unclamped advance, so a negative one moves the next cell left.
        x += cell.advance;
    }
}

int Width(const std::vector<Cell>& cells) {
    int w = 0;
    for (const Cell& c : cells)
        w += c.advance;
    return w;
}

bool IsLatinLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The characters of a DrawText line after the access-key marks: '&' before a character
// (with "&&" for an ampersand), 0x1E before a Latin letter and 0x1F before a half-width
// katakana. The mark is not drawn; the character after it is underlined.
std::vector<Cell> PrefixedCells(std::string_view text, bool prefixes) {
    // "&File" gives four cells with the F underlined. "&&&F" is read from the left as a pair and a
    // mark: a drawn '&', then an underlined F.
    std::vector<Cell> cells;
    bool underlineNext = false;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (prefixes) {
            // Zero at the end of the text matches no mark test, so a final '&' draws nothing.
            unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
            if (c == '&') {
                if (next == '&') {
                    cells.push_back(Cell{'&', kHalfWidth, underlineNext});
                    underlineNext = false;
                    i += 2;
                } else {
                    underlineNext = true;
                    i += 1;
                }
                continue;
            }
            // Without a fitting character after it, the code falls through and becomes an ordinary
            // cell.
            if ((c == 0x1E && IsLatinLetter(next)) || (c == 0x1F && win16::cp932::IsHalfWidthKana(next))) {
                underlineNext = true;
                i += 1;
                continue;
            }
        }
        // Both bytes are consumed together, so the second is never taken for a character of its
        // own. A lead byte at the very end becomes a half-width cell.
        if (win16::cp932::IsLeadByte(c) && i + 1 < text.size()) {
            cells.push_back(Cell{(unsigned(c) << 8) | static_cast<unsigned char>(text[i + 1]), kFullWidth,
                                 underlineNext});
            i += 2;
        } else {
            cells.push_back(Cell{c, kHalfWidth, underlineNext});
            i += 1;
        }
        // A mark reaches one cell only.
        underlineNext = false;
    }
    return cells;
}

// Splits DrawText's text into lines: at CR, LF or CR LF, and with DT_WORDBREAK where a line
// would pass `width` (after a blank, or before or after a double-byte character, as
// Japanese text breaks between any two full-width characters).
std::vector<std::vector<Cell>> Lines(std::string_view text, UINT format, int width) {
    std::vector<std::string_view> raw;
    // CR and LF are not split here; they stay in the line as cells.
    if (format & DT_SINGLELINE) {
        raw.push_back(text);
    } else {
        std::size_t start = 0;
        // Runs one past the last byte so that the final line is stored too. "a\r\nb" gives "a" and
        // "b", "a\n" gives "a" and an empty line, and empty text gives one empty line.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
                raw.push_back(text.substr(start, i - start));
                if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
                    ++i;
                start = i + 1;
            }
        }
    }
    const bool prefixes = !(format & DT_NOPREFIX);
    std::vector<std::vector<Cell>> lines;
    for (std::string_view line : raw) {
        std::vector<Cell> cells = PrefixedCells(line, prefixes);
        if (format & DT_EXPANDTABS) {
            int x = 0;
            for (Cell& c : cells) {
                if (c.code == '\t') {
                    const int stop = 8 * kHalfWidth;
                    // Moves to the next multiple of eight half widths: after three half-width
                    // characters a tab takes five, and exactly on a stop it takes a full eight.
                    c.advance = stop - x % stop;
                    // As a blank, the tab also counts as a break place below.
                    c.code = ' ';
                }
                x += c.advance;
            }
        }
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            lines.push_back(std::move(cells));
            continue;
        }
        // Greedy breaking: remember the last place a break may go.
        std::size_t begin = 0;
        for (;;) {  // an empty line still makes one line
            // Needs i >= 1, which holds because it is called only after `end` has moved on.
            auto canBreakBefore = [&](std::size_t i) {
                const unsigned prev = cells[i - 1].code, next = cells[i].code;
                return prev == ' ' || next == ' ' || prev > 0xFF || next > 0xFF;
            };
            // For "ab cd ef" and a width of four half widths, the scan takes "ab c", goes back to
            // the break after the blank and stores "ab"; "cd" and "ef" follow in the same way. At
            // five half widths the first line is "ab cd".
            int x = 0;
            std::size_t end = begin, lastBreak = std::string::npos;
            // The first cell is taken even when it is too wide; otherwise a narrow `width` would
            // never let the loop advance.
            while (end < cells.size() && (x + cells[end].advance <= width || end == begin)) {
                x += cells[end].advance;
                ++end;
                if (end < cells.size() && canBreakBefore(end))
                    lastBreak = end;
            }
            // The line ends where the next character did not fit, at the last place a break
            // may go; a word longer than the line is cut where it must.
            if (end < cells.size() && lastBreak != std::string::npos && lastBreak > begin)
                end = lastBreak;
            std::vector<Cell> piece(cells.begin() + std::ptrdiff_t(begin), cells.begin() + std::ptrdiff_t(end));
            while (!piece.empty() && piece.back().code == ' ' && end < cells.size())
                piece.pop_back();  // a blank at a break is not drawn
            lines.push_back(std::move(piece));
            begin = end;
            // Blanks at the break do not start the next line, and if only blanks remain no further
            // line is made.
            while (begin < cells.size() && cells[begin].code == ' ')
                ++begin;
            if (begin >= cells.size())
                break;
        }
    }
    return lines;
}

}  // namespace

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                int* dx) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    RECT screenRect{};
    if (rect)
        screenRect = ToScreen(*dc, rect->left, rect->top, rect->right, rect->bottom);
    // Filled before the text is looked at, so a call with no text still paints the rectangle, and
    // any text lands on top.
    if ((options & ETO_OPAQUE) && rect) {
        const std::uint32_t paper = ToPixel(dc->state.bkColor);
        ForEachSpan(*dc, screenRect, [&](int x0, int x1, int row) {
            std::uint32_t* p = &dc->surface->At(0, row);
            std::fill(p + x0, p + x1, paper);
        });
    }
    if (!text || count == 0)
        return TRUE;
    // A copy, so ETO_CLIPPED narrows this call only and leaves the context's own clip alone.
    win16::Region clip = dc->state.clip;
    if ((options & ETO_CLIPPED) && rect)
        clip.Intersect(screenRect);
    std::vector<Cell> cells = Cells(std::string_view(text, count), dx);
    DrawCells(*dc, clip, dc->state.origin.x + x, dc->state.origin.y + y, cells);
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    // Unlike DrawText, a negative count is refused here, not read as zero-terminated.
    if (count < 0)
        return FALSE;
    return ExtTextOut(hdc, x, y, 0, nullptr, text, UINT(count), nullptr);
}

// Width in the low word, height in the high word. Marks and line ends get no special treatment, a
// negative count measures as empty text, and an unknown DC gives 0.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    if (!LookupDC(hdc))
        return 0;
    int width = TextWidth(View(text, count < 0 ? 0 : count));
    return MAKELONG(WORD(width), WORD(kCharHeight));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    if (!LookupDC(hdc) || !tm)
        return FALSE;
    *tm = TEXTMETRIC{};
    tm->tmHeight = kCharHeight;
    tm->tmAscent = INT16(FontAscent());
    // Ascent and descent always add up to tmHeight.
    tm->tmDescent = INT16(kCharHeight - FontAscent());
    tm->tmInternalLeading = 0;
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = kHalfWidth;
    tm->tmMaxCharWidth = kFullWidth;
    tm->tmWeight = FW_NORMAL;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x20;
    tm->tmBreakChar = 0x20;
    // The pitch bit set would mean a variable pitch: the system font is fixed.
    tm->tmPitchAndFamily = FF_MODERN;
    tm->tmCharSet = SHIFTJIS_CHARSET;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    return TRUE;
}

// Splits with the same Lines as DrawText, so both agree on the breaks. It needs no DC, and sizes
// past 32767 stop there instead of wrapping.
SIZE win16::gdi::MeasureDrawText(std::string_view text, UINT format, int width) {
    int widest = 0;
    std::vector<std::vector<Cell>> lines = Lines(text, format, width);
    for (const auto& line : lines)
        widest = std::max(widest, Width(line));
    return SIZE{INT16(std::min(widest, 32767)), INT16(std::min<std::size_t>(lines.size() * kCharHeight, 32767))};
}

int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !rect)
        return 0;
    std::string_view s = View(text, count);
    const int width = rect->right - rect->left;
    std::vector<std::vector<Cell>> lines = Lines(s, format, width);
    const int height = int(lines.size()) * kCharHeight;

    // Measures without drawing. Word-broken text keeps the given width and changes only the
    // bottom; otherwise the right edge moves to the widest line.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, Width(line));
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE))
            rect->right = INT16(rect->left + widest);
        rect->bottom = INT16(rect->top + height);
        return height;
    }

    int top = rect->top;
    // Vertical placement applies to single lines only; other text starts at the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - kCharHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - kCharHeight;
    }
    // Narrowed on a copy, as in ExtTextOut.
    win16::Region clip = dc->state.clip;
    if (!(format & DT_NOCLIP))
        clip.Intersect(ToScreen(*dc, rect->left, rect->top, rect->right, rect->bottom));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int w = Width(lines[i]);
        int left = rect->left;
        if (format & DT_CENTER)
            left = rect->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            left = rect->right - w;
        DrawCells(*dc, clip, dc->state.origin.x + left,
                  dc->state.origin.y + top + int(i) * kCharHeight, lines[i]);
    }
    // The height of all the lines, including any the clip hid.
    return height;
}
