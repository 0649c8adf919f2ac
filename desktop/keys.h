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

// Names are matched without regard to case; none for a name that is no key.
std::optional<KeyChord> ParseKeyChord(std::string_view name);

// Whether the window's keys make this character themselves (a letter, a digit, a blank or a
// shifted digit, through the platform's TranslateMessage). The window posts every other
// character it receives as text: Japanese text and the symbols of keys that have no
// virtual key here (":", "\", "."), without which no path could be typed.
bool KeyMakesCharacter(unsigned char c);

}  // namespace desktop
