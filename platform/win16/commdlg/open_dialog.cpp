// GetOpenFileName and GetSaveFileName: the common file dialog, a modal dialog made from a
// template built here (or the program's own with OFN_ENABLETEMPLATE), in the layout of
// Windows 3.1: the file name over the files of the current filter, the directory's text
// over its folders, the file types and the drives below, the buttons at the right.
//
// The dialog's state is one descriptor kept with its dialog (the dialog manager's extension
// slot, as the message box keeps its own); the name rules live in
// file_names.cpp. A hook (OFN_ENABLEHOOK) sees every message before the dialog and
// WM_INITDIALOG after the dialog has filled its controls.
#include "win16/commdlg/commdlg.h"

#include "win16/commdlg/file_names.h"
#include "win16/commdlg/host.h"
#include "win16/commdlg/open_template.h"
#include "win16/commdlg/texts.h"
#include "win16/commdlg/pictures.h"
#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/file.h"
#include "win16/user/dialog_internal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win16 {

namespace {

FileDialogHandler& FileDialogHandlerSet() {
    static FileDialogHandler handler;
    return handler;
}

}  // namespace

void SetFileDialogHandler(FileDialogHandler handler) { FileDialogHandlerSet() = std::move(handler); }

const FileDialogHandler& FileDialogReport() { return FileDialogHandlerSet(); }

}  // namespace win16

namespace win16::commdlg {

namespace {

// The error of the last call, as COMMDLG keeps it for all its callers.
DWORD g_lastError = 0;

// Kinds of the directory list's items, in the high word of their data; the low word is
// the indentation level.
enum DirKind : BYTE { kAncestor = 0, kCurrent = 1, kChild = 2 };

struct FILEDLG_DESCR {
    OPENFILENAME* ofn = nullptr;
    bool save = false;
    HWND self;
    std::vector<FilterPair> filters;
    std::string pattern;    // the filter the file list shows now
    std::string directory;  // normalized DOS folder ("C:\ICONS", "C:\")
    UINT helpMessage = 0;
    UINT fileOkMessage = 0;
    bool hook = false;
    bool done = false;      // the result is written (or failed): only closing is left
};

// ASCII letters in lower case, as the lists show names; double-byte characters stay whole.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (IsDBCSLeadByte(c) && i + 1 < out.size())
            ++i;
        else if (c >= 'A' && c <= 'Z')
            out[i] = char(c - 'A' + 'a');
    }
    return out;
}

std::string WindowText(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    std::string text(std::size_t(n) + 1, '\0');
    GetWindowText(hwnd, text.data(), n + 1);
    text.resize(std::size_t(lstrlen(text.c_str())));
    return text;
}

bool IsFolder(const std::string& dosPath) {
    dos::FileStatus status;
    return dos::Stat(dosPath, status) && (status.attributes & _A_SUBDIR);
}

std::string Child(const std::string& folder, std::string_view name) {
    std::string out = folder;
    if (out.size() != 3)  // "C:\" has its separator
        out += '\\';
    out += name;
    return out;
}

// The folder names from the root: "C:\ICONS\SUB" gives {"ICONS", "SUB"}.
std::vector<std::string> Components(const std::string& folder) {
    std::vector<std::string> parts;
    std::string_view rest = std::string_view(folder).substr(3);
    while (!rest.empty()) {
        std::size_t n = 0;
        while (n < rest.size() && rest[n] != '\\')
            n += IsDBCSLeadByte(BYTE(rest[n])) && n + 1 < rest.size() ? 2 : 1;
        parts.emplace_back(rest.substr(0, n));
        rest.remove_prefix(std::min(rest.size(), n + 1));
    }
    return parts;
}

// ---- filling the controls --------------------------------------------------------------

