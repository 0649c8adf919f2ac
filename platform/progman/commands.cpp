// The commands of Program Manager's menu, in the menu's order, and what each popup shows
// as available when it opens.
#include "platform/progman/progman.h"
#include "platform/progman/saved_groups.h"
#include "platform/progman/res/resource.h"

#include <vector>

namespace progman {
namespace {

// The selected item of the active group, when that group is open and has one.
ProgramItem* SelectedItem(Group* group) {
    // The null test comes first because the later tests read through group. A minimised group
    // counts as having no selection, and an index outside the list does too: with three items 0 to
    // 2 pass, while -1 and 3 give null.
    if (!group || IsIconic(group->hwnd) || group->selected < 0 ||
        group->selected >= int(group->data.items.size()))
        return nullptr;
    // The pointer reaches into the group's own items, so callers that open a dialog keep the
    // window and the index and look the item up again afterwards.
    return &group->data.items[std::size_t(group->selected)];
}

std::string Format(UINT id, const std::string& argument) {
    std::string format = LoadText(id);
    // Room for the format, the argument and the final null. "Delete %s?" (10) with "Notes" (5)
    // gives 16 bytes for a text that needs 14. The sum holds for a format that inserts the
    // argument once.
    std::vector<char> text(format.size() + argument.size() + 1);
    wsprintf(text.data(), format.c_str(), argument.c_str());
    return text.data();
}

void OnNew(HWND hwndMain) {
    Group* group = ActiveGroup();
    // With an active group the dialog starts on a new item, otherwise on a new group; NewDialog
    // replaces this with the user's choice.
    NewKind kind = group ? NewKind::Item : NewKind::Group;
    if (!NewDialog(hwndMain, &kind))
        return;
    if (kind == NewKind::Group) {
        std::string title, file;
        // GroupDlgProc already refuses an empty title, so the second test only repeats that rule
        // before a group is made.
        if (GroupDialog(hwndMain, &title, &file) && !title.empty()) {
            ProgramGroup data;
            data.title = title;
            data.file = file;
            CreateGroup(std::move(data), false);
        }
        return;
    }
    // An item needs a group to go into. NewDlgProc disables that choice when no group is active,
    // and this test covers the case here too.
    if (!group)
        return;
    HWND hwndGroup = group->hwnd;
    ProgramItem item;
    if (!ItemDialog(hwndMain, &item))
        return;
    // The dialog may have outlived the group.
    if (Group* still = GroupOf(hwndGroup))
        AddItem(*still, std::move(item));
}

void OnOpen() {
    Group* group = ActiveGroup();
    if (!group)
        return;
    // Opening a group icon restores its window and starts nothing, even if an item was selected in
    // it before it was minimised.
    if (IsIconic(group->hwnd)) {
        SendMessage(ClientWindow(), WM_MDIRESTORE, group->hwnd.value(), 0);
        return;
    }
    if (ProgramItem* item = SelectedItem(group))
        StartItem(MainWindow(), *item);
}

void OnMoveCopy(HWND hwndMain, bool copy) {
    Group* group = ActiveGroup();
    ProgramItem* item = SelectedItem(group);
    if (!item)
        return;
    // The window and the index are kept instead of pointers, because messages run while the dialog
    // is open and the group may change or go.
    HWND hwndGroup = group->hwnd;
    int index = group->selected;
    char title[256];
    GetWindowText(hwndGroup, title, sizeof title);
    int target = -1;
    if (!MoveCopyDialog(hwndMain, copy, item->title, title, &target))
        return;
    // Everything noted before the dialog is checked again. A target of -1, which the combo box
    // gives when nothing is chosen, ends here as well.
    Group* from = GroupOf(hwndGroup);
    if (!from || target < 0 || target >= int(Groups().size()) ||
        index >= int(from->data.items.size()))
        return;
    // MoveDlgProc adds the groups to its combo box in the order of Groups(), so the chosen
    // position serves directly as an index here.
    Group* to = Groups()[std::size_t(target)].get();
    // Moving an item to the group it is already in changes nothing. Copying it there is allowed
    // and gives the group a second one.
    if (to == from && !copy)
        return;
    // A move empties the entry at index but leaves it in the list, so RemoveItem must follow to
    // take the entry out. The item is held in a local meanwhile, and is added once the source
    // group is done with.
    ProgramItem moved = copy ? CopyItem(from->data.items[std::size_t(index)])
                             : std::move(from->data.items[std::size_t(index)]);
    if (!copy)
        RemoveItem(*from, index);
    AddItem(*to, std::move(moved));
}

void OnDelete(HWND hwndMain) {
    Group* group = ActiveGroup();
    if (!group)
        return;
    HWND hwndGroup = group->hwnd;
    // A selected item is what gets deleted; with none selected, or with the group minimised, the
    // command falls through to the group itself.
    if (ProgramItem* item = SelectedItem(group)) {
        int index = group->selected;
        std::string text = Format(IDS_DELETEITEM, item->title);
        if (MessageBox(hwndMain, text.c_str(), LoadText(IDS_DELETECAPTION).c_str(),
                       MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
        if (Group* still = GroupOf(hwndGroup))
            RemoveItem(*still, index);
        return;
    }
    char title[256];
    GetWindowText(hwndGroup, title, sizeof title);
    std::string text = Format(IDS_DELETEGROUP, title);
    if (MessageBox(hwndMain, text.c_str(), LoadText(IDS_DELETECAPTION).c_str(),
                   MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // DeletingGroup gets the handle while the window still exists, and WM_MDIDESTROY follows. The
    // host's Close action keeps the same order.
    if (GroupOf(hwndGroup)) {
        DeletingGroup(hwndGroup);
        SendMessage(ClientWindow(), WM_MDIDESTROY, hwndGroup.value(), 0);
    }
}

void OnProperties(HWND hwndMain) {
    Group* group = ActiveGroup();
    if (!group)
        return;
    HWND hwndGroup = group->hwnd;
    if (ProgramItem* item = SelectedItem(group)) {
        int index = group->selected;
        // The dialog edits a copy, so cancelling leaves the item in the group untouched.
        ProgramItem edited = CopyItem(*item);
        if (!ItemDialog(hwndMain, &edited))
            return;
        Group* still = GroupOf(hwndGroup);
        if (!still || index >= int(still->data.items.size()))
            return;
        ProgramItem& target = still->data.items[std::size_t(index)];
        // The position is not a field of the dialog. It is taken from the item as it stands now,
        // so a move made while the dialog was open is kept.
        edited.position = target.position;
        // The command or the icon fields may have changed, so the icon is loaded anew before the
        // edited item replaces the old one.
        LoadItemIcon(edited);
        target = std::move(edited);
        MarkChanged(*still);
        // TRUE erases the background too, so that nothing of the old title or icon stays visible.
        InvalidateRect(hwndGroup, nullptr, TRUE);
        return;
    }
    std::string title = group->data.title;
    // The dialog starts with the title the window shows, which replaces the stored one read just
    // above.
    char text[256];
    GetWindowText(hwndGroup, text, sizeof text);
    title = text;
    std::string file = group->data.file;
    if (!GroupDialog(hwndMain, &title, &file) || title.empty())
        return;
    // The title is kept both in the group's data and in its window, and the two must be changed
    // together: the dialogs and questions here read it from the window.
    if (Group* still = GroupOf(hwndGroup)) {
        still->data.title = title;
        still->data.file = file;
        MarkChanged(*still);
        SetWindowText(hwndGroup, title.c_str());
    }
}

void OnRun(HWND hwndMain) {
    // Both values live outside the loop, so a retry opens with the last entry. Cancelling makes
    // RunDialog return false and ends the loop.
    std::string commandLine;
    bool minimized = false;
    while (RunDialog(hwndMain, &commandLine, &minimized)) {
        // A command that cannot start brings the dialog back with what was typed.
        if (RunCommandLine(hwndMain, commandLine, minimized))
            return;
    }
}

// The member pointer chooses which option to flip, so one function serves the three option
// commands.
void Toggle(HWND hwndMain, bool Options::*option) {
    bool& value = CurrentOptions().*option;
    value = !value;
    CheckOptions(GetMenu(hwndMain));
    // Turning automatic arrangement on applies it to the existing groups at once; turning it off
    // leaves the items where they are.
    if (option == &Options::autoArrange && value)
        for (auto& group : Groups())
            ArrangeItems(*group);
}

void Help(HWND hwndMain, UINT command) {
    WinHelp(hwndMain, LoadText(IDS_HELPFILE).c_str(), command, 0);
}

}  // namespace

void AskEndWindows(HWND hwndMain) {
    // ExitWindows returns if a program refuses to end; Program Manager then simply carries on.
    if (MessageBox(hwndMain, LoadText(IDS_ENDWINDOWS).c_str(), LoadText(IDS_ENDCAPTION).c_str(),
                   MB_OKCANCEL | MB_ICONINFORMATION) == IDOK)
        ExitWindows(0, 0);
}

void OnCommand(HWND hwndMain, UINT id) {
    switch (id) {
    case IDM_NEW: OnNew(hwndMain); break;
    case IDM_OPEN: OnOpen(); break;
    case IDM_MOVE: OnMoveCopy(hwndMain, false); break;
    case IDM_COPY: OnMoveCopy(hwndMain, true); break;
    case IDM_DELETE: OnDelete(hwndMain); break;
    case IDM_PROPERTIES: OnProperties(hwndMain); break;
    case IDM_RUN: OnRun(hwndMain); break;
    case IDM_EXIT: AskEndWindows(hwndMain); break;
    case IDM_AUTOARRANGE: Toggle(hwndMain, &Options::autoArrange); break;
    case IDM_MINONRUN: Toggle(hwndMain, &Options::minimizeOnRun); break;
    case IDM_SAVESETTINGS: Toggle(hwndMain, &Options::saveSettings); break;
    case IDM_CASCADE: SendMessage(ClientWindow(), WM_MDICASCADE, 0, 0); break;
    case IDM_TILE: SendMessage(ClientWindow(), WM_MDITILE, 0, 0); break;
    case IDM_ARRANGE:
        // With a group open, its items; with a group icon active, the group icons.
        if (Group* group = ActiveGroup(); group && !IsIconic(group->hwnd))
            ArrangeItems(*group);
        else
            SendMessage(ClientWindow(), WM_MDIICONARRANGE, 0, 0);
        break;
    case IDM_HELPINDEX: Help(hwndMain, HELP_INDEX); break;
    case IDM_HELPUSING: Help(hwndMain, HELP_HELPONHELP); break;
    case IDM_ABOUT: AboutDialog(hwndMain); break;
    default: break;
    }
}

void OnInitMenuPopup(HMENU popup) {
    Group* group = ActiveGroup();
    bool item = SelectedItem(group) != nullptr;
    // The same ids are tried on whichever popup opens. EnableMenuItem does nothing for an id the
    // popup does not contain, so no test of which popup it is is needed.
    auto enable = [popup](UINT id, bool on) {
        EnableMenuItem(popup, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    // Open, Delete and Properties can act on the group itself, so a group is enough for them; Move
    // and Copy need a selected item.
    enable(IDM_OPEN, group != nullptr);
    enable(IDM_MOVE, item);
    enable(IDM_COPY, item);
    enable(IDM_DELETE, group != nullptr);
    enable(IDM_PROPERTIES, group != nullptr);
    CheckOptions(popup);
}

// Toggle passes the menu bar and OnInitMenuPopup a single popup. Both work, because MF_BYCOMMAND
// also searches the submenus of the given menu.
void CheckOptions(HMENU menu) {
    const Options& options = CurrentOptions();
    auto check = [menu](UINT id, bool on) {
        CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    };
    check(IDM_AUTOARRANGE, options.autoArrange);
    check(IDM_MINONRUN, options.minimizeOnRun);
    check(IDM_SAVESETTINGS, options.saveSettings);
}

}  // namespace progman
