#include "desktop/keys.h"

#include <cctype>
#include <string>

namespace desktop {

namespace {

struct NamedKey {
    const char* name;
    unsigned char vk;
};

// The virtual-key codes of Windows: VK_RETURN, VK_ESCAPE, VK_TAB, VK_DELETE, VK_BACK,
// VK_SPACE, the arrows, VK_HOME and VK_END.
constexpr NamedKey kNamedKeys[] = {
    {"enter", 0x0D}, {"esc", 0x1B},   {"tab", 0x09},  {"del", 0x2E},   {"backspace", 0x08},
    {"space", 0x20}, {"up", 0x26},    {"down", 0x28}, {"left", 0x25},  {"right", 0x27},
    {"home", 0x24},  {"end", 0x23},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<unsigned char> KeyCode(std::string_view name) {
    std::string lower = Lower(name);
    for (const NamedKey& key : kNamedKeys)
        if (lower == key.name)
            return key.vk;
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
        if (plus == std::string_view::npos || plus == 0 || plus + 1 == name.size())
            break;
        std::string modifier = Lower(name.substr(0, plus));
        bool* flag = modifier == "shift" ? &chord.shift : modifier == "ctrl" ? &chord.ctrl
                   : modifier == "alt"   ? &chord.alt   : nullptr;
        if (!flag || *flag)
            return std::nullopt;
        *flag = true;
        name.remove_prefix(plus + 1);
    }
    std::optional<unsigned char> vk = KeyCode(name);
    if (!vk)
        return std::nullopt;
    chord.vk = *vk;
    return chord;
}

}  // namespace desktop
