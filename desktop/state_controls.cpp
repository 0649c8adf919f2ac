#include "desktop/state_controls.h"

#include "win16/controls/controls.h"
#include "win16/user/user.h"

#include <cctype>
#include <vector>

namespace desktop {

namespace {

// Control messages and styles of Windows that the dump reads (the edit control and the
// buttons bring their own headers later; the numbers are those of Windows 3.1).
constexpr UINT kEmGetSel = WM_USER + 0;
constexpr DWORD kBsTypeMask = 0x0F;
constexpr DWORD kBsDefPushButton = 0x01;

bool IsClass(const std::string& name, const char* wanted) {
    std::size_t i = 0;
    for (; wanted[i]; ++i)
        if (i >= name.size() || std::toupper(static_cast<unsigned char>(name[i])) !=
                                    std::toupper(static_cast<unsigned char>(wanted[i])))
            return false;
    return i == name.size();
}

// A result of a control message that is a 16-bit signed number (LB_ERR is -1).
int Int16Result(LRESULT r) { return int(INT16(WORD(r))); }

std::string Text(HWND hwnd, UINT lengthMessage, UINT textMessage, WPARAM index, bool byIndex) {
    int length = Int16Result(SendMessage(hwnd, lengthMessage, index, 0));
    if (length <= 0)
        return {};
    std::vector<char> buffer(std::size_t(length) + 1, '\0');
    LRESULT copied = byIndex ? SendMessage(hwnd, textMessage, index, LPARAM(buffer.data()))
                             : SendMessage(hwnd, textMessage, WPARAM(buffer.size()), LPARAM(buffer.data()));
    int n = Int16Result(copied);
    if (n < 0)
        return {};
    return std::string(buffer.data(), std::size_t(std::min(n, length)));
}

// Read from the list's own state, without a message: the dump must not run a program's
// subclass procedure or wake another task.
void AddListBox(WindowState& s, const win16::WindowInfo& info) {
    win16::ListBoxInfo list;
    if (!win16::DescribeListBox(info.hwnd, list))
        return;
    std::vector<ListItemState> items;
    for (const win16::ListBoxItemInfo& from : list.items) {
        ListItemState item;
        // Items of an owner-drawn list box without strings are only numbers to it.
        if (list.hasStrings)
            item.text = from.text;
        else
            item.data = std::int64_t(from.data);
        // Item rectangles are shown on the screen, as window rectangles are.
        const RECT& r = from.rect;
        item.rect = {r.left + info.client.left, r.top + info.client.top, r.right + info.client.left,
                     r.bottom + info.client.top};
        item.selected = from.selected;
        items.push_back(std::move(item));
    }
    s.items = std::move(items);
    s.cursel = list.curSel;
}

void AddEdit(WindowState& s, const win16::WindowInfo& info) {
    s.editText = Text(info.hwnd, WM_GETTEXTLENGTH, WM_GETTEXT, 0, false);
    LRESULT sel = SendMessage(info.hwnd, kEmGetSel, 0, 0);
    s.sel = {LOWORD(DWORD(sel)), HIWORD(DWORD(sel))};
}

std::vector<MenuItemState> MenuState(const std::vector<win16::MenuItemInfo>& items) {
    std::vector<MenuItemState> out;
    for (const win16::MenuItemInfo& item : items)
        out.push_back({item.text, unsigned(item.id), item.grayed, item.checked, MenuState(item.items)});
    return out;
}

}  // namespace

void AddControlState(WindowState& s, const win16::WindowInfo& info) {
    if (!info.menu.empty())
        s.menu = MenuState(info.menu);
    if (IsClass(info.className, "ListBox"))
        AddListBox(s, info);
    else if (IsClass(info.className, "Edit"))
        AddEdit(s, info);
    else if (IsClass(info.className, "Button"))
        s.defaultButton = (info.style & kBsTypeMask) == kBsDefPushButton;
}

}  // namespace desktop
