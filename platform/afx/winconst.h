// Numbers the framework's wrappers use that no platform header defines yet (the edit
// control's notifications), and the pointer names of the platform's structures as the
// framework's handlers spell them.
#pragma once

#include "win16/win16.h"

// Edit control notifications (HIWORD of WM_COMMAND's lParam)
#ifndef EN_SETFOCUS
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602
#endif

// Pointer names of the platform's structures, as the framework's handlers spell them.
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
using LPCOMPAREITEMSTRUCT = COMPAREITEMSTRUCT*;
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;
