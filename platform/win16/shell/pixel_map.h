// Text pixel maps: icons drawn as text, one line per row and one character per pixel.
//
//   K black    r maroon   g green    y olive    b navy     m purple   c teal     s silver
//   d grey     R red      G lime     Y yellow   B blue     M fuchsia  C aqua     W white
//   .  transparent (AND mask set, black image)
//   ~  inverted    (AND mask set, white image: the screen beneath is inverted)
//
// These are the sixteen colours of the standard VGA palette, in palette order. Lines
// starting with '#' are comments; every other line is a row and all rows are equally long.
#pragma once

#include "win16/gdi/icon_object.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win16::shell {

// 0xRRGGBB of the sixteen standard colours, palette index order.
const std::array<std::uint32_t, 16>& StandardPalette();
inline constexpr std::string_view kPaletteLetters = "KrgybmcsdRGYBMCW";

// The image of a pixel map (1 to 256 pixels each way), or nothing with a reason in *error.
std::optional<IconImage> ParsePixelMap(std::string_view text, std::string* error = nullptr);

}  // namespace win16::shell
