// Program Manager's groups and their program items in memory: what a group window shows,
// what the properties dialogs edit and what a group file holds.
#pragma once

#include "win16/win16.h"

#include <string>
#include <utility>
#include <vector>

namespace progman {

// An icon the group owns: destroyed with the item, moved but never copied (two owners of
// one handle would destroy it twice).
class OwnedIcon {
public:
    OwnedIcon() = default;
    explicit OwnedIcon(HICON icon) : m_hIcon(icon) {}
    OwnedIcon(OwnedIcon&& other) noexcept : m_hIcon(std::exchange(other.m_hIcon, HICON())) {}
    OwnedIcon& operator=(OwnedIcon&& other) noexcept {
        if (this != &other)
            Reset(std::exchange(other.m_hIcon, HICON()));
        return *this;
    }
    OwnedIcon(const OwnedIcon&) = delete;
    OwnedIcon& operator=(const OwnedIcon&) = delete;
    ~OwnedIcon() { Reset(); }

    HICON Get() const { return m_hIcon; }
    explicit operator bool() const { return bool(m_hIcon); }
    // Takes `icon` in place of the one held, which is destroyed.
    void Reset(HICON icon = HICON()) {
        if (m_hIcon)
            DestroyIcon(m_hIcon);
        m_hIcon = icon;
    }
    HICON Release() { return std::exchange(m_hIcon, HICON()); }

private:
    HICON m_hIcon;
};

// A shortcut key as group files store it: the virtual key in the low byte, the shift keys
// in the high byte. 0 is none.
inline constexpr WORD kHotKeyShift = 0x0100;
inline constexpr WORD kHotKeyControl = 0x0200;
inline constexpr WORD kHotKeyAlt = 0x0400;

struct ProgramItem {
    std::string title;        // code page 932, as every text here
    std::string commandLine;  // program path and its arguments
    std::string workingDir;   // empty: the program's own folder
    WORD hotKey = 0;
    bool runMinimized = false;
    // Where the icon comes from: empty means the program of the command line.
    std::string iconPath;
    int iconIndex = 0;
    // The top left of the item's cell in the group window's client area.
    POINT position{0, 0};
    // The icon drawn for it, made from iconPath and iconIndex (or the program's own).
    OwnedIcon icon;
};

// Where a group window sits and how it shows, as a group file keeps it.
struct GroupPlacement {
    int showCmd = SW_SHOWNORMAL;  // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED
    RECT normal{0, 0, 0, 0};      // in the MDI client; empty: the platform's default place
    POINT iconPosition{-1, -1};   // where it sits minimised; -1, -1: not placed yet
};

struct ProgramGroup {
    std::string title;
    std::string file;  // DOS path of its group file, empty until it has one
    GroupPlacement placement;
    std::vector<ProgramItem> items;
};

}  // namespace progman
