// COMMDLG: the common open-file dialog, with the structure, flags and error codes of
// Windows 3.1 (commdlg.h and dlgs.h of its SDK, written here from the documented values).
#pragma once

#include "win16/types.h"

// A hook answers TRUE for a message it took; the dialog then leaves it alone.
using LPOFNHOOKPROC = UINT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
    DWORD lStructSize = 0;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter = nullptr;       // "Desc\0Pattern\0...\0\0"; patterns joined by ';'
    LPSTR lpstrCustomFilter = nullptr;  // the user's own pattern, kept between calls
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;             // from 1; 0 takes the custom filter
    LPSTR lpstrFile = nullptr;          // in: the initial name; out: the full path
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;     // out: the file's name without its directory
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    UINT nFileOffset = 0;               // out: where the name starts in lpstrFile
    UINT nFileExtension = 0;            // out: where the extension starts
    LPCSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};
using LPOPENFILENAME = OPENFILENAME*;

#define OFN_READONLY 0x00000001L
#define OFN_OVERWRITEPROMPT 0x00000002L
#define OFN_HIDEREADONLY 0x00000004L
#define OFN_NOCHANGEDIR 0x00000008L
#define OFN_SHOWHELP 0x00000010L
#define OFN_ENABLEHOOK 0x00000020L
#define OFN_ENABLETEMPLATE 0x00000040L
#define OFN_ENABLETEMPLATEHANDLE 0x00000080L
#define OFN_NOVALIDATE 0x00000100L
#define OFN_ALLOWMULTISELECT 0x00000200L
#define OFN_EXTENSIONDIFFERENT 0x00000400L
#define OFN_PATHMUSTEXIST 0x00000800L
#define OFN_FILEMUSTEXIST 0x00001000L
#define OFN_CREATEPROMPT 0x00002000L
#define OFN_SHAREAWARE 0x00004000L
#define OFN_NOREADONLYRETURN 0x00008000L
#define OFN_NOTESTFILECREATE 0x00010000L

// CommDlgExtendedError: 0 when the last call went well or was cancelled.
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_GENERALCODES 0x0000
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_LOADSTRFAILURE 0x0005
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_LOADRESFAILURE 0x0007
#define CDERR_LOCKRESFAILURE 0x0008
#define CDERR_MEMALLOCFAILURE 0x0009
#define CDERR_MEMLOCKFAILURE 0x000A
#define CDERR_NOHOOK 0x000B
#define CDERR_REGISTERMSGFAIL 0x000C
#define FNERR_FILENAMECODES 0x3000
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

// Registered messages (RegisterWindowMessage). HELPMSGSTRING goes to the owner when Help is
// pressed; FILEOKSTRING to the hook before the dialog closes with OK (non-zero keeps it open).
#define HELPMSGSTRING "commdlg_help"
#define FILEOKSTRING "commdlg_FileNameOK"
#define LBSELCHSTRING "commdlg_LBSelChangedNotify"
#define SHAREVISTRING "commdlg_ShareViolation"

// Control ids of the open-file dialog, for hooks and templates.
#define chx1 0x0410      // read-only check box
#define psh15 0x040e     // Help
#define pshHelp psh15
#define stc1 0x0440      // the current directory's text
#define stc2 0x0441      // "file types" label
#define stc3 0x0442      // "file name" label
#define stc4 0x0443      // "drives" label
#define lst1 0x0460      // files
#define lst2 0x0461      // directories
#define cmb1 0x0470      // file types
#define cmb2 0x0471      // drives
#define edt1 0x0480      // file name

// TRUE with OK and a full path in lpstrFile; FALSE for Cancel or an error
// (CommDlgExtendedError tells which).
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
DWORD CommDlgExtendedError();
// The file's name without its directory, into the buffer: 0 when it fits, the size it
// needs (terminator included) when it does not, -1 for a name that is no valid path.
int GetFileTitle(LPCSTR file, LPSTR title, UINT size);
