/*
 * Turns a typed key name such as "Ctrl+Shift+A" into a KeyChord and builds the list of accepted
 * names for error texts. ParseKeyChord peels modifier prefixes off the front and hands the rest to
 * KeyCode, which tries the named keys first, then a single letter or digit, then the function
 * keys. KeyNamesText walks the same key table, so a row added there is both accepted and listed.
 * The tables are constant and no state is kept between calls.
 */
#include "desktop/keys.h"

#include <cctype>
#include <string>

namespace desktop {

namespace {

// A key's name in scripts, the other names a user may type for it, and its virtual-key
// code of Windows. The first name is the one the error text and the README show.
struct NamedKey {
    const char* name;
    unsigned char vk;
    // Slots a row leaves out are null pointers, which the lookup and the name list skip.
    const char* aliases[3];
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", 0x0D, {"Return"}},             // VK_RETURN
    {"Esc", 0x1B, {"Escape"}},               // VK_ESCAPE
    {"Tab", 0x09, {}},                       // VK_TAB
    {"Backspace", 0x08, {"Back", "BS"}},     // VK_BACK
    {"Space", 0x20, {"Spacebar"}},           // VK_SPACE
    {"Insert", 0x2D, {"Ins"}},               // VK_INSERT
    {"Del", 0x2E, {"Delete"}},               // VK_DELETE
    {"Home", 0x24, {}},                      // VK_HOME
    {"End", 0x23, {}},                       // VK_END
    {"PageUp", 0x21, {"PgUp", "Prior"}},     // VK_PRIOR
    {"PageDown", 0x22, {"PgDn", "Next"}},    // VK_NEXT
    {"Up", 0x26, {}},                        // VK_UP
    {"Down", 0x28, {}},                      // VK_DOWN
    {"Left", 0x25, {}},                      // VK_LEFT
    {"Right", 0x27, {}},                     // VK_RIGHT
};

struct Modifier {
    const char* name;
    // A pointer to member lets one loop both test and set the flag of whichever modifier matched.
    bool KeyChord::*flag;
    const char* alias;
};

constexpr Modifier kModifiers[] = {
    {"Shift", &KeyChord::shift, nullptr},
    {"Ctrl", &KeyChord::ctrl, "Control"},
    {"Alt", &KeyChord::alt, nullptr},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The first argument must already be lower case. A null name matches nothing, so empty alias slots
// can be passed in unchecked.
bool Same(const std::string& lower, const char* name) { return name && lower == Lower(name); }

std::optional<unsigned char> KeyCode(std::string_view name) {
    std::string lower = Lower(name);
    for (const NamedKey& key : kNamedKeys) {
        if (Same(lower, key.name))
            return key.vk;
        for (const char* alias : key.aliases)
            if (Same(lower, alias))
                return key.vk;
    }
    if (lower.size() == 1) {
        char c = lower[0];
        if (c >= 'a' && c <= 'z')
            return static_cast<unsigned char>('A' + (c - 'a'));  // VK_A..VK_Z are the capitals
        if (c >= '0' && c <= '9')
            return static_cast<unsigned char>(c);
    }
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        int n = 0;
        for (std::size_t i = 1; i < lower.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(lower[i])))
                return std::nullopt;
            n = n * 10 + (lower[i] - '0');
        }
        // "F12" gives n = 12 and 0x70 + 11 = 0x7B. "F0", "F05" and "F13" fail here and end as no
        // key, while a lone "F" was already taken as the letter.
        if (lower[1] != '0' && n >= 1 && n <= 12)
            return static_cast<unsigned char>(0x70 + n - 1);  // VK_F1..VK_F12
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyChord> ParseKeyChord(std::string_view name) {
    KeyChord chord;
    while (true) {
        std::size_t plus = name.find('+');
        // A plus at either end is no separator: "+A" and "Ctrl+" go whole to KeyCode, which finds
        // no such key.
        if (plus == std::string_view::npos || plus == 0 || plus + 1 == name.size())
            break;
        std::string modifier = Lower(name.substr(0, plus));
        bool KeyChord::*flag = nullptr;
        for (const Modifier& m : kModifiers)
            if (Same(modifier, m.name) || Same(modifier, m.alias))
                flag = m.flag;
        // Fails on an unknown modifier and on a repeated one, also under its alias, as in
        // "Ctrl+Control+A".
        if (!flag || chord.*flag)
            return std::nullopt;
        chord.*flag = true;
        name.remove_prefix(plus + 1);
    }
    std::optional<unsigned char> vk = KeyCode(name);
    if (!vk)
        return std::nullopt;
    chord.vk = *vk;
    return chord;
}

std::string KeyNamesText() {
    std::string text;
    for (const NamedKey& key : kNamedKeys) {
        if (!text.empty())
            text += ", ";
        text += key.name;
        std::string aliases;
        for (const char* alias : key.aliases)
            if (alias)
                aliases += std::string(aliases.empty() ? "" : ", ") + alias;
        if (!aliases.empty())
            text += " (" + aliases + ")";
    }
    text += ", F1..F12, A..Z, 0..9; before a key Shift+, Ctrl+ (Control+), Alt+";
    return text;
}

}  // namespace desktop
