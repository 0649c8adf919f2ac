// The resource compiler behind kestrilon-rc: a resource script to the module's resource
// list, through the stages preprocessor.h, lexer.h, parser.h and assembler.h (writers.h
// puts the list into files). Errors are thrown as rc::Error naming the file and line.
//
// The script
// ----------
// Comments are // and /* */. Lines starting with '#' are directives: #include "file" (a
// path relative to the including file; of an included .h file only the directives count),
// #define NAME EXPRESSION, #undef, #ifdef, #ifndef, #if NUMBER, #else, #endif; #pragma
// is ignored. Numbers are decimal or 0x hexadecimal (a trailing L or U is ignored); an
// expression joins numbers and names with | + - and unary - ~, in parentheses if wished.
// Values are 64-bit: a number or a sum beyond that is an error, as is an expression nested
// more than 100 levels deep (names count as a level each), and a value that does not fit
// where it goes (16 bits for ids and coordinates, 32 for styles).
// Names are #defined names or the platform's own (WS_*, DS_*, SS_*, ES_*, BS_*, LBS_*,
// VK_*, IDOK...). BEGIN/END and { } are the same.
//
// Strings are "..." in UTF-8, written out in code page 932 (converted with iconv). Escapes:
// \t tab, \n line feed, \r, \\, \", \a (0x08, as resource scripts have it), \xNN exactly two
// hexadecimal digits (one raw byte, not converted: "\x1EF" is 0x1E then F), \NNN octal;
// "" inside a string is one double quote. No "&" is given a meaning: access keys are the
// bytes 0x1E and 0x1F that the platform's menus and controls read.
//
// Load options after a resource's type: PRELOAD, LOADONCALL, MOVEABLE, FIXED, PURE, IMPURE,
// DISCARDABLE. Without any a resource is MOVEABLE PURE; DISCARDABLE implies MOVEABLE.
//
// Resources:
//   NAME ICON [options] "pixel-map.txt"        one 32 x 32 image stored at 4 bits per pixel;
//                                              the path (ASCII) is relative to the script
//   NAME MENU [options] BEGIN items END
//       MENUITEM "text", id [, option...]     options CHECKED GRAYED INACTIVE MENUBREAK
//       MENUITEM SEPARATOR                     MENUBARBREAK HELP
//       POPUP "text" [, option...] BEGIN items END
//   NAME ACCELERATORS [options] BEGIN entries END
//       key, id [, VIRTKEY|ASCII] [, NOINVERT] [, SHIFT] [, CONTROL] [, ALT]
//       key is a virtual-key number or name with VIRTKEY, else "c" (a character) or "^C"
//       (the control character)
//   NAME DIALOG [options] x, y, cx, cy
//       STYLE expression     (default WS_POPUP | WS_BORDER | WS_SYSMENU)
//       CAPTION "text"       (adds WS_CAPTION)
//       FONT points, "face"  (adds DS_SETFONT)
//       MENU name   CLASS "name"
//   BEGIN controls END
//       CONTROL text, id, class, style, x, y, cx, cy      class BUTTON, EDIT, STATIC,
//                                                         LISTBOX, SCROLLBAR, COMBOBOX or "name"
//       LTEXT|CTEXT|RTEXT text, id, x, y, cx, cy [, style]   SS_LEFT|SS_CENTER|SS_RIGHT, WS_GROUP
//       ICON name, id, x, y [, cx, cy [, style]]             SS_ICON; the text names the icon
//       EDITTEXT id, x, y, cx, cy [, style]                  ES_LEFT, WS_BORDER, WS_TABSTOP
//       LISTBOX id, x, y, cx, cy [, style]                   LBS_NOTIFY, WS_BORDER
//       PUSHBUTTON|DEFPUSHBUTTON text, id, x, y, cx, cy [, style]
//                                                 BS_PUSHBUTTON|BS_DEFPUSHBUTTON, WS_TABSTOP
//   Every control is WS_CHILD | WS_VISIBLE besides the styles named; a style expression adds
//   to them, and NOT name removes that name's bits ("WS_TABSTOP | NOT WS_GROUP").
//   A text that is a number (an icon's) is stored as 0xFF and the number.
//   STRINGTABLE [options] BEGIN id, "text" ... END     (the comma is optional)
//
// A NAME is a number or #defined name, else a string name (stored in upper case).
//
// What comes out (binary layouts in win16/user/resource_formats.h and shell/icon_writer.h):
//   RT_GROUP_ICON and RT_ICON for the icons (images numbered from 1 in script order),
//   RT_MENU, RT_ACCELERATOR and RT_DIALOG in script order, then RT_STRING blocks in block
//   order: block n holds strings (n - 1) * 16 to (n - 1) * 16 + 15, each a count byte and
#pragma once

#include "files.h"

#include "win16/kernel/module.h"

#include <filesystem>
#include <vector>

namespace rc {

// The resources of the script; its #include files and pixel maps are read through the
// reader, relative to the script's folder.
std::vector<win16::Resource> CompileScript(const std::filesystem::path& script,
                                           const FileReader& reader = ReadDiskFile);

}  // namespace rc
