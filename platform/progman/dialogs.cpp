// Program Manager's dialogs: new, the properties of a group and of an item, run, move and
// copy, the icon picker and the About box. Each modal dialog keeps what it edits in a
// global of the instance while it is open, as programs of its time did.
#include "platform/progman/progman.h"
#include "platform/progman/res/resource.h"

#include "win16/kernel/instance.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace progman {
namespace {

using win16::Global;

std::string ItemText(HWND dlg, int id) {
    // At most 255 bytes are read and a longer text is cut there. An empty field and a failed read
    // both give an empty string.
    char text[256];
    int n = GetDlgItemText(dlg, id, text, sizeof text);
    return std::string(text, std::size_t(n > 0 ? n : 0));
}

bool IsChecked(HWND dlg, int id) { return SendDlgItemMessage(dlg, id, BM_GETCHECK, 0, 0) != 0; }
void Check(HWND dlg, int id, bool on) { SendDlgItemMessage(dlg, id, BM_SETCHECK, on ? 1 : 0, 0); }

// Refuses the OK of a dialog: a beep, and the field to correct gets the focus.
BOOL Refuse(HWND dlg, int id) {
    MessageBeep(0);
    HWND field = GetDlgItem(dlg, id);
    SetFocus(field);
    // The selection runs from 0 to 0x7FFF, which covers the whole text, so typing replaces the
    // refused entry.
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    // TRUE marks the command as handled. EndDialog has not been called, so the dialog stays open
    // for the correction.
    return TRUE;
}

// Commands every dialog here answers alike; true when it was one of them.
bool CommonCommand(HWND dlg, WPARAM id) {
    switch (id) {
    case IDCANCEL:
        // The result 0 differs from the 1 that OK gives, so the calling function leaves its
        // caller's values as they were.
        EndDialog(dlg, 0);
        return true;
    case IDM_HELP:
        WinHelp(dlg, LoadText(IDS_HELPFILE).c_str(), HELP_INDEX, 0);
        return true;
    default:
        return false;
    }
}

int Modal(HWND owner, UINT id, DLGPROC proc) {
    // DialogBox returns the value given to EndDialog, or -1 when the dialog cannot be created.
    // Callers compare with 1, so a failure counts as a cancel.
    return DialogBox(Instance(), MAKEINTRESOURCE(id), owner, proc);
}

std::string BaseName(const std::string& path) {
    // The folder goes first, so that a dot in a folder name is not taken for the extension:
    // "C:\TOOLS.OLD\PAINT.EXE" gives "PAINT.EXE" and then "PAINT". A name without a dot comes back
    // whole.
    std::size_t at = path.find_last_of(":\\");
    std::string name = at == std::string::npos ? path : path.substr(at + 1);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// ---- New --------------------------------------------------------------------------------

Global<NewKind> g_newKind;

BOOL CALLBACK NewDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        bool item = g_newKind.get() == NewKind::Item;
        Check(dlg, IDC_NEWGROUP, !item);
        Check(dlg, IDC_NEWITEM, item);
        // An item goes into the active group: without one there is only a new group.
        EnableWindow(GetDlgItem(dlg, IDC_NEWITEM), ActiveGroup() != nullptr);
        SetFocus(GetDlgItem(dlg, item ? IDC_NEWITEM : IDC_NEWGROUP));
        // FALSE keeps the focus set just above; TRUE would let the dialog manager move it to the
        // first control.
        return FALSE;
    }
    case WM_COMMAND:
        if (wParam == IDOK) {
            g_newKind = IsChecked(dlg, IDC_NEWITEM) ? NewKind::Item : NewKind::Group;
            EndDialog(dlg, 1);
            return TRUE;
        }
        return CommonCommand(dlg, wParam);
    default:
        return FALSE;
    }
}

// ---- Group properties -------------------------------------------------------------------

struct GroupFields {
    // Carries the values into the dialog and back. GroupDialog fills it before opening and reads
    // it only after OK.
    std::string title;
    std::string file;
};
Global<GroupFields> g_groupFields;

