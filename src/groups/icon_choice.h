// The pair that names an icon: a file (.ico, .exe or .dll) and the icon's index in it.
#pragma once

#include "afx/afxwin.h"

struct IconChoice {
    CString m_strPath;   // empty: no choice, the default icon
    INT16 m_nIndex = -1; // -1: no icon
};
