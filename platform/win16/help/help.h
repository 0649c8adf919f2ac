// WinHelp with the commands of Windows 3.1: the call is reported to the host and handed to
// the help program (viewer.h), which shows the topic in its window.
#pragma once

#include "win16/types.h"

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_SETINDEX 0x0005
#define HELP_SETCONTENTS 0x0005
#define HELP_CONTEXTPOPUP 0x0008
#define HELP_FORCEFILE 0x0009
#define HELP_KEY 0x0101
#define HELP_COMMAND 0x0102
#define HELP_PARTIALKEY 0x0105
#define HELP_MULTIKEY 0x0201
#define HELP_SETWINPOS 0x0203

// Tells the host of the call (file, command and data as given). FALSE when the help program
// could not be started: WINHELP.EXE is not in the Windows directory of the drive, or the
// host knows no program of that file (kernel/host.h, SetProgramResolver). Otherwise the help window (started first, when none
// is open) takes the request and TRUE is returned; HELP_QUIT with no help window open does
// nothing. What the help program cannot show (a missing or damaged file) it says itself.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);
