// The state object that the `state` command prints: a snapshot of the desktop taken from
// the platform's introspection, written as JSON of a fixed shape. Texts here are code page
// 932 and become UTF-8 on the way out.
#pragma once

#include "win16/kernel/accounting.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

using Rect = std::array<int, 4>;  // left, top, right, bottom

struct TaskState {
    unsigned task = 0;
    std::string module;
    std::string path;
};

struct ListItemState {
    std::string text;
    Rect rect{};
    bool selected = false;
    // An owner-drawn list without strings: the item data, shown in place of the text.
    std::optional<std::int64_t> data{};
};

struct MenuItemState {
    std::string text;
    unsigned id = 0;
    bool grayed = false;
    bool checked = false;
    std::vector<MenuItemState> items;  // a popup's items
};

struct WindowState {
    unsigned hwnd = 0;
    std::string className;
    std::string title;
    unsigned id = 0;
    unsigned task = 0;
    unsigned parent = 0;
    unsigned owner = 0;
    Rect rect{};    // screen
    Rect client{};  // screen
    bool visible = false;
    bool iconic = false;
    bool enabled = true;
    std::uint32_t style = 0;
    std::string wndproc;  // the module whose procedure is installed now
    std::vector<std::pair<std::string, unsigned>> props;
    std::vector<WindowState> children;  // in z-order from the top

    // Only for the kinds of window that have them.
    std::optional<std::vector<ListItemState>> items;  // list box, combo box
    int cursel = -1;
    std::optional<std::string> editText;  // edit
    std::pair<int, int> sel{0, 0};
    std::optional<bool> defaultButton;  // button
    std::optional<std::string> comboText;  // combo box (with items and cursel)
    std::optional<bool> dropped;
    std::optional<std::vector<MenuItemState>> menu;  // menu bar
};

struct ClassState {
    std::string name;
    std::string module;
    unsigned icon = 0;
};

struct AtomState {
    std::string name;
    unsigned count = 0;
};

struct DesktopState {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<TaskState> tasks;
    unsigned focus = 0;
    unsigned active = 0;
    std::vector<WindowState> windows;  // top-level, in z-order from the top
    std::vector<ClassState> classes;
    std::vector<AtomState> atoms;
    std::map<std::string, win16::HeldCounts> held;
};

std::string StateToJson(const DesktopState& state);

}  // namespace desktop
