// Key names of scenario scripts ("Enter", "F5", "Ctrl+Shift+A") as virtual-key codes.
#pragma once

#include <optional>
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

// The character a key makes on a US keyboard, as the keyboard driver would put it in the
// queue after the key press: letters (capitals with Shift), digits, Space, Enter, Tab,
// Backspace, Esc, and Ctrl with a letter (1-26). None for keys that make no character and
// for Alt combinations (those make system characters, which menus take from the keys).
std::optional<unsigned char> KeyCharacter(const KeyChord& chord);

// Names are matched without regard to case; none for a name that is no key.
std::optional<KeyChord> ParseKeyChord(std::string_view name);

}  // namespace desktop
