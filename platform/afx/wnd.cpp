/*
 * Ties C++ window objects to the platform's window handles and carries messages between the two. A
 * message enters at AfxWndProc, which finds the object by its handle or binds the one whose
 * creation is pending; AfxCallWndProc then records the message, runs WindowProc and cleans up
 * after WM_NCDESTROY. The module state holds what these steps share: the handle map, the pending
 * object with its parent and control id, the current message and the depth of nested calls.
 * Handlers that fall back on Default read that record, so Default has meaning only while a message
 * is being handled. CreateEx must name the pending object before it calls the platform, because
 * messages arrive before the new handle is returned.
 */
#include "afx/wnd.h"

#include "afx/dataexchange.h"
#include "afx/dc.h"
#include "afx/state.h"
#include "afx/winapp.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// ---- The framework's window procedure ----------------------------------------------------

WNDPROC AfxGetAfxWndProc() {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    // Made once per module state and then kept, so that the tests of a window's current procedure
    // against the framework's compare with one and the same value.
    if (!s->m_afxWndProc)
        s->m_afxWndProc = WNDPROC(&AfxWndProc);
    return s->m_afxWndProc;
}

// The window being created takes the first handle that the framework meets while its
// creation runs and that has no object yet.
CWnd* AfxHookPendingWindow(HWND hWnd) {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    CWnd* pending = s->m_pWndInit;
    if (!pending || pending->m_hWnd)
        return nullptr;
    pending->AttachPending(hWnd);
    return pending;
}

void CWnd::AttachPending(HWND hWnd) {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    // Cleared before Attach, even if that fails: CreateEx looks at this field after the platform's
    // call to learn whether the object has met its window.
    s->m_pWndInit = nullptr;
    if (!Attach(hWnd))
        return;
    WNDPROC current(::GetWindowLong(hWnd, GWL_WNDPROC));
    // Only a foreign procedure is kept. If the framework's own went into m_pfnSuper, DefWindowProc
    // would call back into AfxWndProc without end.
    if (!(current == AfxGetAfxWndProc()))
        m_pfnSuper = WNDPROC(::SetWindowLong(hWnd, GWL_WNDPROC, AfxGetAfxWndProc()));
}

// The object of a child that sends its parent a message, also while the child's own
// creation runs and before CreateEx has attached it.
static CWnd* ChildObject(HWND hWndParent, HWND hWndChild) {
    if (!hWndChild)
        return nullptr;
    if (CWnd* p = CWnd::FromHandlePermanent(hWndChild))
        return p;
    AFX_MODULE_STATE* s = AfxGetModuleState();
    // A child without an object is taken for the pending one only if both parent and control id
    // match what CreateEx recorded, because its siblings may send messages too. With control 5
    // pending under this parent, a message from child 5 binds the object, while one from child 6
    // gives null.
    if (s->m_pWndInit && !s->m_pWndInit->m_hWnd && s->m_hWndInitParent == hWndParent &&
        UINT(::GetDlgCtrlID(hWndChild)) == s->m_nWndInitID)
        return AfxHookPendingWindow(hWndChild);
    return nullptr;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // A window in creation meets the framework first with one of the messages that open
    // a creation; any other message to a window without an object (a parent's
    // notification while a child is being made) is not the pending window's.
    if (!pWnd && (message == WM_GETMINMAXINFO || message == WM_NCCREATE))
        pWnd = AfxHookPendingWindow(hWnd);
    if (!pWnd)  // a window of a framework class made without an object
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    // Handlers may send further messages, which come through here again. The outer message is kept
    // on the stack and put back afterwards; otherwise a handler that calls Default after a nested
    // send would pass on the inner message.
    MSG saved = s->m_lastSentMsg;
    s->m_lastSentMsg.hwnd = hWnd;
    s->m_lastSentMsg.message = message;
    s->m_lastSentMsg.wParam = wParam;
    s->m_lastSentMsg.lParam = lParam;
    ++s->m_nMsgDepth;
    LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    --s->m_nMsgDepth;
    s->m_lastSentMsg = saved;
    if (message == WM_NCDESTROY) {
        // The window is gone: whatever the handlers did, the object lets go of it.
        if (pWnd->m_hWnd == hWnd) {
            s->m_mapHWND.RemovePermanent(hWnd, pWnd);
            pWnd->m_hWnd = HWND();
        }
        // Reset even when a handler has already detached the object, so that a later window made
        // with the same object does not inherit this window's procedure.
        pWnd->m_pfnSuper = WNDPROC();
        // The end of the main window is the end of the program.
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd == pWnd) {
            app->m_pMainWnd = nullptr;
            ::PostQuitMessage(0);
        }
        // Queued rather than called at once, because callers further up the stack may still be
        // using the object.
        s->m_pendingPostNcDestroy.push_back(pWnd);
    }
    // A window that went while handlers ran (a modal dialog or box inside a command,
    // closed with the window; a frame closed from its pane) is released only now that
    // the outermost handler has returned. PostNcDestroy may delete the object.
    while (s->m_nMsgDepth == 0 && !s->m_pendingPostNcDestroy.empty()) {
        CWnd* pending = s->m_pendingPostNcDestroy.front();
        // Taken off the queue before the call: PostNcDestroy may delete the object, whose
        // destructor edits this same list, and may destroy other windows, which add to it.
        s->m_pendingPostNcDestroy.erase(s->m_pendingPostNcDestroy.begin());
        pending->PostNcDestroy();
    }
    return result;
}

