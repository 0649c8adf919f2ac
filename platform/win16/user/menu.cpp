// Menu objects: creation from calls and from menu templates, items changed by command or by
// position, the window's menu bar and system menu, and the state dump's view of a bar.
#include "win16/user/menu_internal.h"

#include <cstdint>

#include "win16/kernel/accounting.h"
#include "win16/kernel/codepage.h"
#include "win16/kernel/handle_table.h"
#include "win16/user/resource_formats.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

namespace win16::user {

namespace {

// The table sits behind a pointer so that ResetMenus can put a fresh one in its place. The map
// holds only menu handles; the menus themselves live in the table like any other.
struct MenuState {
    std::unique_ptr<HandleTable<Menu>> table = std::make_unique<HandleTable<Menu>>();
    std::map<WORD, HMENU> systemMenus;  // window -> its own copy (GetSystemMenu)
};

MenuState& MS() {
    static MenuState state;
    return state;
}

// Item flags kept on an item; the rest of a call's flags say how to find or change it.
constexpr UINT kItemFlags = MF_GRAYED | MF_DISABLED | MF_BITMAP | MF_CHECKED | MF_POPUP |
                            MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR | MF_HELP;

// Returns a null handle when the table gives no slot. The creator is counted only after the slot
// is certain, so a failed call leaves the count as it was, and FreeMenu takes the same count off
// again.
HMENU NewMenu(bool popup, const std::string& creator) {
    auto object = std::make_unique<Menu>();
    object->isPopup = popup;
    object->creator = creator;
    WORD value = MS().table->Add(std::move(object));
    if (!value)
        return HMENU();
    CountHeld(creator, Held::Menu, +1);
    return HMENU(value);
}

// Frees a menu and the popups below it, children first. The seen set lets each handle through
// once, so a popup named by two items is freed once and menus that contain each other do not
// recurse for ever.
void FreeMenu(HMENU menu, std::set<WORD>& seen) {
    Menu* m = GetMenuObject(menu);
    if (!m || !seen.insert(menu.value()).second)
        return;
    for (const MenuItem& item : m->items)
        if (item.IsPopup())
            FreeMenu(item.popup, seen);
    // A popup window still showing it (the menu loop closes its own) then shows nothing.
    if ((m = GetMenuObject(menu))) {
        // The count comes off while the object, and with it the creator's name, is still in the
        // table.
        CountHeld(m->creator, Held::Menu, -1);
        MS().table->Remove(menu.value());
    }
}

// Builds an item for InsertMenu and ModifyMenu. What id and text mean depends on the flags: id is
// a command or a popup's handle, text a string or a bitmap number. Flags outside kItemFlags, such
// as MF_BYPOSITION, are dropped here.
MenuItem MakeItem(UINT flags, UINT id, LPCSTR text) {
    MenuItem item;
    item.flags = flags & kItemFlags;
    // A separator keeps no other flag, no text and no command, so its id stays 0.
    if (item.flags & MF_SEPARATOR) {
        item.flags = MF_SEPARATOR;
        return item;
    }
    if (item.flags & MF_POPUP)
        item.popup = HMENU(WORD(id));
    else
        item.id = WORD(id);
    // A text pointer that is really a number must not be read as a string. A null text leaves the
    // item's text empty.
    if (text && !IS_INTRESOURCE(text) && !(item.flags & (MF_BITMAP | MF_OWNERDRAW)))
        item.text = text;
    if ((item.flags & MF_BITMAP) && IS_INTRESOURCE(text))
        item.bitmap = WORD(reinterpret_cast<std::uintptr_t>(text));
    return item;
}

// The place of an item: its menu and its index there. It is valid only until that menu's items
// change, and item() may be called only when menu is set.
struct Found {
    Menu* menu = nullptr;
    std::size_t index = 0;
    MenuItem* item() const { return &menu->items[index]; }
};

// An item by position in this menu, or by command anywhere below it (depth first).
Found FindItem(HMENU menu, UINT position, UINT flags, int depth = 0) {
    // Null, unknown or destroyed handles find nothing. The depth limit ends the search when menus
    // contain each other: the first menu is depth 0, and a menu at depth 17 is no longer looked
    // at.
    Menu* m = GetMenuObject(menu);
    if (!m || depth > 16)
        return {};
    if (flags & MF_BYPOSITION) {
        if (position >= m->items.size())
            return {};
        return {m, position};
    }
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        // A popup is searched but never matched itself by command; it can be reached only by
        // position. With Open (id 10) in a File popup, command 10 gives the File menu and Open's
        // index, not the bar's.
        if (item.IsPopup()) {
            if (Found f = FindItem(item.popup, position, flags, depth + 1); f.menu)
                return f;
        } else if (!item.IsSeparator() && item.id == position) {
            return {m, i};
        }
    }
    return {};
}

// Repaints the popup window that shows this menu, if there is one. A menu bar is not repainted
// here; DrawMenuBar does that.
void RedrawShown(Menu* m) {
    if (m && m->window)
        InvalidateRect(m->window, nullptr, TRUE);
}

// Copies the menu tree into plain records, with the same depth limit as FindItem, so a menu that
// contains itself still gives a finite list.
std::vector<MenuItemInfo> Describe(HMENU menu, int depth) {
    std::vector<MenuItemInfo> list;
    const Menu* m = GetMenuObject(menu);
    if (!m || depth > 16)
        return list;
    for (const MenuItem& item : m->items) {
        MenuItemInfo info;
        info.text = item.text;
        info.id = item.id;
        // Grayed here means grayed or disabled; the two are not told apart in the result.
        info.grayed = item.Inactive();
        info.checked = (item.flags & MF_CHECKED) != 0;
        info.separator = item.IsSeparator();
        info.popup = item.IsPopup();
        if (item.IsPopup())
            info.items = Describe(item.popup, depth + 1);
        list.push_back(std::move(info));
    }
    return list;
}

// Builds the menu and, by recursion, its popups, all counted for the same creator. Each popup is
// complete before the item that names it is added to its parent.
HMENU FromTemplate(const std::vector<MenuItemTemplate>& items, bool popup, const std::string& creator) {
    HMENU menu = NewMenu(popup, creator);
    Menu* m = GetMenuObject(menu);
    if (!m)
        return HMENU();
    for (const MenuItemTemplate& t : items) {
        MenuItem item;
        if (t.IsSeparator()) {
            item.flags = MF_SEPARATOR;
        } else {
            // The separator bit is masked off because this branch has already settled that the
            // entry is none; an item carrying it would lose its command in FindItem.
            item.flags = t.flags & kItemFlags & ~MF_SEPARATOR;
            item.text = t.text;
            if (t.IsPopup())
                item.popup = FromTemplate(t.items, true, creator);
            else
                item.id = t.id;
        }
        // The table may have moved while the popup was made.
        GetMenuObject(menu)->items.push_back(std::move(item));
    }
    return menu;
}

// Returns any window that is not a child, whether or not it has a menu. For a child, id is its
// control number and must not be read as a menu handle.
Window* TopLevelWithMenu(HWND hwnd) {
    Window* w = Get(hwnd);
    return w && !IsChildWindow(w) ? w : nullptr;
}

}  // namespace

