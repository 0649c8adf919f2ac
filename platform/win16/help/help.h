// The help program: WinHelp with the commands of Windows 3.1. The platform shows no topics;
// the call is reported to the host and succeeds when the help program is installed.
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

// Tells the host of the call (file, command and data as given), then answers TRUE when
// WINHELP.EXE is in the Windows directory of the drive, FALSE when the help program could
// not be started.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);