// ---- Construction and the handle map -----------------------------------------------------

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Only the permanent object of a handle takes the window down with it. A temporary object
    // carries a handle too (SetTempHandle), and its end must leave the window standing.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // An object must not outlive the link to its window: destroy the window (whose
        // last messages find only the CWnd part of this object), then forget it.
        HWND h = m_hWnd;
        ::DestroyWindow(h);
        // WM_NCDESTROY normally clears m_hWnd during the call above. If the handle is still there,
        // that message did not come through the framework and the map entry has to be removed
        // here.
        if (m_hWnd == h)
            Detach();
    }
    // Gone before its turn (a frame's member window, deleted with the frame).
    std::vector<CWnd*>& pending = AfxGetModuleState()->m_pendingPostNcDestroy;
    // Without this, a destruction inside a running handler would leave a dangling pointer in the
    // queue, and AfxCallWndProc would later call PostNcDestroy through it.
    std::erase(pending, this);
}

CWnd* CWnd::FromHandle(HWND hWnd) { return AfxGetModuleState()->m_mapHWND.FromHandle(hWnd); }

CWnd* AfxWndFromHandle(HWND hWnd) { return CWnd::FromHandle(hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return hWnd ? AfxGetModuleState()->m_mapHWND.LookupPermanent(hWnd) : nullptr;
}

void CWnd::DeleteTempMap() { AfxGetModuleState()->m_mapHWND.DeleteTemp(); }

BOOL CWnd::Attach(HWND hWndNew) {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    if (!hWndNew || m_hWnd || s->m_mapHWND.LookupPermanent(hWndNew))
        return FALSE;
    m_hWnd = hWndNew;
    // The member and the map entry are set together and cleared together; the destructor relies on
    // the two agreeing when it decides whether to destroy the window.
    s->m_mapHWND.SetPermanent(hWndNew, this);
    return TRUE;
}

// Breaks only the link between object and window: the window lives on, and its procedure stays as
// it is. UnsubclassWindow also puts the window's own procedure back.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h)
        AfxGetModuleState()->m_mapHWND.RemovePermanent(h, this);
    m_hWnd = HWND();
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    // The object is attached before the procedure is swapped, so the first message that comes
    // through AfxWndProc already finds it.
    WNDPROC old(::SetWindowLong(hWnd, GWL_WNDPROC, AfxGetAfxWndProc()));
    if (!(old == AfxGetAfxWndProc()))
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent)
        return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, int(nID));
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    // The procedure is restored first, since Detach clears the handle that SetWindowLong needs.
    // For a window that was not subclassed this is a plain Detach.
    if (m_hWnd && m_pfnSuper) {
        ::SetWindowLong(m_hWnd, GWL_WNDPROC, m_pfnSuper);
        m_pfnSuper = WNDPROC();
    }
    return Detach();
}

// ---- Creation and destruction -------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