Menu* GetMenuObject(HMENU menu) { return menu ? MS().table->Get(menu.value()) : nullptr; }

// Looks for a mark followed by the typed character. For "(\x1ER)" both r and R match, since
// letters and digits after 0x1E or & are compared without case; a half-width kana after 0x1F must
// be the same byte.
bool MatchesAccessKey(const std::string& text, BYTE character) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        BYTE c = BYTE(text[i]), next = BYTE(text[i + 1]);
        // Both bytes of a double-byte character are stepped over, so the walk stays on the starts
        // of characters.
        if (cp932::IsLeadByte(c)) {
            ++i;
            continue;
        }
        if (c == 0x1E || c == '&') {
            if (std::isalnum(next) && std::tolower(next) == std::tolower(character))
                return true;
        } else if (c == 0x1F) {
            if (cp932::IsHalfWidthKana(next) && next == character)
                return true;
        }
    }
    return false;
}

HMENU CreateSystemMenuFor(const Window* w) {
    // In Windows 3.1's order: the commands DefWindowProc carries out, then Close with its
    // key, then the task list for a top-level window or the next MDI child for a child.
    HMENU menu = NewMenu(true, "SYSTEM");
    if (!menu)
        return menu;
    const bool child = w && IsChildWindow(w);
    AppendMenu(menu, MF_STRING, SC_RESTORE,
               "\x8C\xB3\x82\xCC\x83\x54\x83\x43\x83\x59\x82\xC9\x96\xDF\x82\xB7(\x1ER)");
    AppendMenu(menu, MF_STRING, SC_MOVE, "\x88\xDA\x93\xAE(\x1EM)");
    AppendMenu(menu, MF_STRING, SC_SIZE, "\x83\x54\x83\x43\x83\x59\x95\xCF\x8D\x58(\x1ES)");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "\x83\x41\x83\x43\x83\x52\x83\x93\x89\xBB(\x1EN)");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "\x8D\xC5\x91\xE5\x89\xBB(\x1EX)");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    // The literal is split after \x1E because C is a hex digit and would otherwise be read as part
    // of the escape.
    AppendMenu(menu, MF_STRING, SC_CLOSE,
               child ? "\x95\xC2\x82\xB6\x82\xE9(\x1E" "C)\tCtrl+F4" : "\x95\xC2\x82\xB6\x82\xE9(\x1E" "C)\tAlt+F4");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    if (child)
        AppendMenu(menu, MF_STRING, SC_NEXTWINDOW,
                   "\x8E\x9F\x82\xCC\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45(\x1ET)\tCtrl+F6");
    else
        AppendMenu(menu, MF_STRING, SC_TASKLIST, "\x90\xD8\x82\xE8\x91\xD6\x82\xA6(\x1EW)...\tCtrl+Esc");
    UpdateSystemMenu(menu, w);
    return menu;
}

