// Directory lists: LB_DIR's names, DlgDirList and DlgDirSelect.
#include "win16/controls/dirlist.h"

#include "win16/controls/controls.h"
#include "win16/kernel/codepage.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/file.h"
#include "win16/user/user.h"

#include <algorithm>
#include <cstring>

namespace win16 {

// Turns a path into a folder and patterns, lists matching names in bracketed text forms, and lets
// dialogs fill a list from a path and read the choice back. Filling makes the parsed folder
// current and then sends the control messages that carry patterns alone, so the folder has to be
// changed before the list is built. Selecting undoes the brackets, giving text that can serve as
// the start of a new path. List boxes and combo boxes share both routines through a table of
// message numbers.
std::optional<DirPath> DIRLIST_Parse(std::string_view path) {
    // The pattern is what follows the last separator; a trail byte 0x5C separates nothing.
    std::size_t cut = 0;
    // For "C:\WIN\*.TXT" the cut moves to 2, 3 and then 7, leaving "C:\WIN\" as folder and "*.TXT"
    // as pattern.
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (cp932::IsLeadByte(c) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        // A colon separates only at index 1, after a one-byte drive letter.
        if (c == '\\' || c == '/' || (c == ':' && i == 1))
            cut = i + 1;
    }
    std::string_view folderPart = path.substr(0, cut);
    std::string_view pattern = path.substr(cut);
    // Wildcards or a semicolon mark a pattern for certain, so only a plain last part is looked up
    // on disk. If it is no folder, it stays a pattern that names one file.
    if (!pattern.empty() && !dos::HasWildcards(pattern) && pattern.find(';') == std::string_view::npos) {
        // A path without a pattern that names a folder lists all of it.
        if (std::optional<std::string> whole = dos::FromCurrentDirectory(path)) {
            dos::FileStatus status;
            if (dos::Stat(*whole, status) && (status.attributes & _A_SUBDIR))
                return DirPath{*whole, "*.*"};
        }
    }
    std::optional<std::string> folder = dos::FromCurrentDirectory(folderPart);
    if (!folder)
        return std::nullopt;
    return DirPath{*folder, pattern.empty() ? std::string("*.*") : std::string(pattern)};
}

// An existing folder with no matches gives an empty list, which callers can tell from nothing.
std::optional<std::vector<std::string>> DIRLIST_Names(UINT attributes, std::string_view path) {
    std::optional<DirPath> parsed = DIRLIST_Parse(path);
    if (!parsed)
        return std::nullopt;
    std::optional<std::vector<dos::FolderEntry>> entries = dos::ListFolder(parsed->folder);
    if (!entries)
        return std::nullopt;
    const bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
    std::vector<std::string> names;
    for (const dos::FolderEntry& e : *entries) {
        if (e.folder || !dos::MatchesPattern(e.name, parsed->patterns))
            continue;
        // DDL_READONLY alone adds read-only files to the read-write ones; together with
        // DDL_EXCLUSIVE it leaves just the read-only ones. DDL_EXCLUSIVE without DDL_READONLY or
        // DDL_ARCHIVE takes no file.
        bool take = (!exclusive && !e.readOnly) || ((attributes & DDL_READONLY) && e.readOnly) ||
                    (attributes & DDL_ARCHIVE);
        if (take)
            names.push_back(e.name);
    }
    if (attributes & DDL_DIRECTORY) {
        const bool root = parsed->folder.size() <= 3;  // "C:\"
        if (!root && dos::MatchesPattern("..", parsed->patterns))
            names.push_back("[..]");
        for (const dos::FolderEntry& e : *entries)
            if (e.folder && dos::MatchesPattern(e.name, parsed->patterns))
                names.push_back("[" + e.name + "]");
    }
    if (attributes & DDL_DRIVES) {
        // Drives are not held against the patterns. DIRLIST_Select recognizes this exact
        // five-character form.
        for (char letter = 'a'; letter <= 'z'; ++letter)
            if (dos::DriveFolder(letter))
                names.push_back(std::string("[-") + letter + "-]");
    }
    return names;
}

}  // namespace win16

using namespace win16;

