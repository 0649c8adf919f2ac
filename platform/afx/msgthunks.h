// Parameter crackers of the message maps (see msgmap.h). Each thunk unpacks wParam and
// lParam as Windows 3.1 packs them for its message and calls the bound member.
#pragma once

// The thunks look objects up through these free functions because CWnd, CMenu and CDC are only
// forward-declared here, and a member of an incomplete class cannot be called.
CWnd* AfxWndFromHandle(HWND hwnd);    // CWnd::FromHandle
CMenu* AfxMenuFromHandle(HMENU menu); // CMenu::FromHandle
CDC* AfxDCFromHandle(HDC dc);         // CDC::FromHandle

namespace afx {

// The types must match exactly, so a handler that differs only in its return type is refused. The
// parentheses in sig shield its commas, as in void(int, int), so it stays one macro argument.
#define AFX_THUNK_SIGNATURE(sig, what)                                                   \
    static_assert(HasSignature<pmf, sig>(), "the handler of " what " must be declared " #sig)

// The handler's int goes back unchanged, since -1 in answer to WM_CREATE stops the creation of the
// window.
template <auto pmf>
LRESULT OnCreateThunk(CCmdTarget* t, WPARAM, LPARAM l) {
    AFX_THUNK_SIGNATURE(int(LPCREATESTRUCT), "WM_CREATE");
    return (Target<pmf>(t)->*pmf)(reinterpret_cast<LPCREATESTRUCT>(l));
}

// Here it is FALSE, not -1, that stops the creation.
template <auto pmf>
LRESULT OnNcCreateThunk(CCmdTarget* t, WPARAM, LPARAM l) {
    AFX_THUNK_SIGNATURE(BOOL(LPCREATESTRUCT), "WM_NCCREATE");
    return (Target<pmf>(t)->*pmf)(reinterpret_cast<LPCREATESTRUCT>(l));
}

template <auto pmf>
LRESULT VoidThunk(CCmdTarget* t, WPARAM, LPARAM) {
    AFX_THUNK_SIGNATURE(void(), "this message");
    (Target<pmf>(t)->*pmf)();
    return 0;
}

// The result must reach the sender: FALSE from a WM_QUERYENDSESSION handler refuses the end of the
// session.
template <auto pmf>
LRESULT BoolResultThunk(CCmdTarget* t, WPARAM, LPARAM) {
    AFX_THUNK_SIGNATURE(BOOL(), "this message");
    return (Target<pmf>(t)->*pmf)();
}

template <auto pmf>
LRESULT BoolWParamThunk(CCmdTarget* t, WPARAM w, LPARAM) {
    AFX_THUNK_SIGNATURE(void(BOOL), "this message");
    (Target<pmf>(t)->*pmf)(BOOL(w));
    return 0;
}

template <auto pmf>
LRESULT UintWParamThunk(CCmdTarget* t, WPARAM w, LPARAM) {
    AFX_THUNK_SIGNATURE(void(UINT), "this message");
    (Target<pmf>(t)->*pmf)(UINT(w));
    return 0;
}

// wParam names the other window: the one losing the focus for WM_SETFOCUS, the one gaining it for
// WM_KILLFOCUS.
template <auto pmf>
LRESULT WndWParamThunk(CCmdTarget* t, WPARAM w, LPARAM) {
    AFX_THUNK_SIGNATURE(void(CWnd*), "WM_SETFOCUS and WM_KILLFOCUS");
    (Target<pmf>(t)->*pmf)(AfxWndFromHandle(HWND(w)));
    return 0;
}

template <auto pmf>
LRESULT OnInitMenuPopupThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(CMenu*, UINT, BOOL), "WM_INITMENUPOPUP");
    (Target<pmf>(t)->*pmf)(AfxMenuFromHandle(HMENU(w)), LOWORD(l), BOOL(HIWORD(l)));
    return 0;
}

template <auto pmf>
LRESULT OnInitMenuThunk(CCmdTarget* t, WPARAM w, LPARAM) {
    AFX_THUNK_SIGNATURE(void(CMenu*), "WM_INITMENU");
    (Target<pmf>(t)->*pmf)(AfxMenuFromHandle(HMENU(w)));
    return 0;
}

template <auto pmf>
LRESULT OnShowWindowThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(BOOL, UINT), "WM_SHOWWINDOW");
    (Target<pmf>(t)->*pmf)(BOOL(w), LOWORD(l));
    return 0;
}

template <auto pmf>
LRESULT OnSizeThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(UINT, int, int), "WM_SIZE");
    (Target<pmf>(t)->*pmf)(UINT(w), INT16(LOWORD(l)), INT16(HIWORD(l)));
    return 0;
}

// Coordinates are signed 16-bit values and the INT16 casts keep the sign: a low word of 0xFFFF
// arrives as x = -1, not 65535.
template <auto pmf>
LRESULT OnMoveThunk(CCmdTarget* t, WPARAM, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(int, int), "WM_MOVE");
    (Target<pmf>(t)->*pmf)(INT16(LOWORD(l)), INT16(HIWORD(l)));
    return 0;
}

