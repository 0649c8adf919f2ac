// The standard controls: built-in window classes that every program can create by name.
// The list box ("LISTBOX"), the combo box ("COMBOBOX"), the button ("BUTTON"), the static
// control ("STATIC") and the dialog class; the owner-draw numbers (ODT_*, ODA_*, ODS_*) and
// the owner-draw records live in user.h, beside the messages that carry them.
#pragma once

#include "win16/types.h"
#include "win16/user/user.h"

#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------
// List box styles
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

// List box messages
#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETSEL (WM_USER + 6)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETSEL (WM_USER + 8)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_SELECTSTRING (WM_USER + 13)
#define LB_DIR (WM_USER + 14)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_FINDSTRING (WM_USER + 16)
#define LB_GETSELCOUNT (WM_USER + 17)
#define LB_GETSELITEMS (WM_USER + 18)
#define LB_SETTABSTOPS (WM_USER + 19)
#define LB_GETHORIZONTALEXTENT (WM_USER + 20)
#define LB_SETHORIZONTALEXTENT (WM_USER + 21)
#define LB_SETCOLUMNWIDTH (WM_USER + 22)
#define LB_ADDFILE (WM_USER + 23)
#define LB_SETTOPINDEX (WM_USER + 24)
#define LB_GETITEMRECT (WM_USER + 25)
#define LB_GETITEMDATA (WM_USER + 26)
#define LB_SETITEMDATA (WM_USER + 27)
#define LB_SELITEMRANGE (WM_USER + 28)
#define LB_SETANCHORINDEX (WM_USER + 29)
#define LB_GETANCHORINDEX (WM_USER + 30)
#define LB_SETCARETINDEX (WM_USER + 31)
#define LB_GETCARETINDEX (WM_USER + 32)
#define LB_SETITEMHEIGHT (WM_USER + 33)
#define LB_GETITEMHEIGHT (WM_USER + 34)
#define LB_FINDSTRINGEXACT (WM_USER + 35)

// List box results
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// List box notifications (HIWORD of lParam of WM_COMMAND)
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5



// ---------------------------------------------------------------------------------------
// Edit control styles, messages, notifications (controls/edit.cpp). EM_SETSEL takes the
// Windows 3.1 form: wParam unused, start in the low word of lParam, end in the high word,
// -1 (0xFFFF) for the end of the text.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L

#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_GETRECT (WM_USER + 2)
#define EM_SETRECT (WM_USER + 3)
#define EM_SETRECTNP (WM_USER + 4)
#define EM_LINESCROLL (WM_USER + 6)
#define EM_GETMODIFY (WM_USER + 8)
#define EM_SETMODIFY (WM_USER + 9)
#define EM_GETLINECOUNT (WM_USER + 10)
#define EM_LINEINDEX (WM_USER + 11)
#define EM_LINELENGTH (WM_USER + 17)
#define EM_REPLACESEL (WM_USER + 18)
#define EM_GETLINE (WM_USER + 20)
#define EM_LIMITTEXT (WM_USER + 21)
#define EM_CANUNDO (WM_USER + 22)
#define EM_UNDO (WM_USER + 23)
#define EM_LINEFROMCHAR (WM_USER + 25)
#define EM_SETPASSWORDCHAR (WM_USER + 28)
#define EM_EMPTYUNDOBUFFER (WM_USER + 29)
#define EM_GETFIRSTVISIBLELINE (WM_USER + 30)
#define EM_SETREADONLY (WM_USER + 31)
#define EM_GETPASSWORDCHAR (WM_USER + 34)

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// ---------------------------------------------------------------------------------------
// Combo box styles, messages, notifications (controls/combobox.cpp)
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L

#define CB_GETEDITSEL (WM_USER + 0)
#define CB_LIMITTEXT (WM_USER + 1)
#define CB_SETEDITSEL (WM_USER + 2)
#define CB_ADDSTRING (WM_USER + 3)
#define CB_DELETESTRING (WM_USER + 4)
#define CB_DIR (WM_USER + 5)
#define CB_GETCOUNT (WM_USER + 6)
#define CB_GETCURSEL (WM_USER + 7)
#define CB_GETLBTEXT (WM_USER + 8)
#define CB_GETLBTEXTLEN (WM_USER + 9)
#define CB_INSERTSTRING (WM_USER + 10)
#define CB_RESETCONTENT (WM_USER + 11)
#define CB_FINDSTRING (WM_USER + 12)
#define CB_SELECTSTRING (WM_USER + 13)
#define CB_SETCURSEL (WM_USER + 14)
#define CB_SHOWDROPDOWN (WM_USER + 15)
#define CB_GETITEMDATA (WM_USER + 16)
#define CB_SETITEMDATA (WM_USER + 17)
#define CB_GETDROPPEDCONTROLRECT (WM_USER + 18)
#define CB_SETITEMHEIGHT (WM_USER + 19)
#define CB_GETITEMHEIGHT (WM_USER + 20)
#define CB_SETEXTENDEDUI (WM_USER + 21)
#define CB_GETEXTENDEDUI (WM_USER + 22)
#define CB_GETDROPPEDSTATE (WM_USER + 23)
#define CB_FINDSTRINGEXACT (WM_USER + 24)

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// The owner-drawn field of a combo box (DRAWITEMSTRUCT itemState), beside ODS_* of user.h.
#define ODS_COMBOBOXEDIT 0x1000