void FILEDLG_FillLists(FILEDLG_DESCR& d) {
    HWND files = GetDlgItem(d.self, lst1);
    HWND dirs = GetDlgItem(d.self, lst2);
    std::optional<std::vector<dos::FolderEntry>> entries = dos::ListFolder(d.directory);

    SendMessage(files, WM_SETREDRAW, FALSE, 0);
    SendMessage(files, LB_RESETCONTENT, 0, 0);
    SendMessage(dirs, WM_SETREDRAW, FALSE, 0);
    SendMessage(dirs, LB_RESETCONTENT, 0, 0);

    // The way down from the root, the current folder selected, then its folders.
    std::vector<std::string> parts = Components(d.directory);
    std::string root = Lower(d.directory.substr(0, 3));
    SendMessage(dirs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(root.c_str()));
    SendMessage(dirs, LB_SETITEMDATA, 0, MAKELPARAM(0, parts.empty() ? kCurrent : kAncestor));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string name = Lower(parts[i]);
        LRESULT at = SendMessage(dirs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SendMessage(dirs, LB_SETITEMDATA, WPARAM(at),
                    MAKELPARAM(i + 1, i + 1 == parts.size() ? kCurrent : kAncestor));
    }
    const int current = int(parts.size());
    if (entries) {
        for (const dos::FolderEntry& e : *entries) {
            std::string name = Lower(e.name);
            if (e.folder) {
                LRESULT at = SendMessage(dirs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
                SendMessage(dirs, LB_SETITEMDATA, WPARAM(at), MAKELPARAM(current + 1, kChild));
            } else if (dos::MatchesPattern(e.name, d.pattern)) {
                SendMessage(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            }
        }
    }
    SendMessage(dirs, LB_SETCURSEL, WPARAM(current), 0);
    for (HWND list : {files, dirs}) {
        SendMessage(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    }
    SetDlgItemText(d.self, stc1, Lower(d.directory).c_str());

    // The drive of the folder is the one chosen below.
    HWND drives = GetDlgItem(d.self, cmb2);
    std::string drive = Lower(d.directory.substr(0, 2));
    LRESULT index = SendMessage(drives, CB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(drive.c_str()));
    SendMessage(drives, CB_SETCURSEL, WPARAM(index), 0);
}

void FILEDLG_FillTypes(FILEDLG_DESCR& d, int selected) {
    HWND types = GetDlgItem(d.self, cmb1);
    for (const FilterPair& f : d.filters)
        SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
    SendMessage(types, CB_SETCURSEL, WPARAM(selected), 0);
}

void FILEDLG_FillDrives(FILEDLG_DESCR& d) {
    HWND drives = GetDlgItem(d.self, cmb2);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (!dos::DriveFolder(letter))
            continue;
        char name[3] = {char(letter - 'A' + 'a'), ':', 0};
        SendMessage(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
}

// ---- talking to the user ---------------------------------------------------------------

UINT FILEDLG_CallHook(FILEDLG_DESCR& d, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!d.hook)
        return FALSE;
    return d.ofn->lpfnHook(d.self, msg, wParam, lParam);
}

std::string FILEDLG_Title(const FILEDLG_DESCR& d) {
    if (d.ofn->lpstrTitle)
        return d.ofn->lpstrTitle;
    return d.save ? kSaveTitle : kOpenTitle;
}

// A refusal: the message, then the name field again with all of its text selected.
void FILEDLG_Refuse(FILEDLG_DESCR& d, const std::string& text) {
    MessageBox(d.self, text.c_str(), FILEDLG_Title(d).c_str(), MB_OK | MB_ICONEXCLAMATION);
    if (!IsWindow(d.self))
        return;
    HWND edit = GetDlgItem(d.self, edt1);
    dialog::SetDialogFocus(d.self, edit);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void FILEDLG_ChangeDirectory(FILEDLG_DESCR& d, const std::string& folder) {
    d.directory = folder;
    FILEDLG_FillLists(d);
}

// The pattern becomes the filter and stands in the name field.
void FILEDLG_ShowPattern(FILEDLG_DESCR& d) {
    HWND edit = GetDlgItem(d.self, edt1);
    SetWindowText(edit, d.pattern.c_str());
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

// The folder of the directory list's item.
std::string FILEDLG_FolderOfItem(const FILEDLG_DESCR& d, int item) {
    HWND dirs = GetDlgItem(d.self, lst2);
    LPARAM data = SendMessage(dirs, LB_GETITEMDATA, WPARAM(item), 0);
    const int level = LOWORD(data);
    const int kind = HIWORD(data);
    if (kind == kChild) {
        int n = int(SendMessage(dirs, LB_GETTEXTLEN, WPARAM(item), 0));
        std::string name(std::size_t(std::max(n, 0)) + 1, '\0');
        SendMessage(dirs, LB_GETTEXT, WPARAM(item), reinterpret_cast<LPARAM>(name.data()));
        name.resize(std::size_t(lstrlen(name.c_str())));
        return dos::Normalize(Child(d.directory, name)).value_or(d.directory);
    }
    std::vector<std::string> parts = Components(d.directory);
    std::string folder = d.directory.substr(0, 3);
    for (int i = 0; i < level && i < int(parts.size()); ++i)
        folder = Child(folder, parts[std::size_t(i)]);
    return folder;
}

void FILEDLG_OpenDirectoryItem(FILEDLG_DESCR& d) {
    LRESULT item = SendDlgItemMessage(d.self, lst2, LB_GETCURSEL, 0, 0);
    if (item < 0)
        return;
    std::string folder = FILEDLG_FolderOfItem(d, int(item));
    if (!IsFolder(folder)) {
        FILEDLG_Refuse(d, kPathNotFound);
        return;
    }
    FILEDLG_ChangeDirectory(d, folder);
    FILEDLG_ShowPattern(d);
}

void FILEDLG_ChangeDrive(FILEDLG_DESCR& d) {
    HWND drives = GetDlgItem(d.self, cmb2);
    LRESULT item = SendMessage(drives, CB_GETCURSEL, 0, 0);
    if (item < 0)
        return;
    char name[8] = {};
    if (SendMessage(drives, CB_GETLBTEXTLEN, WPARAM(item), 0) >= LRESULT(sizeof name))
        return;
    SendMessage(drives, CB_GETLBTEXT, WPARAM(item), reinterpret_cast<LPARAM>(name));
    std::string root = dos::UpperCase(std::string(name, 2)) + "\\";
    if (root == d.directory.substr(0, 3))
        return;
    if (!IsFolder(root)) {
        FILEDLG_Refuse(d, kDriveNotReady);
        FILEDLG_FillLists(d);  // back to the drive shown
        return;
    }
    FILEDLG_ChangeDirectory(d, root);
}

void FILEDLG_ChangeType(FILEDLG_DESCR& d) {
    LRESULT item = SendDlgItemMessage(d.self, cmb1, CB_GETCURSEL, 0, 0);
    if (item < 0 || std::size_t(item) >= d.filters.size())
        return;
    d.pattern = d.filters[std::size_t(item)].pattern;
    FILEDLG_FillLists(d);
    FILEDLG_ShowPattern(d);
}

void FILEDLG_StoreCustomFilter(FILEDLG_DESCR& d) {
    OPENFILENAME& ofn = *d.ofn;
    if (!ofn.lpstrCustomFilter || ofn.nMaxCustFilter < 2)
        return;
    // "description\0pattern\0": the description stays, the pattern is the one typed.
    std::string description = ofn.lpstrCustomFilter;
    std::size_t needed = description.size() + 1 + d.pattern.size() + 1;
    if (needed > ofn.nMaxCustFilter)
        return;
    std::memcpy(ofn.lpstrCustomFilter + description.size() + 1, d.pattern.c_str(), d.pattern.size() + 1);
}

// Writes the chosen file into the structure and ends the dialog. FALSE from the hook's
// FILEOKSTRING answer keeps it open.
void FILEDLG_Choose(FILEDLG_DESCR& d, const std::string& path) {
    OPENFILENAME& ofn = *d.ofn;
    PathOffsets offsets = OffsetsOf(path);
    std::string_view title = FileNameOf(path);
    if (HWND readOnly = GetDlgItem(d.self, chx1)) {
        if (SendMessage(readOnly, BM_GETCHECK, 0, 0))
            ofn.Flags |= OFN_READONLY;
        else
            ofn.Flags &= ~DWORD(OFN_READONLY);
    }
    if (!StoreResult(path, ofn.lpstrFile, ofn.nMaxFile)) {
        g_lastError = FNERR_BUFFERTOOSMALL;
        d.done = true;
        EndDialog(d.self, IDABORT);
        return;
    }
    ofn.nFileOffset = offsets.fileOffset;
    ofn.nFileExtension = offsets.extensionOffset;
    std::string_view ext = offsets.extensionOffset ? std::string_view(path).substr(offsets.extensionOffset)
                                                   : std::string_view();
    if (ofn.lpstrDefExt && lstrcmpi(std::string(ext).c_str(), ofn.lpstrDefExt) != 0)
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    else
        ofn.Flags &= ~DWORD(OFN_EXTENSIONDIFFERENT);
    CopyTruncated(title, ofn.lpstrFileTitle, ofn.nMaxFileTitle);
    if (d.hook && d.fileOkMessage &&
        FILEDLG_CallHook(d, d.fileOkMessage, 0, reinterpret_cast<LPARAM>(&ofn)))
        return;
    d.done = true;
    EndDialog(d.self, IDOK);
}

// OK, Enter or a double click on a file: the name field's text is a file to choose, a
// filter to show, or a folder or drive to go to.
void FILEDLG_Ok(FILEDLG_DESCR& d) {
    HWND focus = GetFocus();
    if (focus && focus == GetDlgItem(d.self, lst2)) {
        FILEDLG_OpenDirectoryItem(d);
        return;
    }
    std::string text = WindowText(GetDlgItem(d.self, edt1));
    std::optional<TypedName> typed = SplitTypedName(d.directory, text);
    if (!typed) {
        if (text.find_first_not_of(" \t") != std::string::npos)
            FILEDLG_Refuse(d, text + "\n" + kBadName);
        return;
    }
    const bool folderExists = IsFolder(typed->directory);
    if (typed->wildcard || typed->name.empty()) {
        if (!folderExists) {
            FILEDLG_Refuse(d, text + "\n" + kPathNotFound);
            return;
        }
        if (typed->wildcard) {
            d.pattern = typed->name;
            FILEDLG_StoreCustomFilter(d);
        }
        FILEDLG_ChangeDirectory(d, typed->directory);
        FILEDLG_ShowPattern(d);
        return;
    }
    if (std::string named = Child(typed->directory, typed->name); folderExists && IsFolder(named)) {
        FILEDLG_ChangeDirectory(d, *dos::Normalize(named));
        FILEDLG_ShowPattern(d);
        return;
    }
    const DWORD flags = d.ofn->Flags;
    if (!folderExists && (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) {
        FILEDLG_Refuse(d, text + "\n" + kPathNotFound);
        return;
    }
    std::string name = AddDefaultExtension(typed->name, d.ofn->lpstrDefExt);
    std::optional<std::string> path = dos::Normalize(Child(typed->directory, name));
    if (!path) {
        FILEDLG_Refuse(d, text + "\n" + kBadName);
        return;
    }
    dos::FileStatus status;
    const bool exists = dos::Stat(*path, status) && !(status.attributes & _A_SUBDIR);
    if (!exists && (flags & OFN_FILEMUSTEXIST)) {
        FILEDLG_Refuse(d, Lower(*path) + "\n" + kFileNotFound);
        return;
    }
    if (exists && d.save && (flags & OFN_OVERWRITEPROMPT)) {
        std::string question = Lower(*path) + kOverwrite;
        if (MessageBox(d.self, question.c_str(), FILEDLG_Title(d).c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
    }
    FILEDLG_Choose(d, *path);
}

// ---- drawing the owner-drawn lists ----------------------------------------------------

constexpr int kIndent = 8;  // pixels a level

void FILEDLG_DrawItem(const DRAWITEMSTRUCT& di) {
    if (di.itemID == UINT(-1) || !(di.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        if (di.itemAction & ODA_FOCUS)
            DrawFocusRect(di.hDC, &di.rcItem);
        return;
    }
    const bool combo = di.CtlType == ODT_COMBOBOX;
    std::string text(64, '\0');
    LRESULT n = SendMessage(di.hwndItem, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, di.itemID, 0);
    text.resize(std::size_t(std::max<LRESULT>(n, 0)) + 1);
    SendMessage(di.hwndItem, combo ? CB_GETLBTEXT : LB_GETTEXT, di.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::size_t(lstrlen(text.c_str())));

    int x = di.rcItem.left + 2;
    Picture picture = Picture::Drive;
    if (!combo) {
        LPARAM data = di.itemData;
        x += LOWORD(data) * kIndent;
        picture = HIWORD(data) == kChild ? Picture::ClosedFolder : Picture::OpenFolder;
    }
    // The background of the row, the picture, then the name in the highlight when selected.
    HBRUSH window{WORD(COLOR_WINDOW + 1)};
    FillRect(di.hDC, &di.rcItem, window);
    const int height = di.rcItem.bottom - di.rcItem.top;
    DrawPicture(di.hDC, x, di.rcItem.top + (height - kPictureSize) / 2, picture);
    x += kPictureSize + 4;
    const int width = int(LOWORD(GetTextExtent(di.hDC, text.c_str(), int(text.size()))));
    RECT label{INT16(x - 1), di.rcItem.top, INT16(std::min<int>(x + width + 1, di.rcItem.right)), di.rcItem.bottom};
    const bool selected = (di.itemState & ODS_SELECTED) != 0;
    SetBkColor(di.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(di.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ExtTextOut(di.hDC, x, di.rcItem.top + (height - 16) / 2, ETO_OPAQUE | ETO_CLIPPED, &label, text.c_str(),
               UINT(text.size()), nullptr);
    if (di.itemState & ODS_FOCUS)
        DrawFocusRect(di.hDC, &label);
}

// ---- the dialog procedure ---------------------------------------------------------------

struct InitParams {
    std::shared_ptr<FILEDLG_DESCR> descr;
    int typeIndex = 0;
    std::string initialText;
};

BOOL FILEDLG_Init(HWND hwnd, InitParams& init) {
    FILEDLG_DESCR& d = *init.descr;
    d.self = hwnd;
    dialog::SetDialogExtension(hwnd, init.descr);
    const DWORD flags = d.ofn->Flags;
    SetWindowText(hwnd, FILEDLG_Title(d).c_str());
    SendDlgItemMessage(hwnd, edt1, EM_LIMITTEXT, 127, 0);
    if (HWND help = GetDlgItem(hwnd, psh15))
        ShowWindow(help, (flags & OFN_SHOWHELP) ? SW_SHOWNA : SW_HIDE);
    if (HWND readOnly = GetDlgItem(hwnd, chx1)) {
        ShowWindow(readOnly, (flags & OFN_HIDEREADONLY) ? SW_HIDE : SW_SHOWNA);
        SendMessage(readOnly, BM_SETCHECK, (flags & OFN_READONLY) ? 1 : 0, 0);
    }
    FILEDLG_FillTypes(d, init.typeIndex);
    FILEDLG_FillDrives(d);
    FILEDLG_FillLists(d);
    SetDlgItemText(hwnd, edt1, init.initialText.c_str());
    if (d.hook)
        return BOOL(FILEDLG_CallHook(d, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(d.ofn)));
    return TRUE;
}

BOOL FILEDLG_Command(FILEDLG_DESCR& d, WORD id, WORD code) {
    switch (id) {
    case IDOK:
        if (code == BN_CLICKED)
            FILEDLG_Ok(d);
        return TRUE;
    case IDCANCEL:
        d.done = true;
        EndDialog(d.self, IDCANCEL);
        return TRUE;
    case psh15:
        if (d.helpMessage && d.ofn->hwndOwner)
            SendMessage(d.ofn->hwndOwner, d.helpMessage, WPARAM(d.self.value()), reinterpret_cast<LPARAM>(d.ofn));
        return TRUE;
    case lst1: {
        HWND files = GetDlgItem(d.self, lst1);
        LRESULT item = SendMessage(files, LB_GETCURSEL, 0, 0);
        if ((code == LBN_SELCHANGE || code == LBN_DBLCLK) && item >= 0) {
            char name[16] = {};
            if (SendMessage(files, LB_GETTEXTLEN, WPARAM(item), 0) < LRESULT(sizeof name))
                SendMessage(files, LB_GETTEXT, WPARAM(item), reinterpret_cast<LPARAM>(name));
            SetDlgItemText(d.self, edt1, name);
            if (code == LBN_DBLCLK)
                FILEDLG_Ok(d);
        }
        return TRUE;
    }
    case lst2:
        if (code == LBN_DBLCLK)
            FILEDLG_OpenDirectoryItem(d);
        return TRUE;
    case cmb1:
        if (code == CBN_SELCHANGE)
            FILEDLG_ChangeType(d);
        return TRUE;
    case cmb2:
        if (code == CBN_SELCHANGE)
            FILEDLG_ChangeDrive(d);
        return TRUE;
    }
    return FALSE;
}

BOOL CALLBACK FileDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG)
        return FILEDLG_Init(hwnd, *reinterpret_cast<InitParams*>(lParam));
    if (msg == WM_MEASUREITEM) {
        // Sent while the controls are made, before WM_INITDIALOG: a row holds a picture.
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        mi->itemHeight = kPictureSize;
        return TRUE;
    }
    std::shared_ptr<FILEDLG_DESCR> d = std::static_pointer_cast<FILEDLG_DESCR>(dialog::GetDialogExtension(hwnd));
    if (!d)
        return FALSE;
    if (d->hook && FILEDLG_CallHook(*d, msg, wParam, lParam))
        return TRUE;
    switch (msg) {
    case WM_COMMAND:
        return FILEDLG_Command(*d, WORD(wParam), HIWORD(lParam));
    case WM_DRAWITEM: {
        const auto& di = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (di.CtlID != lst2 && di.CtlID != cmb2)
            return FALSE;
        FILEDLG_DrawItem(di);
        return TRUE;
    }
    }
    return FALSE;
}

// The folder the dialog starts in: the program's choice when it is one, else the program's
// current directory, else the root of the first drive mapped.
std::string InitialDirectory(const OPENFILENAME& ofn) {
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir)
        if (std::optional<std::string> dir = dos::Normalize(ofn.lpstrInitialDir); dir && IsFolder(*dir))
            return *dir;
    if (std::string current = dos::CurrentDirectory(); IsFolder(current))
        return current;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (std::string root = std::string(1, letter) + ":\\"; IsFolder(root))
            return root;
    return "C:\\";
}

int ChosenType(const OPENFILENAME& ofn, const std::vector<FilterPair>& filters) {
    if (ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= filters.size())
        return int(ofn.nFilterIndex - 1);
    return 0;
}

BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
    g_lastError = 0;
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
        g_lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0 || (ofn->hwndOwner && !IsWindow(ofn->hwndOwner))) {
        g_lastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook) {
        g_lastError = CDERR_NOHOOK;
        return FALSE;
    }
    std::optional<DialogTemplate> t =
        (ofn->Flags & OFN_ENABLETEMPLATE) ? ProgramTemplate(*ofn, g_lastError) : std::optional(BuiltInTemplate());
    if (!t)
        return FALSE;

    InitParams init;
    init.descr = std::make_shared<FILEDLG_DESCR>();
    FILEDLG_DESCR& d = *init.descr;
    d.ofn = ofn;
    d.save = save;
    d.hook = (ofn->Flags & OFN_ENABLEHOOK) != 0;
    d.filters = ParseFilterList(ofn->lpstrFilter);
    d.directory = InitialDirectory(*ofn);
    init.typeIndex = ChosenType(*ofn, d.filters);
    // The user's own pattern (nFilterIndex 0) or the chosen type's; all files without any.
    std::vector<FilterPair> custom = ParseFilterList(ofn->lpstrCustomFilter);
    if (ofn->nFilterIndex == 0 && ofn->lpstrCustomFilter && !custom.empty())
        d.pattern = custom[0].pattern;
    else
        d.pattern = d.filters.empty() ? "*.*" : d.filters[std::size_t(init.typeIndex)].pattern;
    // The initial name, read no further than the buffer.
    std::string_view given(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    init.initialText = given.empty() ? d.pattern : std::string(given);
    if (ofn->Flags & OFN_SHOWHELP)
        d.helpMessage = RegisterWindowMessage(HELPMSGSTRING);
    if (d.hook)
        d.fileOkMessage = RegisterWindowMessage(FILEOKSTRING);

    HINSTANCE instance = ofn->hwndOwner ? HINSTANCE(GetWindowWord(ofn->hwndOwner, GWW_HINSTANCE)) : HINSTANCE();
    HWND box = dialog::CreateFromTemplate(instance, *t, ofn->hwndOwner, FileDlgProc,
                                          reinterpret_cast<LPARAM>(&init), dialog::CreateOptions{true, false});
    if (!box) {
        if (!g_lastError)
            g_lastError = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    if (const auto& report = FileDialogReport()) {
        std::vector<std::string> strings;
        for (const FilterPair& f : d.filters) {
            strings.push_back(f.description);
            strings.push_back(f.pattern);
        }
        report(FILEDLG_Title(d), d.directory, std::string(given), strings);
    }
    // The shared modal loop; hooks of the message filter see a dialog box.
    int result = dialog::RunModal(box, MSGF_DIALOGBOX);
    // FIXME: Windows 3.1 leaves the folder shown last as the program's current directory
    // unless OFN_NOCHANGEDIR; here the program's current directory is never changed, as if
    // every caller gave OFN_NOCHANGEDIR.
    return result == IDOK ? TRUE : FALSE;
}

}  // namespace

}  // namespace win16::commdlg

BOOL GetOpenFileName(OPENFILENAME* ofn) { return win16::commdlg::RunFileDialog(ofn, false); }

BOOL GetSaveFileName(OPENFILENAME* ofn) { return win16::commdlg::RunFileDialog(ofn, true); }

DWORD CommDlgExtendedError() { return win16::commdlg::g_lastError; }

int GetFileTitle(LPCSTR file, LPSTR title, UINT size) {
    if (!file || !win16::dos::Normalize(file))
        return -1;
    std::string_view name = win16::commdlg::FileNameOf(file);
    if (name.empty())
        return -1;
    if (!title || name.size() + 1 > size)
        return int(name.size() + 1);
    std::memcpy(title, name.data(), name.size());
    title[name.size()] = 0;
    return 0;
}