BOOL CALLBACK GroupDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        SetDlgItemText(dlg, IDC_TITLE, g_groupFields->title.c_str());
        SetDlgItemText(dlg, IDC_GROUPFILE, g_groupFields->file.c_str());
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            // The title is tested before anything is stored, so a refusal leaves g_groupFields
            // unchanged.
            std::string title = ItemText(dlg, IDC_TITLE);
            if (title.empty())
                return Refuse(dlg, IDC_TITLE);
            g_groupFields = GroupFields{title, ItemText(dlg, IDC_GROUPFILE)};
            EndDialog(dlg, 1);
            return TRUE;
        }
        return CommonCommand(dlg, wParam);
    default:
        return FALSE;
    }
}

// ---- Item properties --------------------------------------------------------------------

Global<ProgramItem*> g_pItem;
// Holds the icon the preview control is showing, since the control does not own it and may have to
// paint it again.
Global<OwnedIcon> g_preview;

void ShowPreview(HWND dlg) {
    // A temporary item filled from the fields goes through LoadItemIcon, so the preview follows
    // the same rules as the icon OnProperties loads for the finished item. The item being edited
    // is not touched.
    ProgramItem probe;
    probe.commandLine = ItemText(dlg, IDC_COMMAND);
    probe.iconPath = ItemText(dlg, IDC_ICONFILE);
    probe.iconIndex = std::atoi(ItemText(dlg, IDC_ICONINDEX).c_str());
    LoadItemIcon(probe);
    SendDlgItemMessage(dlg, IDC_ICONPREVIEW, STM_SETICON, probe.icon.Get().value(), 0);
    // The control already has the new icon when the old one is given up. Release hands the handle
    // over, so it outlives probe.
    g_preview->Reset(probe.icon.Release());
}

bool ParseIndex(const std::string& text, int* index) {
    // One to four digits are accepted, so the range is 0 to 9999 and atoi cannot overflow. "12"
    // gives 12; an empty text, "-1" and "10000" are refused and leave *index alone.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *index = std::atoi(text.c_str());
    return true;
}

BOOL CALLBACK ItemDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    // ItemDialog sets the pointer before the dialog is created, because this line runs for every
    // message, including those that come before WM_INITDIALOG.
    ProgramItem& item = *g_pItem.get();
    switch (msg) {
    case WM_INITDIALOG:
        SetDlgItemText(dlg, IDC_TITLE, item.title.c_str());
        SetDlgItemText(dlg, IDC_COMMAND, item.commandLine.c_str());
        SetDlgItemText(dlg, IDC_WORKDIR, item.workingDir.c_str());
        SetDlgItemText(dlg, IDC_HOTKEY, HotKeyText(item.hotKey).c_str());
        Check(dlg, IDC_MINIMIZED, item.runMinimized);
        SetDlgItemText(dlg, IDC_ICONFILE, item.iconPath.c_str());
        SetDlgItemText(dlg, IDC_ICONINDEX, std::to_string(item.iconIndex).c_str());
        // This must follow the fields, because ShowPreview reads the controls and not the item.
        ShowPreview(dlg);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: {
            // All checks come before the first write to item. A refusal therefore leaves it as it
            // was, and ItemDialog needs no copy to fall back on.
            std::string command = ItemText(dlg, IDC_COMMAND);
            if (ProgramOf(command).empty())
                return Refuse(dlg, IDC_COMMAND);
            WORD hotKey = 0;
            if (!ParseHotKey(ItemText(dlg, IDC_HOTKEY), &hotKey))
                return Refuse(dlg, IDC_HOTKEY);
            int index = 0;
            if (!ParseIndex(ItemText(dlg, IDC_ICONINDEX), &index))
                return Refuse(dlg, IDC_ICONINDEX);
            std::string title = ItemText(dlg, IDC_TITLE);
            // Without a description the item is named after its program.
            item.title = title.empty() ? BaseName(ProgramOf(command)) : title;
            item.commandLine = command;
            item.workingDir = ItemText(dlg, IDC_WORKDIR);
            item.hotKey = hotKey;
            item.runMinimized = IsChecked(dlg, IDC_MINIMIZED);
            item.iconPath = ItemText(dlg, IDC_ICONFILE);
            item.iconIndex = index;
            EndDialog(dlg, 1);
            return TRUE;
        }
        case IDC_CHANGEICON: {
            std::string file = ItemText(dlg, IDC_ICONFILE);
            // Without an icon file the picker starts with the program from the command.
            if (file.empty())
                file = ProgramOf(ItemText(dlg, IDC_COMMAND));
            // Text that is not a number gives 0 here instead of a refusal, since it only decides
            // which icon is selected first.
            int index = std::atoi(ItemText(dlg, IDC_ICONINDEX).c_str());
            if (IconDialog(dlg, &file, &index)) {
                // The choice goes into the controls and not into item, so cancelling this dialog
                // afterwards still discards it.
                SetDlgItemText(dlg, IDC_ICONFILE, file.c_str());
                SetDlgItemText(dlg, IDC_ICONINDEX, std::to_string(index).c_str());
                ShowPreview(dlg);
            }
            return TRUE;
        }
        case IDC_COMMAND:
        case IDC_ICONFILE:
        case IDC_ICONINDEX:
            // The icon shown follows the fields it comes from, once one is left.
            if (HIWORD(lParam) == EN_KILLFOCUS)
                ShowPreview(dlg);
            return TRUE;
        default:
            return CommonCommand(dlg, wParam);
        }
    case WM_DESTROY:
        // The control lets go of the icon before it is released, so it never holds a dead handle.
        SendDlgItemMessage(dlg, IDC_ICONPREVIEW, STM_SETICON, 0, 0);
        g_preview->Reset();
        return FALSE;
    default:
        return FALSE;
    }
}

