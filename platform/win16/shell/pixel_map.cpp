/*
 * Turns text drawings into icon images made of a colour plane and an AND mask. The text is first
 * split into rows; only then are the size and row lengths checked and the characters translated. A
 * letter's position in kPaletteLetters is its index in StandardPalette, so the two must stay in
 * the same order. A failure ends the parse with no image and, if the caller passed a string, a
 * reason in it.
 */
#include "win16/shell/pixel_map.h"

#include <vector>

namespace win16::shell {

const std::array<std::uint32_t, 16>& StandardPalette() {
    static const std::array<std::uint32_t, 16> palette = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    return palette;
}

std::optional<IconImage> ParsePixelMap(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<IconImage> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    std::vector<std::string_view> rows;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A lone carriage return has been stripped to nothing by now, so blank lines are skipped
        // and the first row is at least one pixel wide.
        if (line.empty() || line.front() == '#')
            continue;
        rows.push_back(line);
    }
    if (rows.empty())
        return fail("no rows");
    const std::size_t width = rows.front().size();
    if (width > 256 || rows.size() > 256)
        return fail("larger than 256 x 256");
    IconImage image;
    image.width = int(width);
    image.height = int(rows.size());
    image.color.reserve(width * rows.size());
    image.mask.reserve(width * rows.size());
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // The row number counts kept rows from 1, not lines of the text, since comments and blanks
        // are already gone.
        if (rows[y].size() != width)
            return fail("row " + std::to_string(y + 1) + " has " + std::to_string(rows[y].size()) +
                        " pixels, the first has " + std::to_string(width));
        for (char c : rows[y]) {
            if (c == '.') {
                image.color.push_back(0xFF000000);
                image.mask.push_back(1);
            } else if (c == '~') {
                image.color.push_back(0xFFFFFFFF);
                image.mask.push_back(1);
            } else if (std::size_t k = kPaletteLetters.find(c); k != std::string_view::npos) {
                // 'R' is at index 9, whose colour 0xFF0000 becomes 0xFFFF0000 with full alpha.
                image.color.push_back(0xFF000000 | StandardPalette()[k]);
                image.mask.push_back(0);
            } else {
                return fail(std::string("row ") + std::to_string(y + 1) + ": unknown pixel '" + c + "'");
            }
        }
    }
    return image;
}

}  // namespace win16::shell