void CWnd::PostNcDestroy() {}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    // The rectangle's edges become a size: left 10 and right 110 give a width of 100. The id
    // travels in the menu argument, which the platform reads as the control id when the window is
    // a child.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : HWND(), HMENU(WORD(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // The structure is passed by reference and the platform's call below reads its values back
    // from it, so an override can change the class, style, position or parent.
    if (!PreCreateWindow(cs)) {
        // The object may be deleted by this call, so nothing after it may touch a member.
        ReleaseUnmadeWindow();
        return FALSE;
    }

    AFX_MODULE_STATE* s = AfxGetModuleState();
    // Creations nest: a handler that runs during this one may create child windows through
    // CreateEx. The outer values are saved here and restored after the platform's call.
    CWnd* prevInit = s->m_pWndInit;
    HWND prevParent = s->m_hWndInitParent;
    UINT prevID = s->m_nWndInitID;
    s->m_pWndInit = this;
    s->m_hWndInitParent = cs.hwndParent;
    // For a child the menu field holds the control id, which ChildObject compares. For other
    // windows it is a real menu, so 0 is recorded instead.
    s->m_nWndInitID = (DWORD(cs.style) & WS_CHILD) ? cs.hMenu.value() : 0;

    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x,
                                 cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance,
                                 cs.lpCreateParams);
    // Still being recorded means that no message has bound the object yet. Only the pointer's
    // value is compared, because the object may already have been deleted if its window came and
    // went during the call.
    bool pending = s->m_pWndInit == this;
    s->m_pWndInit = prevInit;
    s->m_hWndInitParent = prevParent;
    s->m_nWndInitID = prevID;
    if (!hWnd) {
        // Attached and destroyed again, the object had its PostNcDestroy (and may be gone);
        // never attached, it gets it now: either way a failed creation ends as a window's
        // end does.
        // (Attached and thrown away without messages while it was being made, at the end
        // of the session, it waits for AfxReleaseVanishedWindows.)
        if (pending)
            ReleaseUnmadeWindow();
        return FALSE;
    }
    if (pending)  // a class of the platform's that said nothing to the framework yet
        AttachPending(hWnd);
    return TRUE;
}

