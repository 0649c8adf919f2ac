// The framework's state of one program instance: its application object, its handle
// maps, the window being created and the message being handled. Each instance of a program
// has its own (kept in win16::Global), as each instance had its own data segment, so two
// instances never see each other's objects.
#pragma once

#include "afx/handlemap.h"
#include "afx/winconst.h"

#include <vector>

class CWinApp;
class CWnd;
class CDC;
class CGdiObject;
class CBrush;
class CMenu;

struct AFX_MODULE_STATE {
    AFX_MODULE_STATE();
    ~AFX_MODULE_STATE();
    AFX_MODULE_STATE(const AFX_MODULE_STATE&) = delete;
    AFX_MODULE_STATE& operator=(const AFX_MODULE_STATE&) = delete;

    CWinApp* m_pCurrentWinApp = nullptr;
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;

    afx::HandleMap<CWnd, HWND> m_mapHWND;
    afx::HandleMap<CDC, HDC> m_mapHDC;
    afx::HandleMap<CGdiObject, HGDIOBJ> m_mapHGDIOBJ;
    afx::HandleMap<CBrush, HGDIOBJ> m_mapHBRUSH;  // temporary CBrush objects
    afx::HandleMap<CMenu, HMENU> m_mapHMENU;

    // The object whose window CWnd::CreateEx is creating, until the window is attached
    // to it; and what the new window will be (a child's parent and id), so that a
    // notification the child sends its parent during its own creation finds the object.
    CWnd* m_pWndInit = nullptr;
    HWND m_hWndInitParent;
    UINT m_nWndInitID = 0;

    // The message that the innermost framework window procedure handles now (Default()).
    MSG m_lastSentMsg;

    // The framework's window procedure as this instance installs it.
    WNDPROC m_afxWndProc;

    // The name AfxRegisterWndClass returned last.
    char m_szClassName[64] = {};

    // How many framework window procedures of this instance are running now (nested
    // calls of AfxCallWndProc), and the objects whose windows went meanwhile: their
    // PostNcDestroy waits until the outermost has returned. Counted for the instance, not
    // per object, because a frame that deletes itself also deletes its member windows,
    // whose own handlers may be the ones still running (Alt+F4 in the pane). An object
    // that is destroyed first leaves the list in its destructor.
    int m_nMsgDepth = 0;
    // WinHelp was called: the main window's end closes the help window (HELP_QUIT).
    BOOL m_bHelpUsed = FALSE;
    // The message-filter hook through which F1 in a dialog asks for help.
    HHOOK m_hHookMsgFilter = 0;
    std::vector<CWnd*> m_pendingPostNcDestroy;
};

AFX_MODULE_STATE* AfxGetModuleState();

// Deletes the temporary objects of every handle map (done at idle time by CWinApp).
void AfxDeleteTempMaps();
