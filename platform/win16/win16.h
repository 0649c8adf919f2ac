// The platform's API in one include, as a program of Windows 3.1 would include windows.h.
#pragma once

#include "win16/types.h"

#include "win16/commdlg/commdlg.h"
#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/help/help.h"
#include "win16/kernel/kernel.h"
#include "win16/shell/shell.h"
#include "win16/user/user.h"