void CWnd::ReleaseUnmadeWindow() {
    CWinApp* app = AfxGetApp();
    // The application's pointer is cleared before PostNcDestroy can delete the object. Unlike the
    // end of a main window in AfxCallWndProc, this posts no quit message.
    if (app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    PostNcDestroy();  // may delete the object
}

BOOL CWnd::ReleaseVanishedWindow() {
    if (!m_hWnd || ::IsWindow(m_hWnd))
        return FALSE;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    // Detaching comes before PostNcDestroy so that, if the object is deleted there, its destructor
    // finds no handle and does not try to destroy a window that is gone.
    Detach();
    m_pfnSuper = WNDPROC();
    PostNcDestroy();  // may delete the object
    return TRUE;
}

void AfxReleaseVanishedWindows() {
    afx::HandleMap<CWnd, HWND>& map = AfxGetModuleState()->m_mapHWND;
    // One at a time, looking afresh each time: a frame that deletes itself takes its
    // member windows with it.
    for (bool released = true; released;) {
        released = false;
        for (HWND h : map.PermanentHandles()) {
            CWnd* pWnd = map.LookupPermanent(h);
            // Each release removes an entry from the map and may delete other objects, so the scan
            // starts again after every success and ends with a pass that releases nothing. Three
            // vanished windows that do not delete one another take four passes.
            if (pWnd && pWnd->ReleaseVanishedWindow()) {
                released = true;
                break;
            }
        }
    }
}

// When no handler is running, PostNcDestroy has run before this returns and the object may have
// deleted itself, so a caller must not count on it afterwards.
BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

// ---- Message routing ----------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// The whole routing of a window message.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // 1. Commands and control notifications: the control, then the command route.
    if (message == WM_COMMAND) {
        // An unclaimed command goes straight to DefWindowProc. The message map search below is not
        // tried for WM_COMMAND.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    // 2. The first entry of the message maps, from this class up to CWnd.
    if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0)) {
        *pResult = e->pfn(this, wParam, lParam);
        return TRUE;
    }
    // 3. Nothing took it: DefWindowProc, in WindowProc.
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = wParam;
    // The 16-bit layout: wParam is the id, the low word of lParam the control's handle, the high
    // word its notification code. An lParam of 0x03000A2C means handle 0x0A2C and code 0x0300.
    HWND hWndCtrl(LOWORD(lParam));
    int nCode = HIWORD(lParam);
    if (hWndCtrl) {
        LRESULT result = 0;
        if (ReflectChildNotify(hWndCtrl, WM_COMMAND, wParam, lParam, &result))
            return TRUE;
    } else {
        // An accelerator arrives with 1 in the high word and a menu item with 0; replacing both by
        // one code lets a single map entry serve the two.
        nCode = CN_COMMAND;  // a menu item or an accelerator
    }
    return OnCmdMsg(nID, nCode, nullptr);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::ReflectChildNotify(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT* pResult) {
    // The method is static, so the parent is asked of the platform; ChildObject needs it to
    // recognise a child whose creation is still running.
    CWnd* pChild = ChildObject(::GetParent(hWndChild), hWndChild);
    return pChild ? pChild->OnChildNotify(message, wParam, lParam, pResult) : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed window falls back on its class's own procedure, without which a platform
    // control would neither paint nor react.
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Replays the message as it arrived, taken from the record that AfxCallWndProc keeps, so a
    // handler need not pack its decoded arguments again.
    const MSG& msg = AfxGetModuleState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// ---- Data exchange ------------------------------------------------------------------------

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    // DoDataExchange returns nothing, so a failure comes back through m_bFailed of this local
    // object.
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// ---- Default handlers ---------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
// The arguments are ignored here, as in the handlers around it: Default sends on the recorded
// message. A derived handler that passes changed values to its base version therefore does not
// change what the platform sees.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return BOOL(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }
BOOL CWnd::OnQueryEndSession() { return BOOL(Default()); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnTimer(UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
// The icon handle comes back in the low word of the result.
HICON CWnd::OnQueryDragIcon() { return HICON(WORD(Default())); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }

// Whether the program's dialog colours apply to this request.
static bool UsesDialogColors(HWND hWnd, UINT nCtlColor) {
    if (nCtlColor == CTLCOLOR_MSGBOX || nCtlColor == CTLCOLOR_DLG)
        return true;
    // Edit fields, list boxes and scroll bars keep their usual colours. Static texts and buttons
    // go on to the class test, which accepts them only inside a dialog.
    if (nCtlColor != CTLCOLOR_STATIC && nCtlColor != CTLCOLOR_BTN)
        return false;
    // Room for "#32770" and its terminator. A longer class name is cut to 15 characters and so
    // cannot compare equal.
    char name[16];
    return ::GetClassName(hWnd, name, int(sizeof name)) > 0 && ::lstrcmp(name, "#32770") == 0;
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT nCtlColor) {
    const MSG& msg = AfxGetModuleState()->m_lastSentMsg;
    LRESULT result = 0;
    // A dialog asks about its own background with its own handle. That is not a child's request,
    // so it is not reflected.
    if (pWnd && pWnd->m_hWnd != m_hWnd &&
        ReflectChildNotify(pWnd->m_hWnd, msg.message, msg.wParam, msg.lParam, &result))
        return HBRUSH(WORD(result));
    CWinApp* app = AfxGetApp();
    if (app && app->m_hDlgBkBrush && UsesDialogColors(m_hWnd, nCtlColor)) {
        // wParam carries the device context. The colours are set in it directly, because the
        // returned brush covers only the background and not the text.
        HDC hdc(WORD(msg.wParam));
        ::SetBkColor(hdc, app->m_crDlgBkClr);
        ::SetTextColor(hdc, app->m_crDlgTextClr);
        return app->m_hDlgBkBrush;
    }
    return HBRUSH(WORD(Default()));
}

void CWnd::OnDrawItem(int, DRAWITEMSTRUCT* lpDrawItemStruct) {
    const MSG& msg = AfxGetModuleState()->m_lastSentMsg;
    LRESULT result = 0;
    // For a menu item hwndItem holds a menu handle instead of a window, so there is no control to
    // ask.
    if (lpDrawItemStruct->CtlType != ODT_MENU &&
        ReflectChildNotify(lpDrawItemStruct->hwndItem, msg.message, msg.wParam, msg.lParam, &result))
        return;
    Default();
}

void CWnd::OnMeasureItem(int, MEASUREITEMSTRUCT* lpMeasureItemStruct) {
    const MSG& msg = AfxGetModuleState()->m_lastSentMsg;
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        // The record names the control by its id only.
        HWND hWndChild = ::GetDlgItem(m_hWnd, int(lpMeasureItemStruct->CtlID));
        LRESULT result = 0;
        // An owner-draw control may ask for its measures while it is still being created.
        // ChildObject can then bind the pending object, so that the control's own code answers
        // even this early message.
        if (CWnd* pChild = ChildObject(m_hWnd, hWndChild))
            if (pChild->OnChildNotify(msg.message, msg.wParam, msg.lParam, &result))
                return;
    }
    Default();
}

int CWnd::OnCompareItem(int, COMPAREITEMSTRUCT* lpCompareItemStruct) {
    const MSG& msg = AfxGetModuleState()->m_lastSentMsg;
    LRESULT result = 0;
    // The control's result is its sorting answer, negative, zero or positive, and has to travel
    // back to the platform as the return value.
    if (ReflectChildNotify(lpCompareItemStruct->hwndItem, msg.message, msg.wParam, msg.lParam, &result))
        return int(result);
    return int(Default());
}

void CWnd::OnDeleteItem(int, DELETEITEMSTRUCT* lpDeleteItemStruct) {
    const MSG& msg = AfxGetModuleState()->m_lastSentMsg;
    LRESULT result = 0;
    if (ReflectChildNotify(lpDeleteItemStruct->hwndItem, msg.message, msg.wParam, msg.lParam, &result))
        return;
    Default();
}

// ---- Wrappers of the platform ---------------------------------------------------------------

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
// A null rectangle stands for the whole client area.
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
DWORD CWnd::GetStyle() const { return DWORD(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return DWORD(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
    // The length leaves out the terminator, hence n + 1 for the copy: a title "Open" gives n = 4
    // and a count of 5.
    int n = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBufferSetLength(n), n + 1);
    // Sets the string's length from the terminator found, since the platform may report a length
    // greater than that of the text it then copies.
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // Without a window to follow, this one goes to the top of the order, unless nFlags tells the
    // platform to leave the order alone.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP, x, y, cx,
                          cy, nFlags);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* p) const { return ::GetWindowPlacement(m_hWnd, p); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* p) { return ::SetWindowPlacement(m_hWnd, p); }
void CWnd::ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
void CWnd::ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
// Returns the window that had the focus before. FromHandle may answer with a temporary object,
// which DeleteTempMap can discard, so the pointer is not one to keep.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }

CWnd* CWnd::FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
    return FromHandle(::FindWindow(lpszClassName, lpszWindowName));
}

CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    // The climb stops at the first window without WS_CHILD. Going on would lead from a popup to
    // its owner: for a button in a dialog above a frame, the answer is the dialog.
    while (h && (DWORD(::GetWindowLong(h, GWL_STYLE)) & WS_CHILD))
        h = ::GetParent(h);
    return FromHandle(h);
}