// ---- Run --------------------------------------------------------------------------------

struct RunFields {
    // Also brings back the previous entry when OnRun opens the dialog again after a command failed
    // to start.
    std::string commandLine;
    bool minimized = false;
};
Global<RunFields> g_run;

BOOL CALLBACK RunDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        SetDlgItemText(dlg, IDC_COMMAND, g_run->commandLine.c_str());
        Check(dlg, IDC_MINIMIZED, g_run->minimized);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            std::string command = ItemText(dlg, IDC_COMMAND);
            if (ProgramOf(command).empty())
                return Refuse(dlg, IDC_COMMAND);
            // The command line is kept exactly as typed; ProgramOf only served to check that it
            // names a program.
            g_run = RunFields{command, IsChecked(dlg, IDC_MINIMIZED)};
            EndDialog(dlg, 1);
            return TRUE;
        }
        return CommonCommand(dlg, wParam);
    default:
        return FALSE;
    }
}

// ---- Move and copy ----------------------------------------------------------------------

struct MoveFields {
    std::string item;
    std::string from;
    // Stays -1 until OK stores a position in Groups().
    int target = -1;
};
Global<MoveFields> g_move;

BOOL CALLBACK MoveDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        SetDlgItemText(dlg, IDC_ITEMNAME, g_move->item.c_str());
        SetDlgItemText(dlg, IDC_FROMGROUP, g_move->from.c_str());
        // Every group in the order of creation, the one the item is in first chosen.
        int chosen = 0;
        Group* active = ActiveGroup();
        int k = 0;
        // k counts along with the entries added, so a combo box position is also an index into
        // Groups(). With the second of three groups active, chosen becomes 1; with no active group
        // it stays 0.
        for (auto& group : Groups()) {
            char title[256];
            GetWindowText(group->hwnd, title, sizeof title);
            SendDlgItemMessage(dlg, IDC_TOGROUP, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
            if (group.get() == active)
                chosen = k;
            ++k;
        }
        SendDlgItemMessage(dlg, IDC_TOGROUP, CB_SETCURSEL, WPARAM(chosen), 0);
        return TRUE;
    }
    case WM_COMMAND:
        if (wParam == IDOK) {
            // CB_GETCURSEL gives -1 when nothing is selected, and OnMoveCopy turns that away.
            g_move->target = int(SendDlgItemMessage(dlg, IDC_TOGROUP, CB_GETCURSEL, 0, 0));
            EndDialog(dlg, 1);
            return TRUE;
        }
        return CommonCommand(dlg, wParam);
    default:
        return FALSE;
    }
}

// ---- The icon picker --------------------------------------------------------------------

