/*
 * Turns the command line into an Options value or the first error text. ParseOptions walks the
 * arguments once, splits "--name=value" forms, and hands the harder values to the small parsers
 * above it. Most of those return an error text that is empty on success, and a non-empty one ends
 * the walk. The rule that spans several options is checked after the loop, so the order of the
 * arguments does not matter to it.
 */
#include "desktop/options.h"

#include <charconv>
#include <cctype>

namespace desktop {

namespace {

// Accepts a decimal number only when it fills the whole text: from_chars stops at the first
// character it can't use, so "640x" fails on the end check, and a value too large for int fails on
// ec. A minus sign is taken, a plus sign or leading blank is not. After a false result value may
// still have changed, as "2x" stores 2.
bool ParseInt(std::string_view text, int& value) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Screen sizes the platform's 16-bit coordinates and window layout can live with.
constexpr int kMinScreen = 160;
constexpr int kMaxScreen = 4096;

// "640x480" splits at index 3 into 640 and 480. A second x stays in the height text and makes it
// fail. The options are written once both numbers have passed, so an error leaves the old size in
// place.
std::string ParseScreen(std::string_view text, Options& options) {
    std::size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string_view::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h))
        return "--screen wants WxH, for example 640x480";
    // Both limits are inclusive. The message spells them out, so it has to change together with
    // the constants.
    if (w < kMinScreen || h < kMinScreen || w > kMaxScreen || h > kMaxScreen)
        return "--screen: width and height must lie between 160 and 4096";
    options.screenWidth = w;
    options.screenHeight = h;
    return {};
}

// The shortest accepted text has three characters, such as "C=/", so a letter without a folder is
// refused. Whether the folder exists is not checked here.
std::string ParseDrive(std::string_view text, Options& options) {
    if (text.size() < 3 || text[1] != '=' || !std::isalpha(static_cast<unsigned char>(text[0])))
        return "--drive wants LETTER=DIR, for example C=/home/me/drive-c";
    char letter = char(std::toupper(static_cast<unsigned char>(text[0])));
    // Letters are stored in upper case, so "c=" after "C=" counts as the same drive and is refused
    // instead of replacing the first.
    if (options.drives.count(letter))
        return std::string("--drive: drive ") + letter + " is mapped twice";
    options.drives[letter] = std::filesystem::path(std::string(text.substr(2)));
    return {};
}

std::string ParseColors(std::string_view text, Options& options) {
    if (text == "16")
        options.colors = ColorDepth::Colors16;
    else if (text == "256")
        options.colors = ColorDepth::Colors256;
    else if (text == "true")
        options.colors = ColorDepth::TrueColor;
    else
        return "--colors wants 16, 256 or true";
    return {};
}

}  // namespace

OptionsResult ParseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Long options alone are split at '='; "-h=1" stays whole and ends as an unknown option.
        if (name.rfind("--", 0) == 0) {
            // The first '=' is the separator, so "--drive=C=/tmp" gives the name "--drive" and the
            // value "C=/tmp".
            std::size_t eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        // Returns true when there is an error, the reverse of the value lambda below.
        auto flag = [&]() {
            if (inlineValue)
                result.error = name + " takes no value";
            return inlineValue.has_value();
        };
        // The value of an option: after '=' or the next argument.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                result.error = name + " wants a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option. The next argument is
            // taken whatever it looks like, which lets "--script -" work but also makes "--script
            // --demo" name a file "--demo".
            out = args[++i];
            return true;
        };
        std::string v;
        if (name == "--help" || name == "-h") {
            if (flag()) return result;
            o.help = true;
        } else if (name == "--version") {
            if (flag()) return result;
            o.version = true;
        } else if (name == "--demo") {
            if (flag()) return result;
            o.demo = true;
        } else if (name == "--window") {
            if (flag()) return result;
            o.window = true;
        } else if (name == "--script") {
            if (!value(v)) return result;
            // Reached by "--script=" or by an empty argument.
            if (v.empty()) {
                result.error = "--script wants a file name (or - for standard input)";
                return result;
            }
            if (o.script) {
                result.error = "--script given twice";
                return result;
            }
            o.script = v;
        } else if (name == "--drive") {
            if (!value(v)) return result;
            result.error = ParseDrive(v, o);
        } else if (name == "--screen") {
            if (!value(v)) return result;
            result.error = ParseScreen(v, o);
        } else if (name == "--font") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = "--font wants a file name";
                return result;
            }
            o.font = std::filesystem::path(v);
        } else if (name == "--colors") {
            if (!value(v)) return result;
            result.error = ParseColors(v, o);
        } else if (name == "--scale") {
            if (!value(v)) return result;
            if (!ParseInt(v, o.scale) || (o.scale != 1 && o.scale != 2))
                result.error = "--scale wants 1 or 2";
        } else if (name.rfind("-", 0) == 0 && name.size() > 1) {
            // A lone "-" is too short for this branch and is reported below as an unexpected
            // argument.
            result.error = "unknown option " + name;
        } else {
            result.error = "unexpected argument " + name + " (a scenario is given with --script FILE)";
        }
        // Branches that set the error without returning, such as those that call ParseDrive or
        // ParseScreen, are caught here before the next argument is read.
        if (!result.error.empty())
            return result;
    }
    // Help and version come before the mode check, so "--help --demo --window" is no error.
    if (o.help || o.version)
        return result;
    int modes = int(o.script.has_value()) + int(o.demo) + int(o.window);
    if (modes > 1)
        result.error = "--script, --demo and --window exclude each other";
    return result;
}

const char* UsageText() {
    // The defaults shown for --scale, --screen and --colors repeat the initial values in Options
    // by hand, so both places must change together.
    return "usage: kestrilon-desktop [options] [--script FILE | --demo]\n"
           "\n"
           "Runs the Windows 3.1 desktop stand-in with Program Manager (and Kestrilon).\n"
           "\n"
           "  --script FILE     run a scenario script without a window (- reads standard\n"
           "                    input) and exit with its status\n"
           "  --demo            run the bundled demo scenario without a window, on a\n"
           "                    temporary copy of the sample drive (your drive is left\n"
           "                    alone), writing screenshots into ./kestrilon-demo/\n"
           "  --window          show the desktop in a window (the default when no script is\n"
           "                    given and a display is available)\n"
           "  --scale 1|2       window pixels per screen pixel (default 1)\n"
           "  --drive C=DIR     map a drive letter to a host folder (repeatable); default C:\n"
           "                    is your copy of the sample drive under\n"
           "                    $XDG_DATA_HOME/kestrilon/drive-c\n"
           "  --screen WxH      screen size (default 640x480)\n"
           "  --font PATH       system font file (a 16-pixel Japanese bitmap font)\n"
           "  --colors 16|256|true\n"
           "                    display colour depth used to choose icon images (default 16)\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "Exit status: 0 when the scenario ran to its end, 1 when a command failed,\n"
           "2 for bad usage.\n";
}

}  // namespace desktop