// Without a window the states stay as they are. A minimised window, for example, gets Restore
// enabled and Minimise grayed; a normal one gets Restore grayed and Minimise enabled if its style
// has the minimise box.
void UpdateSystemMenu(HMENU menu, const Window* w) {
    if (!w)
        return;
    bool iconic = (w->style & WS_MINIMIZE) != 0, zoomed = (w->style & WS_MAXIMIZE) != 0;
    auto state = [](bool enabled) { return UINT(MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)); };
    EnableMenuItem(menu, SC_RESTORE, state(iconic || zoomed));
    EnableMenuItem(menu, SC_MOVE, state(CanMoveOrSize(w, false)));
    EnableMenuItem(menu, SC_SIZE, state(CanMoveOrSize(w, true)));
    EnableMenuItem(menu, SC_MINIMIZE, state(!iconic && (w->style & WS_MINIMIZEBOX)));
    EnableMenuItem(menu, SC_MAXIMIZE, state(!zoomed && (w->style & WS_MAXIMIZEBOX)));
    EnableMenuItem(menu, SC_CLOSE, state(!(w->cls && (w->cls->style & CS_NOCLOSE))));
}

// An entry can outlive its menu when the program destroys the menu itself. Such an entry is
// dropped here, so GetSystemMenu then makes a new copy.
HMENU OwnSystemMenu(HWND hwnd) {
    auto it = MS().systemMenus.find(hwnd.value());
    if (it == MS().systemMenus.end())
        return HMENU();
    if (!GetMenuObject(it->second)) {
        MS().systemMenus.erase(it);
        return HMENU();
    }
    return it->second;
}

// The id is cleared before the bar is destroyed. The map entry must go too, or a later window with
// the same handle value would find this window's menu.
void DestroyWindowMenus(Window* w) {
    if (!IsChildWindow(w) && w->id) {
        HMENU bar(w->id);
        w->id = 0;
        DestroyMenu(bar);
    }
    if (HMENU sys = OwnSystemMenu(w->hwnd)) {
        MS().systemMenus.erase(w->hwnd.value());
        DestroyMenu(sys);
    }
}

// The map is cleared along with the table because its handles name menus of the old table and
// could match new ones by value.
void ResetMenus() {
    MS().table = std::make_unique<HandleTable<Menu>>();
    MS().systemMenus.clear();
    ResetMenuKeys();
    ResetAccelerators();
}

