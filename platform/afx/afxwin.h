// The application framework: everything a program of the framework includes.
#pragma once

#include "win16/win16.h"

#include "afx/afxres.h"
#include "afx/cmdtarget.h"
#include "afx/dc.h"
#include "afx/gdiobject.h"
#include "afx/listbox.h"
#include "afx/menu.h"
#include "afx/msgmap.h"
#include "afx/object.h"
#include "afx/ptrarray.h"
#include "afx/state.h"
#include "afx/string.h"
#include "afx/types.h"
#include "afx/winapp.h"
#include "afx/winconst.h"
#include "afx/wnd.h"