CWnd* CWnd::GetSafeOwner(CWnd* pParent) {
    if (!pParent)
        pParent = AfxGetMainWnd();
    if (!pParent || !pParent->m_hWnd)
        return nullptr;
    CWnd* top = pParent->GetTopLevelParent();
    // With a dialog already open over the frame, the new box is owned by that dialog and not by
    // the frame beneath it.
    return top ? top->GetLastActivePopup() : nullptr;
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE; }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, WPARAM(bRedraw), 0); }
// The context is borrowed from the platform and has to be given back through ReleaseDC on the same
// window.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    AFX_MODULE_STATE* s = AfxGetModuleState();
    char* name = s->m_szClassName;
    // Style 3 with no handles gives "Afx:3"; style 8 with cursor 0x1F alone gives "Afx:8:1f:0:0".
    if (!hCursor && !hbrBackground && !hIcon)
        std::snprintf(name, sizeof s->m_szClassName, "Afx:%x", unsigned(nClassStyle));
    else
        std::snprintf(name, sizeof s->m_szClassName, "Afx:%x:%x:%x:%x", unsigned(nClassStyle),
                      unsigned(hCursor.value()), unsigned(hbrBackground.value()),
                      unsigned(hIcon.value()));
    WNDCLASS wc;
    // Registering a name twice fails, so the class is looked up first. As the name spells out all
    // four values, a class found under it was registered with the same ones.
    if (::GetClassInfo(AfxGetInstanceHandle(), name, &wc))
        return name;  // registered before by this program
    // Starts again from an empty record, so that fields not set below do not keep whatever the
    // query left in them.
    wc = WNDCLASS();
    wc.style = nClassStyle;
    wc.lpfnWndProc = AfxGetAfxWndProc();
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name;
    return ::RegisterClass(&wc) ? name : nullptr;
}