struct IconFields {
    // While the picker is open this also records which file the list was last filled from, so OK
    // can tell whether another has been typed since.
    std::string file;
    int index = 0;
};
Global<IconFields> g_icon;
// The icons the list shows (its items' data are their handles), held here so that they go
// with the instance even when the session ends while the picker is open.
Global<std::vector<OwnedIcon>> g_pickerIcons;
// Serves as both the column width of the list and the width of an item, which must agree.
constexpr int kIconCell = 40;

void ClearIcons(HWND list) {
    // The list is emptied before the icons are released, because its entries hold their handles
    // and would otherwise be drawn from dead ones.
    if (list)
        SendMessage(list, LB_RESETCONTENT, 0, 0);
    g_pickerIcons->clear();
}

// Fills the list with the icons of the file named in the dialog; false when it has none.
bool ShowIcons(HWND dlg, int select) {
    HWND list = GetDlgItem(dlg, IDC_ICONS);
    ClearIcons(list);
    std::string file = ItemText(dlg, IDC_ICONFILE);
    std::string path = file;
    // A bare name is looked for in the Windows directory: with C:\WINDOWS, "MORICONS.DLL" becomes
    // "C:\WINDOWS\MORICONS.DLL". A name with a colon or a backslash is used as typed.
    if (path.find_first_of(":\\") == std::string::npos && !path.empty()) {
        char dir[144];
        GetWindowsDirectory(dir, sizeof dir);
        path = std::string(dir) + "\\" + path;
    }
    // Index -1 asks ExtractIcon for the number of icons instead of a handle. An empty name counts
    // as none without a call.
    int count = path.empty() ? 0 : int(ExtractIcon(Instance(), path.c_str(), UINT(-1)).value());
    for (int i = 0; i < count; ++i) {
        HICON icon = ExtractIcon(Instance(), path.c_str(), UINT(i));
        // ExtractIcon returns 0 when there is no icon and 1 when the file is not of a kind that
        // holds them, so neither is a usable handle.
        if (icon.value() <= 1)
            break;
        g_pickerIcons->emplace_back(icon);
        // The handle is passed in place of a string and comes back as itemData in WM_DRAWITEM.
        SendMessage(list, LB_ADDSTRING, 0, LPARAM(icon.value()));
    }
    // The list is asked for its count, since the loop may have stopped early or an entry may not
    // have been added.
    int shown = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    if (shown == 0) {
        std::string format = LoadText(IDS_NOICONS);
        std::vector<char> text(format.size() + file.size() + 1);
        wsprintf(text.data(), format.c_str(), file.c_str());
        MessageBox(dlg, text.data(), kMainTitle, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // An index beyond the list falls back to the first icon: 7 in a list of five selects 0.
    SendMessage(list, LB_SETCURSEL, WPARAM(select >= 0 && select < shown ? select : 0), 0);
    return true;
}

BOOL CALLBACK IconDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        // The name must be in its field before ShowIcons runs, which reads it from there.
        SetDlgItemText(dlg, IDC_ICONFILE, g_icon->file.c_str());
        SendDlgItemMessage(dlg, IDC_ICONS, LB_SETCOLUMNWIDTH, kIconCell, 0);
        ShowIcons(dlg, g_icon->index);
        return TRUE;
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        mis->itemWidth = kIconCell;
        // Leaves two pixels above the icon and two below; WM_DRAWITEM draws it at top + 2 to
        // match.
        mis->itemHeight = GetSystemMetrics(SM_CYICON) + 4;
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // An item number of -1 comes from an empty list that has the focus, and there is no icon
        // to draw.
        if (dis->itemID == UINT(-1))
            return TRUE;
        bool selected = (dis->itemState & ODS_SELECTED) != 0;
        HBRUSH brush = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // The whole cell is repainted each time, which also wipes out an earlier focus rectangle.
        FillRect(dis->hDC, &dis->rcItem, brush);
        DeleteObject(brush);
        HICON icon{WORD(dis->itemData)};
        // Centres the icon across the cell: a 32 pixel icon in a 40 pixel cell starts 4 pixels in.
        int x = dis->rcItem.left + (dis->rcItem.right - dis->rcItem.left - GetSystemMetrics(SM_CXICON)) / 2;
        DrawIcon(dis->hDC, x, dis->rcItem.top + 2, icon);
        if (dis->itemState & ODS_FOCUS)
            DrawFocusRect(dis->hDC, &dis->rcItem);
        return TRUE;
    }
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: {
            // A file typed since the icons were shown is read first.
            std::string file = ItemText(dlg, IDC_ICONFILE);
            int index = int(SendDlgItemMessage(dlg, IDC_ICONS, LB_GETCURSEL, 0, 0));
            // A new name only refills the list here, and the dialog stays open so that an icon can
            // be chosen; a second OK accepts it. If the file has no icons the list is empty, so
            // the next OK finds index -1 and is refused.
            if (file != g_icon->file) {
                g_icon->file = file;
                ShowIcons(dlg, 0);
                return TRUE;
            }
            if (index < 0)
                return Refuse(dlg, IDC_ICONFILE);
            g_icon = IconFields{file, index};
            EndDialog(dlg, 1);
            return TRUE;
        }
        case IDC_SHOWICONS:
            g_icon->file = ItemText(dlg, IDC_ICONFILE);
            ShowIcons(dlg, 0);
            return TRUE;
        default:
            break;
        }
        if (wParam == IDC_ICONS && HIWORD(lParam) == LBN_DBLCLK) {
            // A double click takes the same path as OK, including the check for a changed file
            // name.
            SendMessage(dlg, WM_COMMAND, IDOK, 0);
            return TRUE;
        }
        return CommonCommand(dlg, wParam);
    case WM_DESTROY:
        // Releases the icons on every way of closing, after OK as well as after Cancel.
        ClearIcons(GetDlgItem(dlg, IDC_ICONS));
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CALLBACK AboutDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dlg, 1);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

