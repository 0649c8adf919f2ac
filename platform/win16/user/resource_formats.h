// The Windows 3.1 binary formats of menu templates, accelerator tables and dialog templates:
// decoders into plain structs (for LoadMenu, LoadAccelerators and dialog creation) and
// encoders (for the resource compiler and for test fixtures).
//
// Menu template (RT_MENU):
//   WORD version (0), WORD header size (0), then the items of the top level. An item is
//   WORD flags (MF_*); for an item without MF_POPUP, WORD id; then its text ending in a zero
//   byte. A popup's items follow it directly. The last item of every level carries MF_END.
//   A separator is an item with flags 0, id 0 and no text.
//
// Accelerator table (RT_ACCELERATOR):
//   entries of BYTE flags (FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT), WORD key (a
//   virtual key with FVIRTKEY, else a character), WORD command; the last entry has 0x80 set
//   in its flags.
//
// Dialog template (RT_DIALOG):
//   DWORD style, BYTE item count, WORD x, y, cx, cy (dialog units), menu name, class name,
//   caption, and with DS_SETFONT a WORD point size and the face name. Items follow: WORD x,
//   y, cx, cy, id; DWORD style; the class as one byte 0x80 button, 0x81 edit, 0x82 static,
//   0x83 list box, 0x84 scroll bar, 0x85 combo box, or as a name ending in a zero byte; the
//   text; a count byte and that many bytes of creation data.
//   A name (menu name, item text) is either a string ending in a zero byte, or the byte
//   0xFF followed by a WORD number (an icon control's text names its icon this way). An
//   empty menu name is the single zero byte; the class name and the caption are strings.
//
// Every multi-byte number is little-endian. Decoders refuse data that ends early, levels
// that never end, and (for accelerators) a table without its end mark.
#pragma once

#include "win16/kernel/module.h"
#include "win16/types.h"
#include "win16/user/user.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win16 {

// ---- Menus ------------------------------------------------------------------------------

struct MenuItemTemplate {
    WORD flags = 0;       // MF_* as stored, MF_END included
    WORD id = 0;          // 0 for a popup
    std::string text;     // code page 932
    std::vector<MenuItemTemplate> items;  // a popup's items
    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsSeparator() const { return !IsPopup() && id == 0 && text.empty(); }
};

// The top-level items of a menu template, or nothing when the data is malformed.
std::optional<std::vector<MenuItemTemplate>> ParseMenuTemplate(std::span<const BYTE> data);
// The template of those items; MF_END is set on the last item of each level (and cleared
// elsewhere), whatever the items' flags say.
std::vector<BYTE> BuildMenuTemplate(const std::vector<MenuItemTemplate>& items);

// ---- Accelerators -----------------------------------------------------------------------

inline constexpr BYTE kAccelEnd = 0x80;

struct AccelEntry {
    BYTE flags = 0;  // F* flags; kAccelEnd on the last entry
    WORD key = 0;
    WORD command = 0;
};

// The entries up to and including the one with the end mark; nothing without an end mark.
std::optional<std::vector<AccelEntry>> ParseAcceleratorTable(std::span<const BYTE> data);
// The table of those entries, the end mark set on the last only.
std::vector<BYTE> BuildAcceleratorTable(const std::vector<AccelEntry>& entries);

// ---- Dialogs ----------------------------------------------------------------------------

// Class bytes of the predefined control classes.
inline constexpr BYTE kDialogClassButton = 0x80;
inline constexpr BYTE kDialogClassEdit = 0x81;
inline constexpr BYTE kDialogClassStatic = 0x82;
inline constexpr BYTE kDialogClassListBox = 0x83;
inline constexpr BYTE kDialogClassScrollBar = 0x84;
inline constexpr BYTE kDialogClassComboBox = 0x85;

// A string, or a number stored as 0xFF and a WORD.
struct ResourceName {
    std::string text;
    WORD number = 0;  // used when isNumber
    bool isNumber = false;
    bool Empty() const { return !isNumber && text.empty(); }
    bool operator==(const ResourceName&) const = default;
};

struct DialogItemTemplate {
    INT16 x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;          // -1 is stored as 0xFFFF
    DWORD style = 0;
    BYTE classByte = 0;   // 0x80..0x85, or 0 when the class is given by name
    std::string className;  // the predefined classes by their names ("BUTTON", ...) too
    ResourceName text;
    std::vector<BYTE> extra;
};

struct DialogTemplate {
    DWORD style = 0;
    INT16 x = 0, y = 0, cx = 0, cy = 0;
    ResourceName menu;
    std::string className;
    std::string caption;
    WORD pointSize = 0;    // with DS_SETFONT
    std::string faceName;  // with DS_SETFONT
    std::vector<DialogItemTemplate> items;
};

// "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" for 0x80..0x85, else "".
const char* DialogClassName(BYTE classByte);
// The class byte of a predefined class name (any case), 0 for other names.
BYTE DialogClassByte(std::string_view className);
// A visible child control of a dialog built in code: a predefined class by its byte, the
// place in dialog units, no text for nullptr.
DialogItemTemplate BuiltInDialogItem(BYTE classByte, WORD id, DWORD style, int x, int y, int cx,
                                     int cy, const char* text);

// Nothing when the data ends early or holds more than 255 items.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> data);
// The point size and face name are written when the style has DS_SETFONT. An item with a
// class byte is written with the byte, else with its class name.
std::vector<BYTE> BuildDialogTemplate(const DialogTemplate& dialog);

// ---- String tables ----------------------------------------------------------------------

// A string of a module's RT_STRING blocks: block id / 16 + 1, slot id % 16, each slot a
// count byte and that many bytes. Nothing when the string is missing (count 0 included) or
// its block is damaged.
std::optional<std::string> FindStringResource(const std::vector<Resource>& resources, UINT id);

}  // namespace win16
