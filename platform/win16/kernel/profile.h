// Private profile files: "[Section]" lines and "key=value" lines on the DOS drives, and
// WIN.INI through the same code.
//
// The file argument: a bare file name ("KESTRIL.INI") lives in the Windows directory; a
// name with a drive, a '\' or a '/' is a DOS path and used as it is (see kernel/dos.h).
// Lines are read up to LF (a CR before it is dropped) and written with CR LF; every byte of
// a name or value is kept as it is (code page 932). Section and key names are found
// without regard to ASCII letter case (bytes of double-byte characters never fold); the
// first section of a name and the first key of that name in it win.
//
// Buffer sizes and results are 16-bit ints, as on Windows 3.1: a size above 32767 counts
// as 32767.
#pragma once

#include "win16/types.h"

// The value, cut to size - 1 bytes and terminated; the count copied is the result. The
// default (NULL counts as "") when the file, the section or the key is missing. With a NULL
// key: every key name of the section in file order, each ended by a zero byte, the list by
// another; with a NULL section: the section names in the same way.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
// Creates or replaces the key; a NULL value deletes the key, a NULL key the whole section.
// FALSE, with the file as it was, when the file cannot be written (also a read-only file or
// folder: one without its owner's write permission) or a name or value cannot be stored in
// a line (a line break; a key that is empty, holds '=' or begins with '['; a section
// holding ']' or ending inside a double-byte character). A write that changes nothing
// leaves the file untouched and gives TRUE. A task's writes reach the disk when it gives up
// control (see profile.cpp). With section, key and value all NULL, what the task changed is
// written now (FALSE when that fails, the file then as it was) and the parsed copy of the
// file is forgotten.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

namespace win16::profile {

// How often a profile file was read from disk since start (parsed files are kept until
// their size, modification time or identity changes or the platform writes them).
unsigned long DiskReads();
// The current task gives up control: writes every file that it changed (see profile.cpp:
// a task's writes reach the disk when it gives up control), and its next reads look at the
// files on disk again; false when one of them could not be written.
bool WriteBack();
// Writes what is pending, then forgets every parsed file.
void FlushCache();

}  // namespace win16::profile