namespace {

// The messages of the control a directory list fills: a list box or a combo box.
struct DirControl {
    UINT reset, dir, getCurSel, getTextLen, getText;
};
constexpr DirControl kListBox{LB_RESETCONTENT, LB_DIR, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT};
constexpr DirControl kComboBox{CB_RESETCONTENT, CB_DIR, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT};

// Every failure returns before the buffer or the control is touched. On success the current
// directory stays changed after the call.
int DIRLIST_Fill(const DirControl& m, HWND dialog, LPSTR pathName, int idControl, int idStaticPath,
                 UINT fileType) {
    // A copy is needed because pathName is overwritten below; null counts as an empty path.
    const std::string path = pathName ? pathName : "";
    std::optional<DirPath> parsed = DIRLIST_Parse(path);
    if (!parsed)
        return FALSE;
    HWND control = idControl ? GetDlgItem(dialog, idControl) : HWND();
    if (idControl && !control)
        return FALSE;
    // The messages below pass patterns without a folder, so they depend on this directory being
    // current.
    if (!dos::SetCurrentDirectory(parsed->folder))
        return FALSE;
    // The caller's buffer is only known to hold the path it gave.
    if (pathName && parsed->patterns.size() <= path.size())
        std::memcpy(pathName, parsed->patterns.c_str(), parsed->patterns.size() + 1);

    if (control) {
        SendMessage(control, m.reset, 0, 0);
        // DIRLIST_Names holds folders to the patterns too, so "*.TXT" in a single message would
        // drop most folders. Splitting off these bits lets them go with "*.*" instead.
        const UINT places = fileType & (DDL_DIRECTORY | DDL_DRIVES);
        const UINT fileBits = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE;
        const std::string& patterns = parsed->patterns;
        if (!places) {
            SendMessage(control, m.dir, fileType, reinterpret_cast<LPARAM>(patterns.c_str()));
        } else {
            // Files by the pattern, then every folder and drive.
            if (!(fileType & DDL_EXCLUSIVE) || (fileType & fileBits))
                SendMessage(control, m.dir, fileType & ~places, reinterpret_cast<LPARAM>(patterns.c_str()));
            // DDL_EXCLUSIVE with no file bits keeps files out of this second pass, so none is
            // listed twice.
            SendMessage(control, m.dir, places | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*.*"));
        }
    }
    // Read after the directory change, the label shows the new folder. A missing label does not
    // fail the call.
    if (idStaticPath)
        if (HWND label = GetDlgItem(dialog, idStaticPath))
            SetWindowText(label, dos::CurrentDirectory().c_str());
    return TRUE;
}

// TRUE means a folder or drive was chosen. FALSE means a file, or that nothing could be read, in
// which case out is left as it was.
BOOL DIRLIST_Select(const DirControl& m, HWND dialog, LPSTR out, int idControl) {
    HWND control = GetDlgItem(dialog, idControl);
    // The result counts as a 16-bit value: 0xFFFF becomes -1, meaning no selection.
    int sel = control ? INT16(WORD(SendMessage(control, m.getCurSel, 0, 0))) : -1;
    if (sel < 0 || !out)
        return FALSE;
    int length = INT16(WORD(SendMessage(control, m.getTextLen, WPARAM(sel), 0)));
    if (length < 0)
        return FALSE;
    // The extra byte leaves room for the terminating zero that the control writes.
    std::string text(std::size_t(length) + 1, '\0');
    SendMessage(control, m.getText, WPARAM(sel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    std::string name = text;
    BOOL place = FALSE;
    // "[-c-]" becomes "c:". This test comes first because a drive entry would also pass the folder
    // test below.
    if (text.size() == 5 && text.compare(0, 2, "[-") == 0 && text.compare(3, 2, "-]") == 0) {
        name = std::string(1, text[2]) + ":";
        place = TRUE;
    } else if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        // "[WINDOWS]" becomes "WINDOWS\", ready for a pattern to be appended.
        name = text.substr(1, text.size() - 2) + "\\";
        place = TRUE;
    }
    constexpr std::size_t kBuffer = 128;  // what Windows 3.1 assumes of the caller's buffer
    std::size_t n = std::min(name.size(), kBuffer - 1);
    // Never half a double-byte character.
    std::size_t whole = 0;
    // With n at 127 and a lead byte at index 126, the step would reach 128, so the copy ends at
    // 126 bytes.
    while (whole < n) {
        std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(name[whole])) ? 2 : 1;
        if (whole + step > n)
            break;
        whole += step;
    }
    std::memcpy(out, name.data(), whole);
    out[whole] = '\0';
    return place;
}

}  // namespace

int DlgDirList(HWND dialog, LPSTR pathName, int idListBox, int idStaticPath, UINT fileType) {
    return DIRLIST_Fill(kListBox, dialog, pathName, idListBox, idStaticPath, fileType);
}

BOOL DlgDirSelect(HWND dialog, LPSTR out, int idListBox) {
    return DIRLIST_Select(kListBox, dialog, out, idListBox);
}

int DlgDirListComboBox(HWND dialog, LPSTR pathName, int idComboBox, int idStaticPath, UINT fileType) {
    return DIRLIST_Fill(kComboBox, dialog, pathName, idComboBox, idStaticPath, fileType);
}

// CB_GETLBTEXT reads the chosen list entry, not what stands in the combo box's edit field.
BOOL DlgDirSelectComboBox(HWND dialog, LPSTR out, int idComboBox) {
    return DIRLIST_Select(kComboBox, dialog, out, idComboBox);
}