// ---------------------------------------------------------------------------------------
// Directory lists (LB_DIR, CB_DIR, DlgDirList...): the DDL_* file attributes and flags.
// Directories are listed as "[NAME]", drives as "[-c-]".
#define DDL_READWRITE 0x0000
#define DDL_READONLY 0x0001
#define DDL_HIDDEN 0x0002
#define DDL_SYSTEM 0x0004
#define DDL_DIRECTORY 0x0010
#define DDL_ARCHIVE 0x0020
#define DDL_POSTMSGS 0x2000
#define DDL_DRIVES 0x4000
#define DDL_EXCLUSIVE 0x8000

// Fills the dialog's list box (none when idListBox is 0) with what pathName names, as
// LB_DIR does, after making the folder it names the program's current directory (a path
// that names a folder lists all of it, "*.*"). With DDL_DIRECTORY or DDL_DRIVES every
// folder and drive is listed, whatever the pattern says of files. The static idStaticPath
// (0: none) shows the current directory; pathName keeps only the pattern, when that fits
// where the whole path was. FALSE, and nothing changes, for a path that names no folder.
// DDL_POSTMSGS is ignored: the messages are sent.
int DlgDirList(HWND dialog, LPSTR pathName, int idListBox, int idStaticPath, UINT fileType);
// The list box's selection as a name for a path, at most 127 bytes and the terminator:
// "[NAME]" gives "NAME\" and "[-c-]" gives "c:", both with TRUE; a file gives its name and
// FALSE. Without a selection `out` is left alone and the result is FALSE.
BOOL DlgDirSelect(HWND dialog, LPSTR out, int idListBox);
// The same for a combo box (CB_RESETCONTENT, CB_DIR; its selection through CB_GETLBTEXT).
int DlgDirListComboBox(HWND dialog, LPSTR pathName, int idComboBox, int idStaticPath, UINT fileType);
BOOL DlgDirSelectComboBox(HWND dialog, LPSTR out, int idComboBox);

// ---------------------------------------------------------------------------------------
// Button styles, messages, notifications (controls/button.cpp)
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L
#define BS_TYPEMASK 0x0FL  // the type among the style bits, as later versions name it

#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)

// BM_GETSTATE bits: the check state in the low two bits, then highlight and focus
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5

// Static styles and messages (controls/static.cpp)
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L

#define STM_SETICON (WM_USER + 0)
#define STM_GETICON (WM_USER + 1)

namespace win16 {

// Registers every built-in control class ("LISTBOX", ...) as a global class of the system.
// The window manager calls it once when the platform starts (and again after a reset); a
// class that exists already is left alone, so a second call changes nothing.
void RegisterBuiltinControls();

// The list box's window procedure (the class "LISTBOX").
LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The button's ("BUTTON") and the static control's ("STATIC").
LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The single-line edit control's ("EDIT").
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The combo box's ("COMBOBOX").
LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// A read-only view of a list box for the host's state dump; it sends no message.
struct ListBoxItemInfo {
    std::string text;  // code page 932; empty in a list without strings
    LPARAM data = 0;
    RECT rect;         // client coordinates of the list
    bool selected = false;
};
struct ListBoxInfo {
    bool hasStrings = false;
    int curSel = -1;
    int caret = 0;
    int top = 0;
    std::vector<ListBoxItemInfo> items;
};
// False when the window is no list box (or is gone).
bool DescribeListBox(HWND hwnd, ListBoxInfo& info);

// A read-only view of an edit control for the host's state dump and for tests; it sends no
// message.
struct EditInfo {
    std::string text;  // code page 932
    int selStart = 0;  // the selection, start <= end
    int selEnd = 0;
    int caret = 0;     // the end of the selection the caret is at
    int scroll = 0;    // pixels of text scrolled out at the left
    bool modified = false;
};
// False when the window is no edit control (or is gone).
bool DescribeEdit(HWND hwnd, EditInfo& info);
// A read-only view of a combo box for the host's state dump; it sends no message.
struct ComboBoxInfo {
    UINT style = 0;  // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST
    bool hasStrings = false;
    int curSel = -1;
    std::string text;  // the edit's text, or a drop-down list's selected item (code page 932)
    bool dropped = false;
    HWND list;  // the list part (a popup for the drop-down styles)
    HWND edit;  // the edit part, 0 for a drop-down list
    std::vector<ListBoxItemInfo> items;  // rectangles in the list's client coordinates
};
// False when the window is no combo box (or is gone).
bool DescribeComboBox(HWND hwnd, ComboBoxInfo& info);

}  // namespace win16
