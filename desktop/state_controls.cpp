#include "desktop/state_controls.h"

#include "win16/controls/controls.h"
#include "win16/user/user.h"

#include <cctype>
#include <vector>

namespace desktop {

namespace {

bool IsClass(const std::string& name, const char* wanted) {
    std::size_t i = 0;
    for (; wanted[i]; ++i)
        if (i >= name.size() || std::toupper(static_cast<unsigned char>(name[i])) !=
                                    std::toupper(static_cast<unsigned char>(wanted[i])))
            return false;
    return i == name.size();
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

// Read through the control's own view, which sends no message: a dump taken while the
// list is dropped must not close it or move its selection.
void AddComboBox(WindowState& s, const win16::WindowInfo& info) {
    win16::ComboBoxInfo combo;
    if (!win16::DescribeComboBox(info.hwnd, combo))
        return;
    POINT origin{0, 0};
    ClientToScreen(combo.list, &origin);
    std::vector<ListItemState> items;
    for (const win16::ListBoxItemInfo& item : combo.items) {
        ListItemState out;
        if (combo.hasStrings)
            out.text = item.text;
        else
            out.data = std::int64_t(item.data);
        // On the screen where the list stands (or stood, when it is not dropped).
        out.rect = {item.rect.left + origin.x, item.rect.top + origin.y, item.rect.right + origin.x,
                    item.rect.bottom + origin.y};
        out.selected = item.selected;
        items.push_back(std::move(out));
    }
    s.items = std::move(items);
    s.cursel = combo.curSel;
    s.comboText = combo.text;
    s.dropped = combo.dropped;
}

// Read through the control's own view, so that the dump sends the edit no message.
void AddEdit(WindowState& s, const win16::WindowInfo& info) {
    win16::EditInfo edit;
    if (!win16::DescribeEdit(info.hwnd, edit))
        return;
    s.editText = edit.text;
    // An edit's window text is what it holds, as GetWindowText gives it.
    s.title = edit.text;
    s.sel = {edit.selStart, edit.selEnd};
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
    else if (IsClass(info.className, "ComboBox"))
        AddComboBox(s, info);
    else if (IsClass(info.className, "Edit"))
        AddEdit(s, info);
    else if (IsClass(info.className, "Button"))
        s.defaultButton = (info.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

}  // namespace desktop