// The low word of lParam is the other window's handle; the high word is nonzero when the window is
// minimised.
template <auto pmf>
LRESULT OnActivateThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(UINT, CWnd*, BOOL), "WM_ACTIVATE");
    (Target<pmf>(t)->*pmf)(UINT(w), AfxWndFromHandle(HWND(LOWORD(l))), BOOL(HIWORD(l)));
    return 0;
}

// wParam is passed whole. The system uses its low four bits itself, so a handler must mask with
// 0xFFF0 before comparing with an SC_ value.
template <auto pmf>
LRESULT OnSysCommandThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(UINT, LPARAM), "WM_SYSCOMMAND");
    (Target<pmf>(t)->*pmf)(UINT(w), l);
    return 0;
}

// lParam splits into the repeat count and the key flags: 0x401E0003 gives a count of 3 and flags
// of 0x401E.
template <auto pmf>
LRESULT OnKeyThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(UINT, UINT, UINT), "WM_KEYDOWN, WM_KEYUP and WM_CHAR");
    (Target<pmf>(t)->*pmf)(UINT(w), LOWORD(l), HIWORD(l));
    return 0;
}

template <auto pmf>
LRESULT OnEraseBkgndThunk(CCmdTarget* t, WPARAM w, LPARAM) {
    AFX_THUNK_SIGNATURE(BOOL(CDC*), "WM_ERASEBKGND");
    return (Target<pmf>(t)->*pmf)(AfxDCFromHandle(HDC(w)));
}

// The handle is unwrapped with value() because a window procedure can only return an LRESULT.
template <auto pmf>
LRESULT OnQueryDragIconThunk(CCmdTarget* t, WPARAM, LPARAM) {
    AFX_THUNK_SIGNATURE(HICON(), "WM_QUERYDRAGICON");
    return LRESULT((Target<pmf>(t)->*pmf)().value());
}

template <auto pmf>
LRESULT OnGetMinMaxInfoThunk(CCmdTarget* t, WPARAM, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(MINMAXINFO*), "WM_GETMINMAXINFO");
    (Target<pmf>(t)->*pmf)(reinterpret_cast<MINMAXINFO*>(l));
    return 0;
}

template <auto pmf>
LRESULT OnParentNotifyThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(UINT, LPARAM), "WM_PARENTNOTIFY");
    (Target<pmf>(t)->*pmf)(UINT(w), l);
    return 0;
}

// Both halves of lParam are used, the control's window low and the CTLCOLOR_ type high. The brush
// returned paints the control's background.
template <auto pmf>
LRESULT OnCtlColorThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(HBRUSH(CDC*, CWnd*, UINT), "WM_CTLCOLOR");
    HBRUSH brush = (Target<pmf>(t)->*pmf)(AfxDCFromHandle(HDC(w)), AfxWndFromHandle(HWND(LOWORD(l))),
                                          HIWORD(l));
    return LRESULT(brush.value());
}

// TRUE is returned whatever the handler did, as its void signature gives it no way to decline.
template <auto pmf>
LRESULT OnDrawItemThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(int, DRAWITEMSTRUCT*), "WM_DRAWITEM");
    (Target<pmf>(t)->*pmf)(int(w), reinterpret_cast<DRAWITEMSTRUCT*>(l));
    return TRUE;
}

template <auto pmf>
LRESULT OnMeasureItemThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(int, MEASUREITEMSTRUCT*), "WM_MEASUREITEM");
    (Target<pmf>(t)->*pmf)(int(w), reinterpret_cast<MEASUREITEMSTRUCT*>(l));
    return TRUE;
}

// Unlike the other owner-draw thunks, this one returns the handler's own value, whose sign gives
// the order of the two items.
template <auto pmf>
LRESULT OnCompareItemThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(int(int, COMPAREITEMSTRUCT*), "WM_COMPAREITEM");
    return (Target<pmf>(t)->*pmf)(int(w), reinterpret_cast<COMPAREITEMSTRUCT*>(l));
}

template <auto pmf>
LRESULT OnDeleteItemThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(void(int, DELETEITEMSTRUCT*), "WM_DELETEITEM");
    (Target<pmf>(t)->*pmf)(int(w), reinterpret_cast<DELETEITEMSTRUCT*>(l));
    return TRUE;
}

template <auto pmf>
LRESULT MessageThunk(CCmdTarget* t, WPARAM w, LPARAM l) {
    AFX_THUNK_SIGNATURE(LRESULT(WPARAM, LPARAM), "ON_MESSAGE");
    return (Target<pmf>(t)->*pmf)(w, l);
}

// The handler gets no arguments, so one bound by ON_COMMAND_RANGE cannot tell from the call which
// id of the range was chosen.
template <auto pmf>
LRESULT CommandThunk(CCmdTarget* t, WPARAM, LPARAM) {
    AFX_THUNK_SIGNATURE(void(), "a command or notification");
    (Target<pmf>(t)->*pmf)();
    return 0;
}

#undef AFX_THUNK_SIGNATURE

}  // namespace afx
