// The host's command line: kestrilon-desktop [options] [--script FILE | --demo].
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

enum class ColorDepth { Colors16, Colors256, TrueColor };

struct Options {
    std::map<char, std::filesystem::path> drives;  // from --drive, letter upper case
    int screenWidth = 640;
    int screenHeight = 480;
    std::optional<std::string> script;  // "-" reads standard input
    bool demo = false;
    bool window = false;  // --window given
    std::optional<std::filesystem::path> font;
    ColorDepth colors = ColorDepth::Colors16;
    int scale = 1;
    bool help = false;
    bool version = false;
};

struct OptionsResult {
    Options options;
    std::string error;  // empty when the command line made sense
};

OptionsResult ParseOptions(const std::vector<std::string>& args);

// The text of --help.
const char* UsageText();

}  // namespace desktop