std::vector<MenuItemInfo> DescribeMenuBar(const Window* w) {
    if (!w || IsChildWindow(w) || !w->id)
        return {};
    return Describe(HMENU(w->id), 0);
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

HMENU CreateMenu() { return NewMenu(false, CurrentModuleName()); }
HMENU CreatePopupMenu() { return NewMenu(true, CurrentModuleName()); }

// Destroys the menu with all popups below it. The child test matters in the loop: a child's
// control number may happen to equal the menu's handle.
BOOL DestroyMenu(HMENU menu) {
    if (!GetMenuObject(menu))
        return FALSE;
    // A window whose bar this was has no menu any more.
    for (HWND h : AllWindows())
        if (Window* w = Get(h); w && !IsChildWindow(w) && w->id == menu.value())
            w->id = 0;
    std::set<WORD> seen;
    FreeMenu(menu, seen);
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
    Menu* m = GetMenuObject(menu);
    if (!m)
        return FALSE;
    // With MF_POPUP, id must name a living menu other than this one. The check comes before any
    // change, so a refused call leaves the menu untouched.
    if ((flags & MF_POPUP) && (!GetMenuObject(HMENU(WORD(id))) || WORD(id) == menu.value()))
        return FALSE;
    MenuItem item = MakeItem(flags, id, text);
    // Position 0xFFFF or one past the end appends. In a menu of three items, position 1 makes the
    // new item the second and position 3 makes it the last.
    if ((flags & MF_BYPOSITION) && (position == 0xFFFF || position >= m->items.size())) {
        m->items.push_back(std::move(item));
    } else {
        Found f = FindItem(menu, position, flags);
        if (!f.menu)
            return FALSE;
        f.menu->items.insert(f.menu->items.begin() + std::ptrdiff_t(f.index), std::move(item));
        // By command, the new item goes before the found one, perhaps in a popup further down;
        // that menu is the one to redraw.
        m = f.menu;
    }
    RedrawShown(m);
    return TRUE;
}

// Forcing MF_BYPOSITION with position 0xFFFF leads to InsertMenu's appending branch, so no item is
// searched for.
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text) {
    return InsertMenu(menu, 0xFFFF, (flags & ~MF_BYCOMMAND) | MF_BYPOSITION, id, text);
}

// Replaces the whole item: the old text, check mark and grayed state are lost unless the call
// gives them again.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
    Found f = FindItem(menu, position, flags);
    if (!f.menu)
        return FALSE;
    if ((flags & MF_POPUP) && !GetMenuObject(HMENU(WORD(id))))
        return FALSE;
    MenuItem item = MakeItem(flags, id, text);
    // The old popup's handle is read before the item is overwritten and destroyed only after it.
    // If the call names the same popup again, that popup is kept.
    HMENU old = f.item()->IsPopup() ? f.item()->popup : HMENU();
    *f.item() = std::move(item);
    RedrawShown(f.menu);
    // A popup that the item no longer names goes with it.
    if (old && !(f.item()->IsPopup() && f.item()->popup == old))
        DestroyMenu(old);
    return TRUE;
}

// Takes the item out but leaves its popup alive, so the caller can use it in another menu or must
// destroy it; DeleteMenu does both steps.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    Found f = FindItem(menu, position, flags);
    if (!f.menu)
        return FALSE;
    f.menu->items.erase(f.menu->items.begin() + std::ptrdiff_t(f.index));
    RedrawShown(f.menu);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Found f = FindItem(menu, position, flags);
    if (!f.menu)
        return FALSE;
    // The handle must be saved first, because RemoveMenu erases the item that holds it.
    HMENU popup = f.item()->IsPopup() ? f.item()->popup : HMENU();
    RemoveMenu(menu, position, flags);
    if (popup)
        DestroyMenu(popup);
    return TRUE;
}

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
    HRSRC found = FindResource(instance, name, MAKEINTRESOURCE(RT_MENU));
    if (!found)
        return HMENU();
    HGLOBAL loaded = LoadResource(instance, found);
    const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
    DWORD size = SizeofResource(instance, found);
    std::optional<std::vector<MenuItemTemplate>> items;
    // The template is parsed before FreeResource, while the locked bytes can still be read. A
    // missing resource or one that does not parse gives a null handle.
    if (bytes)
        items = ParseMenuTemplate(std::span<const BYTE>(bytes, size));
    FreeResource(loaded);
    if (!items)
        return HMENU();
    return FromTemplate(*items, false, CurrentModuleName());
}

