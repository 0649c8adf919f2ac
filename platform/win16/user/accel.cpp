// Accelerator tables: LoadAccelerators reads a module's RT_ACCELERATOR resource once (the
// table is the module's, shared by its instances and freed with it), TranslateAccelerator
// turns a matching key into a command for the window.
//
// FVIRTKEY entries match WM_KEYDOWN/WM_SYSKEYDOWN by virtual key, with exactly the Shift,
// Ctrl and Alt state that FSHIFT, FCONTROL and FALT name: an entry without them applies only
// while none of those keys is down. Other entries match the character of WM_CHAR (WM_SYSCHAR
// with FALT). A command that is an item of the window's menu is treated as if its popup were
// about to open: WM_INITMENU and WM_INITMENUPOPUP go first, so that the program can grey it,
// and a greyed or disabled item's command is not sent; the key is used up all the same.
// FNOINVERT only keeps the bar item from being highlighted while the command runs.
#include "win16/user/menu_internal.h"

#include "win16/kernel/handle_table.h"
#include "win16/user/resource_formats.h"

#include <cctype>
#include <map>
#include <utility>

namespace win16::user {

namespace {

struct AccelTable {
    std::vector<AccelEntry> entries;
};

struct AccelState {
    std::unique_ptr<HandleTable<AccelTable>> table = std::make_unique<HandleTable<AccelTable>>();
    std::map<std::pair<std::string, std::string>, HACCEL> loaded;  // (module, name) -> table
};

AccelState& AS() {
    static AccelState state;
    return state;
}

std::string NameKey(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(std::uintptr_t(name));
    std::string key = name;
    for (char& c : key)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

// Where a command sits in a menu bar: the bar's popup that holds it (depth first).
struct Place {
    bool found = false;
    int barIndex = -1;  // the popup of the bar, or -1 for an item of the bar itself
    HMENU popup;
};

bool Holds(HMENU menu, WORD command, int depth) {
    Menu* m = GetMenuObject(menu);
    if (!m || depth > 16)
        return false;
    for (const MenuItem& item : m->items)
        if (item.IsPopup() ? Holds(item.popup, command, depth + 1) : (!item.IsSeparator() && item.id == command))
            return true;
    return false;
}

Place FindCommand(HMENU bar, WORD command) {
    Place place;
    Menu* m = GetMenuObject(bar);
    for (std::size_t i = 0; m && i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        if (item.IsPopup() && Holds(item.popup, command, 0)) {
            place = {true, int(i), item.popup};
            return place;
        }
        if (!item.IsPopup() && !item.IsSeparator() && item.id == command) {
            place.found = true;
            return place;
        }
    }
    return place;
}

bool IsSystemCommand(WORD command) {
    switch (command & 0xFFF0) {
    case SC_RESTORE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_CLOSE:
        return true;
    }
    return false;
}

void SetBarHilite(HWND hwnd, int index, bool on) {
    Window* w = Get(hwnd);
    Menu* m = w ? GetMenuObject(HMENU(w->id)) : nullptr;
    if (!m || index < 0 || std::size_t(index) >= m->items.size())
        return;
    UINT& flags = m->items[std::size_t(index)].flags;
    flags = on ? (flags | MF_HILITE) : (flags & ~MF_HILITE);
    PaintMenuBar(w);
}

void Execute(HWND hwnd, const AccelEntry& entry) {
    const WORD command = entry.command;
    HMENU bar = GetMenu(hwnd);
    Place place = bar ? FindCommand(bar, command) : Place();
    if (!place.found) {
        if ((GetWindowLong(hwnd, GWL_STYLE) & WS_SYSMENU) && IsSystemCommand(command))
            SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
        else
            SendMessage(hwnd, WM_COMMAND, command, MAKELPARAM(0, 1));
        return;
    }
    // A minimised window shows no bar: the command of one of its items is not sent (the
    // key is used up all the same), as Windows 3.1 does.
    if (IsIconic(hwnd))
        return;
    {
        SendMessage(hwnd, WM_INITMENU, bar.value(), 0);
        if (place.popup && IsWindow(hwnd))
            SendMessage(hwnd, WM_INITMENUPOPUP, place.popup.value(), MAKELPARAM(WORD(place.barIndex), FALSE));
        if (!IsWindow(hwnd) || !GetMenuObject(bar))
            return;
        UINT state = GetMenuState(bar, command, MF_BYCOMMAND);
        if (state == 0xFFFF || (state & (MF_GRAYED | MF_DISABLED)))
            return;
        if (!IsWindowEnabled(hwnd))
            return;
    }
    bool flash = !(entry.flags & FNOINVERT) && place.barIndex >= 0;
    if (flash)
        SetBarHilite(hwnd, place.barIndex, true);
    SendMessage(hwnd, WM_COMMAND, command, MAKELPARAM(0, 1));
    if (flash && IsWindow(hwnd) && GetMenu(hwnd) == bar)
        SetBarHilite(hwnd, place.barIndex, false);
}

}  // namespace

void ResetAccelerators() { AS() = AccelState(); }

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
    const ModuleDesc* module = ModuleOfInstance(instance);
    if (!module || !name)
        return HACCEL();
    auto key = std::make_pair(module->name, NameKey(name));
    if (auto it = AS().loaded.find(key); it != AS().loaded.end())
        return it->second;
    HRSRC found = FindResource(instance, name, MAKEINTRESOURCE(RT_ACCELERATOR));
    if (!found)
        return HACCEL();
    HGLOBAL loaded = LoadResource(instance, found);
    const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
    DWORD size = SizeofResource(instance, found);
    std::optional<std::vector<AccelEntry>> entries;
    if (bytes)
        entries = ParseAcceleratorTable(std::span<const BYTE>(bytes, size));
    FreeResource(loaded);
    if (!entries)
        return HACCEL();
    auto table = std::make_unique<AccelTable>();
    table->entries = std::move(*entries);
    WORD value = AS().table->Add(std::move(table));
    if (!value)
        return HACCEL();
    AS().loaded[key] = HACCEL(value);
    return HACCEL(value);
}

int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg) {
    if (!msg || !IsWindow(hwnd) || !accel)
        return 0;
    const AccelTable* table = AS().table->Get(accel.value());
    if (!table)
        return 0;
    const UINT message = msg->message;
    const bool key = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool character = message == WM_CHAR || message == WM_SYSCHAR;
    if (!key && !character)
        return 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    for (const AccelEntry& entry : table->entries) {
        if (entry.flags & FVIRTKEY) {
            if (!key || entry.key != msg->wParam)
                continue;
            if (bool(entry.flags & FSHIFT) != shift || bool(entry.flags & FCONTROL) != control ||
                bool(entry.flags & FALT) != alt)
                continue;
        } else {
            // The character already says Shift and Ctrl; only Alt is left to match.
            if (!character || entry.key != msg->wParam)
                continue;
            if (bool(entry.flags & FALT) != (message == WM_SYSCHAR))
                continue;
        }
        KeyUsedElsewhere();
        Execute(hwnd, entry);
        return 1;
    }
    return 0;
}