bool NewDialog(HWND owner, NewKind* kind) {
    // The global carries the starting choice in and the user's choice out; *kind is written only
    // after OK.
    g_newKind = *kind;
    if (Modal(owner, IDD_NEW, &NewDlgProc) != 1)
        return false;
    *kind = g_newKind;
    return true;
}

bool GroupDialog(HWND owner, std::string* title, std::string* file) {
    g_groupFields = GroupFields{*title, *file};
    if (Modal(owner, IDD_GROUP, &GroupDlgProc) != 1)
        return false;
    *title = g_groupFields->title;
    *file = g_groupFields->file;
    return true;
}

bool ItemDialog(HWND owner, ProgramItem* item) {
    // The dialog edits the caller's item directly. The previous pointer is put back afterwards, so
    // an item dialog opened while another is open leaves the outer one with its own item.
    ProgramItem* outer = g_pItem;
    g_pItem = item;
    int result = Modal(owner, IDD_ITEM, &ItemDlgProc);
    g_pItem = outer;
    return result == 1;
}

bool RunDialog(HWND owner, std::string* commandLine, bool* minimized) {
    g_run = RunFields{*commandLine, *minimized};
    if (Modal(owner, IDD_RUN, &RunDlgProc) != 1)
        return false;
    *commandLine = g_run->commandLine;
    *minimized = g_run->minimized;
    return true;
}

bool MoveCopyDialog(HWND owner, bool copy, const std::string& item, const std::string& from,
                    int* target) {
    g_move = MoveFields{item, from, -1};
    // One dialog procedure serves both templates, so they must use the same control ids; the move
    // or the copy itself is left to OnMoveCopy.
    if (Modal(owner, copy ? IDD_COPY : IDD_MOVE, &MoveDlgProc) != 1)
        return false;
    *target = g_move->target;
    return true;
}

bool IconDialog(HWND owner, std::string* file, int* index) {
    // ItemDlgProc opens this over its own dialog. The picker may change g_icon before it is
    // cancelled, but *file and *index are written only after OK.
    g_icon = IconFields{*file, *index};
    if (Modal(owner, IDD_ICON, &IconDlgProc) != 1)
        return false;
    *file = g_icon->file;
    *index = g_icon->index;
    return true;
}

void AboutDialog(HWND owner) { Modal(owner, IDD_ABOUT, &AboutDlgProc); }

}  // namespace progman
