// The application framework: everything a program of the framework includes.
//
// What lives where:
//   object.h     CObject, run-time classes, CException/CMemoryException, ASSERT
//   string.h     CString (code page 932 bytes; searching steps over double-byte characters)
//   ptrarray.h   CPtrArray
//   msgmap.h     message map macros (BEGIN_MESSAGE_MAP, ON_WM_*, ON_COMMAND, ON_MESSAGE,
//                ON_LBN_*, ...); msgthunks.h unpacks each message's parameters
//   cmdtarget.h  CCmdTarget: the maps and the command route (OnCmdMsg)
//   wnd.h        CWnd, AfxWndProc, AfxRegisterWndClass; the routing order is in
//                CWnd::OnWndMsg and CWnd::OnCommand (wnd.cpp)
//   frame.h      CFrameWnd: menu, accelerators, pane layout, closing, help id
//   dialog.h     CDialog (modal, from a template, with the framework's dialog procedure)
//   filedialog.h CFileDialog (the platform's open-file and save dialogs)
//   file.h       CFile::GetStatus and CFileStatus
//   dataexchange.h  CDataExchange, DDX_Control, DDX_Text (text, number), DDX_LBIndex,
//                DDX_LBString, DDX_CBIndex, DDX_CBString
//   listbox.h    CListBox
//   edit.h       CEdit
//   combobox.h   CComboBox
//   dc.h         CDC, CPaintDC, CClientDC
//   gdiobject.h  CGdiObject, CBrush
//   menu.h       CMenu (the handle only, for WM_INITMENUPOPUP)
//   winapp.h     CWinApp, AfxWinMain, AFX_APP_ENTRY, profile helpers, dialog colours,
//                AfxMessageBox, the help commands (apphelp.cpp)
//   state.h      the per-instance state: application object, handle maps, the window
//                being created, the message being handled
//   afxres.h     the framework's command, string and message numbers
//
// Failures are reported as the platform reports them (FALSE, null, -1); the one exception
// the framework throws is CMemoryException, when a string or an array cannot grow. A
// broken promise of the caller (an index out of range) ends the program with a message.
#pragma once

#include "win16/win16.h"

#include "afx/afxres.h"
#include "afx/cmdtarget.h"
#include "afx/dataexchange.h"
#include "afx/dc.h"
#include "afx/dialog.h"
#include "afx/edit.h"
#include "afx/file.h"
#include "afx/filedialog.h"
#include "afx/frame.h"
#include "afx/gdiobject.h"
#include "afx/listbox.h"
#include "afx/combobox.h"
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
