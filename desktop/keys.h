// Key names of scenario scripts ("Enter", "F5", "Ctrl+Shift+A") as virtual-key codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace desktop {

struct KeyChord {
    unsigned char vk = 0;  // Windows virtual-key code
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// Virtual-key codes of the modifiers, pressed around the key.
inline constexpr unsigned char kVkShift = 0x10;
inline constexpr unsigned char kVkControl = 0x11;
inline constexpr unsigned char kVkMenu = 0x12;

// Names and their aliases ("Return" for "Enter") are matched without regard to case; none
// for a name that is no key.
std::optional<KeyChord> ParseKeyChord(std::string_view name);

// The valid names, for the error that an unknown one gives: "Enter (Return), Esc (Escape),
// ..., F1..F12, A..Z, 0..9; before a key Shift+, Ctrl+ (Control+), Alt+".
std::string KeyNamesText();

}  // namespace desktop