HMENU GetMenu(HWND hwnd) {
    Window* w = TopLevelWithMenu(hwnd);
    return w && GetMenuObject(HMENU(w->id)) ? HMENU(w->id) : HMENU();
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = TopLevelWithMenu(hwnd);
    if (!w || (menu && !GetMenuObject(menu)))
        return FALSE;
    // A null menu takes the bar away. The previous bar is not destroyed; it stays with the caller.
    w->id = menu.value();
    // The bar changes the client area: the frame is computed and drawn anew.
    SetWindowPos(hwnd, HWND(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = GetMenuObject(menu);
    if (!m || position < 0 || std::size_t(position) >= m->items.size())
        return HMENU();
    const MenuItem& item = m->items[std::size_t(position)];
    return item.IsPopup() ? item.popup : HMENU();
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = GetMenuObject(menu);
    return m ? int(m->items.size()) : -1;
}

// 0xFFFF stands for a popup as well as for a position outside the menu; a separator gives 0.
UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = GetMenuObject(menu);
    if (!m || position < 0 || std::size_t(position) >= m->items.size())
        return 0xFFFF;
    const MenuItem& item = m->items[std::size_t(position)];
    return item.IsPopup() ? 0xFFFF : item.id;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    Found f = FindItem(menu, id, flags);
    if (!f.menu)
        return 0xFFFF;
    const MenuItem& item = *f.item();
    UINT state = item.flags & (kItemFlags | MF_HILITE);
    // For a popup the high byte is its number of items and only the low byte of flags is kept: a
    // plain popup with three items gives 0x0310, where 0x10 is MF_POPUP.
    if (item.IsPopup())
        state = (UINT(std::max(0, GetMenuItemCount(item.popup))) << 8) | (state & 0xFF);
    return state;
}

int GetMenuString(HMENU menu, UINT id, LPSTR buffer, int count, UINT flags) {
    Found f = FindItem(menu, id, flags);
    if (!f.menu || !buffer || count <= 0)
        return 0;
    const std::string& text = f.item()->text;
    // One byte is kept for the closing zero, which the result does not count: "Close" with a count
    // of 5 is copied as "Clos" and returns 4.
    int n = std::min<int>(int(text.size()), count - 1);
    std::memcpy(buffer, text.data(), std::size_t(n));
    buffer[n] = 0;
    return n;
}

// The enable argument carries both the new state and the way to find the item. Returns the
// previous gray and disable bits, so 0 means it was enabled, and -1 means there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable) {
    Found f = FindItem(menu, id, enable);
    if (!f.menu)
        return -1;
    MenuItem& item = *f.item();
    UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    if (previous != (item.flags & (MF_GRAYED | MF_DISABLED)))
        RedrawShown(f.menu);
    return BOOL(previous);
}

// Works like EnableMenuItem for the check mark: the result is MF_CHECKED or 0 for the earlier
// state, or -1 when nothing is found.
BOOL CheckMenuItem(HMENU menu, UINT id, UINT check) {
    Found f = FindItem(menu, id, check);
    if (!f.menu)
        return -1;
    MenuItem& item = *f.item();
    UINT previous = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~MF_CHECKED) | (check & MF_CHECKED);
    if (previous != (item.flags & MF_CHECKED))
        RedrawShown(f.menu);
    return BOOL(previous);
}

void DrawMenuBar(HWND hwnd) {
    if (Window* w = TopLevelWithMenu(hwnd); w && w->id)
        PaintMenuBar(w);
}

// The first call makes the window's copy and later calls return the same handle, so a program's
// changes last. A nonzero revert destroys the copy and returns null; the next plain call starts
// from a new one.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    // Any window with a system-menu box has one: an MDI child's is its own.
    Window* w = Get(hwnd);
    if (!w || !(w->style & WS_SYSMENU))
        return HMENU();
    HMENU own = OwnSystemMenu(hwnd);
    if (revert) {
        if (own) {
            MS().systemMenus.erase(hwnd.value());
            DestroyMenu(own);
        }
        return HMENU();
    }
    if (own)
        return own;
    HMENU menu = CreateSystemMenuFor(w);
    if (Menu* m = GetMenuObject(menu)) {
        // The copy is the window's: counted with its creator, destroyed with it.
        CountHeld(m->creator, Held::Menu, -1);
        // The creator must change together with the count, since FreeMenu takes the count off
        // whichever name stands here.
        m->creator = w->creator;
        CountHeld(m->creator, Held::Menu, +1);
        MS().systemMenus[hwnd.value()] = menu;
    }
    return menu;
}
