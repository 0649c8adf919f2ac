// The open-file dialog's template: built here in the layout of Windows 3.1's dialog (in
// dialog units, 2 pixels each way with the system font, centred on the screen), or the
// program's own with OFN_ENABLETEMPLATE. The control ids are those of commdlg.h, so that a
// program's template and hook find the controls they know.
#include "win16/commdlg/open_template.h"

#include "win16/commdlg/texts.h"
#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/user/dialog_internal.h"

#include <algorithm>
#include <span>

namespace win16::commdlg {

namespace {

constexpr auto& Item = BuiltInDialogItem;

}  // namespace

// Lays the dialog out in dialog units and works out where it goes on the screen. The position
// comes from the window's full size, caption and frame included, and not from its client area
// alone.
DialogTemplate BuiltInTemplate() {
    constexpr int kWidth = 280, kHeight = 134;
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    t.cx = kWidth;
    t.cy = kHeight;
    // AdjustWindowRectEx grows this client rectangle outwards, so left and top become zero or
    // negative, and their size is the thickness of the frame on those sides.
    RECT frame{0, 0, INT16(dialog::UnitsToPixelsX(kWidth)), INT16(dialog::UnitsToPixelsY(kHeight))};
    AdjustWindowRectEx(&frame, t.style, FALSE, WS_EX_DLGMODALFRAME);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    // Centres the whole window, then steps in by the frame to reach the client corner, and halves
    // pixels into dialog units. With a 640-pixel screen, a 560-pixel client and a frame of 4 on
    // each side, (640 - 568) / 2 + 4 = 40 pixels, so x is 20. The max keeps the corner on a screen
    // smaller than the dialog.
    t.x = INT16(std::max(0, (GetSystemMetrics(SM_CXSCREEN) - w) / 2 - frame.left) / 2);
    t.y = INT16(std::max(0, (GetSystemMetrics(SM_CYSCREEN) - h) / 2 - frame.top) / 2);
    const BYTE kButton = kDialogClassButton, kStatic = kDialogClassStatic, kEdit = kDialogClassEdit,
               kList = kDialogClassListBox, kCombo = kDialogClassComboBox;
    const DWORD listStyle = LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // The order is the Tab order, and each label stands just before its control so that the
    // label's access key leads there. SS_NOPREFIX shows an ampersand in a directory name as it is.
    // The owner-drawn lists also keep their strings, so items can still be found by text. A combo
    // box's height includes its dropped list.
    t.items = {
        Item(kStatic, stc3, SS_LEFT, 6, 6, 90, 9, kFileNameLabel),
        Item(kEdit, edt1, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 6, 16, 90, 12, ""),
        Item(kList, lst1, listStyle, 6, 32, 90, 68, ""),
        Item(kStatic, 0xFFFF, SS_LEFT, 110, 6, 92, 9, kDirectoriesLabel),
        Item(kStatic, stc1, SS_LEFT | SS_NOPREFIX, 110, 18, 92, 9, ""),
        Item(kList, lst2, listStyle | LBS_OWNERDRAWFIXED, 110, 32, 92, 68, ""),
        Item(kStatic, stc2, SS_LEFT, 6, 104, 90, 9, kTypesLabel),
        Item(kCombo, cmb1, CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 6, 114, 90, 52, ""),
        Item(kStatic, stc4, SS_LEFT, 110, 104, 92, 9, kDrivesLabel),
        Item(kCombo, cmb2,
             CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_AUTOHSCROLL | WS_BORDER | WS_VSCROLL |
                 WS_TABSTOP,
             110, 114, 92, 68, ""),
        Item(kButton, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 208, 6, 50, 14, "OK"),
        Item(kButton, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 208, 24, 50, 14, kCancelLabel),
        Item(kButton, psh15, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 208, 46, 50, 14, kHelpLabel),
        Item(kButton, chx1, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 208, 68, 70, 12, kReadOnlyLabel),
    };
    return t;
}

// Writes `error` only on failure; after a success it still holds what the caller put there.
std::optional<DialogTemplate> ProgramTemplate(const OPENFILENAME& ofn, DWORD& error) {
    HRSRC resource = FindResource(ofn.hInstance, ofn.lpTemplateName, MAKEINTRESOURCE(RT_DIALOG));
    if (!resource) {
        error = CDERR_FINDRESFAILURE;
        return std::nullopt;
    }
    HGLOBAL loaded = LoadResource(ofn.hInstance, resource);
    const void* bytes = LockResource(loaded);
    std::optional<DialogTemplate> t;
    // The resource's size bounds the span, and the parse comes before FreeResource because `bytes`
    // points into the loaded block.
    if (bytes)
        t = ParseDialogTemplate(std::span<const BYTE>(static_cast<const BYTE*>(bytes),
                                                      SizeofResource(ofn.hInstance, resource)));
    FreeResource(loaded);
    // A block that could not be locked and one that could not be parsed both end here with the
    // same error.
    if (!t)
        error = CDERR_LOADRESFAILURE;
    return t;
}

}  // namespace win16::commdlg
